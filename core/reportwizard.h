// "Generate Report": a one-page wizard showing the report of the run; its
// Finish button ("Save") exports the report as PDF.
#pragma once

#include <QWizard>

namespace Ui {
class reportClass;
}
class reportpage;

class newreport : public QWizard {
    Q_OBJECT
public:
    // parent: the main window; the page is built with it as well.
    explicit newreport(QWidget *parent = nullptr);
    ~newreport() override;

    reportpage *reportPage() const { return viewPage; }

public slots:
    // Exports, then closes. A failed export keeps the wizard open.
    void accept() override;
    void reject() override;

private:
    Ui::reportClass *ui;
    QWidget *mainWindow;
    // Not "page": that would hide QWizard::page(int).
    reportpage *viewPage; // owned by the wizard once added
};
