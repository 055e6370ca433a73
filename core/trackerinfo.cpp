/*
 * Maps the tracker's reported type name to an index by comparing it with the translated names, and
 * copies the device library and program file versions into four-part arrays.
 */
#include "core/trackerinfo.h"

#include "platform/services.h"
#include "platform/versioninfo.h"
#include "zem/ZEMDevice.h"

#include <QCoreApplication>

namespace {
// In index order; the names are translated like the main window's texts.
const char *const kTypeNames[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Dalvin"),
    QT_TRANSLATE_NOOP("MainWindow", "TessolTracker"),
    QT_TRANSLATE_NOOP("MainWindow", "Ulvarin Tracker"),
    QT_TRANSLATE_NOOP("MainWindow", "Dalvin Plus"),
};

void copyVersion(const ModuleVersion &v, uint32_t parts[4])
{
    parts[0] = static_cast<uint32_t>(v.major);
    parts[1] = static_cast<uint32_t>(v.minor);
    parts[2] = static_cast<uint32_t>(v.patch);
    parts[3] = static_cast<uint32_t>(v.build);
}
} // namespace

int TrackerInfo::trackerTypeIndexFromName(const QString &name)
{
    // The index follows kTypeNames order, matching the TypeIndex values 0 to 3; no match gives
    // Unknown.
    for (int i = 0; i < static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]); ++i) {
        // The name must equal the translated text, so it only matches in the language loaded.
        if (name == QCoreApplication::translate("MainWindow", kTypeNames[i]))
            return i;
    }
    return Unknown;
}

int TrackerInfo::trackerTypeIndex(CZEMDevice *device)
{
    int index = Unknown;
    readTrackerTypeIndex(device, index);
    return index;
}

int TrackerInfo::readTrackerTypeIndex(CZEMDevice *device, int &index)
{
    // Set first, so every failing return leaves Unknown.
    index = Unknown;
    if (!device)
        return ZS_NOT_CONNECTED;
    zchar name[ZEM_TEXT_UNITS] = {};
    TRACKER_TYPE type = TRACKER_TYPE_UNKNOWN;
    const int code = device->getTrackerType(name, type);
    if (code != 0)
        return code;
    // Forces a terminator in case the device filled the whole buffer.
    name[ZEM_TEXT_UNITS - 1] = 0;
    index = trackerTypeIndexFromName(QString::fromUtf16(name));
    return 0;
}

bool TrackerInfo::isUlvarinOrDalvinPlus(int typeIndex)
{
    return typeIndex == Ulvarin || typeIndex == DalvinPlus;
}

void TrackerInfo::readModuleVersions(uint32_t library[4], uint32_t application[4])
{
    const ModuleVersion lib = versions().deviceLibraryVersion();
    // Without a library version, return before either array is touched, leaving the caller's
    // contents as they were.
    if (!lib.valid)
        return;
    copyVersion(lib, library);
    const ModuleVersion app = versions().programVersion();
    if (app.valid)
        copyVersion(app, application);
}
