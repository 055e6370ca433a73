#include "app/mainwindow.h"
#include "core/appcaption.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TestMainWindowConnect : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleIsCaption();
    void connectReportArrivesOnGuiThread();
    void destroyWhileConnectPending();

private:
    QTemporaryDir *m_workDir = nullptr;
    QString m_previousDir;
};

void TestMainWindowConnect::init()
{
    m_previousDir = QDir::currentPath();
    m_workDir = new QTemporaryDir;
    QVERIFY(m_workDir->isValid());
    QVERIFY(QDir::setCurrent(m_workDir->path()));
}

void TestMainWindowConnect::cleanup()
{
    QDir::setCurrent(m_previousDir);
    delete m_workDir;
    m_workDir = nullptr;
}

void TestMainWindowConnect::titleIsCaption()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QString::fromLatin1(g_appCaption));
    QVERIFY(window.device);
    QVERIFY(!window.parent());
}

void TestMainWindowConnect::connectReportArrivesOnGuiThread()
{
    MainWindow window;
    int reports = 0;
    QThread *receiverThread = nullptr;
    TASK_RESULT *passed = nullptr;
    TASK_RESULT received{};
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *result) {
        ++reports;
        receiverThread = QThread::currentThread();
        passed = result;
        received = *result;
    });

    QCOMPARE(window.connectTracker(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(reports > 0, 10000);
    QCOMPARE(reports, 1);
    QCOMPARE(receiverThread, QThread::currentThread());
    QCOMPARE(passed, &window.taskResult);
    QCOMPARE(received.taskCode, int32_t(TaskConnect));
    QVERIFY(received.success);
}

void TestMainWindowConnect::destroyWhileConnectPending()
{
    // The report may still be on its way; destroying the window must drop it.
    {
        MainWindow window;
        QCOMPARE(window.connectTracker(), 0);
    }
    QTest::qWait(50);
}

QTEST_MAIN(TestMainWindowConnect)
#include "tst_mainwindow_connect.moc"
