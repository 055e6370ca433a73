/*
 * Builds the shared pick form into a wizard page: two titled target readouts above a read-only
 * table in its own box. It then fills the table's headers and cells when asked. The object names
 * come from the page's Names, so each page keeps its own names while sharing this code.
 */
#include "wizards/distance/bbpickform.h"

#include "core/shownnumber.h"
#include "core/textwidget.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {
// One style for every group box of the form, both the readouts' and the table's.
const char *const kBoxStyle = "color:black;font-weight:bold";

// The readout pointer is an out parameter, so the caller's member is filled as the box is built.
// The title is translated in the given context.
QGroupBox *readoutBox(QWidget *parent, const char *context, const char *name, const char *title,
                      const char *readoutName, TextWidget *&readout)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setTitle(QCoreApplication::translate(context, title));
    box->setStyleSheet(QLatin1String(kBoxStyle));
    auto *layout = new QVBoxLayout(box);
    readout = new TextWidget(box);
    readout->setObjectName(QLatin1String(readoutName));
    readout->setMinimumHeight(40);
    // Prompts such as "Pick 1 (1.5\")" are read whole: parentheses and
    // Chinese strokes reach past the digits' height.
    readout->setWholeGlyphFit(true);
    layout->addWidget(readout);
    return box;
}
} // namespace

void BbPickForm::setupUi(QWizardPage *page, const Names &names)
{
    page->setObjectName(QLatin1String(names.form));
    page->setWindowTitle(QCoreApplication::translate(names.form, names.windowTitle));
    auto *layout = new QVBoxLayout(page);
    // The titles are only marked here and are translated inside readoutBox in the same BbPickForm
    // context, so the two must stay in step.
    trk1 = readoutBox(page, "BbPickForm", "trk1", QT_TRANSLATE_NOOP("BbPickForm", "TARGET #1"), "trk1Val",
                      trk1Val);
    trk2 = readoutBox(page, "BbPickForm", "trk2", QT_TRANSLATE_NOOP("BbPickForm", "TARGET #2"), "trk2Val",
                      trk2Val);
    rtBox = new QGroupBox(page);
    rtBox->setObjectName(QLatin1String(names.tableBox));
    rtBox->setTitle(QCoreApplication::translate("BbPickForm", "REALTIME INFO"));
    rtBox->setStyleSheet(QLatin1String(kBoxStyle));
    auto *boxLayout = new QVBoxLayout(rtBox);
    table = new QTableWidget(rtBox);
    table->setObjectName(QLatin1String(names.table));
    table->setMinimumHeight(150);
    // Picked values are shown here but never edited.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    boxLayout->addWidget(table);
    layout->addWidget(trk1);
    layout->addWidget(trk2);
    layout->addWidget(rtBox);
}

void BbPickForm::setRows(const QStringList &rows)
{
    // Headers are set again on every call, so a page can change the row list at any time. The row
    // count follows the list's length.
    table->setColumnCount(2);
    table->setRowCount(rows.size());
    table->setHorizontalHeaderLabels({QCoreApplication::translate("BbPickForm", "Target 1"),
                                      QCoreApplication::translate("BbPickForm", "Target 2")});
    table->setVerticalHeaderLabels(rows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void BbPickForm::setCell(int row, int column, double value)
{
    // A fresh row has no item yet, so one is made on the first write and reused after that.
    auto *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(ShownNumber::fixed(value, 10, 3));
}
