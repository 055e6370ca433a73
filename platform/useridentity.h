// Identity of the account running the program.
#pragma once

#include <QString>

class UserIdentity {
public:
    virtual ~UserIdentity() = default;
    // The account's security-identifier text ("S-1-5-21-...-<rid>"); the
    // built-in administrator's relative identifier is 500.
    virtual QString securityIdentifier() const = 0;
};
