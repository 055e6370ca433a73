// Password hashes: the stored text, checks against right and wrong
// passwords, damaged values, and the older scrambled form.
#include "core/passwordhash.h"

#include <QtTest>

// Stored hashes are four '$'-separated fields: scheme name, iteration count, base64 salt and
// base64 key.
class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void knownVectors_data();
    void knownVectors();
    void freshHashIsSaltedAndSelfDescribing();
    void verify_data();
    void verify();
    void legacy_data();
    void legacy();
    void forms_data();
    void forms();
};

namespace {
// A fixed salt makes the data functions' hashes the same on every run.
const QByteArray fixedSalt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

// Indexes count from 0 at the scheme name, so 1 is the count, 2 the salt and 3 the key. The index
// must exist in the split text.
QString withField(const QString &stored, int index, const QString &replacement)
{
    QStringList parts = stored.split(QLatin1Char('$'));
    parts[index] = replacement;
    return parts.join(QLatin1Char('$'));
}
} // namespace

void TestPasswordHash::init()
{
    // An override of 0 gives the default count, which the fresh-hash test expects to be 100000.
    // Setting it before and after every test keeps one test's count from leaking into the next.
    PasswordHash::setIterationsForTesting(0);
}

void TestPasswordHash::cleanup()
{
    PasswordHash::setIterationsForTesting(0);
}

// Published PBKDF2-HMAC-SHA-256 results (first 32 bytes).
void TestPasswordHash::knownVectors_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one iteration") << "passwd" << QByteArray("salt") << 1
                                   << "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=";
    QTest::newRow("80000 iterations") << "Password" << QByteArray("NaCl") << 80000
                                      << "pbkdf2-sha256$80000$TmFDbA==$"
                                         "TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1Y=";
}

void TestPasswordHash::knownVectors()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QString, expected);
    QCOMPARE(PasswordHash::hash(password, salt, iterations), expected);
    // verify reads the count from the stored text, so a hash made with any count verifies without
    // another setting.
    QVERIFY(PasswordHash::verify(password, expected));
}

void TestPasswordHash::freshHashIsSaltedAndSelfDescribing()
{
    // The first hash uses the default count, and the override of 50 applies only to the second.
    const QString first = PasswordHash::hash(QStringLiteral("s3cret"));
    PasswordHash::setIterationsForTesting(50);
    const QString second = PasswordHash::hash(QStringLiteral("s3cret"));

    const QStringList parts = first.split(QLatin1Char('$'));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
    QCOMPARE(parts.at(1), QStringLiteral("100000"));
    // The salt must decode to 16 bytes and the key to 32.
    QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), 16);
    QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()).size(), 32);
    QVERIFY(!first.contains(QStringLiteral("s3cret")));

    // A new salt each time; each text verifies with its own count.
    QCOMPARE(second.split(QLatin1Char('$')).at(1), QStringLiteral("50"));
    // Two hashes of one password differ in their salt fields, so each call draws a new salt.
    QVERIFY(parts.at(2) != second.split(QLatin1Char('$')).at(2));
    QVERIFY(PasswordHash::verify(QStringLiteral("s3cret"), first));
    QVERIFY(PasswordHash::verify(QStringLiteral("s3cret"), second));
}

