// What the pages of the two sight checks are made of alike: their pictures,
// the read-only text box of the introductions, and the result pages' form
// (prompt, result table, notes).
#pragma once

class QString;
class QTextEdit;
class QWizardPage;
class SightResultBox;

class SightPage {
public:
    SightPage() = delete;

    // The title, the page's watermark, the logo and the banner.
    static void decorate(QWizardPage *page, const QString &title, const char *watermark);
    // A read-only rich text box in the page's vertical layout.
    static QTextEdit *textBox(QWizardPage *page, const char *name);

    struct ResultForm {
        QTextEdit *prompt = nullptr;
        SightResultBox *result = nullptr;
        QTextEdit *notes = nullptr;
    };
    static ResultForm resultForm(QWizardPage *page);
};
