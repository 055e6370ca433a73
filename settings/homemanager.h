// The home manager: the tracker's home positions in a tree, the three nests
// of its bird bath and remote home positions taken from the live data while
// it tracks. Sends the tracker to the chosen one and keeps one remote home
// for the current user, so that Auto Home returns there in a later run.
// Remote positions are kept, stored and sent in millimetres whatever the
// display unit.
#pragma once

#include "zem/ZEMDevice.h"

#include <QDialog>
#include <QPersistentModelIndex>
#include <QStringList>

namespace Ui {
class homeManagerClass;
}
class DataSampler;
class MainWindowServices;
class TreeModel;

class homeManager : public QDialog {
    Q_OBJECT
public:
    homeManager(DataSampler *sampler, QWidget *parent);
    ~homeManager() override;

private slots:
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_homeButton_clicked();
    void on_saveAutoHome_clicked();
    void on_autoHome_clicked();
    void on_closeButton_clicked();
    void on_homeList_clicked(const QModelIndex &index);

private:
    enum RowKind { NoRow, RemoteGroup, BirdBathGroup, RemoteEntry, Nest };

    RowKind kindOf(const QModelIndex &index) const;
    // Adds rowTexts as the first row under parent and makes it current.
    void insertRowUnder(const QModelIndex &parent);
    void addRemoteRow(const RESET_CARTESIAN &position, bool trueIfm);
    void loadRemoteHome();
    void saveRemoteHome();
    // The library's answer to a task request: its message, or the task
    // announced to the main window.
    void announceHome(int result);
    void showStatus(const QString &text);
    // Columns as wide as their headers and cells, all of them in sight.
    void fitColumns();
    QString caption() const;

    RESET_CARTESIAN heldPosition{};
    bool positionHeld = false;
    Ui::homeManagerClass *ui;
    DataSampler *sampler;
    QStringList rowTexts;
    QPersistentModelIndex groupIndex;
    MainWindowServices &mainWindow;
    TreeModel *model;
    int remoteRowCounter = 3;
};
