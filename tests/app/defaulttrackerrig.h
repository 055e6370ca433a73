// The main window on the default simulated tracker, as a person meets it
// when the program starts: no scenario, the real clock, no control of the
// simulated tracker.
#pragma once

#include "core/logfile.h"
#include "proceduredrivers.h"

#include <QtTest>
#include <memory>

class DefaultTrackerRig {
protected:
    // Connected, the SMR at rest. administrator: the user is the built-in
    // administrator.
    void openDefaultTracker(bool administrator)
    {
        services = std::make_unique<TestServices>();
        if (administrator)
            services->identity().setSecurityIdentifier(
                QLatin1String(FixedUserIdentity::builtinAdministrator));
        qunsetenv("ZEMSIM_SCENARIO");
        window = std::make_unique<MainWindow>();
        QVERIFY(mwtest::connectAndSettle(*window));
        QVERIFY(drive::waitForRest(*window));
    }

    void closeDefaultTracker()
    {
        if (window && QTest::currentTestFailed() && qEnvironmentVariableIsSet("TRACE_JOURNAL"))
            drive::printTrace(zemsim::control(window->device));
        window.reset();
        g_logFile.close();
        services.reset();
    }

    std::unique_ptr<TestServices> services;
    std::unique_ptr<MainWindow> window;
};
