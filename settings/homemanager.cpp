/*
 * Manages home positions in a two-level tree: a Remote Home group of user-added positions and a
 * Bird Bath group of three fixed nests. Every row enters through insertRowUnder, which puts it at
 * row 0 of its parent and makes it current. kindOf classifies a row by its depth and top-level
 * row, and the current row's kind decides which buttons are enabled. A remote position is held in
 * heldPosition when it is added or loaded from RemoteHomeStore, and Save writes that held
 * position. Home and Auto Home send a position to the device, and announceHome reports the outcome
 * through the main window.
 */
#include "settings/homemanager.h"

#include "core/appcaption.h"
#include "core/datasampler.h"
#include "core/mainwindowaccess.h"
#include "core/mainwindowservices.h"
#include "core/shownnumber.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/remotehomestore.h"
#include "settings/treemodel.h"
#include "ui_homemanager.h"

#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {
// The columns are name, X, Y, Z, Az, El and IFM; the IFM column's index is 6.
constexpr int kColumns = 7;
constexpr int kStatusMs = 10;
// Top-level rows.
constexpr int kRemoteRow = 0;
// Each group is inserted at row 0. Bird Bath goes in first and is pushed to row 1 when Remote Home
// is inserted above it.
constexpr int kBirdBathRow = 1;

QString number(float value)
{
    return ShownNumber::fixed(double(value), 10, 3);
}
} // namespace

homeManager::homeManager(DataSampler *sampler, QWidget *parent)
    : QDialog(parent), ui(new Ui::homeManagerClass), sampler(sampler),
      mainWindow(MainWindowAccess::orDetached(MainWindowAccess::ofOrProgram(parent)))
{
    ui->setupUi(this);
    // Lengths are millimetres whatever the display unit: the tracker's own unit.
    const QStringList headers{tr("Name"), tr("X (mm)"), tr("Y (mm)"), tr("Z (mm)"),
                              tr("Az"),   tr("El"),     tr("IFM")};
    // The model gets no parent and the view does not own it, so the destructor deletes it.
    model = new TreeModel(headers, QString());
    ui->homeList->setModel(model);

    rowTexts = QStringList{tr("Bird Bath")};
    insertRowUnder(QModelIndex());
    // insertRowUnder has just made the new row current, so the current index is the Bird Bath
    // group.
    const QModelIndex birdBath = ui->homeList->currentIndex();
    // Inserted at the top one after the other: 1.5", 0.5", 7/8" in nest order.
    for (const QString &nest :
         {tr("DefaultHome_3(7/8 inch)"), tr("DefaultHome_2(0.5 inch)"), tr("DefaultHome_1(1.5 inch)")}) {
        // Each nest also goes in at row 0, so the last one inserted (1.5 inch) ends at row 0 and
        // 7/8 inch at row 2. That row number is what on_homeButton_clicked passes to Home.
        rowTexts = QStringList{nest};
        for (int i = 1; i < kColumns; ++i)
            rowTexts << tr("N/A");
        insertRowUnder(birdBath);
    }
    rowTexts = QStringList{tr("Remote Home")};
    insertRowUnder(QModelIndex());
    groupIndex = ui->homeList->currentIndex();
    // The first remote row is then named RemoteHome_1, since 3 - 2 = 1.
    remoteRowCounter = 3;
    // Expanded first: a collapsed row's cells do not count in a column's width.
    ui->homeList->expandAll();
    fitColumns();
    // Cleared before the load, which sets it again only when a complete stored position exists.
    positionHeld = false;
    loadRemoteHome();
    ui->homeList->closePersistentEditor(ui->homeList->currentIndex());
    // The buttons follow the current row however it became current.
    connect(ui->homeList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { on_homeList_clicked(current); });
    // Sets the buttons for the row that is current now, since the connection above only sees later
    // changes.
    on_homeList_clicked(ui->homeList->currentIndex());
}

homeManager::~homeManager()
{
    delete ui;
    delete model;
}

void homeManager::fitColumns()
{
    QTreeView *view = ui->homeList;
    // Starts from both frame edges plus the scroll bar's width, then adds every column's fitted
    // width.
    int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < kColumns; ++i) {
        view->resizeColumnToContents(i);
        width += view->columnWidth(i);
    }
    // Every column in sight, as far as the screen leaves room beside the buttons.
    const QScreen *shownOn = screen();
    const QMargins margins = layout()->contentsMargins();
    const int beside =
        ui->buttonLayout->sizeHint().width() + layout()->spacing() + margins.left() + margins.right();
    // Without a screen there is no limit, and the view asks for its full width.
    const int room = shownOn ? shownOn->availableGeometry().width() - beside : width;
    view->setMinimumWidth(std::min(width, room));
    // The dialog grows with it now, not at its next layout pass.
    layout()->activate();
    // expandedTo keeps any larger size the dialog already has.
    resize(size().expandedTo(minimumSizeHint()));
}

