/*
 * Exercises Rights with Qt Test data-driven cases: spotting the built-in administrator in a
 * security identifier string, checking the running account, and turning a stored custom value into
 * 32-bit flags. The account and registry tests each create their own TestServices first, then set
 * its identity or registry and expect Rights to reflect the change.
 */
#include "core/rights.h"
#include "platform/fixeduseridentity.h"
#include "platform/memoryregistrystore.h"
#include "platform/testservices.h"

#include <QtTest>

class TestRights : public QObject {
    Q_OBJECT
private slots:
    void builtinAdministratorSid_data();
    void builtinAdministratorSid();
    void runningAccount();
    void customValue_data();
    void customValue();
    void customFlagsRoundTrip();
};

void TestRights::builtinAdministratorSid_data()
{
    QTest::addColumn<QString>("sid");
    QTest::addColumn<bool>("admin");
    QTest::newRow("administrator") << "S-1-5-21-1-2-3-500" << true;
    QTest::newRow("domain administrator") << "S-1-5-21-3623811015-3361044348-30300820-500" << true;
    QTest::newRow("ends in 1500") << "S-1-5-21-1-2-3-1500" << false;
    QTest::newRow("ends in 2500") << "S-1-5-21-1-2-3-2500" << false;
    QTest::newRow("501") << "S-1-5-21-1-2-3-501" << false;
    QTest::newRow("600") << "S-1-5-21-1-2-3-600" << false;
    // Only the last dash-separated component counts, and it must equal 500 exactly, so 1500, 5000
    // and 501 are rejected just like an inner 500.
    QTest::newRow("500 inside, not last") << "S-1-5-21-500-2-3-1001" << false;
    QTest::newRow("5000") << "S-1-5-21-1-2-3-5000" << false;
    // A bare number, a leading dash with no prefix and an empty string are all expected to be
    // rejected.
    QTest::newRow("500 alone") << "500" << false;
    QTest::newRow("no prefix") << "-500" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRights::builtinAdministratorSid()
{
    QFETCH(QString, sid);
    QTEST(Rights::isBuiltinAdministratorSid(sid), "admin");
}

void TestRights::runningAccount()
{
    TestServices services;
    // The default identity is expected not to be the administrator, so the second check shows that
    // the change made through services.identity() is what Rights reads.
    QVERIFY(!Rights::isBuiltinAdministrator());
    services.identity().setSecurityIdentifier(FixedUserIdentity::builtinAdministrator);
    QVERIFY(Rights::isBuiltinAdministrator());
}

void TestRights::customValue_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<uint>("flags");
    // An absent value maps to 0, the same result as any stored text that is not a plain unsigned
    // decimal.
    QTest::newRow("missing") << QVariant() << 0u;
    QTest::newRow("three calibrations") << QVariant("224") << 224u;
    QTest::newRow("all bits") << QVariant("4576") << 4576u;
    QTest::newRow("zero") << QVariant("0") << 0u;
    QTest::newRow("stored as number") << QVariant(128) << 128u;
    QTest::newRow("empty") << QVariant("") << 0u;
    QTest::newRow("text") << QVariant("abc") << 0u;
    // Trailing characters, a hex prefix or a minus sign make the whole value invalid rather than
    // partly parsed.
    QTest::newRow("trailing text") << QVariant("224x") << 0u;
    QTest::newRow("hexadecimal") << QVariant("0xE0") << 0u;
    QTest::newRow("negative") << QVariant("-1") << 0u;
    // 4294967295 is the largest 32-bit unsigned value; one more is expected to give 0 instead of
    // wrapping round.
    QTest::newRow("largest") << QVariant("4294967295") << 4294967295u;
    QTest::newRow("too large") << QVariant("4294967296") << 0u;
}

void TestRights::customValue()
{
    QFETCH(QVariant, stored);
    QFETCH(uint, flags);
    QCOMPARE(Rights::parseCustomValue(stored), flags);

    TestServices services;
    // The missing row writes nothing, so the registry read must also give 0 when the value is
    // absent.
    if (stored.isValid())
        services.registry().setValue(RegistryStore::LocalMachine, "Software\\Quornell\\Quenvalis-4",
                                     "Custom Value", stored);
    QCOMPARE(Rights::customFlagsFromRegistry(), flags);
}

void TestRights::customFlagsRoundTrip()
{
    TestServices services;
    const uint32_t chosen =
        Rights::CustomAdmCalibration | Rights::CustomBirdbathScalebar | Rights::CustomPidTuning;
    Rights::storeCustomFlags(chosen);
    // The flags are expected to be written as a decimal string, even though the numeric row shows
    // that a stored number is read as well.
    QCOMPARE(services.registry().value(RegistryStore::LocalMachine, "Software\\Quornell\\Quenvalis-4",
                                       "Custom Value"),
             QVariant(QString("4384")));
    QCOMPARE(Rights::customFlagsFromRegistry(), chosen);
    // The current user's key is not the one read.
    services.registry().setValue(RegistryStore::CurrentUser, "Software\\Quornell\\Quenvalis-4",
                                 "Custom Value", "64");
    QCOMPARE(Rights::customFlagsFromRegistry(), chosen);
}

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
