// Last page of the birdbath wizard: the corrections of the chosen sizes,
// their verdict, the Apply choice and the notes for the report.
#pragma once

#include <QWizardPage>
#include <array>

class MainWindowServices;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QTextEdit;
class TextWidget;

class bbresultwzd : public QWizardPage {
    Q_OBJECT

public:
    explicit bbresultwzd(QWidget *parent);

    void setVisible(bool visible) override;
    // The notes section of the report, in one append.
    void appendNotesToReport();

    // By SMR size index.
    float correction(int sizeIndex) const;
    bool apply(int sizeIndex) const;
    bool withinTolerance() const { return m_withinTolerance; }

public slots:
    void on_checkBox_oneHalfSMR_clicked();
    void on_checkBox_halfSMR_clicked();
    void on_checkBox_sevenEightSMR_clicked();

private:
    struct Row {
        QGroupBox *outBox, *inBox, *diffBox;
        TextWidget *out, *in, *diff;
        QCheckBox *apply;
    };
    void showResult();

    float correctionOneHalf = 0, correctionHalf = 0, correctionSevenEight = 0;
    bool applyOneHalf = false, applySevenEight = false, applyHalf = false;
    QTextEdit *textEdit;
    std::array<Row, 3> m_rows{};
    QGroupBox *grpAddNotes;
    QPlainTextEdit *addNotes;
    MainWindowServices *m_mainWindow;
    bool m_withinTolerance = true;
};
