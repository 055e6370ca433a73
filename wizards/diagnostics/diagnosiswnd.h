// The diagnosis window: the tracker's real-time record as a tree of values
// refreshed every 100 ms, with the subtree of the attached accessory. It
// reads the device itself; the sampler's pointer is only kept.
#pragma once

#include "core/convertunit.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QDialog>
#include <QVector>

class DataSampler;
class MainWindowServices;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class DiagnosisWnd : public QDialog {
    Q_OBJECT
public:
    DiagnosisWnd(DataSampler *sampler, QWidget *parent);
    ~DiagnosisWnd() override;

    // Top-level rows of the tree, in order.
    enum Top { Tracker, ZirpaR, Zirpa, Orq, Morvel, Morvel2, TopCount };
    // The accessory subtree a model shows; TopCount for none.
    static Top accessoryTop(int model);
    bool running() const { return m_running; }

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void on_stopButton_clicked();

private:
    struct Units;
    void buildForm();
    void buildDiagnosisTree();
    void updateDiagnosisTree();
    Units units() const;

    MainWindowServices &m_window;
    DataSampler *m_sampler;
    convert_unit m_convert;
    REALTIME_INFO m_record;
    ZEMDEVICE_MODEL m_model = ZEM_MODEL_NONE;
    QBasicTimer m_timer;
    bool m_running = true;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_stopButton = nullptr;
    QVector<QTreeWidgetItem *> m_tops;
    // Value rows: the row table's index and its item.
    QVector<QPair<int, QTreeWidgetItem *>> m_rows;
};
