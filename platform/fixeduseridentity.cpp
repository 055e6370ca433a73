/*
 * Test identity whose identifier can be read and replaced from any thread.
 */
#include "platform/fixeduseridentity.h"

const char *const FixedUserIdentity::normalUser = "S-1-5-21-1111111111-2222222222-3333333333-1001";
const char *const FixedUserIdentity::builtinAdministrator = "S-1-5-21-1111111111-2222222222-3333333333-500";

FixedUserIdentity::FixedUserIdentity(const QString &identifier) : m_identifier(identifier) {}

QString FixedUserIdentity::securityIdentifier() const
{
    // Getter and setter share m_mutex, so a test may change the identifier while other threads
    // read it.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_identifier;
}

void FixedUserIdentity::setSecurityIdentifier(const QString &identifier)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identifier = identifier;
}
