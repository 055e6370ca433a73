/*
 * Tests the process-wide service set, whose accessors such as registry() and prompts() return
 * whatever is currently installed. TestServices installs its own doubles and, unless told to keep
 * it, its own working directory; when destroyed it restores the previous set and directory, so
 * instances nest. installServices replaces only the members it is given. The device-message hook
 * and the device's error display both reach the installed prompts, and installProductionServices
 * installs the real set for as long as the returned handle lives.
 */
#include "common/progresswait.h"
#include "platform/fixeduseridentity.h"
#include "platform/fixedversioninfo.h"
#include "platform/iniregistrystore.h"
#include "platform/manualclock.h"
#include "platform/memoryregistrystore.h"
#include "platform/productionservices.h"
#include "platform/recordingsoundplayer.h"
#include "platform/scriptedprompts.h"
#include "platform/services.h"
#include "platform/testservices.h"
#include "platform/widgetprompts.h"
#include "zem/ZEMDevice.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

class ServicesTest : public QObject {
    Q_OBJECT

private slots:
    void testServicesInstallAndRestore()
    {
        // Snapshot used to check that everything is put back once the outer set is gone.
        const Services before = services();
        const QString cwd = QDir::currentPath();
        {
            TestServices outer;
            QCOMPARE(&registry(), static_cast<RegistryStore *>(&outer.registry()));
            QCOMPARE(&prompts(), static_cast<Prompts *>(&outer.prompts()));
            QCOMPARE(&sound(), static_cast<SoundPlayer *>(&outer.sound()));
            QCOMPARE(&appClock(), static_cast<Clock *>(&outer.clock()));
            QCOMPARE(&identity(), static_cast<UserIdentity *>(&outer.identity()));
            QCOMPARE(&versions(), static_cast<VersionInfo *>(&outer.versions()));
            // Compared with the canonical path, because the working directory the system reports
            // has links resolved.
            QCOMPARE(QDir::currentPath(), QDir(outer.dir()).canonicalPath());
            {
                // This instance keeps the working directory but still installs its own doubles.
                TestServices inner(TestServices::KeepWorkingDirectory);
                QCOMPARE(&prompts(), static_cast<Prompts *>(&inner.prompts()));
                QCOMPARE(QDir::currentPath(), QDir(outer.dir()).canonicalPath());
            }
            // Destroying the inner set brings back the outer one, not the original.
            QCOMPARE(&prompts(), static_cast<Prompts *>(&outer.prompts()));
            QCOMPARE(&registry(), static_cast<RegistryStore *>(&outer.registry()));
        }
        QCOMPARE(services().prompts, before.prompts);
        QCOMPARE(services().registry, before.registry);
        QCOMPARE(QDir::currentPath(), cwd);
    }

    void installKeepsWhatIsNotGiven()
    {
        TestServices t;
        ManualClock otherClock;
        ScriptedPrompts otherPrompts;
        Services partial;
        // Only the clock is given, so the other members keep those TestServices installed. The
        // second partial gives only prompts and keeps the clock from the first.
        partial.clock = &otherClock;
        installServices(partial);
        QCOMPARE(&appClock(), static_cast<Clock *>(&otherClock));
        QCOMPARE(&registry(), static_cast<RegistryStore *>(&t.registry()));
        QCOMPARE(&prompts(), static_cast<Prompts *>(&t.prompts()));
        partial = Services();
        partial.prompts = &otherPrompts;
        installServices(partial);
        QCOMPARE(&prompts(), static_cast<Prompts *>(&otherPrompts));
        QCOMPARE(&appClock(), static_cast<Clock *>(&otherClock));
    }

    void hookShowsThroughInstalledPrompts()
    {
        TestServices t;
        const std::u16string title = u"ZEM Interface";
        // The text carries a non-ASCII character in UTF-16, and the second call comes from another
        // thread. Both must land as device messages and none as message boxes.
        const std::u16string text = u"Tracker not connected \u00b0";
        deviceMessageHook(title.c_str(), text.c_str(), nullptr);
        std::thread worker([] { deviceMessageHook(u"T", u"from the library's thread", nullptr); });
        worker.join();
        const auto shown = t.prompts().shown(ScriptedPrompts::DeviceMessage);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].title, QString("ZEM Interface"));
        QCOMPARE(shown[0].text, QString::fromUtf16(text.c_str()));
        QCOMPARE(shown[1].text, QString("from the library's thread"));
        QVERIFY(t.prompts().shown(ScriptedPrompts::Message).isEmpty());
    }

    void libraryErrorMessageReachesPrompts()
    {
        TestServices t;
        CZEMDevice device;
        device.DisplayZEMErrorMessage(ZS_NOT_CONNECTED);
        // The message may reach prompts only after the call returns, so the test waits for it; its
        // text must match the library's own text for the same code.
        QTRY_COMPARE(t.prompts().shown(ScriptedPrompts::DeviceMessage).size(), 1);
        zchar expected[ZEM_TEXT_UNITS] = {};
        device.getZEMErrorMessage(ZS_NOT_CONNECTED, expected);
        QCOMPARE(t.prompts().shown().first().text, QString::fromUtf16(expected));
    }

    void productionSetInstallsAndRestores()
    {
        QTemporaryDir dir;
        const bool wasSet = qEnvironmentVariableIsSet("QV_REGISTRY_ROOT");
        const QByteArray saved = qgetenv("QV_REGISTRY_ROOT");
        // Points the user registry root at a temporary directory so the production store writes
        // there.
        qputenv("QV_REGISTRY_ROOT", dir.path().toLocal8Bit());
        TestServices t;
        {
            // The production set stays installed while this handle lives; leaving the block puts
            // the test set back.
            auto production = installProductionServices();
            QVERIFY(dynamic_cast<IniRegistryStore *>(&registry()));
            QVERIFY(dynamic_cast<WidgetPrompts *>(&prompts()));
            // The production clock returns the given milliseconds unscaled.
            QCOMPARE(appClock().scaledMs(250), 250);
            registry().setValue(RegistryStore::CurrentUser, "Software\\Quornell\\Quenvalis-4", "Path", "/p");
            QCOMPARE(production->registry().filePath(RegistryStore::CurrentUser),
                     QDir(dir.path()).filePath("HKEY_CURRENT_USER.ini"));
        }
        if (wasSet)
            qputenv("QV_REGISTRY_ROOT", saved);
        else
            qunsetenv("QV_REGISTRY_ROOT");
        QCOMPARE(&registry(), static_cast<RegistryStore *>(&t.registry()));
        QCOMPARE(&prompts(), static_cast<Prompts *>(&t.prompts()));
        // The file written through the production store remains after that set is removed.
        QVERIFY(QFile::exists(QDir(dir.path()).filePath("HKEY_CURRENT_USER.ini")));
    }
};

QTEST_MAIN(ServicesTest)
#include "tst_platform_services.moc"
