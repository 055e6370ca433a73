// The front/back sight check's introduction.
#pragma once

#include <QWizardPage>

class FbIntro : public QWizardPage {
    Q_OBJECT

public:
    explicit FbIntro(QWidget *mainWindow);

    int nextId() const override;
};
