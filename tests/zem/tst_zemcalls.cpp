// Synchronous calls: the disconnected state, device information, modes and
// the call journal.
#include "zem/zemtesthelpers.h"

#include <QtTest>

#include <cstring>

using zemtest::Recorder;

namespace {

// Result of one call and whether its outputs kept their sentinels.
struct Probe {
    // Checks the tracker's synchronous calls against the simulation: which calls refuse without a
    // connection and leave their outputs alone, the default tracker information, mode and power
    // changes, accessory and loop-back results, text truncation, and the call journal. Each table
    // row is a Call lambda that presets its outputs to sentinels, makes the call, and returns a
    // Probe with the result code and whether the sentinels survived. disconnectedCalls runs every
    // row on a device that was never connected, and again after Connect and DisConnect. Most other
    // tests connect a deterministic device through zemtest::connect and wait on a Recorder for the
    // connection's report.
    int result;
    // For most rows, true means the sentinels survived; for setSIUnit it means the switch took
    // effect; rows with nothing to check pass true.
    bool untouched;
};
using Call = std::function<Probe(CZEMDevice &)>;

// Bytewise comparison, padding included; it is used only on buffers set byte for byte by memset
// and memcpy, so their padding matches.
template <class T> bool same(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The deterministic profile puts the device on the stepping clock, as deviceCreatedHook shows.
void deterministic(CZEMDevice &device)
{
    zemsim::control(&device).useDeterministicProfile();
}

} // namespace

// Registers Call as a meta-type so it can be a QTest data column.
Q_DECLARE_METATYPE(Call)

class TestZemCalls : public QObject {
    Q_OBJECT

private slots:
    void disconnectedCalls_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("expected");
        // Rows up to setIFMOnly expect ZS_NOT_CONNECTED; the rows after the exceptions comment
        // expect 0.
        const int nc = ZS_NOT_CONNECTED;
        auto add = [](const char *name, Call c, int expected) { QTest::newRow(name) << c << expected; };
        add(
            "getTrackerIP",
            [](CZEMDevice &d) {
                // Only bytes 0 and 3 of the sentinel address are checked.
                unsigned char ip[4] = {1, 2, 3, 4};
                return Probe{d.getTrackerIP(ip), ip[0] == 1 && ip[3] == 4};
            },
            nc);
        add(
            "getModel",
            [](CZEMDevice &d) {
                ZEMDEVICE_MODEL m = ZEMDEVICE_MODEL(370);
                return Probe{d.getModel(m), m == 370};
            },
            nc);
        add(
            "getTrackerType",
            [](CZEMDevice &d) {
                zchar name[ZEM_TEXT_UNITS] = {u'x', 0};
                TRACKER_TYPE t = TRACKER_TYPE(77);
                return Probe{d.getTrackerType(name, t), name[0] == u'x' && t == 77};
            },
            nc);
        add(
            "getFirmwareVersion text",
            [](CZEMDevice &d) {
                zchar text[ZEM_TEXT_UNITS] = {u'x', 0};
                return Probe{d.getFirmwareVersion(text), text[0] == u'x'};
            },
            nc);
        add(
            "getFirmwareVersion numbers",
            [](CZEMDevice &d) {
                zulong a = 0, b = 0;
                return Probe{d.getFirmwareVersion(a, b), a == 0 && b == 0};
            },
            nc);
        add(
            "getLicenseOwner",
            [](CZEMDevice &d) {
                zchar text[ZEM_TEXT_UNITS] = {u'x', 0};
                return Probe{d.getLicenseOwner(text), text[0] == u'x'};
            },
            nc);
        add(
            "getAccSerialNumber",
            [](CZEMDevice &d) {
                int s = -5;
                return Probe{d.getAccSerialNumber(s), s == -5};
            },
            nc);
        add(
            "getSystemUptime",
            [](CZEMDevice &d) {
                int m = -5;
                return Probe{d.getSystemUptime(m), m == -5};
            },
            nc);
        add(
            "Home",
            [](CZEMDevice &d) {
                // No task may have started, so getCurrentTask must still report 0.
                return Probe{d.Home(0), d.getCurrentTask() == 0};
            },
            nc);
        add(
            "RemoteHome",
            [](CZEMDevice &d) {
                return Probe{d.RemoteHome(RESET_CARTESIAN{}), true};
            },
            nc);
        add(
            "VirtualLevel",
            [](CZEMDevice &d) {
                return Probe{d.VirtualLevel(true), true};
            },
            nc);
        add(
            "applyVirtualLevel",
            [](CZEMDevice &d) {
                const double f[3] = {0, 0, 0};
                return Probe{d.applyVirtualLevel(true, true, f), true};
            },
            nc);
        add(
            "getDLVVirtualLevelFrame",
            [](CZEMDevice &d) {
                // Only the first element of a and b is 7 (the rest are zero), while f is all 7;
                // that is why a[0], b[0] and f[2] are checked.
                double a[6] = {7}, b[9] = {7}, f[3] = {7, 7, 7};
                return Probe{d.getDLVVirtualLevelFrame(a, b, f), a[0] == 7 && b[0] == 7 && f[2] == 7};
            },
            nc);
        add(
            "JogTo",
            [](CZEMDevice &d) {
                TARGET_EXTENDED t{};
                return Probe{d.JogTo(t), true};
            },
            nc);
        add(
            "JogBy",
            [](CZEMDevice &d) {
                TARGET_JOG j{};
                return Probe{d.JogBy(j), true};
            },
            nc);
        add(
            "TargetSearch",
            [](CZEMDevice &d) {
                return Probe{d.TargetSearch(2, 50, 40), true};
            },
            nc);
        add(
            "AccSearch",
            [](CZEMDevice &d) {
                return Probe{d.AccSearch(), true};
            },
            nc);
        add(
            "AccMeasure",
            [](CZEMDevice &d) {
                return Probe{d.AccMeasure(750, false), true};
            },
            nc);
        add(
            "getRTData",
            [](CZEMDevice &d) {
                REALTIME_INFO rt, before;
                // The struct is filled with 0xAB and copied byte for byte, so same() compares the
                // padding too; any write by getRTData breaks the match.
                std::memset(static_cast<void *>(&rt), 0xAB, sizeof rt);
                std::memcpy(static_cast<void *>(&before), &rt, sizeof rt);
                return Probe{d.getRTData(rt), same(rt, before)};
            },
            nc);
        add(
            "getHomePosition",
            [](CZEMDevice &d) {
                POLAR_REF r{1, 2, 3};
                return Probe{d.getHomePosition(r, 0), r.homeDistance == 3};
            },
            nc);
        add(
            "getTipPos",
            [](CZEMDevice &d) {
                D_VECTOR3 tip(1, 1, 1), second(2, 2, 2);
                // Only buffer[0] is 5; the flag must also stay false.
                double buffer[16] = {5};
                bool flag = false;
                return Probe{d.getTipPos(tip, second, buffer, flag),
                             tip.x == 1 && second.x == 2 && buffer[0] == 5 && !flag};
            },
            nc);
        add(
            "AccScan",
            [](CZEMDevice &d) {
                return Probe{d.AccScan(750, false, nullptr, nullptr), true};
            },
            nc);
        add(
            "TrackerCommandTrigger",
            [](CZEMDevice &d) {
                return Probe{d.TrackerCommandTrigger(), true};
            },
            nc);
        add(
            "SwitchToTrack",
            [](CZEMDevice &d) {
                return Probe{d.SwitchToTrack(), true};
            },
            nc);
        add(
            "SwitchToIdle",
            [](CZEMDevice &d) {
                return Probe{d.SwitchToIdle(), true};
            },
            nc);
        add(
            "SwitchToPosition",
            [](CZEMDevice &d) {
                return Probe{d.SwitchToPosition(), true};
            },
            nc);
        add(
            "PowerEnable",
            [](CZEMDevice &d) {
                return Probe{d.PowerEnable(), true};
            },
            nc);
        add(
            "PowerDisable",
            [](CZEMDevice &d) {
                // The simulation starts with power on, so a refused PowerDisable leaves it true.
                return Probe{d.PowerDisable(), zemsim::control(&d).switches().power};
            },
            nc);
        add(
            "IndexSearch",
            [](CZEMDevice &d) {
                return Probe{d.IndexSearch(), true};
            },
            nc);
        add(
            "setSMRADMOffset",
            [](CZEMDevice &d) {
                return Probe{d.setSMRADMOffset(1.0f), zemsim::control(&d).switches().smrAdmOffset == 0.0f};
            },
            nc);
        add(
            "EnableCameraMode",
            [](CZEMDevice &d) {
                return Probe{d.EnableCameraMode(true), true};
            },
            nc);
        add(
            "DisConnect",
            [](CZEMDevice &d) {
                return Probe{d.DisConnect(), true};
            },
            nc);
        add(
            "getTckTargetModelNum",
            [](CZEMDevice &d) {
                zulong m = 9;
                // Controller calls use a temporary CDevController bound to the same device.
                return Probe{CDevController(&d).getTckTargetModelNum(m), m == 9};
            },
            nc);
        add(
            "GetWirelessLoopBack",
            [](CZEMDevice &d) {
                return Probe{CDevController(&d).GetWirelessLoopBack(), true};
            },
            nc);
        add(
            "StopWirelessLoopBack",
            [](CZEMDevice &d) {
                return Probe{CDevController(&d).StopWirelessLoopBack(), true};
            },
            nc);
        add(
            "setIFMOnly",
            [](CZEMDevice &d) {
                // IFM-only must stay off after the refused call.
                return Probe{CDevController(&d).setIFMOnly(true), !zemsim::control(&d).switches().ifmOnly};
            },
            nc);
        // The exceptions: valid, or nothing to do, without a connection.
        add(
            "AbortTask",
            [](CZEMDevice &d) {
                return Probe{d.AbortTask(), true};
            },
            0);
        add(
            "stopMeasure",
            [](CZEMDevice &d) {
                return Probe{d.stopMeasure(), true};
            },
            0);
        add(
            "getCurrentTask",
            [](CZEMDevice &d) {
                // Without a connection there is no task, so this call answers 0.
                return Probe{d.getCurrentTask(), true};
            },
            0);
        add(
            "setSIUnit",
            [](CZEMDevice &d) {
                // setSIUnit is accepted without a connection and really sets the switch, so here
                // the check is that siUnit became true.
                return Probe{CDevController(&d).setSIUnit(true), zemsim::control(&d).switches().siUnit};
            },
            0);
        add(
            "setHomingOverride",
            [](CZEMDevice &d) {
                return Probe{CDevController(&d).setHomingOverride(true), true};
            },
            0);
        add(
            "openAccOffsetDlg",
            [](CZEMDevice &d) {
                // The window calls answer 0 by default; windowCallsAnswerConfiguredCode shows that
                // the code can be configured.
                return Probe{d.openAccOffsetDlg(), true};
            },
            0);
        add(
            "displayAttitudes",
            [](CZEMDevice &d) {
                return Probe{d.displayAttitudes(), true};
            },
            0);
        add(
            "openProbeWirelessStrengthDialog",
            [](CZEMDevice &d) {
                return Probe{d.openProbeWirelessStrengthDialog(nullptr), true};
            },
            0);
        add(
            "openGlimmetDlg",
            [](CZEMDevice &d) {
                return Probe{CDevController(&d).openGlimmetDlg(), true};
            },
            0);
        add(
            "bool calls are false",
            [](CZEMDevice &d) {
                CDevController c(&d);
                // All four must be false even though configure() turns every matching flag on; any
                // true makes the result 1 and fails the row.
                const bool any = d.isIFMAvailable() || d.IsZirpa3() || c.isUlvarinWithOpticalSwitch() ||
                                 c.isUlvarinWithNewHomingTechnic();
                return Probe{any ? 1 : 0, true};
            },
            0);
    }
    // Before Connect and after DisConnect alike.
    void disconnectedCalls()
    {
        QFETCH(Call, call);
        QFETCH(int, expected);
        // A probe and every flag on, so a missing connection check would show.
        auto configure = [](CZEMDevice &device) {
            zemsim::TrackerInfo info;
            info.model = ZEM_MODEL_ZIRPA;
            info.zirpa3 = info.opticalSwitch = info.newHomingTechnique = info.wirelessAccessory = true;
            zemsim::control(&device).setTracker(info);
            deterministic(device);
        };
        {
            CZEMDevice device;
            configure(device);
            const Probe p = call(device);
            QCOMPARE(p.result, expected);
            QVERIFY(p.untouched);
        }
        {
            // The recorder is declared before the device, so it is destroyed after the device.
            Recorder recorder;
            CZEMDevice device;
            configure(device);
            QCOMPARE(zemtest::connect(device, recorder), 0);
            QVERIFY(recorder.waitFor(1));
            QCOMPARE(device.DisConnect(), 0);
            const Probe p = call(device);
            QCOMPARE(p.result, expected);
            QVERIFY(p.untouched);
        }
    }