QString homeManager::caption() const
{
    return tr(g_appCaption);
}

// A top-level row other than row 0 counts as the Bird Bath group. A row two levels below the top,
// or deeper, is NoRow.
homeManager::RowKind homeManager::kindOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return NoRow;
    const QModelIndex parent = index.parent();
    if (!parent.isValid())
        return index.row() == kRemoteRow ? RemoteGroup : BirdBathGroup;
    if (parent.parent().isValid())
        return NoRow;
    return parent.row() == kRemoteRow ? RemoteEntry : Nest;
}

// Takes its texts from rowTexts, which must be set before the call. Columns beyond the list get
// empty strings through value(i). If the insert fails, nothing changes and the current row stays
// where it was.
void homeManager::insertRowUnder(const QModelIndex &parent)
{
    if (!model->insertRow(0, parent))
        return;
    for (int i = 0; i < model->columnCount(parent); ++i) {
        model->setData(model->index(0, i, parent), rowTexts.value(i), Qt::EditRole);
        ui->homeList->resizeColumnToContents(i);
    }
    const QModelIndex row = model->index(0, 0, parent);
    // Making the row current fires currentChanged, which updates the buttons.
    ui->homeList->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    ui->homeList->closePersistentEditor(row);
}

void homeManager::addRemoteRow(const RESET_CARTESIAN &position, bool trueIfm)
{
    // The IFM column is written as "1" or "0". on_homeButton_clicked reads it back through
    // QVariant::toBool, which turns "0" into false.
    rowTexts = QStringList{tr("RemoteHome_%1").arg(remoteRowCounter - 2),
                           number(position.X),
                           number(position.Y),
                           number(position.Z),
                           number(position.az),
                           number(position.el),
                           trueIfm ? QStringLiteral("1") : QStringLiteral("0")};
    insertRowUnder(groupIndex);
    // The group becomes current again, so Add stays enabled. The new row sits at the top of the
    // group, newest first.
    ui->homeList->selectionModel()->setCurrentIndex(groupIndex, QItemSelectionModel::ClearAndSelect);
    ++remoteRowCounter;
    fitColumns();
}

void homeManager::loadRemoteHome()
{
    RESET_CARTESIAN stored{};
    // Nothing usable stored: no row (Auto Home says why when it is used).
    if (RemoteHomeStore::load(stored) != RemoteHomeStore::Complete)
        return;
    // A loaded position always shows IFM "1", whatever IFM it was stored with.
    addRemoteRow(stored, true);
    heldPosition = stored;
    positionHeld = true;
}

void homeManager::on_homeList_clicked(const QModelIndex &)
{
    // The clicked index is ignored; the current index decides, so keyboard moves and code changes
    // give the same buttons.
    const RowKind kind = kindOf(ui->homeList->currentIndex());
    ui->addButton->setEnabled(kind == RemoteGroup);
    ui->deleteButton->setEnabled(kind == RemoteEntry);
    ui->homeButton->setEnabled(kind == RemoteEntry || kind == Nest);
}

void homeManager::on_addButton_clicked()
{
    // A record left from before a disconnection is no position.
    if (!mainWindow.isConnectedOrWarn())
        return;
    REALTIME_INFO rt;
    rt.clear();
    if (sampler)
        sampler->getDeviceData(rt);
    if (rt.operationMode != ModeTrack || rt.distanceError) {
        prompts().warning(this, caption(),
                          tr("The tracker is not in tracking mode or the distance is not good.") +
                              QLatin1Char('\n') + tr("Please check."));
        return;
    }
    RESET_CARTESIAN position{};
    position.X = rt.x;
    position.Y = rt.y;
    position.Z = rt.z;
    position.az = rt.azimuth;
    position.el = rt.elevation;
    // The held position always has IFM set. The row's IFM column shows the sampler's trueIfm
    // instead.
    position.IFM = true;
    position.flag = 1;
    addRemoteRow(position, rt.trueIfm);
    heldPosition = position;
    positionHeld = true;
}

