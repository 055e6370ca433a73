/*
 * Checks TrackerInfo: a name maps to a type index only on an exact, case-sensitive match of the
 * whole name, and anything else gives 4. Of the indices tested, only 2 and 3 count as Ulvarin or
 * Dalvin Plus. A null device, or one with no name, is Unknown. readModuleVersions copies the
 * versions held by the test services into the two four-part arrays only when they are valid.
 */
#include "core/trackerinfo.h"
#include "platform/fixedversioninfo.h"
#include "platform/testservices.h"
#include "zem/ZEMDevice.h"

#include <QtTest>

using Parts = std::array<uint32_t, 4>;
// Lets a four-part version travel through the test's data table.
Q_DECLARE_METATYPE(Parts)

class TestTrackerInfo : public QObject {
    Q_OBJECT
private slots:
    void typeIndex_data();
    void typeIndex();
    void withoutDeviceNameIsUnknown();
    void moduleVersions_data();
    void moduleVersions();
};

void TestTrackerInfo::typeIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ulvarinOrDalvinPlus");
    QTest::newRow("Dalvin") << "Dalvin" << 0 << false;
    QTest::newRow("TessolTracker") << "TessolTracker" << 1 << false;
    QTest::newRow("Ulvarin Tracker") << "Ulvarin Tracker" << 2 << true;
    QTest::newRow("Dalvin Plus") << "Dalvin Plus" << 3 << true;
    QTest::newRow("empty") << "" << 4 << false;
    QTest::newRow("other") << "Ulvarin" << 4 << false;
    QTest::newRow("case differs") << "dalvin" << 4 << false;
    QTest::newRow("trailing blank") << "Dalvin " << 4 << false;
    QTest::newRow("longer name") << "Dalvin Plus 2" << 4 << false;
}

void TestTrackerInfo::typeIndex()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(TrackerInfo::trackerTypeIndexFromName(name), index);
    QTEST(TrackerInfo::isUlvarinOrDalvinPlus(index), "ulvarinOrDalvinPlus");
}

void TestTrackerInfo::withoutDeviceNameIsUnknown()
{
    QCOMPARE(TrackerInfo::trackerTypeIndex(nullptr), int(TrackerInfo::Unknown));
    // Not connected: the device gives no name.
    CZEMDevice device;
    QCOMPARE(TrackerInfo::trackerTypeIndex(&device), int(TrackerInfo::Unknown));
}

void TestTrackerInfo::moduleVersions_data()
{
    QTest::addColumn<bool>("libraryValid");
    QTest::addColumn<bool>("programValid");
    QTest::addColumn<Parts>("library");
    QTest::addColumn<Parts>("application");
    // Every slot starts at 9, a value neither version uses, so an array that readModuleVersions
    // left unwritten can be told apart from one it wrote.
    const Parts untouched{9, 9, 9, 9};
    QTest::newRow("both") << true << true << Parts{1, 2, 3, 4} << Parts{4, 19, 2, 1};
    QTest::newRow("no program version") << true << false << Parts{1, 2, 3, 4} << untouched;
    // An invalid library version leaves the program version unwritten too, even when the program
    // version is valid.
    QTest::newRow("no library version") << false << true << untouched << untouched;
    QTest::newRow("neither") << false << false << untouched << untouched;
}

void TestTrackerInfo::moduleVersions()
{
    QFETCH(bool, libraryValid);
    QFETCH(bool, programValid);
    // Holds the versions this case sets; readModuleVersions takes no services argument, yet it is
    // expected to report them while this object lives.
    TestServices services;
    ModuleVersion lib = FixedVersionInfo::make(1, 2, 3, 4);
    lib.valid = libraryValid;
    ModuleVersion app = FixedVersionInfo::make(4, 19, 2, 1);
    app.valid = programValid;
    services.versions().setDeviceLibraryVersion(lib);
    services.versions().setProgramVersion(app);

    Parts library{9, 9, 9, 9};
    Parts application{9, 9, 9, 9};
    TrackerInfo::readModuleVersions(library.data(), application.data());
    QTEST(library, "library");
    QTEST(application, "application");
}

QTEST_GUILESS_MAIN(TestTrackerInfo)
#include "tst_trackerinfo.moc"
