// The pick loop of the point-taking pages: re-homing on beam loss, the
// readouts and pictures a reading gives, where a full capture ends the tick,
// and the stable-point trigger it runs.
#include "core/pickloop.h"

#include <QtTest>

namespace {

const char *const kPlain = "plain";
const char *const kLost = "lost";
const char *const kLow = "low";
const char *const kTake = "take";
const char *const kWait = "wait";
const char *const kNext = "next";

// The two rule sets the ADM pages use: the verification's and the
// calibration's, each with the user picking.
PickLoop::Params params(const QString &kind)
{
    PickLoop::Params p;
    p.plainPicture = kPlain;
    p.beamLostPicture = kLost;
    p.lowIntensityPicture = kLow;
    p.trigger = {80, 40, 0.15f, kTake, kWait, kNext};
    if (kind.startsWith("verify")) {
        p.homesPerLoss = 1;
        p.validReadingClearsAlarm = true;
        p.takePointWhilePending = true;
        p.plainWhenIdle = kind == "verify-manual";
        p.plainOnNewPoint = kind == "verify-manual";
        p.stablePoint = kind == "verify-stable";
        p.finishBeforeTrigger = true;
    } else {
        p.beamLostPictureWhenHoming = true;
        p.plainWhenTracking = true;
        p.triggerNeedsTracking = true;
    }
    return p;
}

// One reading: G good, I not tracking, P path error while tracking; valid
// status and an ADM intensity of 1 V unless told.
PickLoop::Reading reading(char kind, bool homeAllowed = true, bool valid = true, float intensity = 1.0f)
{
    PickLoop::Reading r;
    r.rt.clear();
    r.rt.operationMode = kind == 'I' ? 0 : ModeTrack;
    r.rt.pathError = kind == 'P';
    r.rt.admIntensity = intensity;
    r.status = valid ? 0 : ZS_RT_INVALID;
    r.homeAllowed = homeAllowed;
    return r;
}

QString name(const char *picture)
{
    return picture ? QString::fromLatin1(picture) : QString("-");
}

} // namespace

Q_DECLARE_METATYPE(PickLoop::Readouts)

class TestPickLoop : public QObject {
    Q_OBJECT

private slots:
    // Ticks: G good, I not tracking, P path error while tracking, H lost
    // while a home runs. Homes: one letter per tick, T for a home asked.
    void rehomesOnBeamLoss_data()
    {
        QTest::addColumn<int>("homesPerLoss");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("homes");
        QTest::newRow("every lost tick") << 0 << "GIIHIG"
                                         << "FTTFTF";
        QTest::newRow("one home for a loss") << 1 << "IIIGI"
                                             << "TFFFF";
        QTest::newRow("a path error while tracking counts again") << 1 << "IIPP"
                                                                  << "TFFT";
    }
    void rehomesOnBeamLoss()
    {
        QFETCH(int, homesPerLoss);
        QFETCH(QString, ticks);
        QFETCH(QString, homes);
        PickLoop::Params p;
        p.homesPerLoss = homesPerLoss;
        PickLoop loop(p);
        QString asked;
        for (const QChar c : ticks) {
            const char kind = c.toLatin1() == 'H' ? 'I' : c.toLatin1();
            const PickLoop::ReadDecision d = loop.read(reading(kind, c != 'H'));
            QCOMPARE(d.beamLost, kind != 'G');
            asked += d.requestHome ? 'T' : 'F';
        }
        QCOMPARE(asked, homes);
    }

