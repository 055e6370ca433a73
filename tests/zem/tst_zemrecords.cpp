// Records, error texts, the message hook and the library version.
#include "zem/zemtesthelpers.h"

#include <QString>
#include <QtTest>

#include <cstring>
#include <new>

namespace {

struct Shown {
    QString title, text;
    int calls = 0;
};

// Has the signature zemSetMessageHook takes. The context comes back as the Shown given at
// registration, so that Shown must live until the hook is cleared.
void recordMessage(const char16_t *title, const char16_t *text, void *context)
{
    auto *shown = static_cast<Shown *>(context);
    shown->title = QString::fromUtf16(title);
    shown->text = QString::fromUtf16(text);
    ++shown->calls;
}

} // namespace

class TestZemRecords : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. The hook points at a Shown on the stack of a test that has
    // ended, and the hidden version would carry into the next test, so both are reset here.
    void cleanup()
    {
        zemSetMessageHook(nullptr, nullptr);
        zemsim::setLibraryVersionHidden(false);
    }

    // The default constructor clears the two vectors and the block after them only.
    void realtimeInfoConstructorClearsOnlyItsBlock()
    {
        // Raw storage with the size and alignment of REALTIME_INFO, filled with 0xAB. A byte that
        // still holds the fill after construction is one the constructor did not write.
        alignas(REALTIME_INFO) unsigned char buffer[sizeof(REALTIME_INFO)];
        std::memset(buffer, 0xAB, sizeof buffer);
        // Barriers keep the optimiser from treating the fill as dead before construction.
        asm volatile("" : : "r"(buffer) : "memory");
        // Placement new without parentheses default-initialises, so the only bytes that change are
        // the ones the constructor itself writes.
        new (buffer) REALTIME_INFO;
        asm volatile("" : : "r"(buffer) : "memory");
        for (size_t i = 0; i < sizeof buffer; ++i) {
            // Offsets 216 through 319 must be zero and every other byte must still be 0xAB. A
            // failure names the offset of the first wrong byte.
            const unsigned char expected = (i >= 216 && i < 320) ? 0x00 : 0xAB;
            QVERIFY2(buffer[i] == expected, qPrintable(QString("byte %1").arg(i)));
        }
    }

    // Held records come back byte for byte, the diagnostic one only while
    // the output is on, until released.
    void heldRecordsDeliveredVerbatim()
    {
        zemtest::Recorder recorder;
        CZEMDevice device;
        zemsim::Control control = zemsim::control(&device);
        control.useDeterministicProfile();
        QCOMPARE(zemtest::connect(device, recorder), 0);
        QVERIFY(recorder.waitFor(1));
        REALTIME_INFO held;
        // The held records use two different fill patterns, 0x5A and 0xA5. Byte-level memcmp
        // against them then shows whether a read returned the held bytes or a freshly generated
        // record.
        std::memset(static_cast<void *>(&held), 0x5A, sizeof held);
        TCKDIAGDATA diag;
        std::memset(static_cast<void *>(&diag), 0xA5, sizeof diag);
        control.holdRealtimeRecord(held);
        control.holdDiagnosticRecord(diag);

        REALTIME_INFO rt;
        QCOMPARE(device.getRTData(rt), 0);
        QCOMPARE(std::memcmp(&rt, &held, sizeof rt), 0);
        CDevController controller(&device);
        int status = -1;
        // Cleared before the controller read, so a match proves GetRTData wrote the record and did
        // not just leave the previous read in place.
        rt.clear();
        QCOMPARE(controller.GetRTData(rt, status), 0);
        QCOMPARE(status, 0);
        QCOMPARE(std::memcmp(&rt, &held, sizeof rt), 0);
        TCKDIAGDATA read;
        // Diagnostic output starts off. GetRTDiagData returns ZS_DIAG_OFF, even with a record
        // held, until SetDiagnostic(true) is called.
        QCOMPARE(controller.GetRTDiagData(read), int(ZS_DIAG_OFF));
        QCOMPARE(controller.SetDiagnostic(true), 0);
        QCOMPARE(controller.GetRTDiagData(read), 0);
        QCOMPARE(std::memcmp(&read, &diag, sizeof read), 0);
        // The simulation's diagnostics keep the last diagnostic record delivered, so its heartBeat
        // matches the held one.
        QCOMPARE(control.diagnostics().last.heartBeat, diag.heartBeat);

        // After release, reads produce generated records again, so the fill pattern no longer
        // matches and the heartbeat differs.
        control.releaseRecords();
        QCOMPARE(device.getRTData(rt), 0);
        QVERIFY(std::memcmp(&rt, &held, sizeof rt) != 0);
        QCOMPARE(controller.GetRTData(rt, status), 0);
        QVERIFY(std::memcmp(&rt, &held, sizeof rt) != 0);
        QCOMPARE(controller.GetRTDiagData(read), 0);
        QVERIFY(read.heartBeat != diag.heartBeat);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Each row maps a code to its exact text. Codes 21 and -3 fall outside the known codes and
        // both get the generic text with the code inserted.
        QTest::newRow("ok") << 0 << "Operation completed successfully.";
        QTest::newRow("not connected") << 1 << "The tracker is not connected.";
        QTest::newRow("busy") << 2 << "The tracker is busy with another task.";
        QTest::newRow("no target") << 9 << "No target found; the beam is not locked.";
        QTest::newRow("scenario") << 14 << "The simulation scenario is invalid.";
        QTest::newRow("injected") << 15 << "Simulated failure.";
        QTest::newRow("last") << 20 << "The target search found no target.";
        QTest::newRow("unknown") << 21 << "Unknown error (code 21).";
        QTest::newRow("negative") << -3 << "Unknown error (code -3).";
    }
    // Works without a connection; the text is null-terminated in place.
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        CZEMDevice device;
        zchar buffer[ZEM_TEXT_UNITS];
        // The buffer is prefilled with 0x4141 so the test can see where the write stopped.
        std::fill(std::begin(buffer), std::end(buffer), char16_t(0x4141));
        QCOMPARE(device.getZEMErrorMessage(code, buffer), 0);
        QCOMPARE(QString::fromUtf16(buffer), text);
        // The terminator sits right after the text and the unit after it is untouched, so the call
        // writes the text plus one terminator and nothing more.
        QCOMPARE(buffer[text.size()], char16_t(0));
        QCOMPARE(buffer[text.size() + 1], char16_t(0x4141));
    }

    void displayGoesToHookAndJournal()
    {
        Shown shown;
        zemSetMessageHook(&recordMessage, &shown);
        CZEMDevice device;
        device.DisplayZEMErrorMessage(0);
        device.DisplayZEMErrorMessage(9);
        QCOMPARE(shown.calls, 2);
        QCOMPARE(shown.title, QString("ZEM Error"));
        QCOMPARE(shown.text, QString("No target found; the beam is not locked."));
        // The journal keeps every displayed code in call order, including 0 for success.
        QCOMPARE(zemsim::control(&device).displayedCodes(), (std::vector<int>{0, 9}));
    }

    void displayWithoutHookWritesStderr()
    {
        CZEMDevice device;
        // While the capture lives, stderr is collected. With no hook set, the message text goes
        // there instead.
        zemtest::StderrCapture capture;
        device.DisplayZEMErrorMessage(2);
        QVERIFY(capture.text().contains("The tracker is busy with another task."));
        QCOMPARE(zemsim::control(&device).displayedCodes(), std::vector<int>{2});
    }

    void libraryVersion()
    {
        // Prefilled with 9s so every compared part must have been written by the call.
        int parts[4] = {9, 9, 9, 9};
        QCOMPARE(zemLibraryVersion(parts), 0);
        QCOMPARE(std::vector<int>(parts, parts + 4), (std::vector<int>{1, 0, 0, 0}));
        zemsim::setLibraryVersionHidden(true);
        int hidden[4] = {9, 9, 9, 9};
        // With the version hidden the call returns nonzero and leaves the array as it was.
        QVERIFY(zemLibraryVersion(hidden) != 0);
        QCOMPARE(hidden[0], 9);
    }
};

QTEST_GUILESS_MAIN(TestZemRecords)
#include "tst_zemrecords.moc"
