// Classification of the tracker by its type name, and the file versions of
// the device library and of the program.
#pragma once

#include <QString>
#include <cstdint>

class CZEMDevice;

class TrackerInfo {
public:
    enum TypeIndex { Dalvin = 0, Tessol = 1, Ulvarin = 2, DalvinPlus = 3, Unknown = 4 };

    // Whole-name, case-sensitive match against the translated type names.
    static int trackerTypeIndexFromName(const QString &name);
    // Asks the device for its type name; no device or no answer: Unknown.
    static int trackerTypeIndex(CZEMDevice *device);
    // The same, with the device's result code (index: Unknown unless 0).
    static int readTrackerTypeIndex(CZEMDevice *device, int &index);
    static bool isUlvarinOrDalvinPlus(int typeIndex);

    // Fills major, minor, build, revision. Without a library version neither
    // array is written; without a program version only library is.
    static void readModuleVersions(uint32_t library[4], uint32_t application[4]);
};