    void readoutsAndPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<char>("beam");
        QTest::addColumn<bool>("homeAllowed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("intensity");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<PickLoop::Readouts>("readouts");
        QTest::addColumn<QString>("picture");
        using R = PickLoop::Readouts;
        QTest::newRow("verify: lost, valid reading")
            << "verify-stable" << 'I' << true << true << 1.0f << false << R::Normal << kLost;
        QTest::newRow("verify: lost, no reading")
            << "verify-stable" << 'I' << true << false << 1.0f << false << R::Alarm << kLost;
        QTest::newRow("verify: idle goes plain")
            << "verify-manual" << 'I' << true << true << 1.0f << false << R::Normal << kPlain;
        QTest::newRow("verify: low intensity")
            << "verify-manual" << 'G' << true << true << 0.1f << true << R::Normal << kLow;
        QTest::newRow("verify: low, no reading")
            << "verify-manual" << 'G' << true << false << 0.1f << true << R::Unchanged << kTake;
        QTest::newRow("verify: picked point pending")
            << "verify-manual" << 'G' << true << true << 1.0f << true << R::Normal << kTake;
        QTest::newRow("calibrate: lost, no home")
            << "calibrate" << 'I' << false << true << 1.0f << false << R::Alarm << "-";
        QTest::newRow("calibrate: lost, homing")
            << "calibrate" << 'P' << true << true << 1.0f << false << R::Alarm << kLost;
        QTest::newRow("calibrate: tracking")
            << "calibrate" << 'G' << true << true << 1.0f << true << R::Normal << kPlain;
        QTest::newRow("calibrate: low intensity")
            << "calibrate" << 'G' << true << true << 0.149f << false << R::Normal << kLow;
        QTest::newRow("calibrate: no reading")
            << "calibrate" << 'G' << true << false << 1.0f << false << R::Unchanged << "-";
    }
    void readoutsAndPicture()
    {
        QFETCH(QString, kind);
        QFETCH(char, beam);
        QFETCH(bool, homeAllowed);
        QFETCH(bool, valid);
        QFETCH(float, intensity);
        QFETCH(bool, pending);
        PickLoop loop(params(kind));
        PickLoop::Reading r = reading(beam, homeAllowed, valid, intensity);
        r.pointPending = pending;
        const PickLoop::ReadDecision d = loop.read(r);
        QTEST(d.readouts, "readouts");
        QTEST(name(d.picture), "picture");
        QCOMPARE(d.showReadings, valid);
    }

