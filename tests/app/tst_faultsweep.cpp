// Every device call of each use of the program failing in turn (see
// faultsweep.h for what is checked). A procedure joins the sweep with one
// line in kUses; a call it makes is swept without more.
//
// QV_SWEEP_SHARD=k/n runs the uses whose place in kUses is k modulo n (so
// shards can run side by side); QV_SWEEP_TRACE=1 prints the journal of a
// run that breaks a rule.
#include "faultsweepuses.h"

using namespace mwtest;
using sweep::Fault;
using sweep::kUses;

class TestFaultSweep : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { drive::stepMs = 3000; }
    void cleanup() { g_logFile.close(); }
    void sweep_data();
    void sweep();

private:
    std::map<int, sweep::Baseline> m_clean;
};

void TestFaultSweep::sweep_data()
{
    sweep::addColumns();
    for (int u : sweep::shardUses()) {
        const sweep::Use &use = kUses[u];
        sweep::Bench bench(use, nullptr);
        const QString stopped = bench.run();
        m_clean[u] = bench.baseline(stopped);
        sweep::traceStopped(bench, m_clean[u].stopped);
        // A use that fails cleanly is a broken row: it is reported by its first fault.
        const std::vector<Fault> faults = sweep::faultsOf(m_clean[u]);
        for (const Fault &f : faults)
            sweep::addRow(use.name, u, f);
        if (faults.empty())
            QTest::addRow("%s: clean", use.name) << u << -1 << QString() << 0 << 0;
    }
}

void TestFaultSweep::sweep()
{
    QFETCH(int, use);
    QFETCH(int, kind);
    QVERIFY2(m_clean[use].stopped.isEmpty(),
             qPrintable(QStringLiteral("the clean run stopped: ") + m_clean[use].stopped));
    QVERIFY2(kind >= 0, "the clean run made no device call");
    sweep::checkRow(use, m_clean[use], sweep::fetchedFault());
}

QTEST_MAIN(TestFaultSweep)
#include "tst_faultsweep.moc"
