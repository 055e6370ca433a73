// The tracker's parameter (PRM) sets: working (changed by the update calls),
// stored (what the tracker holds: the last load or upload) and the readable
// file <trackerID>.prm in the directory named at Connect.
#pragma once

#include "fileio/checkedfile.h"
#include "zem/ZEMSimControl.h"

#include <string>

namespace zemsim {

class PrmStore {
public:
    // A parameter file is a few KiB; anything far larger is not one.
    static constexpr size_t kMaxFileBytes = 256u << 10;

    // The largest geometric compensation a tracker holds: angles in degrees,
    // offsets in mm.
    static constexpr double kAngleLimit = 1.0, kOffsetLimit = 10.0;

    PrmSet working;
    PrmSet stored;
    int uploads = 0;
    std::string lastUploaded; // text of the last upload

    static std::string filePath(const std::string &dir, int trackerId);
    // At connect: the file when present (and not reset), else the defaults;
    // becomes both working and stored. ZS_OK or ZS_FILE (with the reason):
    // a file that is not a regular file, or does not parse, is refused.
    // Temporary files left by an interrupted upload are removed.
    int loadAtConnect(const std::string &dir, int trackerId, const PrmSet &defaults, bool reset,
                      std::string *error);

    // Makes the working set the stored one. With a directory, first writes it
    // to <dir>/<ID>.prm and a copy to <dir>/uploaded/<ID>.prm, following the
    // rules of fileio/checkedfile.h (a symbolic link stays and its target is
    // replaced); ZS_FILE (with the reason) leaves the stored set and both
    // files as they were.
    int upload(const std::string &dir, int trackerId, std::string *error);
    // Checks that the file in dir, if any, reads. ZS_OK or ZS_FILE.
    static int check(const std::string &dir, int trackerId, std::string *error);

    static std::string format(const PrmSet &set, int trackerId);
    // Every key the writer writes is required, with a finite value in range,
    // and the last line must be complete; unknown keys are ignored so files
    // from newer versions still load. On failure set is unchanged.
    static bool parse(const std::string &text, PrmSet &set, std::string *error);
    static void removeLeftovers(const std::string &dir, int trackerId);
    // The first value of the set (as Section/Key) beyond what a tracker can
    // hold, or an empty text. Every update call, the file and the scenario
    // keep to these.
    static std::string outOfRange(const PrmSet &set);
    // Makes candidate the working set when it is within those limits: ZS_OK,
    // else ZS_INVALID_ARGUMENT with the working set as it was.
    int changeWorking(const PrmSet &candidate);
    // Test seam for every file write (see Control's setPrmWriteHook).
    static void setFaultHook(fileio::FaultHook hook);
};

} // namespace zemsim
