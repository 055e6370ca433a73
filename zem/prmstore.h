// The tracker's parameter (PRM) sets: working (changed by the update calls),
// stored (what the tracker holds: the last load or upload) and the readable
// file <trackerID>.prm in the directory named at Connect.
#pragma once

#include "zem/ZEMSimControl.h"

#include <string>

namespace zemsim {

class PrmStore {
public:
    PrmSet working;
    PrmSet stored;
    int uploads = 0;
    std::string lastUploaded; // text of the last upload

    static std::string filePath(const std::string &dir, int trackerId);
    // At connect: the file when present (and not reset), else the defaults;
    // becomes both working and stored. ZS_OK or ZS_FILE (with the reason).
    int loadAtConnect(const std::string &dir, int trackerId, const PrmSet &defaults, bool reset,
                      std::string *error);

    // Makes the working set the stored one. With a directory, first writes it
    // atomically to <dir>/<ID>.prm and a copy to <dir>/uploaded/<ID>.prm;
    // ZS_FILE (with the reason) leaves the stored set as it was.
    int upload(const std::string &dir, int trackerId, std::string *error);
    // Checks that the file in dir, if any, reads. ZS_OK or ZS_FILE.
    static int check(const std::string &dir, int trackerId, std::string *error);

    static std::string format(const PrmSet &set, int trackerId);
    // Keys not named in the text keep their value in set; unknown keys are
    // ignored so files from newer versions still load.
    static bool parse(const std::string &text, PrmSet &set, std::string *error);
    // Writes atomically (temporary file, then rename).
    static bool writeFile(const std::string &path, const std::string &text, std::string *error);
};

} // namespace zemsim
