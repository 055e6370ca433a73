// Who may run what: the built-in administrator test and the procedures an
// administrator opened to normal users.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

class Rights {
public:
    // Bits of the custom selection for normal users.
    enum CustomFlag : uint32_t {
        CustomAdmCalibration = 0x20,
        CustomFullQvc = 0x40,
        CustomBirdbathCalibration = 0x80,
        CustomBirdbathScalebar = 0x100,
        CustomPidTuning = 0x1000,
    };

    // True when the identifier's last sub-authority is exactly 500, the
    // built-in Administrator account.
    static bool isBuiltinAdministratorSid(const QString &sid);
    // The same test for the account running the program.
    static bool isBuiltinAdministrator();

    // A stored decimal string; missing or not a number: 0.
    static uint32_t parseCustomValue(const QVariant &stored);
    // The machine-wide selection.
    static uint32_t customFlagsFromRegistry();
    // Stores the selection as a decimal string; false when it was not kept.
    static bool storeCustomFlags(uint32_t flags);
};
