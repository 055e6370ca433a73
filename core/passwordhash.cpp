/*
 * Derives and checks PBKDF2-SHA256 keys stored as four '$'-joined fields, and checks the older
 * XOR-scrambled form. hash() draws a random salt and uses the current iteration count, which tests
 * can lower through a shared atomic; verify() takes the count, salt and key back out of the stored
 * text. Both checks end in a comparison that reads every byte, wherever the texts differ.
 */
#include "core/passwordhash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <atomic>

namespace {
const QLatin1String kScheme("pbkdf2-sha256");
const QLatin1Char kSeparator('$');
// Byte the older releases XORed every character code with.
const ushort kLegacyScramble = 0x6B;
const int kLegacyMaxLength = 255;
// Bounds on a stored count, so a damaged value cannot stall the check.
const int kMaxIterations = 10000000;

// 0 means no override; atomic, so iterations() and setIterationsForTesting() may run on different
// threads.
std::atomic<int> g_iterations{0};

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Unequal sizes return at once; for equal sizes every byte is XORed and ORed into diff, so the
    // time does not depend on where the first difference lies.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray deriveKey(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              PasswordHash::keyBytes);
}

bool decodeBase64(const QString &text, QByteArray &out)
{
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    out = result.decoded;
    return true;
}
} // namespace

int PasswordHash::iterations()
{
    const int lowered = g_iterations.load();
    return lowered > 0 ? lowered : defaultIterations;
}

void PasswordHash::setIterationsForTesting(int iterations)
{
    // Zero or a negative count stores 0, which iterations() reads as defaultIterations.
    g_iterations.store(iterations > 0 ? iterations : 0);
}

QString PasswordHash::hash(const QString &password)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    // fillRange writes whole 32-bit words: saltBytes 16 gives 4 words, filling the buffer exactly.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltBytes / 4);
    return hash(password, salt, iterations());
}

QString PasswordHash::hash(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray key = deriveKey(password, salt, iterations);
    // Base64 never yields '$', so the result splits back into exactly four fields.
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(kSeparator);
}

bool PasswordHash::isHashForm(const QString &stored)
{
    return stored.startsWith(kScheme + kSeparator);
}

bool PasswordHash::isLegacyForm(const QString &stored)
{
    return !stored.isEmpty() && !isHashForm(stored);
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    if (password.isEmpty() || !isHashForm(stored))
        return false;
    const QStringList parts = stored.split(kSeparator);
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int count = parts.at(1).toInt(&ok, 10);
    // Rejects a count that is not base-10, is below 1 or is above kMaxIterations before any key is
    // derived.
    if (!ok || count < 1 || count > kMaxIterations)
        return false;
    QByteArray salt;
    QByteArray key;
    // The salt may have any non-empty length, but the key must decode to exactly keyBytes (32)
    // bytes.
    if (!decodeBase64(parts.at(2), salt) || salt.isEmpty() || !decodeBase64(parts.at(3), key) ||
        key.size() != keyBytes)
        return false;
    return constantTimeEquals(deriveKey(password, salt, count), key);
}

QString PasswordHash::legacyForm(const QString &password)
{
    if (password.isEmpty() || password.size() > kLegacyMaxLength)
        return QString();
    // Older releases scrambled every character outside Latin-1 to one value,
    // so such a password cannot be told from another of its length.
    for (const QChar c : password)
        if (c.unicode() > 0xFF)
            return QString();
    QString scrambled(password.size(), Qt::Uninitialized);
    for (int i = 0; i < password.size(); ++i)
        scrambled[i] =
            QChar(static_cast<ushort>(static_cast<uchar>(password.at(i).toLatin1()) ^ kLegacyScramble));
    return scrambled;
}

bool PasswordHash::verifyLegacy(const QString &password, const QString &stored)
{
    const QString expected = legacyForm(password);
    if (expected.isEmpty() || !isLegacyForm(stored))
        return false;
    // Compares the UTF-16 code units as raw bytes, two per character, so texts of different
    // lengths fail on size alone.
    const auto bytes = [](const QString &s) {
        return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    };
    return constantTimeEquals(bytes(expected), bytes(stored));
}