    // The ID stays readable after DisConnect, not before the first Connect.
    void trackerIdAfterDisconnect()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        int id = -1;
        // Before the first Connect the ID is refused, and -1 stays.
        QCOMPARE(device.getTrackerID(id), int(ZS_NOT_CONNECTED));
        QCOMPARE(id, -1);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QCOMPARE(device.getTrackerID(id), 0); // valid as soon as Connect returned
        QCOMPARE(id, 123456);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(device.DisConnect(), 0);
        id = -1;
        // After DisConnect, the ID from the connection is still returned.
        QCOMPARE(device.getTrackerID(id), 0);
        QCOMPARE(id, 123456);
    }

    void defaultTrackerInformation()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        unsigned char ip[4] = {};
        QCOMPARE(device.getTrackerIP(ip), 0);
        QCOMPARE(QString("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]), QString("192.168.0.10"));
        zchar name[ZEM_TEXT_UNITS];
        TRACKER_TYPE type = TRACKER_TYPE_UNKNOWN;
        QCOMPARE(device.getTrackerType(name, type), 0);
        QCOMPARE(QString::fromUtf16(name), QString("Ulvarin Tracker"));
        QCOMPARE(type, TRACKER_TYPE_ULVARIN);
        // ORQ as the start value proves that getModel really wrote NONE.
        ZEMDEVICE_MODEL model = ZEM_MODEL_ORQ;
        QCOMPARE(device.getModel(model), 0);
        QCOMPARE(model, ZEM_MODEL_NONE);
        zulong major = 0, minor = 0;
        QCOMPARE(device.getFirmwareVersion(major, minor), 0);
        QCOMPARE(major, zulong(3));
        QCOMPARE(minor, zulong(14));
        QCOMPARE(device.getFirmwareVersion(name), 0);
        QCOMPARE(QString::fromUtf16(name), QString("3.14"));
        zulong modelNum = 0;
        QCOMPARE(CDevController(&device).getTckTargetModelNum(modelNum), 0);
        QCOMPARE(modelNum, zulong(320));
        QVERIFY(device.isIFMAvailable());
    }

    // Queries-fail switch: every information call fails, outputs untouched.
    void queriesFail()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        zemsim::Control c = zemsim::control(&device);
        zemsim::TrackerInfo info = c.tracker();
        // queriesFail makes every information call answer ZS_QUERY_FAILED.
        info.queriesFail = true;
        c.setTracker(info);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        int id = -1;
        QCOMPARE(device.getTrackerID(id), int(ZS_QUERY_FAILED));
        ZEMDEVICE_MODEL model = ZEMDEVICE_MODEL(370);
        QCOMPARE(device.getModel(model), int(ZS_QUERY_FAILED));
        // The failed queries left their outputs alone: 370 and -1 stay.
        QCOMPARE(int(model), 370);
        QCOMPARE(id, -1);
        QCOMPARE(device.Home(0), 0); // tasks are not queries
    }

    // Connect's report fails on a wrong address, and the retry without one works.
    void connectAddress()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        // Connect accepts the call itself; the wrong address shows only as ZS_BAD_ADDRESS in the
        // first report, and the device stays disconnected.
        QCOMPARE(device.Connect(u"", 2, &Recorder::callback, &recorder, u"10.0.0.99"), 0);
        QVERIFY(recorder.waitFor(1));
        QCOMPARE(recorder.reports()[0].result.errorCode, int(ZS_BAD_ADDRESS));
        QVERIFY(!zemsim::control(&device).connected());
        // The retry names the default tracker's own address and succeeds, and the device type 2
        // given to Connect is recorded.
        QCOMPARE(device.Connect(u"", 2, &Recorder::callback, &recorder, u"192.168.0.10"), 0);
        QVERIFY(recorder.waitFor(2));
        QVERIFY(recorder.reports()[1].result.success);
        QCOMPARE(zemsim::control(&device).switches().deviceType, 2);
    }

    void modeAndPowerCalls()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        REALTIME_INFO rt;
        // The SMR sits at T1 but outside the beam, so tracking cannot start and the mode stays
        // track-idle.
        QVERIFY(zemsim::control(&device).placeSmrAtTarget("T1"));
        QCOMPARE(device.SwitchToTrack(), int(ZS_NO_TARGET)); // the SMR is not in the beam
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeTrackIdle));
        // With power off, SwitchToPosition and Home answer ZS_POWER_OFF and the mode is Idle;
        // after PowerEnable, position mode starts.
        QCOMPARE(device.PowerDisable(), 0);
        QCOMPARE(device.SwitchToPosition(), int(ZS_POWER_OFF));
        QCOMPARE(device.Home(0), int(ZS_POWER_OFF));
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeIdle));
        QCOMPARE(device.PowerEnable(), 0);
        QCOMPARE(device.SwitchToPosition(), 0);
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModePosition));
        // The index search lasts 1.0 s on the stepping clock, so the mode stays IndexSearch until
        // advance(1.0) returns it to Position.
        zemsim::control(&device).setIndexSearchDuration(1.0);
        QCOMPARE(device.IndexSearch(), 0);
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModeIndexSearch));
        zemsim::control(&device).advance(1.0);
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(rt.operationMode, int(ModePosition));
    }

    // With a wireless accessory the loop-back marker shows in admTemp2.
    void wirelessLoopBack()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        zemsim::Control c = zemsim::control(&device);
        zemsim::TrackerInfo info = c.tracker();
        info.wirelessAccessory = true;
        c.setTracker(info);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        CDevController controller(&device);
        REALTIME_INFO rt;
        QCOMPARE(controller.GetWirelessLoopBack(), 0);
        QCOMPARE(device.AbortTask(), 0); // does not end the loop-back
        QCOMPARE(device.getRTData(rt), 0);
        uint32_t bits = 0;
        // The float admTemp2 is copied into an integer to read its bits; the top 16 bits carry the
        // marker while the loop-back runs, and not after the stop.
        std::memcpy(&bits, &rt.admTemp2, 4);
        QCOMPARE(bits >> 16, 0x3E48u);
        QCOMPARE(controller.StopWirelessLoopBack(), 0);
        QCOMPARE(device.getRTData(rt), 0);
        std::memcpy(&bits, &rt.admTemp2, 4);
        QVERIFY((bits >> 16) != 0x3E48u);
    }

    void accessoryCalls()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        // The default model has no accessory, so AccMeasure and VirtualLevel refuse at once;
        // AccSearch is accepted, and its report, the second, carries ZS_NO_ACCESSORY.
        QCOMPARE(device.AccMeasure(750, false), int(ZS_NO_ACCESSORY));
        QCOMPARE(device.VirtualLevel(true), int(ZS_NO_ACCESSORY));
        QCOMPARE(device.AccSearch(), 0); // starts, then reports the missing accessory
        QVERIFY(recorder.waitFor(2));
        QCOMPARE(recorder.reports()[1].result.errorCode, int(ZS_NO_ACCESSORY));

        zemsim::TrackerInfo info = zemsim::control(&device).tracker();
        // With the ZIRPA model an accessory is present, so AccMeasure starts and sends the third
        // report.
        info.model = ZEM_MODEL_ZIRPA;
        zemsim::control(&device).setTracker(info);
        QCOMPARE(device.AccMeasure(750, false), 0);
        QVERIFY(recorder.waitFor(3));
        D_VECTOR3 tip, second;
        double buffer[16];
        bool flag = false;
        QCOMPARE(device.getTipPos(tip, second, buffer, flag), 0);
        // The tip reads x 100 and z 300; a y of 200 shows in buffer[1] and in the real-time
        // tipPosition, and reserved357 reads 1.
        QCOMPARE(tip.x, 100.0);
        QCOMPARE(tip.z, 300.0);
        QCOMPARE(buffer[1], 200.0);
        QVERIFY(flag);
        REALTIME_INFO rt;
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(rt.tipPosition.y, 200.0);
        QCOMPARE(rt.reserved357, uint8_t(1));
    }

    // Texts are cut to 255 units and always terminated.
    void longTextIsTruncated()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        zemsim::TrackerInfo info = zemsim::control(&device).tracker();
        // 300 units is longer than the 255 units a text may keep.
        info.licenseOwner = std::string(300, 'x');
        zemsim::control(&device).setTracker(info);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        zchar text[ZEM_TEXT_UNITS];
        // Prefilling with 'A' exposes any unit the call fails to write: units 0 to 254 must be 'x'
        // and unit 255 the terminator.
        std::fill(std::begin(text), std::end(text), u'A');
        QCOMPARE(device.getLicenseOwner(text), 0);
        QCOMPARE(text[254], u'x');
        QCOMPARE(text[255], u'\0');
    }

    // A test can configure the device the program creates itself.
    void deviceCreatedHook()
    {
        // The hook runs in the CZEMDevice constructor, so the device below has ID 4242 and the
        // stepping clock before any call.
        zemsim::setDeviceCreatedHook([](CZEMDevice *created) {
            zemsim::Control c = zemsim::control(created);
            zemsim::TrackerInfo info = c.tracker();
            info.id = 4242;
            c.setTracker(info);
            c.useDeterministicProfile();
        });
        Recorder recorder;
        CZEMDevice device;
        // The hook is cleared at once, so later devices, like later below, get the default ID
        // 123456.
        zemsim::setDeviceCreatedHook({});
        QCOMPARE(zemsim::control(&device).timeMode(), zemsim::TimeMode::Stepping);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        int id = 0;
        QCOMPARE(device.getTrackerID(id), 0);
        QCOMPARE(id, 4242);
        CZEMDevice later;
        QCOMPARE(zemsim::control(&later).tracker().id, 123456);
    }

    void windowCallsAnswerConfiguredCode()
    {
        CZEMDevice device;
        // The configured code applies only to the named window, and no connection is needed;
        // openAccOffsetDlg still answers 0.
        zemsim::control(&device).setWindowResult("displayAttitudes", ZS_NOT_SUPPORTED);
        QCOMPARE(device.displayAttitudes(), int(ZS_NOT_SUPPORTED));
        QCOMPARE(device.openAccOffsetDlg(), 0);
    }

    // Every call is journalled with its arguments, result, thread and time.
    void journal()
    {
        Recorder recorder;
        CZEMDevice device;
        deterministic(device);
        zemsim::Control c = zemsim::control(&device);
        // Called before Connect, so it is the first journal entry: its argument is written as true
        // and the test's own thread is named GUI.
        QCOMPARE(CDevController(&device).setSIUnit(true), 0);
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        // Nest 7 is refused; the journal entry keeps the argument 7 and the result.
        QCOMPARE(device.Home(7), int(ZS_INVALID_ARGUMENT));
        // getRTData called from a second thread must be journalled under the thread name other.
        std::thread other([&] {
            REALTIME_INFO rt;
            device.getRTData(rt);
        });
        other.join();
        device.DisplayZEMErrorMessage(6);
        const auto entries = c.journal();
        // The journal holds at least setSIUnit, Connect, Home, getRTData and
        // DisplayZEMErrorMessage.
        QVERIFY(entries.size() >= 5);
        QCOMPARE(entries[0].name, std::string("setSIUnit"));
        QCOMPARE(entries[0].args, std::string("true"));
        QCOMPARE(entries[0].thread, std::string("GUI"));
        const auto home =
            std::find_if(entries.begin(), entries.end(), [](auto &e) { return e.name == "Home"; });
        QVERIFY(home != entries.end());
        QCOMPARE(home->args, std::string("7"));
        QCOMPARE(home->result, int(ZS_INVALID_ARGUMENT));
        const auto rt =
            std::find_if(entries.begin(), entries.end(), [](auto &e) { return e.name == "getRTData"; });
        QCOMPARE(rt->thread, std::string("other"));
        std::string why;
        // expectSequence accepts names in order with other entries between them, as getRTData lies
        // between Home and DisplayZEMErrorMessage; the reversed pair fails, and the reason names
        // Connect.
        QVERIFY(c.expectSequence({"setSIUnit", "Connect", "Home", "DisplayZEMErrorMessage"}, &why));
        QVERIFY(!c.expectSequence({"Home", "Connect"}, &why));
        QVERIFY(why.find("Connect") != std::string::npos);
        // The displayed error code 6 is recorded, and setSIUnit was counted once.
        QCOMPARE(c.displayedCodes(), std::vector<int>{6});
        QCOMPARE(c.switches().siUnitCalls, 1);
        c.clearJournal();
        QVERIFY(c.journal().empty());
    }
};

// Runs with a core application and no GUI; the moc include is needed for the Q_OBJECT class
// defined here.
QTEST_GUILESS_MAIN(TestZemCalls)
#include "tst_zemcalls.moc"
