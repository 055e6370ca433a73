/*
 * Checks that BuildVersionInfo reports the program version and the device library's own version,
 * and that ModuleVersion and FixedVersionInfo read and format as expected, with an invalid version
 * printed as 0.0.0.0.
 */
#include "platform/buildversioninfo.h"
#include "platform/fixedversioninfo.h"
#include "zem/ZEMDevice.h"

#include <QtTest>

class VersionsTest : public QObject {
    Q_OBJECT

private slots:
    void programVersion()
    {
        const ModuleVersion v = BuildVersionInfo().programVersion();
        QVERIFY(v.valid);
        QCOMPARE(v.text(), QString("4.19.2.1"));
    }

    void emptyVersionReadsZero()
    {
        ModuleVersion v;
        QVERIFY(!v.valid);
        QCOMPARE(v.text(), QString("0.0.0.0"));
    }

    void deviceLibraryVersionAsTheLibraryGivesIt()
    {
        // -1 marks any part that the library leaves unset.
        int parts[4] = {-1, -1, -1, -1};
        // A return of 0 is taken as success. BuildVersionInfo must be valid exactly then, and it
        // must print the same four parts.
        const bool given = zemLibraryVersion(parts) == 0;
        const ModuleVersion v = BuildVersionInfo().deviceLibraryVersion();
        QCOMPARE(v.valid, given);
        if (given)
            QCOMPARE(v.text(),
                     QString("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]));
        else
            QCOMPARE(v.text(), QString("0.0.0.0"));
    }

    void doubleVersions()
    {
        FixedVersionInfo versions;
        QCOMPARE(versions.programVersion().text(), QString("4.19.2.1"));
        // Setting a default ModuleVersion makes the reported version invalid.
        versions.setDeviceLibraryVersion(ModuleVersion());
        QVERIFY(!versions.deviceLibraryVersion().valid);
        versions.setDeviceLibraryVersion(FixedVersionInfo::make(2, 10, 0, 315));
        QCOMPARE(versions.deviceLibraryVersion().text(), QString("2.10.0.315"));
    }
};

QTEST_GUILESS_MAIN(VersionsTest)
#include "tst_platform_versions.moc"
