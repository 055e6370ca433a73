#include "common/progresswait.h"
#include "mainwindowfixture.h"

#include <QDialog>
#include <QThread>
#include <QTimer>
#include <thread>

using namespace mwtest;

namespace {
constexpr int kReports = 100;
const int32_t kCodes[] = {TaskHome,       TaskJogBy, TaskJogTo,       TaskTargetSearch, TaskAccessorySearch,
                          TaskSightCheck, TaskQvc,   TaskProbeMeasure};

// Report i: a mixed code, success on even i, its number in reserved1.
TASK_RESULT reportNumber(int i)
{
    TASK_RESULT r{};
    r.taskCode = kCodes[i % 8];
    r.success = i % 2 == 0;
    r.errorCode = r.success ? 0 : ZS_INJECTED;
    r.reserved1 = i;
    return r;
}

// Fires every report back to back from a thread of its own, as the library does.
void fireAll(MainWindow &window)
{
    std::thread([&window] {
        for (int i = 0; i < kReports; ++i) {
            TASK_RESULT r = reportNumber(i);
            MainWindow::taskDone(&r, &window);
            // The library's copy is gone once the callback returns.
            std::memset(static_cast<void *>(&r), 0xff, sizeof r);
        }
    }).join();
}

struct Receiver {
    QList<int> numbers;
    QList<int32_t> codes;
    bool wrongThread = false;
    bool corrupt = false;
    int depth = 0;
    int maxDepth = 0;

    void take(const TASK_RESULT *r)
    {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        wrongThread |= QThread::currentThread() != qApp->thread();
        const TASK_RESULT expected = reportNumber(r->reserved1);
        corrupt |= r->taskCode != expected.taskCode || r->success != expected.success;
        numbers << r->reserved1;
        codes << r->taskCode;
        --depth;
    }
};

QList<int> allNumbers()
{
    QList<int> out;
    for (int i = 0; i < kReports; ++i)
        out << i;
    return out;
}
} // namespace

class TestMainWindowReports : public QObject, protected WindowRig {
    Q_OBJECT

private slots:
    void cleanup() { closeAll(); }
    void everyReceiverSeesEachReportOnceInOrder();
    void receiverModalLoopHoldsLaterReports();
};

// A modal dialog runs while the reports arrive: they are delivered inside its
// loop, to every receiver, once and in order, after the main window's own.
void TestMainWindowReports::everyReceiverSeesEachReportOnceInOrder()
{
    MainWindow &window = openRig();
    Receiver first, second, relayed;
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) { first.take(r); });
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) { second.take(r); });
    // What procedures below app/ connect to.
    connect(&window.taskReports, &TaskReportRelay::taskReport, this,
            [&](TASK_RESULT *r) { relayed.take(r); });

    QDialog modal(&window);
    bool deliveredInsideModal = false;
    // Given up once no report has come for the stall span.
    auto stalls = progress::watchStalls(0);
    QTimer::singleShot(0, &modal, [&] {
        fireAll(window);
        QTimer *poll = new QTimer(&modal);
        connect(poll, &QTimer::timeout, &modal, [&] {
            if (second.numbers.size() == kReports) {
                deliveredInsideModal = true;
                modal.accept();
            } else if (stalls.stalled(second.numbers.size())) {
                modal.reject();
            }
        });
        poll->start(1);
    });
    modal.exec();

    QVERIFY2(deliveredInsideModal,
             qPrintable(QStringLiteral("%1 of %2 reports delivered inside the modal loop")
                            .arg(second.numbers.size())
                            .arg(kReports)));
    QCOMPARE(first.numbers, allNumbers());
    QCOMPARE(second.numbers, allNumbers());
    QCOMPARE(relayed.numbers, allNumbers());
    QVERIFY(!first.wrongThread && !second.wrongThread);
    QVERIFY(!first.corrupt && !second.corrupt);
    QCOMPARE(window.currentTask, 0);
    progress::pass(10);
    QCOMPARE(first.numbers.size(), kReports);
}

// A receiver that opens a modal loop while handling a report sees the next
// one only after it returns; nothing is delivered nested or twice.
void TestMainWindowReports::receiverModalLoopHoldsLaterReports()
{
    MainWindow &window = openRig();
    Receiver receiver;
    constexpr int kTrigger = -1;
    int triggers = 0;
    QList<int> seenDuringModal;
    bool inModal = false;
    connect(&window, &MainWindow::taskReport, this, [&](TASK_RESULT *r) {
        if (r->reserved1 != kTrigger) {
            if (inModal)
                seenDuringModal << r->reserved1;
            receiver.take(r);
            return;
        }
        ++triggers;
        QDialog box(&window);
        inModal = true;
        // The reports are all queued by the time the box closes: posted
        // after them, the close comes after each has been offered.
        QTimer::singleShot(0, &box, [&] {
            fireAll(window);
            QMetaObject::invokeMethod(&box, &QDialog::accept, Qt::QueuedConnection);
        });
        box.exec();
        inModal = false;
        // The report being handled is still intact after the loop.
        QCOMPARE(r->reserved1, kTrigger);
        QCOMPARE(r->taskCode, int32_t(TaskJogTo));
    });

    TASK_RESULT trigger{};
    trigger.taskCode = TaskJogTo;
    trigger.success = true;
    trigger.reserved1 = kTrigger;
    MainWindow::taskDone(&trigger, &window);
    QVERIFY(progress::waitWhileProgressing([&] { return receiver.numbers.size() >= kReports; },
                                           [&] { return receiver.numbers.size(); }));
    QCOMPARE(receiver.numbers.size(), kReports);
    QCOMPARE(triggers, 1);
    QVERIFY(seenDuringModal.isEmpty());
    QCOMPARE(receiver.numbers, allNumbers());
    QCOMPARE(receiver.maxDepth, 1);
    QVERIFY(!receiver.corrupt);
}

QTEST_MAIN(TestMainWindowReports)
#include "tst_mainwindow_reports.moc"
