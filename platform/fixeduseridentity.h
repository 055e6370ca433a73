// Identity for tests: answers the identifier it was given.
#pragma once

#include "platform/useridentity.h"

#include <mutex>

class FixedUserIdentity : public UserIdentity {
public:
    // A normal user's identifier (relative identifier 1001).
    static const char *const normalUser;
    // The built-in administrator's (relative identifier 500).
    static const char *const builtinAdministrator;

    explicit FixedUserIdentity(const QString &identifier = QLatin1String(normalUser));

    QString securityIdentifier() const override;
    void setSecurityIdentifier(const QString &identifier);

private:
    mutable std::mutex m_mutex;
    QString m_identifier;
};
