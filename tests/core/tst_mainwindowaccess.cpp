// How code below app/ reaches the main window: behind a parent widget, the
// program's window as the fallback of dialogs, the inert stand-in for pages
// built without one, and the task reports through a type-checked connection.
#include "core/capturedata.h"
#include "core/mainwindowaccess.h"
#include "tests/common/stubmainwindowservices.h"

#include <QtTest>

namespace {

// Being both a QWidget and a StubMainWindowServices lets this object serve as the parent and as
// the services found through it, so the "window" rows expect this exact address back from every
// lookup.
class WindowWidget : public QWidget, public StubMainWindowServices {};

class Listener : public QObject {
public:
    // Records each report's task code, or -1 for a null pointer, so the deliveries can be compared
    // as a plain list of ints.
    void take(TASK_RESULT *result) { taken << (result ? result->taskCode : -1); }
    QList<int> taken;
};

} // namespace

class TestMainWindowAccess : public QObject {
    Q_OBJECT

private slots:
    void reachesTheMainWindow_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("programWindow");
        QTest::addColumn<QString>("of");
        QTest::addColumn<QString>("ofOrProgram");
        QTest::addColumn<QString>("servicesOf");
        QTest::newRow("main window parent") << "window" << true << "window"
                                            << "window"
                                            << "window";
        QTest::newRow("other parent") << "other" << true << "none"
                                      << "program"
                                      << "detached";
        QTest::newRow("no parent") << "none" << true << "none"
                                   << "program"
                                   << "detached";
        QTest::newRow("no program window") << "other" << false << "none"
                                           << "none"
                                           << "detached";
    }
    void reachesTheMainWindow()
    {
        QFETCH(QString, parent);
        QFETCH(bool, programWindow);
        WindowWidget window;
        QWidget other;
        StubMainWindowServices program;
        // The global pointer is saved here and put back at the end, because each row points it at
        // a local stub that dies with the row.
        MainWindowServices *const previous = g_captureData.mainWindow;
        g_captureData.mainWindow = programWindow ? &program : nullptr;
        QWidget *widget = parent == "window" ? &window : parent == "other" ? &other : nullptr;
        const auto name = [&](const MainWindowServices *s) {
            return s == &window    ? QString("window")
                   : s == &program ? QString("program")
                   : s             ? QString("detached")
                                   : QString("none");
        };
        QTEST(name(MainWindowAccess::of(widget)), "of");
        QTEST(name(MainWindowAccess::ofOrProgram(widget)), "ofOrProgram");
        QTEST(name(&MainWindowAccess::servicesOf(widget)), "servicesOf");
        // program() is expected to mirror g_captureData.mainWindow in every row, null included.
        QCOMPARE(MainWindowAccess::program(), g_captureData.mainWindow);
        g_captureData.mainWindow = previous;
    }

    // The stand-in is one object, and it does nothing.
    void detachedDoesNothing()
    {
        MainWindowServices &detached = MainWindowAccess::servicesOf(nullptr);
        QCOMPARE(&MainWindowAccess::orDetached(nullptr), &detached);
        QVERIFY(!detached.isConnectedOrWarn());
        QVERIFY(detached.device == nullptr);
        QVERIFY(detached.reportBuffer() == nullptr);
        QCOMPARE(detached.pushStabilitySample(5.0f), 1);
    }

    void taskReportsReachTheReceiver()
    {
        StubMainWindowServices window;
        Listener listener;
        // The member-pointer form ties Listener::take's TASK_RESULT* parameter to the signal's
        // argument, and the call must report that the connection was made.
        QVERIFY(MainWindowAccess::onTaskReport(window, &listener, &Listener::take));
        TASK_RESULT report{};
        report.taskCode = TaskHome;
        emit window.taskReports.taskReport(&report);
        // The list is compared right after the emit, so the report must be delivered before emit
        // returns.
        QCOMPARE(listener.taken, QList<int>{TaskHome});
    }
};

QTEST_MAIN(TestMainWindowAccess)
#include "tst_mainwindowaccess.moc"
