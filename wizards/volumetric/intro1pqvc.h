// The one-point QVC's introduction; its constructor advises the user where
// to place the SMR before the wizard is shown.
#pragma once

#include <QWizardPage>

class intro1PQVC : public QWizardPage {
    Q_OBJECT

public:
    explicit intro1PQVC(QWidget *mainWindow);

    int nextId() const override;
};
