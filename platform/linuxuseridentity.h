// The account's identifier built from the effective user id. The superuser
// is this platform's built-in administrator (relative identifier 500); every
// other account gets 1000 + uid, which can never be 500.
#pragma once

#include "platform/useridentity.h"

class LinuxUserIdentity : public UserIdentity {
public:
    QString securityIdentifier() const override;

    static QString identifierForUid(unsigned int uid);
};
