/*
 * Builds an intro page from a Variant. It shows a read-only text box with each line in bold, then
 * an "Input data" group holding one labelled line edit per Box. The line edits are kept in order,
 * so number(i) reads the i-th one. initializePage and setCustomButton drive the wizard's custom
 * button 1.
 */
#include "datacollection/intropage.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

namespace datacollection {

IntroPage::IntroPage(const Variant &variant, QWidget *parent) : QWizardPage(parent)
{
    setObjectName(variant.objectName);
    if (!variant.title.isEmpty())
        setTitle(variant.title);
    if (variant.watermark)
        setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(variant.watermark)));

    auto *layout = new QVBoxLayout(this);
    m_message = new QTextEdit(this);
    m_message->setObjectName(QStringLiteral("introMsg"));
    m_message->setReadOnly(true);
    QString html;
    for (const QString &line : variant.lines)
        html += QStringLiteral("<p><b>%1</b></p>").arg(line.toHtmlEscaped());
    m_message->setHtml(html);
    layout->addWidget(m_message);

    auto *group = new QGroupBox(tr("Input data"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *form = new QFormLayout(group);
    for (const Box &b : variant.boxes) {
        auto *edit = new QLineEdit(group);
        edit->setObjectName(b.objectName);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        form->addRow(new QLabel(b.label, group), edit);
        m_boxes.push_back(edit);
    }
    layout->addWidget(group);
}

unsigned IntroPage::number(int i) const
{
    bool ok = false;
    // The text is trimmed and read in base 10; for example, " 12 " reads 12 and "12a" reads 0.
    const unsigned value = box(i)->text().trimmed().toUInt(&ok, 10);
    return ok ? value : 0;
}

void IntroPage::initializePage()
{
    // Each showing switches the button off and leaves its text as it was.
    setCustomButton(QString(), false);
}

void IntroPage::setCustomButton(const QString &text, bool on)
{
    QWizard *w = wizard();
    if (!w)
        return;
    // Empty text keeps the button's current text.
    if (!text.isEmpty())
        w->setButtonText(QWizard::CustomButton1, text);
    w->setOption(QWizard::HaveCustomButton1, on);
}

} // namespace datacollection
