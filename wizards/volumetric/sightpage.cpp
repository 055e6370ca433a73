/*
 * Static helpers used by the sight-check pages. They set a page's title and three pictures, add
 * read-only text boxes to its vertical layout, and build a result form of prompt box, result table
 * and notes group, in that order.
 */
#include "wizards/volumetric/sightpage.h"

#include "wizards/volumetric/sightresultbox.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>
#include <QWizardPage>

void SightPage::decorate(QWizardPage *page, const QString &title, const char *watermark)
{
    page->setTitle(title);
    page->setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(watermark)));
    page->setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    page->setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));
}

QTextEdit *SightPage::textBox(QWizardPage *page, const char *name)
{
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    if (!layout)
        layout = new QVBoxLayout(page);
    auto *text = new QTextEdit(page);
    text->setObjectName(QLatin1String(name));
    text->setReadOnly(true);
    layout->addWidget(text);
    return text;
}

SightPage::ResultForm SightPage::resultForm(QWizardPage *page)
{
    ResultForm form;
    form.prompt = textBox(page, "prompt");
    form.result = new SightResultBox(page);
    // This relies on textBox having given the page a layout before page->layout() is used.
    page->layout()->addWidget(form.result);
    page->layout()->addWidget(SightResultBox::notesGroup(page, form.notes));
    return form;
}
