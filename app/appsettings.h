// The main window's stored values: the settings file "Quenvalis-4.ini" in the
// working directory (group "Parameters") and its values under the current
// user's registry key. A missing, malformed or out-of-range value reads as
// its default, so a damaged file never stops the program.
#pragma once

#include <QString>

struct StoredSettings {
    int unit = 0;
    int smr = 0;
    int temperature = 0;
    int language = 0;
    int device = 0;
    int precision = 3;
    int pressure = 0;
    bool siUnit = false;
};

// A virtual-level frame kept for one tracker.
struct StoredLevelFrame {
    int modelNumber = 0;
    double xx = 0.0, yy = 0.0, zz = 0.0;
};

class AppSettings {
public:
    AppSettings() = delete;

    static QString fileName();

    static StoredSettings load();
    // False when the file does not hold the values afterwards (a read-only
    // file or folder, a full disk, a folder in its place).
    static bool save(const StoredSettings &values);

    // "DEFAULT_TRACKER_IP"; a null string when absent.
    static QString trackerIp();
    static bool setTrackerIp(const QString &text);

    // The parameter-file directory: "Directory" when "Directory_Value" reads
    // 1, else the working directory.
    static QString prmDirectory();
    // Both values or neither; false when they could not be kept.
    static bool setPrmDirectory(const QString &directory);

    // The last save path ("Path"), read and written under the current user.
    static QString savePath();
    static void setSavePath(const QString &path);

    static StoredLevelFrame levelFrame();
    static void storeLevelFrame(const StoredLevelFrame &frame);

    static const char *const programKey;
};
