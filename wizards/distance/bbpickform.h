// The form the birdbath pick pages share: two target readouts in their group
// boxes and the table of picked values, with the object names each page gives.
#pragma once

#include <QString>
#include <QStringList>

class QGroupBox;
class QTableWidget;
class QWizardPage;
class TextWidget;

class BbPickForm {
public:
    struct Names {
        const char *form;        // the page's object name
        const char *windowTitle; // translated in the form's context
        const char *tableBox;    // group box of the table
        const char *table;
    };

    BbPickForm() = default;
    void setupUi(QWizardPage *page, const Names &names);
    // Two columns "Target 1", "Target 2" and the given row headers.
    void setRows(const QStringList &rows);
    // "%1" right-aligned in 10 with 3 decimals.
    void setCell(int row, int column, double value);

    QGroupBox *trk1 = nullptr;
    TextWidget *trk1Val = nullptr;
    QGroupBox *trk2 = nullptr;
    TextWidget *trk2Val = nullptr;
    QGroupBox *rtBox = nullptr;
    QTableWidget *table = nullptr;
};
