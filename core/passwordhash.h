// Salted password hashes for the administrator login, and the scrambled
// text older releases stored instead, so such a value can still be checked
// once and then replaced.
#pragma once

#include <QByteArray>
#include <QString>

class PasswordHash {
public:
    static constexpr int defaultIterations = 100000;
    static constexpr int saltBytes = 16;
    static constexpr int keyBytes = 32;

    // "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>" with a fresh
    // random salt and the current iteration count.
    static QString hash(const QString &password);
    static QString hash(const QString &password, const QByteArray &salt, int iterations);

    // Whether the text claims to be a hash (it may still be malformed).
    static bool isHashForm(const QString &stored);
    // A non-empty stored text that is not a hash: the older scrambled form.
    static bool isLegacyForm(const QString &stored);

    // Hash form only: false for a malformed text, an empty password or a
    // mismatch. The keys are compared in constant time.
    static bool verify(const QString &password, const QString &stored);
    // Older form only: false for an empty password, one above 255
    // characters or one with a character outside Latin-1.
    static bool verifyLegacy(const QString &password, const QString &stored);
    // The older stored text of a password: each Latin-1 code XORed with one
    // fixed byte; empty for an empty password, one above 255 characters or
    // one with a character outside Latin-1.
    static QString legacyForm(const QString &password);

    // Lowers the work factor of new hashes so tests stay quick; 0 restores
    // the default. Stored hashes always verify with their own count.
    static void setIterationsForTesting(int iterations);
    static int iterations();
};
