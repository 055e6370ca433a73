// Planted stalls: a program that holds its GUI thread at each turn of its
// loop, or stops turning it at all. Each function, run alone, must fail with
// what it waited for and how often the loop turned in how long, well before
// CTest's limit (see CMakeLists.txt, which reads the output).
#include "common/progresswait.h"

#include <QTimer>
#include <QtTest>

#include <future>

class ProgressStall : public QObject {
    Q_OBJECT
private slots:
    void stallSpanOverALoopHeld100MsATurn();
    void qtryOverALoopHeld300MsATurn();
    void passOverALoopHeld300MsATurn();
    void waitForOverALoopHeld100MsATurn();
    void waitOverALoopThatStopsTurning();

private:
    // The program's work holds the GUI thread ms at every turn of its loop.
    void holdEachTurn(int ms);

    QTimer m_work;
    bool m_done = false;
};

void ProgressStall::holdEachTurn(int ms)
{
    connect(&m_work, &QTimer::timeout, this, [ms] { QTest::qSleep(ms); });
    m_work.start(0);
}

void ProgressStall::stallSpanOverALoopHeld100MsATurn()
{
    holdEachTurn(100);
    QVERIFY(progress::waitWhileProgressing([] { return false; }, [] { return 0; }));
}

void ProgressStall::qtryOverALoopHeld300MsATurn()
{
    holdEachTurn(300);
    QTRY_VERIFY(m_done);
}

void ProgressStall::passOverALoopHeld300MsATurn()
{
    holdEachTurn(300);
    progress::pass(3000);
}

// Its 100 turns take 11 s: the wait ends, but says why it took so long.
void ProgressStall::waitForOverALoopHeld100MsATurn()
{
    holdEachTurn(100);
    QVERIFY(progress::waitFor([this] { return m_done; }, 1000));
}

// A synchronous wait on something that never comes.
void ProgressStall::waitOverALoopThatStopsTurning()
{
    std::promise<void> never;
    QTimer::singleShot(0, this, [&] { never.get_future().wait(); });
    QVERIFY(progress::waitFor([] { return false; }, 1000));
}

QTEST_GUILESS_MAIN(ProgressStall)
#include "progressstall.moc"
