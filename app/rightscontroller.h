// Who may start the calibrations from the main window: the built-in
// administrator, a user who logged in, or a normal user for the procedures an
// administrator chose. The three calibration actions follow the rights, and
// the procedures check them again when they start, since the dock button and
// direct calls do not pass through the actions.
#pragma once

#include "core/rights.h"

#include <QCoreApplication>

class MainWindow;

class RightsController {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    explicit RightsController(MainWindow &window);

    // At start: the built-in administrator gets every calibration, anyone
    // else starts as a normal user.
    void applyAtStart();
    void startNormalUse();
    void resetAdminUse();
    void adminCustomSelection();

    // Whether the user may run the procedure with this custom bit; warns
    // when not.
    bool permitsOrWarn(Rights::CustomFlag procedure);

private:
    void enableAdministratorActions();

    MainWindow &w;
};
