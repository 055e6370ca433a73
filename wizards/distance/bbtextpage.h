// A birdbath page that only shows instructions: a read-only text in a
// vertical splitter, a picture, and a fixed next page.
#pragma once

#include <QStringList>
#include <QWizardPage>

class MainWindowServices;
class QTextEdit;

class BbTextPage : public QWizardPage {
    Q_OBJECT

public:
    struct Variant {
        const char *form;
        const char *windowTitle;
        const char *textName;
        const char *pageTitle;
        const char *watermark;
        QStringList paragraphs; // untranslated, in the form's context
        int nextPageId;
    };

    BbTextPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);

    int nextId() const override { return m_nextPageId; }
    QTextEdit *textEdit() const { return m_text; }

    // Read-only rich text of paragraphs in the given point size, bold black or plain.
    static void fillText(QTextEdit *edit, const char *context, const QStringList &paragraphs, int pointSize,
                         bool bold);

protected:
    MainWindowServices *mainWindow() const { return m_mainWindow; }
    const QString &watermark() const { return m_watermark; }

private:
    MainWindowServices *m_mainWindow;
    QTextEdit *m_text;
    QString m_watermark;
    int m_nextPageId;
};