    // Where a full capture ends the tick: before the stable-point step (the
    // verification) or after it (the calibration).
    void fullCapture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("finishNow");
        QTest::addColumn<bool>("stableStep");
        QTest::addColumn<bool>("finishAfter");
        QTest::newRow("verify, filling") << "verify-stable" << false << false << true << false;
        QTest::newRow("verify, full") << "verify-stable" << true << true << false << false;
        QTest::newRow("verify by hand, full") << "verify-manual" << true << true << false << false;
        QTest::newRow("calibrate by hand, full") << "calibrate" << true << false << false << true;
    }
    void fullCapture()
    {
        QFETCH(QString, kind);
        QFETCH(bool, full);
        const PickLoop loop(params(kind));
        const PickLoop::PollDecision d = loop.polled(true, full);
        QTEST(d.finishNow, "finishNow");
        QTEST(d.stableStep, "stableStep");
        QTEST(d.finishAfter, "finishAfter");
        QCOMPARE(name(d.picture), kind == "verify-manual" ? QString(kPlain) : QString("-"));
    }

    // A good tick for the trigger: beam held and a valid reading, or beam
    // held and tracking; a trigger's pictures are the parameters' own.
    void stableStep_data()
    {
        QTest::addColumn<bool>("needsTracking");
        QTest::newRow("valid reading") << false;
        QTest::newRow("tracking") << true;
    }
    void stableStep()
    {
        QFETCH(bool, needsTracking);
        PickLoop::Params p = params("verify-stable");
        p.triggerNeedsTracking = needsTracking;
        PickLoop loop(p);
        loop.read(reading('G', true, false)); // tracking, no valid reading
        loop.stable(1);
        QCOMPARE(loop.trigger().okCount(), needsTracking ? 1 : 0);
        for (int i = 0; i < 81; ++i) {
            loop.read(reading('G'));
            loop.stable(1);
        }
        loop.read(reading('G'));
        QCOMPARE(name(loop.stable(0).picture), QString(kWait));
        loop.read(reading('G'));
        const PickLoop::StableDecision d = loop.stable(1);
        QVERIFY(d.trigger);
        QCOMPARE(name(d.picture), QString(kTake));
        QVERIFY(loop.pointPending());
        // A fresh showing: not armed, nothing pending.
        loop.reset();
        QVERIFY(!loop.pointPending());
        QVERIFY(!loop.trigger().armed());
    }

    // The trigger as the verification's stable-point page runs it: 50 ms
    // ticks, the take-point picture held for 40 ticks.
    void stablePointTrigger_data()
    {
        QTest::addColumn<int>("goodTicks"); // ok ticks before the move
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("triggers");
        // The move is one more good tick, the steady tick another.
        QTest::newRow("80 good ticks at rest: no point") << 78 << true << false;
        QTest::newRow("81 good ticks at rest: a point") << 79 << true << true;
        QTest::newRow("never moved: no point") << 200 << false << false;
    }
    void stablePointTrigger()
    {
        QFETCH(int, goodTicks);
        QFETCH(bool, moved);
        QFETCH(bool, triggers);
        using P = StablePointTrigger::Picture;
        StablePointTrigger t({80, 40, 0.15f});
        t.reset();
        for (int i = 0; i < goodTicks; ++i)
            QVERIFY(!t.tick(1, true, 1.0f).trigger);
        if (moved)
            QCOMPARE(t.tick(0, true, 1.0f).picture, P::TargetWait);
        else
            t.tick(1, true, 1.0f);
        const StablePointTrigger::Step step = t.tick(1, true, 1.0f);
        QCOMPARE(step.trigger, triggers);
        if (triggers) {
            QCOMPARE(step.picture, P::TakePoint);
            QVERIFY(!t.armed());
            // Held for 40 ticks in all (the 40th leaves it standing), then
            // the next-position picture.
            for (int i = 2; i < 40; ++i)
                QCOMPARE(t.tick(1, true, 1.0f).picture, P::TakePoint);
            QCOMPARE(t.tick(1, true, 1.0f).picture, P::Unchanged);
            QVERIFY(!t.triggerPending());
            QCOMPARE(t.tick(1, true, 1.0f).picture, P::NextPosition);
            // Resting on does not give a second point.
            for (int i = 0; i < 100; ++i)
                QVERIFY(!t.tick(1, true, 1.0f).trigger);
        }
    }

    void stablePointTriggerHold()
    {
        using P = StablePointTrigger::Picture;
        StablePointTrigger t({80, 20, 0.15f});
        t.reset();
        for (int i = 0; i < 90; ++i)
            t.tick(1, true, 1.0f);
        t.tick(0, true, 1.0f);
        QVERIFY(t.tick(1, true, 1.0f).trigger);
        QVERIFY(t.triggerPending());
        // A low intensity ends the held picture at once.
        QCOMPARE(t.tick(1, true, 0.15f).picture, P::Unchanged);
        QVERIFY(!t.triggerPending());
        // A broken beam starts the count again.
        t.tick(0, false, 1.0f);
        for (int i = 0; i < 79; ++i)
            t.tick(0, true, 1.0f);
        QCOMPARE(t.okCount(), 79);
        QVERIFY(!t.tick(1, true, 1.0f).trigger);
        // Unsteady (2) is not rest and does not arm.
        StablePointTrigger u({80, 40, 0.15f});
        u.reset();
        for (int i = 0; i < 90; ++i)
            u.tick(2, true, 1.0f);
        QVERIFY(!u.armed());
        QVERIFY(!u.tick(1, true, 1.0f).trigger);
    }
};

QTEST_GUILESS_MAIN(TestPickLoop)
#include "tst_pickloop.moc"
