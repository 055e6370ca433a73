// First page of the ADM verification: explains the check and asks how
// points are taken. Showing it homes the tracker.
#pragma once

#include <QWizardPage>
#include <memory>

namespace Ui {
class admvfrintroClass;
}

class admvfrintro : public QWizardPage {
    Q_OBJECT

public:
    explicit admvfrintro(QWidget *parent = nullptr);
    ~admvfrintro() override;

    int nextId() const override;
    void setVisible(bool visible) override;
    bool validatePage() override;

    // Shared with the later pages of the run.
    bool pointTaken = false;
    bool allPointsTaken = false;

private:
    std::unique_ptr<Ui::admvfrintroClass> ui;
};
