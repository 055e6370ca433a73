/*
 * Builds a read-only instruction page from a Variant, translating its strings with the variant's
 * form name as context. The paragraphs go as HTML into a text edit inside a vertical splitter, and
 * the watermark is kept so that watermark() can return it later.
 */
#include "wizards/distance/bbtextpage.h"

#include "wizards/distance/bbpages.h"

#include <QCoreApplication>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

BbTextPage::BbTextPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent)
    : QWizardPage(parent), m_mainWindow(&mainWindow), m_watermark(QLatin1String(variant.watermark)),
      m_nextPageId(variant.nextPageId)
{
    setObjectName(QLatin1String(variant.form));
    setWindowTitle(QCoreApplication::translate(variant.form, variant.windowTitle));
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_text = new QTextEdit(splitter);
    m_text->setObjectName(QLatin1String(variant.textName));
    fillText(m_text, variant.form, variant.paragraphs, 12, true);
    splitter->addWidget(m_text);
    layout->addWidget(splitter);
    setTitle(QCoreApplication::translate(variant.form, variant.pageTitle));
    BbPages::decorate(this, m_watermark);
}

void BbTextPage::fillText(QTextEdit *edit, const char *context, const QStringList &paragraphs, int pointSize,
                          bool bold)
{
    edit->setReadOnly(true);
    QString html = QStringLiteral("<html><body>");
    const QString style =
        bold ? QStringLiteral("font-size:%1pt; font-weight:600; color:#000000;").arg(pointSize)
             : QStringLiteral("font-size:%1pt;").arg(pointSize);
    for (const QString &p : paragraphs) {
        // The paragraph is turned back into a Latin-1 source key, so it finds its translation only
        // when the source text is Latin-1; the result is HTML-escaped, so markup characters in it
        // show literally.
        const QString text = QCoreApplication::translate(context, p.toLatin1().constData());
        html += QStringLiteral("<p style=\"%1\">%2</p>").arg(style, text.toHtmlEscaped());
    }
    html += QStringLiteral("</body></html>");
    // setHtml replaces the whole content, so a later call overrides an earlier fill.
    edit->setHtml(html);
}
