// The rule that keeps a waiting page's tracker on its target: one home per
// loss, none while the page's own measurement runs, and every tick while the
// beam is broken but the tracker still claims to track.
#include "core/rehomeonloss.h"

#include <QtTest>

class TestRehomeOnLoss : public QObject {
    Q_OBJECT

private slots:
    void homesOncePerLoss_data();
    void homesOncePerLoss();
};

void TestRehomeOnLoss::homesOncePerLoss_data()
{
    // One letter a tick: T tracking, L lost (TrackIdle) while idle, M lost
    // while measuring, P Track with the beam path broken, I Position while idle.
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("homes");
    QTest::newRow("one home per loss") << "TLLLTLL"
                                       << "0100010";
    QTest::newRow("lost from the start") << "LLT"
                                         << "100";
    QTest::newRow("none while measuring, one after") << "TMMLL"
                                                     << "00010";
    QTest::newRow("broken beam in Track: every tick") << "TPPPT"
                                                      << "01110";
    QTest::newRow("Position counts as lost") << "TIIT"
                                             << "0100";
}

void TestRehomeOnLoss::homesOncePerLoss()
{
    QFETCH(QString, ticks);
    QFETCH(QString, homes);
    RehomeOnLoss rule;
    QString asked;
    for (QChar tick : ticks) {
        REALTIME_INFO rt;
        rt.clear();
        rt.operationMode = tick == QLatin1Char('T') || tick == QLatin1Char('P') ? ModeTrack
                           : tick == QLatin1Char('I')                           ? ModePosition
                                                                                : ModeTrackIdle;
        rt.pathError = tick == QLatin1Char('P');
        asked += rule.tick(rt, tick == QLatin1Char('M')) ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(asked, homes);
}

QTEST_APPLESS_MAIN(TestRehomeOnLoss)
#include "tst_rehomeonloss.moc"
