/*
 * LinuxUserIdentity turns a uid into a Windows-style identifier "S-1-5-21-" followed by three
 * machine parts and a relative part. Root maps to 500 and any other uid maps to uid + 1000. The
 * machine parts are the same for every uid, and the process's identifier follows its effective
 * uid. FixedUserIdentity starts at 1001 and answers whatever it is set to.
 */
#include "platform/fixeduseridentity.h"
#include "platform/linuxuseridentity.h"

#include <QtTest>
#include <unistd.h>

namespace {

QString lastPart(const QString &sid)
{
    // The relative part is the text after the last '-'.
    return sid.section(QLatin1Char('-'), -1);
}

} // namespace

class IdentityTest : public QObject {
    Q_OBJECT

private slots:
    void relativeIdentifier_data()
    {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<QString>("rid");
        QTest::newRow("root is the built-in administrator") << 0u << "500";
        QTest::newRow("first system account") << 1u << "1001";
        // uid 500 must not pass for the administrator.
        QTest::newRow("uid 500") << 500u << "1500";
        QTest::newRow("first normal user") << 1000u << "2000";
        // 4294967295 + 1000 = 4294968295 does not fit in 32 bits, so the mapping must not wrap.
        QTest::newRow("largest uid") << 4294967295u << "4294968295";
    }
    void relativeIdentifier()
    {
        QFETCH(uint, uid);
        QFETCH(QString, rid);
        const QString sid = LinuxUserIdentity::identifierForUid(uid);
        QVERIFY2(sid.startsWith("S-1-5-21-"), qPrintable(sid));
        // Seven dashes: S, 1, 5, 21, three machine parts and the relative part.
        QCOMPARE(sid.count(QLatin1Char('-')), 7);
        QCOMPARE(lastPart(sid), rid);
    }

    void sameMachinePartForEveryone()
    {
        const QString a = LinuxUserIdentity::identifierForUid(0);
        const QString b = LinuxUserIdentity::identifierForUid(1000);
        // Dropping the last field leaves only the machine prefix, which must match between root
        // and a normal user.
        QCOMPARE(a.section('-', 0, -2), b.section('-', 0, -2));
    }

    void processIdentityFollowsEffectiveUid()
    {
        // Uses geteuid rather than getuid, so the identity is the effective user's.
        QCOMPARE(LinuxUserIdentity().securityIdentifier(), LinuxUserIdentity::identifierForUid(geteuid()));
    }

    void doubleAnswersWhatItIsGiven()
    {
        FixedUserIdentity identity;
        QCOMPARE(lastPart(identity.securityIdentifier()), QString("1001"));
        // The built-in administrator constant ends in 500, the same as root's mapping.
        identity.setSecurityIdentifier(FixedUserIdentity::builtinAdministrator);
        QCOMPARE(lastPart(identity.securityIdentifier()), QString("500"));
    }
};

QTEST_GUILESS_MAIN(IdentityTest)
#include "tst_platform_identity.moc"
