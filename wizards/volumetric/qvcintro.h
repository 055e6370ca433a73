// The full QVC's first page: what the user is about to do.
#pragma once

#include <QWizardPage>

namespace Ui {
class QvcIntroClass;
}

class MainWindowServices;

class QvcIntro : public QWizardPage {
    Q_OBJECT

public:
    explicit QvcIntro(QWidget *mainWindow);
    ~QvcIntro() override;

    int nextId() const override;
    void setVisible(bool visible) override;

private:
    Ui::QvcIntroClass *ui;
    MainWindowServices *m_mainWindow;
};
