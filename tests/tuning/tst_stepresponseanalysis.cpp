// The judgement of one step response: the verdict, the peak it found and the
// gains it ends with, for servo and track loops and both tracker families.
#include "tuning/stepresponseanalysis.h"

#include <QtTest>
#include <cmath>
#include <vector>

namespace {

using A = StepResponseAnalysis;
using Response = std::vector<double>;
constexpr int kN = 1000;

// v0 at sample 0, then v0 + s throughout.
Response stepTo(double v0, double s)
{
    Response v(kN, v0 + s);
    v[0] = v0;
    return v;
}
Response withValue(Response v, int k, double value)
{
    v[size_t(k)] = value;
    return v;
}
// Rises in ten samples to a small bump at sample 10, then sits on the target.
Response bumpThenFlat(double s, double bump)
{
    Response v = stepTo(0, s);
    for (int k = 1; k < 10; ++k)
        v[size_t(k)] = s * k / 10.0;
    v[10] = s * (1 + bump);
    return v;
}
// A ripple of amplitude a about the target that never dies out.
Response ripple(double s, double a)
{
    Response v(kN);
    for (int k = 1; k < kN; ++k)
        v[size_t(k)] = s + a * std::sin(2 * M_PI * k / 20.0);
    return v;
}
// Settled on the target, then ringing about it from sample 500 on.
Response ringsLater(double s, double a)
{
    Response v = stepTo(0, s);
    for (int k = 500; k < kN; ++k)
        v[size_t(k)] = s + a * std::sin(2 * M_PI * k / 20.0);
    return v;
}
// Over the target by `over` at sample 10, down to 1 - under at 20, back on
// the target at 30 and after; a second swing over it at 40 when `twice`.
Response swings(double over, double under, bool twice)
{
    Response v = stepTo(0, 1);
    for (int k = 1; k <= 10; ++k)
        v[size_t(k)] = (1 + over) * k / 10.0;
    for (int k = 11; k <= 20; ++k)
        v[size_t(k)] = 1 + over - (over + under) * (k - 10) / 10.0;
    for (int k = 21; k <= 30; ++k)
        v[size_t(k)] = 1 - under + under * (k - 20) / 10.0;
    if (twice)
        v[40] = 1 + over / 2;
    return v;
}
Response ramp()
{
    Response v(kN);
    for (int k = 0; k < kN; ++k)
        v[size_t(k)] = k / double(kN);
    return v;
}
// Two equal peaks at 100 and 200 with a dip between.
Response twinPeaks()
{
    Response v = stepTo(0, 1);
    v[100] = v[200] = 1.3;
    v[150] = 0.9;
    return v;
}

const A::Gains kServo{1000, 4, 5000};
const A::Gains kTrack{75, 6, 500};

} // namespace

Q_DECLARE_METATYPE(Response)
Q_DECLARE_METATYPE(A::Verdict)

class TestStepResponseAnalysis : public QObject {
    Q_OBJECT

private slots:
    void judgesAndAdjusts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ulvarin");
        QTest::addColumn<float>("overshoot");
        QTest::addColumn<Response>("response");
        QTest::addColumn<float>("p");
        QTest::addColumn<float>("i");
        QTest::addColumn<float>("d");
        QTest::addColumn<A::Verdict>("verdict");
        QTest::addColumn<int>("peak"); // -1: not checked
        QTest::addColumn<float>("endP");
        QTest::addColumn<float>("endI");
        QTest::addColumn<float>("endD");

