// The scale bar's known length, in millimetres.
#pragma once

#include <QWizardPage>

class MainWindowServices;
class QPlainTextEdit;

class bbinputdist : public QWizardPage {
    Q_OBJECT

public:
    explicit bbinputdist(QWidget *parent);

    bool validatePage() override;
    int nextId() const override;

    // Read by the scale-bar page; only ever a positive, finite length.
    double barLength = 0.0;

private:
    QPlainTextEdit *inputDist;
    MainWindowServices *m_mainWindow;
    QString lengthText;
};
