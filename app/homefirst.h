// The procedures that start from the home position (full QVC, one-point QVC,
// ADM linear calibration, birdbath calibration): each first homes the
// tracker and is opened again when the home reports success. Also homing
// itself and the virtual level with the frame kept per tracker.
#pragma once

#include "app/procedurefactory.h"
#include "zem/ZEMDevice.h"

#include <QCoreApplication>
#include <QString>

class MainWindow;
class QWidget;

class HomeFirst {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    explicit HomeFirst(MainWindow &window);

    void homeDevice(int smrIndex);
    void startQVC();
    void onePointQVC();
    void onePointFB();
    void openADMLinear();
    void birdbathcalib();
    void virtualLevel();

    // A home succeeded while the program waited for announcedTask. The
    // waiting procedures open from the event loop, not inside the report's
    // delivery, so their own task reports can reach them.
    void homeSucceeded(int announcedTask);
    // The home they waited for ended without a report; told as aborted
    // unless the caller tells the user itself.
    void clearPending(bool tellAborted = true);
    bool anyPending() const;

private:
    void reenterPending(int announcedTask);
    // Marks a procedure as waiting for the home and starts it.
    void homeBefore(bool &pending);
    int currentTaskNow() const;
    bool virtualLevelRefuses(const char *text);
    // The start line and the home position, read now; a position the
    // tracker did not give is logged as not read, and the user is told.
    void logStart(const QString &startText);
    QWidget *create(ProcedureFactory::Procedure kind);
    void runModal(QWidget *dialog);

    MainWindow &w;
    // The task announced when the home report came, while the procedures
    // re-enter; -1 otherwise.
    int reentryTask = -1;
};
