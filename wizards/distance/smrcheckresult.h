// Last page of the SMR check. Finish adds the report section: the SMR, the
// mean ADM intensity and the six birdbath positions.
#pragma once

#include <QWizardPage>

class MainWindowServices;
class QTextEdit;

class SMRCheckResult : public QWizardPage {
    Q_OBJECT

public:
    explicit SMRCheckResult(QWidget *parent = nullptr);

    void setVisible(bool visible) override;
    bool validatePage() override;

    // The report section from the other pages' results.
    QString reportSection() const;
    // The SMR size as the section names it, by size index.
    static QString sizeText(int sizeIndex);

    QTextEdit *resultMsg = nullptr;

private:
    MainWindowServices *m_mainWindow = nullptr;
};