void homeManager::on_homeButton_clicked()
{
    const QModelIndex current = ui->homeList->currentIndex();
    const RowKind kind = kindOf(current);
    if (kind == Nest) {
        announceHome(mainWindow.device ? mainWindow.device->Home(current.row()) : int(ZS_NOT_CONNECTED));
        return;
    }
    // Group rows hold no position.
    if (kind != RemoteEntry)
        return;
    // The cells as they stand: the user may have edited them.
    const QModelIndex row = current.sibling(current.row(), 0);
    RESET_CARTESIAN position{};
    // Columns 1 to 5 fill X, Y, Z, Az and El in that order.
    float *fields[] = {&position.X, &position.Y, &position.Z, &position.az, &position.el};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const double value =
            model->data(row.sibling(row.row(), i + 1), Qt::EditRole).toString().toDouble(&ok);
        *fields[i] = float(value);
        if (!ok || !std::isfinite(*fields[i])) {
            prompts().warning(this, caption(),
                              tr("The values of this remote home position are not valid numbers.") +
                                  QLatin1Char('\n') + tr("Please check."));
            return;
        }
    }
    if (!RemoteHomeStore::withinReach(position)) {
        prompts().warning(this, caption(),
                          tr("The values of this remote home position are beyond the reach of any "
                             "tracker.") +
                              QLatin1Char('\n') + tr("Please check."));
        return;
    }
    // Column 6's text "1" gives true and "0" gives false.
    position.IFM = model->data(row.sibling(row.row(), 6), Qt::EditRole).toBool();
    position.flag = 1;
    announceHome(mainWindow.device ? mainWindow.device->RemoteHome(position) : int(ZS_NOT_CONNECTED));
}

void homeManager::on_saveAutoHome_clicked()
{
    // Save writes heldPosition, the last position added or loaded, not the cells of the current
    // row.
    if (!positionHeld || kindOf(ui->homeList->currentIndex()) != RemoteEntry)
        return;
    saveRemoteHome();
}

void homeManager::saveRemoteHome()
{
    // The five values in one write: a failed one keeps what was stored.
    if (!RemoteHomeStore::save(heldPosition)) {
        prompts().warning(this, caption(),
                          tr("Error: Could not create a registry key. \nPlease run as administrator if you "
                             "want to save the position."));
        return;
    }
    showStatus(tr("Remote Home Position Saved"));
}

void homeManager::on_autoHome_clicked()
{
    RESET_CARTESIAN stored{};
    const RemoteHomeStore::State state = RemoteHomeStore::load(stored);
    if (state == RemoteHomeStore::Absent) {
        prompts().warning(this, caption(),
                          tr("No complete remote home position is stored. Add a position and save it "
                             "first."));
        return;
    }
    // Any state other than Absent and Complete means a stored position that is incomplete or
    // unusable.
    if (state != RemoteHomeStore::Complete) {
        prompts().warning(this, caption(),
                          tr("The stored remote home position is not usable: a value is missing, is not "
                             "one this program writes or is beyond the reach of any tracker. Add a "
                             "position and save it again."));
        return;
    }
    announceHome(mainWindow.device ? mainWindow.device->RemoteHome(stored) : int(ZS_NOT_CONNECTED));
}

void homeManager::on_deleteButton_clicked()
{
    const QModelIndex current = ui->homeList->currentIndex();
    if (kindOf(current) != RemoteEntry || remoteRowCounter <= 2)
        return;
    --remoteRowCounter;
    if (model->removeRow(current.row(), current.parent()) && ui->homeList->currentIndex().isValid())
        ui->homeList->closePersistentEditor(ui->homeList->currentIndex());
    // Deleting any remote row drops the held position and erases the stored one, whichever row was
    // removed.
    positionHeld = false;
    if (!RemoteHomeStore::erase()) {
        prompts().warning(this, caption(),
                          tr("The stored remote home position could not be deleted: Auto Home still goes "
                             "there."));
        return;
    }
    showStatus(tr("Remote Home Position Deleted"));
}

void homeManager::on_closeButton_clicked()
{
    hide();
}

void homeManager::announceHome(int result)
{
    // On a non-zero result the device shows its own error text; with no device nothing is shown.
    if (result != 0) {
        if (mainWindow.device)
            mainWindow.device->DisplayZEMErrorMessage(result);
        return;
    }
    // Only a started move sets the home task and shows the wait display.
    mainWindow.setCurrentTask(TaskHome);
    mainWindow.showWait();
}

void homeManager::showStatus(const QString &text)
{
    if (QStatusBar *bar = mainWindow.getStatusBar())
        bar->showMessage(text, kStatusMs);
}