void TestPasswordHash::verify_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");

    // Only 1000 iterations keep the many rows below fast while still being a full hash.
    const QString good = PasswordHash::hash(QStringLiteral("Secret"), fixedSalt, 1000);
    const QString otherSalt = QString::fromLatin1(QByteArray(16, 'x').toBase64());
    QTest::newRow("right password") << "Secret" << good << true;
    QTest::newRow("wrong case") << "secret" << good << false;
    QTest::newRow("prefix of password") << "Secre" << good << false;
    // An empty password is refused even against a hash made from an empty password.
    QTest::newRow("empty password") << "" << PasswordHash::hash(QString(), fixedSalt, 1000) << false;
    QTest::newRow("tampered salt") << "Secret" << withField(good, 2, otherSalt) << false;
    // The count is part of the derivation, so editing it alone must make the check fail.
    QTest::newRow("tampered count") << "Secret" << withField(good, 1, QStringLiteral("1001")) << false;
    QTest::newRow("tampered key") << "Secret"
                                  << withField(good, 3, QString::fromLatin1(QByteArray(32, 'k').toBase64()))
                                  << false;
    // section(..., 0, 2) keeps only the first three fields, dropping the key.
    QTest::newRow("missing field") << "Secret" << good.section(QLatin1Char('$'), 0, 2) << false;
    QTest::newRow("extra field") << "Secret" << good + QStringLiteral("$x") << false;
    // Only a plain positive decimal in range is taken as a count, so "1e3", zero, a negative count
    // and 2000000000 all fail.
    QTest::newRow("count not a number") << "Secret" << withField(good, 1, QStringLiteral("1e3")) << false;
    QTest::newRow("count zero") << "Secret" << withField(good, 1, QStringLiteral("0")) << false;
    QTest::newRow("count negative") << "Secret" << withField(good, 1, QStringLiteral("-5")) << false;
    QTest::newRow("count absurd") << "Secret" << withField(good, 1, QStringLiteral("2000000000")) << false;
    QTest::newRow("salt not base64") << "Secret" << withField(good, 2, QStringLiteral("%%%")) << false;
    QTest::newRow("salt empty") << "Secret" << withField(good, 2, QString()) << false;
    // Keeping only the first 20 characters of the key must fail rather than compare a prefix.
    QTest::newRow("key truncated") << "Secret"
                                   << withField(good, 3, good.section(QLatin1Char('$'), 3).left(20)) << false;
    // Changing the scheme name makes an unknown scheme, refused even with every other field right.
    QTest::newRow("other scheme") << "Secret"
                                  << QString(good).replace(QStringLiteral("sha256"), QStringLiteral("sha1"))
                                  << false;
    QTest::newRow("empty text") << "Secret"
                                << "" << false;
    QTest::newRow("clear text") << "Secret"
                                << "Secret" << false;
    // verify refuses the older form, which only verifyLegacy checks.
    QTest::newRow("older form") << "Secret" << PasswordHash::legacyForm(QStringLiteral("Secret")) << false;
}

void TestPasswordHash::verify()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    QCOMPARE(PasswordHash::verify(password, stored), expected);
}

void TestPasswordHash::legacy_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");

    const QString longest(255, QLatin1Char('a'));
    QTest::newRow("right password") << "Secret" << PasswordHash::legacyForm(QStringLiteral("Secret")) << true;
    // Non-ASCII Latin-1 letters must round-trip through the older form.
    QTest::newRow("Latin-1 letters") << QString::fromUtf8("Gr\u00fc\u00dfe")
                                     << PasswordHash::legacyForm(QString::fromUtf8("Gr\u00fc\u00dfe"))
                                     << true;
    QTest::newRow("wrong password") << "Secreu" << PasswordHash::legacyForm(QStringLiteral("Secret"))
                                    << false;
    QTest::newRow("longer password") << "Secret1" << PasswordHash::legacyForm(QStringLiteral("Secret"))
                                     << false;
    QTest::newRow("clear text stored") << "Secret"
                                       << "Secret" << false;
    QTest::newRow("empty password") << ""
                                    << "" << false;
    // 255 characters is the longest password the older form accepts.
    QTest::newRow("255 characters") << longest << PasswordHash::legacyForm(longest) << true;
    // The older form never held more than 255 characters.
    QTest::newRow("256 characters") << longest + QLatin1Char('a')
                                    << PasswordHash::legacyForm(longest) +
                                           PasswordHash::legacyForm(QStringLiteral("a"))
                                    << false;
    // verifyLegacy must refuse a text in the hash form.
    QTest::newRow("hash stored") << "Secret" << PasswordHash::hash(QStringLiteral("Secret"), fixedSalt, 10)
                                 << false;
}

void TestPasswordHash::legacy()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    QCOMPARE(PasswordHash::verifyLegacy(password, stored), expected);
}

void TestPasswordHash::forms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hashForm");
    QTest::addColumn<bool>("legacyForm");
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("hash") << PasswordHash::hash(QStringLiteral("x"), fixedSalt, 10) << true << false;
    // The scheme name with its '$' counts as the hash form even with nothing after it. Without the
    // '$' it counts as the older form, and an empty text counts as neither.
    QTest::newRow("damaged hash") << "pbkdf2-sha256$" << true << false;
    QTest::newRow("scrambled") << PasswordHash::legacyForm(QStringLiteral("x")) << false << true;
    QTest::newRow("scheme name without separator") << "pbkdf2-sha256" << false << true;
}

void TestPasswordHash::forms()
{
    QFETCH(QString, stored);
    QFETCH(bool, hashForm);
    QFETCH(bool, legacyForm);
    QCOMPARE(PasswordHash::isHashForm(stored), hashForm);
    QCOMPARE(PasswordHash::isLegacyForm(stored), legacyForm);
}

// Only a QCoreApplication is created, since no widgets are used.
QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
