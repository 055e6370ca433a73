// The main window on the default simulated tracker, as a person meets it
// when the program starts: no scenario, the real clock unless a test asks
// for a faster one, no control of the simulated tracker, and the demo
// operator the program starts on it.
#pragma once

#include "core/logfile.h"
#include "demo/pageoperator.h"
#include "proceduredrivers.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class DefaultTrackerRig {
protected:
    // Connected, the SMR at rest. administrator: the user is the built-in
    // administrator. clockScale: simulated seconds per wall second, for the
    // tracker and the program alike; 1 is the real clock. utilityMode: the
    // machine key that shows the service menu exists. seed: the tracker's
    // noise and seating draws (0: the default tracker's own). trackerScale:
    // the tracker's own, where it runs slower than the program (0: the same).
    void openDefaultTracker(bool administrator, int clockScale = 1, bool utilityMode = false,
                            uint64_t seed = 0, int trackerScale = 0)
    {
        services = std::make_unique<TestServices>();
        if (utilityMode)
            services->registry().createKey(RegistryStore::LocalMachine,
                                           QStringLiteral("Software\\Quornell\\ZEMUtilityKey"));
        if (administrator)
            services->identity().setSecurityIdentifier(
                QLatin1String(FixedUserIdentity::builtinAdministrator));
        qunsetenv("ZEMSIM_SCENARIO");
        if (trackerScale <= 0)
            trackerScale = clockScale;
        services->clock().setScale(clockScale);
        if (trackerScale != 1 || seed != 0) {
            scenarioDir = std::make_unique<QTemporaryDir>();
            const QString path = scenarioDir->filePath(QStringLiteral("faster.json"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QString text = QStringLiteral("{\"time\": {\"scale\": %1}").arg(trackerScale);
            if (seed != 0)
                text += QStringLiteral(", \"noise\": {\"seed\": %1}").arg(seed);
            file.write((text + QLatin1Char('}')).toLatin1());
            file.close();
            qputenv("ZEMSIM_SCENARIO", path.toLocal8Bit());
        }
        window = std::make_unique<MainWindow>();
        demoOperator = demo::PageOperator::startFor(*window);
        QVERIFY(demoOperator);
        QVERIFY(mwtest::connectAndSettle(*window));
        QVERIFY(drive::waitForRest(*window));
    }

    void closeDefaultTracker()
    {
        if (window && QTest::currentTestFailed() && qEnvironmentVariableIsSet("TRACE_JOURNAL"))
            drive::printTrace(zemsim::control(window->device));
        demoOperator.reset();
        window.reset();
        qunsetenv("ZEMSIM_SCENARIO");
        g_logFile.close();
        services.reset();
        scenarioDir.reset();
    }

    std::unique_ptr<QTemporaryDir> scenarioDir;
    std::unique_ptr<TestServices> services;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<demo::PageOperator> demoOperator;
};
