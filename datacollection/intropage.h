// The first page of a data collection wizard: a message in bold lines and
// the numbers the measurement needs, each a text box under "Input data".
// Each wizard's intro page gives its texts and boxes as a table and reads
// the numbers when Next is pressed.
#pragma once

#include <QString>
#include <QWizardPage>

#include <vector>

class QLineEdit;
class QTextEdit;

namespace datacollection {

class IntroPage : public QWizardPage {
    Q_OBJECT

public:
    struct Box {
        QString objectName;
        QString label;
    };
    struct Variant {
        QString objectName;
        QString title;         // empty: none
        const char *watermark; // null: none
        std::vector<QString> lines;
        std::vector<Box> boxes;
    };

    IntroPage(const Variant &variant, QWidget *parent);

    QLineEdit *box(int i) const { return m_boxes[std::size_t(i)]; }
    // A box's text as an unsigned decimal number; text that is no number reads 0.
    unsigned number(int i) const;
    void initializePage() override;

protected:
    // Custom button 1 switched off (shown or not), with text.
    void setCustomButton(const QString &text, bool on);

private:
    QTextEdit *m_message = nullptr;
    std::vector<QLineEdit *> m_boxes;
};

} // namespace datacollection