        const int S = A::Servo, T = A::Track;
        const A::Gains g = kServo, t = kTrack;
        auto row = [](const QByteArray &name, int mode, bool ulv, float f, const Response &v, A::Gains in,
                      A::Verdict verdict, int peak, A::Gains out) {
            QTest::newRow(name.constData())
                << mode << ulv << f << v << in.proportional << in.integral << in.derivative << verdict << peak
                << out.proportional << out.integral << out.derivative;
        };
        // Servo: S = 1, T = v[0] + 1, L = v[0] + 2.
        row("servo ideal step sits on the target", S, false, 0.2f, stepTo(10, 1), g, A::Done, 1, g);
        row("servo small overshoot settles", S, false, 0.2f, bumpThenFlat(1, 0.05), g, A::Done, 10, g);
        row("servo spike over the limit raises P", S, false, 0.2f, withValue(stepTo(0, 1), 50, 2.5), g,
            A::RaiseP, 50, {1010, 4, 5000});
        row("servo spike on the limit is no overshoot", S, false, 0.2f, withValue(stepTo(0, 1), 50, 2.0), g,
            A::Done, 50, g);
        row("servo ringing after settling raises D and lowers I", S, true, 0.2f, ringsLater(1, 0.03), g,
            A::RaiseD, -1, {1000, 3.9f, 5010});
        row("servo still rising lowers P", S, false, 0.2f, ramp(), g, A::LowerP, kN - 2, {990, 4, 5000});
        row("servo gains above their windows fall to the low bounds", S, false, 0.2f, bumpThenFlat(1, 0.05),
            {1500.5f, 20.01f, 7000.5f}, A::Done, 10, {900, 3, 3000});
        row("servo gains on the bounds stay", S, false, 0.2f, bumpThenFlat(1, 0.05), {1500, 3, 7000}, A::Done,
            10, {1500, 3, 7000});
        row("servo gains below their windows", S, false, 0.2f, bumpThenFlat(1, 0.05), {899, 2.99f, 2999},
            A::Done, 10, {900, 3, 3000});
        row("servo overshoot from a clamped P", S, false, 0.2f, withValue(stepTo(0, 1), 50, 2.5),
            {1510, 4, 5000}, A::RaiseP, 50, {910, 4, 5000});
        row("servo equal maxima: the earliest is the peak; I falls as it ends", S, false, 0.2f, twinPeaks(),
            g, A::Done, 100, {1000, 3.9f, 5000});
        // Not done: a loop that never moves, one that stops short of the
        // target, one that never settles on it.
        row("servo flat: never moves", S, false, 0.2f, Response(kN, 10.0), g, A::NeverReached, 0, g);
        row("servo settles at 90 percent of the step", S, false, 0.2f, stepTo(0, 0.9), g, A::NeverReached, 1,
            g);
        row("servo ripple about the target never settles", S, false, 0.2f, ripple(1, 0.02), g,
            A::NeverSettled, -1, {1000, 3.9f, 5000});
        // Still rising is judged from the end of the response.
        row("servo settled, one noisy sample at N - 2", S, false, 0.2f,
            withValue(stepTo(0, 1), kN - 2, 1.005), g, A::Done, kN - 2, g);
        // Turning points after the peak: one leaves I, two lower it.
        row("servo one turning point after the peak", S, false, 0.2f, swings(0.1, 0.05, false), g, A::Done,
            10, g);
        row("servo two turning points after the peak", S, false, 0.2f, swings(0.1, 0.05, true), g, A::Done,
            10, {1000, 3.9f, 5000});
        // Track: S = T = 2000, L = T + f S.
        for (bool ulv : {true, false}) {
            const QByteArray who = ulv ? "Ulvarin/Dalvin Plus" : "other tracker";
            auto name = [&](const char *what) { return QByteArray("track, " + who + ": " + what); };
            row(name("ideal step"), T, ulv, 0.2f, stepTo(0, 2000), t, A::Done, 1, t);
            row(name("spike over 20 percent raises P"), T, ulv, 0.2f, withValue(stepTo(0, 2000), 50, 2500), t,
                A::RaiseP, 50, {75.1f, 6, 500});
            row(name("30 percent within a 40 percent limit settles"), T, ulv, 0.4f,
                withValue(stepTo(0, 2000), 50, 2600), t, A::Done, 50, t);
            row(name("ripple raises D, I stays"), T, ulv, 0.2f, ripple(2000, 40), t, A::RaiseD, -1,
                {75, 6, ulv ? 510.0f : 501.0f});
            row(name("still rising lowers P"), T, ulv, 0.2f,
                [] {
                    Response v = ramp();
                    for (double &x : v)
                        x *= 2000;
                    return v;
                }(),
                t, A::LowerP, kN - 2, {74.9f, 6, 500});
        }
        row("track clamps, other tracker", T, false, 0.2f, stepTo(0, 2000), {89.99f, 4.99f, 601}, A::Done, 1,
            {89.99f, 5, 400});
        row("track clamps, Ulvarin", T, true, 0.2f, stepTo(0, 2000), {150.01f, 2.99f, 99}, A::Done, 1,
            {70, 3, 100});
        // The track target stays 2000 wherever the response starts: L = 2400.
        row("track from 500 settles on 2000", T, false, 0.2f, stepTo(500, 1500), t, A::Done, 1, t);
        row("track from 500 over 2400 raises P", T, false, 0.2f, withValue(stepTo(500, 1500), 50, 2450), t,
            A::RaiseP, 50, {75.1f, 6, 500});
        row("track stops at 1900", T, false, 0.2f, stepTo(0, 1900), t, A::NeverReached, 1, t);
    }
    void judgesAndAdjusts()
    {
        QFETCH(int, mode);
        QFETCH(bool, ulvarin);
        QFETCH(float, overshoot);
        QFETCH(Response, response);
        QFETCH(float, p);
        QFETCH(float, i);
        QFETCH(float, d);
        QFETCH(A::Verdict, verdict);
        QFETCH(int, peak);
        QFETCH(float, endP);
        QFETCH(float, endI);
        QFETCH(float, endD);

        A::Input in;
        in.mode = A::Mode(mode);
        in.ulvarinOrDalvinPlus = ulvarin;
        in.step = mode == A::Servo ? 1.0f : 2000.0f;
        in.target = mode == A::Servo ? 1.0f : 2000.0f;
        in.overshoot = overshoot;
        in.gains = {p, i, d};
        const A::Result r = A::analyse(response, in);
        QCOMPARE(r.verdict, verdict);
        if (peak >= 0)
            QCOMPARE(r.peak, peak);
        QCOMPARE(r.ending.proportional, endP);
        QCOMPARE(r.ending.integral, endI);
        QCOMPARE(r.ending.derivative, endD);
    }

    // The levels the verdicts rest on.
    void limitsAndThresholds()
    {
        A::Input servo;
        servo.step = 1;
        servo.target = 1;
        const A::Result s = A::analyse(stepTo(10, 1), servo);
        QCOMPARE(s.target, 11.0f);
        QCOMPARE(s.limit, 12.0f);

        // The settle point: the first 100-sample window with an RMS below the
        // threshold, else N - 100 with the residual over the last 99 errors.
        const A::Result settled = A::analyse(bumpThenFlat(1, 0.05), servo);
        QCOMPARE(settled.settle, 10);
        QVERIFY(settled.residualTested);
        QVERIFY(settled.residual < 0.01);
        const A::Result never = A::analyse(ripple(1, 0.02), servo);
        QCOMPARE(never.settle, kN - 100);
        QVERIFY(never.residual > 0.01 && never.residual < 0.015);

        A::Input track;
        track.mode = A::Track;
        track.step = track.target = 2000;
        track.overshoot = 0.3f;
        const A::Result t = A::analyse(withValue(stepTo(0, 2000), 50, 2599), track);
        QCOMPARE(t.target, 2000.0f);
        QCOMPARE(t.limit, 2600.0f);
        QVERIFY(!t.overshootExceeded);
        // Residual threshold 0.01 S = 20: an RMS of 19 after settling is done.
        const A::Result quiet = A::analyse(ripple(2000, 19 * std::sqrt(2.0)), track);
        QCOMPARE(quiet.verdict, A::Done);

        // Settled at 90 percent: no window settles, and the residual over the
        // last 99 errors is 0.1, ten times its limit.
        const A::Result short90 = A::analyse(stepTo(0, 0.9), servo);
        QVERIFY(!short90.settled);
        QCOMPARE(short90.settle, kN - 100);
        QVERIFY(std::abs(short90.residual - 0.1) < 1e-6);
        QVERIFY(short90.stops() && !short90.done());

        // Fewer samples than one settling window and the last error.
        const A::Result tooShort = A::analyse(Response(101, 1.0), servo);
        QCOMPARE(tooShort.verdict, A::TooShort);
        QVERIFY(tooShort.stops() && !tooShort.done());
    }

    // R = sqrt(float sum of e[s] ... e[N-2] / (N - 1 - s)), e[k] = (v[k] - T)^2
    // stored as float: a response on the target plus delta, 2 delta, 0 in
    // turn from sample 1 settles at s = 1.
    void residualExactValue_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("delta");
        QTest::newRow("servo") << int(A::Servo) << 0.002;
        QTest::newRow("track") << int(A::Track) << 6.0;
    }
    void residualExactValue()
    {
        QFETCH(int, mode);
        QFETCH(double, delta);
        const double s = mode == A::Servo ? 1.0 : 2000.0;
        Response v(kN);
        for (int k = 1; k < kN; ++k)
            v[size_t(k)] = s + delta * (k % 3);
        A::Input in;
        in.mode = A::Mode(mode);
        in.step = in.target = float(s);
        in.overshoot = 0.2f;
        in.gains = mode == A::Servo ? kServo : kTrack;
        const A::Result r = A::analyse(v, in);
        QVERIFY(r.settled);
        QCOMPARE(r.settle, 1);
        float sum = 0;
        for (int k = 1; k <= kN - 2; ++k) {
            const double e = v[size_t(k)] - s;
            sum += float(e * e);
        }
        QCOMPARE(r.residual, std::sqrt(double(sum / float(kN - 2))));
        QCOMPARE(r.verdict, A::Done);
    }

    // Each gain window at both bounds: on a bound the gain stays, one float
    // beyond it falls to the low bound. From an ideal step, which changes
    // nothing else (done, no turning point).
    void windowBoundsAtTheirEdges_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ulvarin");
        QTest::addColumn<int>("gain"); // 0 P, 1 I, 2 D
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("ending");
        const struct {
            const char *name;
            int mode;
            bool ulvarin;
            float windows[3][2];
        } families[] = {
            {"servo", A::Servo, false, {{900, 1500}, {3, 20}, {3000, 7000}}},
            {"servo, Ulvarin/Dalvin Plus", A::Servo, true, {{900, 1500}, {3, 20}, {3000, 7000}}},
            {"track, Ulvarin/Dalvin Plus", A::Track, true, {{70, 150}, {3, 9}, {100, 600}}},
            {"track, other tracker", A::Track, false, {{60, 90}, {5, 9}, {400, 600}}},
        };
        const char *gains[3] = {"P", "I", "D"};
        for (const auto &f : families) {
            for (int g = 0; g < 3; ++g) {
                const float low = f.windows[g][0], high = f.windows[g][1];
                const float below = std::nextafter(low, -1e9f), above = std::nextafter(high, 1e9f);
                QTest::addRow("%s %s on %g", f.name, gains[g], double(low))
                    << f.mode << f.ulvarin << g << low << low;
                QTest::addRow("%s %s just below %g", f.name, gains[g], double(low))
                    << f.mode << f.ulvarin << g << below << low;
                QTest::addRow("%s %s on %g", f.name, gains[g], double(high))
                    << f.mode << f.ulvarin << g << high << high;
                QTest::addRow("%s %s just above %g", f.name, gains[g], double(high))
                    << f.mode << f.ulvarin << g << above << low;
            }
        }
    }
    void windowBoundsAtTheirEdges()
    {
        QFETCH(int, mode);
        QFETCH(bool, ulvarin);
        QFETCH(int, gain);
        QFETCH(float, value);
        QFETCH(float, ending);
        const bool servo = mode == A::Servo;
        // Inside every window of the family.
        float gains[3] = {servo ? 1000.0f : 80.0f, servo ? 4.0f : 6.0f, servo ? 5000.0f : 500.0f};
        float expected[3] = {gains[0], gains[1], gains[2]};
        gains[gain] = value;
        expected[gain] = ending;
        A::Input in;
        in.mode = A::Mode(mode);
        in.ulvarinOrDalvinPlus = ulvarin;
        in.step = in.target = servo ? 1.0f : 2000.0f;
        in.overshoot = 0.2f;
        in.gains = {gains[0], gains[1], gains[2]};
        const A::Result r = A::analyse(stepTo(0, in.step), in);
        QCOMPARE(r.verdict, A::Done);
        QCOMPARE(r.ending.proportional, expected[0]);
        QCOMPARE(r.ending.integral, expected[1]);
        QCOMPARE(r.ending.derivative, expected[2]);
    }

    // The limit level L (Servo T + S whatever the chosen limit; Track T + f S
    // with f = 0.2, 0.3, 0.4): a peak on L is no overshoot, one float above
    // it raises P by its step. Only samples 0 ... N - 2 count for the peak.
    void overshootAtTheLimitLevel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("overshoot");
        QTest::addColumn<double>("peak"); // at sample 50
        QTest::addColumn<bool>("exceeded");
        QTest::addColumn<float>("endP");
        const auto above = [](float level) { return double(std::nextafter(level, 1e9f)); };
        for (float f : {0.2f, 0.4f}) {
            QTest::addRow("servo, limit %g: on v0 + 2", double(f))
                << int(A::Servo) << f << 2.0 << false << 1000.0f;
            QTest::addRow("servo, limit %g: above v0 + 2", double(f))
                << int(A::Servo) << f << above(2.0f) << true << 1010.0f;
        }
        const struct {
            float f;
            float level;
        } track[] = {{0.2f, 2400.0f}, {0.3f, 2600.0f}, {0.4f, 2800.0f}};
        for (const auto &t : track) {
            QTest::addRow("track, limit %g: on %g", double(t.f), double(t.level))
                << int(A::Track) << t.f << double(t.level) << false << 80.0f;
            QTest::addRow("track, limit %g: above %g", double(t.f), double(t.level))
                << int(A::Track) << t.f << above(t.level) << true << 80.1f;
        }
    }
    void overshootAtTheLimitLevel()
    {
        QFETCH(int, mode);
        QFETCH(float, overshoot);
        QFETCH(double, peak);
        QFETCH(bool, exceeded);
        QFETCH(float, endP);
        const bool servo = mode == A::Servo;
        A::Input in;
        in.mode = A::Mode(mode);
        in.ulvarinOrDalvinPlus = true;
        in.step = in.target = servo ? 1.0f : 2000.0f;
        in.overshoot = overshoot;
        in.gains = servo ? kServo : A::Gains{80, 6, 500};
        const A::Result r = A::analyse(withValue(stepTo(0, in.step), 50, peak), in);
        QCOMPARE(r.peak, 50);
        QCOMPARE(r.overshootExceeded, exceeded);
        QCOMPARE(r.verdict, exceeded ? A::RaiseP : A::Done);
        QCOMPARE(r.ending.proportional, endP);

        // The last sample is never the peak, however high.
        const A::Result last = A::analyse(withValue(stepTo(0, in.step), kN - 1, peak * 2), in);
        QVERIFY(last.peak != kN - 1);
        QVERIFY(!last.overshootExceeded);
    }

    // Track: a response alternating a about the target from sample 0 on.
    // Moving RMS a against its threshold 50 (strictly below settles), the
    // residual a against 0.01 S = 20 (strictly above raises D by its step).
    void trackThresholdsAtTheirEdges_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<bool>("ulvarin");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<A::Verdict>("verdict");
        QTest::addColumn<float>("endD");
        QTest::newRow("residual 20: done") << 20.0 << true << true << A::Done << 500.0f;
        QTest::newRow("residual above 20, Ulvarin: D + 10") << 20.001 << true << true << A::RaiseD << 510.0f;
        QTest::newRow("residual above 20, other: D + 1") << 20.001 << false << true << A::RaiseD << 501.0f;
        QTest::newRow("moving RMS just below 50 settles") << 49.99 << true << true << A::RaiseD << 510.0f;
        QTest::newRow("moving RMS 50 never settles") << 50.0 << true << false << A::NeverSettled << 500.0f;
    }
    void trackThresholdsAtTheirEdges()
    {
        QFETCH(double, amplitude);
        QFETCH(bool, ulvarin);
        QFETCH(bool, settled);
        QFETCH(A::Verdict, verdict);
        QFETCH(float, endD);
        Response v(kN);
        for (int k = 0; k < kN; ++k)
            v[size_t(k)] = 2000.0 + (k % 2 ? -amplitude : amplitude);
        A::Input in;
        in.mode = A::Track;
        in.ulvarinOrDalvinPlus = ulvarin;
        in.step = in.target = 2000.0f;
        in.overshoot = 0.2f;
        in.gains = {80, 6, 500};
        const A::Result r = A::analyse(v, in);
        QCOMPARE(r.settled, settled);
        QCOMPARE(r.settle, settled ? 0 : kN - 100);
        QCOMPARE(r.verdict, verdict);
        QCOMPARE(r.ending.derivative, endD);
        QCOMPARE(r.ending.proportional, 80.0f);
        QCOMPARE(r.ending.integral, 6.0f); // turning points lower I for Servo only
        if (settled)
            QCOMPARE(r.residual > 20.0, verdict == A::RaiseD);
    }

    void stepsOfEachTrackerFamily_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ulvarin");
        QTest::addColumn<float>("dp");
        QTest::addColumn<float>("di");
        QTest::addColumn<float>("dd");
        QTest::newRow("servo, Ulvarin/Dalvin Plus") << int(A::Servo) << true << 10.0f << 0.1f << 10.0f;
        QTest::newRow("servo, other") << int(A::Servo) << false << 10.0f << 0.1f << 10.0f;
        QTest::newRow("track, Ulvarin/Dalvin Plus") << int(A::Track) << true << 0.1f << 0.01f << 10.0f;
        QTest::newRow("track, other") << int(A::Track) << false << 0.1f << 0.01f << 1.0f;
    }
    void stepsOfEachTrackerFamily()
    {
        QFETCH(int, mode);
        QFETCH(bool, ulvarin);
        QFETCH(float, dp);
        QFETCH(float, di);
        QFETCH(float, dd);
        const A::Gains s = A::stepsFor(A::Mode(mode), ulvarin);
        QCOMPARE(s.proportional, dp);
        QCOMPARE(s.integral, di);
        QCOMPARE(s.derivative, dd);
    }
};

QTEST_APPLESS_MAIN(TestStepResponseAnalysis)
#include "tst_stepresponseanalysis.moc"
