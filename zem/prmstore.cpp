/*
 * Reads, checks and writes a tracker's parameter set as an INI-style text file. A table of Fields
 * binds each section/key pair to one member of a PrmSet through getter and setter closures, so
 * format, parse and equality all walk the same list in the same order. Loading at connect sets
 * both the working and the stored set, and changeWorking replaces only the working set after a
 * range check. upload writes the working set to the tracker's file and to an uploaded copy, and
 * only then makes it the stored set.
 */
#include "prmstore.h"

#include <QDir>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>
#include <vector>

namespace zemsim {

bool PrmSet::operator==(const PrmSet &o) const
{
    // Compares the formatted text without the header line, so two sets are equal exactly when
    // every field prints the same.
    return PrmStore::format(*this, -1) == PrmStore::format(o, -1);
}

namespace {

// One named value of the file.
struct Field {
    std::string section;
    std::string key;
    // Both closures capture a reference into the PrmSet given to fieldsOf, so a Field is usable
    // only while that set lives.
    std::function<std::string()> get;
    std::function<bool(const std::string &)> set;
};

std::string formatDouble(double v)
{
    char buf[40];
    // 17 significant digits are enough for any double to read back to the same value.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string formatFloat(float v)
{
    char buf[40];
    // 9 significant digits are enough for any float to read back to the same value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// A finite number and nothing else ("nan", "inf" and overflows are refused).
bool parseDouble(const std::string &s, double &out)
{
    if (s.empty())
        return false;
    char *end = nullptr;
    // errno is cleared first because strtod only sets it on trouble such as overflow. Requiring
    // *end to be the terminator refuses trailing text like "1.5x".
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

Field doubleField(const std::string &section, const std::string &key, double &ref)
{
    return {section, key, [&ref] { return formatDouble(ref); },
            [&ref](const std::string &s) { return parseDouble(s, ref); }};
}

Field floatField(const std::string &section, const std::string &key, float &ref)
{
    return {section, key, [&ref] { return formatFloat(ref); },
            [&ref](const std::string &s) {
                double v = 0;
                // The magnitude limit keeps the narrowing cast from turning a large finite double
                // into an infinite float.
                if (!parseDouble(s, v) || std::fabs(v) > double(FLT_MAX))
                    return false;
                ref = static_cast<float>(v);
                return true;
            }};
}

Field wordField(const std::string &section, const std::string &key, uint32_t &ref)
{
    return {section, key, [&ref] { return std::to_string(ref); },
            [&ref](const std::string &s) {
                double v = 0;
                // The range tests run before the cast, so the cast is always in range. A fraction
                // fails the round-trip test, for example 1000.5 casts to 1000 and is refused,
                // while "1e3" is accepted as 1000.
                if (!parseDouble(s, v) || v < 0 || v > 4294967295.0 || v != static_cast<uint32_t>(v))
                    return false;
                ref = static_cast<uint32_t>(v);
                return true;
            }};
}

// This order is the file's order. format writes a header whenever the section changes, so one
// section's fields must stay adjacent. A key must be unique within its section, since parse takes
// the first match.
std::vector<Field> fieldsOf(PrmSet &p)
{
    std::vector<Field> f;
    for (int i = 0; i < 3; ++i)
        f.push_back(doubleField("Birdbath", "P" + std::to_string(i), p.birdbath[i]));
    for (int i = 0; i < 3; ++i)
        f.push_back(doubleField("Birdbath", "Temp" + std::to_string(i), p.birdbathTemp[i]));
    for (int i = 0; i < 4; ++i)
        f.push_back(floatField("ADM", "p" + std::to_string(i), p.adm[i]));
    static const char *const qvcNames[6] = {"Squareness", "TOffset", "ZOffset",
                                            "TBeam",      "ZBeam",   "TVDistance"};
    for (int i = 0; i < 6; ++i)
        f.push_back(floatField("QVC", qvcNames[i], p.qvc[i]));
    for (int i = 0; i < 8; ++i)
        f.push_back(floatField("QVC", "Extra" + std::to_string(i), p.qvcExtra[i]));
    f.push_back(floatField("QVC", "OnePointT", p.onePoint[0]));
    f.push_back(floatField("QVC", "OnePointZ", p.onePoint[1]));
    for (int i = 0; i < 4; ++i) {
        const std::string s = "Servo" + std::to_string(i + 1);
        f.push_back(floatField(s, "P", p.servo[i].proportional));
        f.push_back(floatField(s, "I", p.servo[i].integral));
        f.push_back(floatField(s, "D", p.servo[i].derivative));
        f.push_back(floatField(s, "Windup", p.servo[i].windup));
    }
    f.push_back(floatField("Thermal", "T0", p.thermal.t0));
    f.push_back(floatField("Thermal", "Param0", p.thermal.params[0]));
    f.push_back(floatField("Thermal", "Param1", p.thermal.params[1]));
    f.push_back(floatField("Thermal", "Slope0", p.thermal.slopes[0]));
    f.push_back(floatField("Thermal", "Slope1", p.thermal.slopes[1]));
    f.push_back(floatField("HD", "VxOffset", p.hd.vxOffset));
    f.push_back(floatField("HD", "VyOffset", p.hd.vyOffset));
    f.push_back(wordField("HD", "Word3", p.hd.word3));
    f.push_back(wordField("HD", "Word4", p.hd.word4));
    for (int i = 0; i < 8; ++i)
        f.push_back(floatField("Encoder", "Head" + std::to_string(i + 1), p.encoder[i]));
    return f;
}

std::string trim(const std::string &s)
{
    // Only spaces, tabs and carriage returns are trimmed, so CRLF files parse like LF ones.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

std::string PrmStore::filePath(const std::string &dir, int trackerId)
{
    std::string path = dir;
    // For example, dir "/data" and id 7 give "/data/7.prm"; an empty dir gives the bare relative
    // name "7.prm".
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + std::to_string(trackerId) + ".prm";
}

std::string PrmStore::format(const PrmSet &set, int trackerId)
{
    // Works on a copy because fieldsOf needs a mutable set to bind its setters; the getters only
    // read.
    PrmSet copy = set;
    std::ostringstream out;
    // A negative id, as operator== passes, leaves out the comment line.
    if (trackerId >= 0)
        out << "; Parameter set of tracker " << trackerId << "\n";
    std::string section;
    for (const Field &f : fieldsOf(copy)) {
        if (f.section != section) {
            section = f.section;
            out << "[" << section << "]\n";
        }
        out << f.key << "=" << f.get() << "\n";
    }
    return out.str();
}

// A calibration corrects small errors. Far beyond these a value is no
// calibration but a fault, and the readings the model derives from it would
// leave what a tracker can show (a distance below zero, an ADM that reads
// further than the beam reaches).
std::string PrmStore::outOfRange(const PrmSet &s)
{
    constexpr double kNestLow = 100.0, kNestHigh = 1000.0; // nest distances, mm
    constexpr double kAdmOffset = 10.0;                    // ADM B and birdbath term, mm
    constexpr double kAdmSlope = 1e-4;                     // ADM A
    constexpr double kAngle = kAngleLimit, kOffset = kOffsetLimit;
    constexpr double kThermalGain = 10.0;  // Param1
    constexpr double kThermalSlope = 10.0; // mm/V
    struct Limit {
        const char *name;
        double value, low, high;
    };
    const Limit limits[] = {
        {"Birdbath/P0", s.birdbath[0], kNestLow, kNestHigh},
        {"Birdbath/P1", s.birdbath[1], kNestLow, kNestHigh},
        {"Birdbath/P2", s.birdbath[2], kNestLow, kNestHigh},
        {"ADM/p0", s.adm[0], -kAdmOffset, kAdmOffset},
        {"ADM/p1", s.adm[1], -kAdmSlope, kAdmSlope},
        {"ADM/p3", s.adm[3], -kAdmOffset, kAdmOffset},
        {"QVC/Squareness", s.qvc[0], -kAngle, kAngle},
        {"QVC/TOffset", s.qvc[1], -kOffset, kOffset},
        {"QVC/ZOffset", s.qvc[2], -kOffset, kOffset},
        {"QVC/TBeam", s.qvc[3], -kAngle, kAngle},
        {"QVC/ZBeam", s.qvc[4], -kAngle, kAngle},
        {"QVC/TVDistance", s.qvc[5], -kOffset, kOffset},
        {"QVC/OnePointT", s.onePoint[0], -kAngle, kAngle},
        {"QVC/OnePointZ", s.onePoint[1], -kAngle, kAngle},
        {"Thermal/Param1", s.thermal.params[1], -kThermalGain, kThermalGain},
        {"Thermal/Slope0", s.thermal.slopes[0], -kThermalSlope, kThermalSlope},
        {"Thermal/Slope1", s.thermal.slopes[1], -kThermalSlope, kThermalSlope},
    };
    for (const Limit &l : limits) {
        // The in-range test is negated so that a NaN, which fails both comparisons, is reported
        // too. The first failing name in table order is returned, and an empty string means all
        // listed values are in range.
        if (!(l.value >= l.low && l.value <= l.high))
            return l.name;
    }
    return {};
}

int PrmStore::changeWorking(const PrmSet &candidate)
{
    // When any value is out of range, the working set is left as it was.
    if (!outOfRange(candidate).empty())
        return ZS_INVALID_ARGUMENT;
    working = candidate;
    return ZS_OK;
}

bool PrmStore::parse(const std::string &text, PrmSet &set, std::string *error)
{
    auto problem = [error](const std::string &message) {
        if (error)
            *error = message;
        return false;
    };
    if (text.empty())
        return problem("the file is empty");
    // The writer ends every line; a last line without its end was cut off.
    if (text.back() != '\n')
        return problem("the last line is incomplete (the file is truncated)");
    // Fills a copy so a failure at any line leaves the caller's set untouched. The copy starts
    // from set, but every field must still be seen.
    PrmSet result = set;
    std::vector<Field> fields = fieldsOf(result);
    std::vector<bool> seen(fields.size(), false);
    std::istringstream in(text);
    std::string line, section;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // lineNo counts every line, blank and comment lines included, so messages point to the
        // line as it stands in the file.
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        line = trim(line);
        // A value cannot carry a trailing comment, because the whole right-hand side must parse as
        // a number.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            // A lone "[" fails here because its last character is the bracket itself; "[]" gives
            // an empty section name, which holds no field.
            if (line.back() != ']')
                return problem(where + "bad section header");
            section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return problem(where + "expected key=value");
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        // Unknown sections and keys are skipped without error. A repeated key overwrites the
        // earlier value, so the last one wins.
        for (size_t i = 0; i < fields.size(); ++i) {
            Field &f = fields[i];
            if (f.section == section && f.key == key) {
                if (!f.set(value))
                    return problem(where + "bad value for " + section + "/" + key +
                                   " (expected a finite number in range)");
                seen[i] = true;
                break;
            }
        }
    }
    // Every value is required: a missing one would silently take a default
    // and reset that part of the calibration.
    size_t missing = 0, first = 0;
    // Walking backwards leaves first at the lowest unseen index, so the message names the earliest
    // missing field in file order. For example, with three fields missing and Birdbath/P1 the
    // earliest, it reads "missing Birdbath/P1 and 2 more".
    for (size_t i = seen.size(); i-- > 0;) {
        if (!seen[i]) {
            ++missing;
            first = i;
        }
    }
    if (missing > 0) {
        std::string message = "missing " + fields[first].section + "/" + fields[first].key;
        if (missing > 1)
            message += " and " + std::to_string(missing - 1) + " more";
        return problem(message);
    }
    // The range check runs only once all fields are read, since the limits apply to the assembled
    // set.
    const std::string beyond = outOfRange(result);
    if (!beyond.empty())
        return problem("bad value for " + beyond + " (beyond what a tracker can hold)");
    set = result;
    return true;
}

namespace {

// One hook is shared by every store and can be replaced from any thread, so it has its own mutex;
// writeOptions copies it under that lock.
std::mutex g_hookMutex;
fileio::FaultHook g_hook;

fileio::WriteOptions writeOptions()
{
    fileio::WriteOptions options;
    std::lock_guard<std::mutex> lock(g_hookMutex);
    options.hook = g_hook;
    return options;
}

// A write interrupted by a crash leaves its temporary file beside the target.
void removeLeftover(const std::string &path)
{
    std::string target;
    if (!fileio::resolveLinks(path, target, nullptr))
        return;
    // The temporary is looked for beside the path resolveLinks returns, using the default
    // temporary suffix.
    const std::string temporary = target + fileio::WriteOptions().tempSuffix;
    struct stat st;
    // lstat does not follow links, so a leftover link is unlinked itself rather than its target.
    // Directories and other kinds of entry are left alone.
    if (::lstat(temporary.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlink(temporary.c_str());
}

std::string uploadedDir(const std::string &dir)
{
    // dir must not be empty, because back() is read unconditionally. Both callers only pass a
    // non-empty directory.
    return (dir.back() == '/' ? dir : dir + "/") + "uploaded";
}

// The file's text: Missing when there is none, else Ok or Failed (error set).
fileio::ReadStatus readPrmFile(const std::string &path, std::string &text, std::string *error)
{
    std::string reason;
    // Refused by its size before anything is read.
    const fileio::ReadStatus status = fileio::readFile(path, text, PrmStore::kMaxFileBytes, &reason);
    if (status == fileio::ReadStatus::NotRegular)
        reason = "not a regular file";
    // The shift gives whole KiB rounded down; for example, 65536 bytes reads as 64 KiB.
    if (status == fileio::ReadStatus::TooLarge)
        reason = "the file is larger than " + std::to_string(PrmStore::kMaxFileBytes >> 10) + " KiB";
    // Every status except Ok and Missing collapses into Failed with the reason copied out, so
    // callers see only three cases.
    if (status != fileio::ReadStatus::Ok && status != fileio::ReadStatus::Missing) {
        if (error)
            *error = reason;
        return fileio::ReadStatus::Failed;
    }
    return status;
}

} // namespace

void PrmStore::setFaultHook(fileio::FaultHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

// Both the tracker's file and its uploaded copy can have a temporary beside them, so both are
// cleaned; an empty dir means there are no files.
void PrmStore::removeLeftovers(const std::string &dir, int trackerId)
{
    if (dir.empty())
        return;
    removeLeftover(filePath(dir, trackerId));
    removeLeftover(filePath(uploadedDir(dir), trackerId));
}

int PrmStore::loadAtConnect(const std::string &dir, int trackerId, const PrmSet &defaults, bool reset,
                            std::string *error)
{
    PrmSet set = defaults;
    // Leftovers are removed even when reset means the file is not read.
    removeLeftovers(dir, trackerId);
    // Without a directory, or with reset, the defaults are used. A missing file also falls back to
    // the defaults, while an unreadable or invalid one fails the connect before working or stored
    // change.
    if (!dir.empty() && !reset) {
        std::string text;
        switch (readPrmFile(filePath(dir, trackerId), text, error)) {
        case fileio::ReadStatus::Missing:
            break;
        case fileio::ReadStatus::Ok:
            if (!parse(text, set, error))
                return ZS_FILE;
            break;
        default:
            return ZS_FILE;
        }
    }
    // Both sets start out equal, so an upload is what first makes them differ again after a
    // change.
    working = set;
    stored = set;
    return ZS_OK;
}

int PrmStore::upload(const std::string &dir, int trackerId, std::string *error)
{
    // The text is built once, with the id header, and is what lastUploaded keeps even when no
    // directory is given.
    const std::string text = format(working, trackerId);
    if (!dir.empty()) {
        const std::string copyDir = uploadedDir(dir);
        // mkpath also creates dir itself and any missing parents.
        if (!QDir().mkpath(QString::fromStdString(copyDir))) {
            if (error)
                *error = "cannot create " + copyDir;
            return ZS_FILE;
        }
        // Both files are written completely before either replaces its old
        // version, so a full disk leaves both as they were. The tracker's
        // own file goes last: once it is in place the upload counts.
        fileio::AtomicWriter copy(writeOptions()), own(writeOptions());
        if (!(copy.open(filePath(copyDir, trackerId)) && copy.write(text) && copy.finish() &&
              own.open(filePath(dir, trackerId)) && own.write(text) && own.finish() && copy.commit() &&
              own.commit())) {
            // The copy's error is preferred since it is written first; the own writer's error is
            // used only when the copy reports none.
            if (error)
                *error = copy.error().empty() ? own.error() : copy.error();
            return ZS_FILE;
        }
    }
    // The stored set, the upload count and lastUploaded change only after both commits, or at once
    // when there is no directory.
    stored = working;
    ++uploads;
    lastUploaded = text;
    return ZS_OK;
}

// Reads and parses the tracker's file as loadAtConnect would, without changing the working or
// stored set. No directory or no file counts as success.
int PrmStore::check(const std::string &dir, int trackerId, std::string *error)
{
    if (dir.empty())
        return ZS_OK;
    std::string text;
    switch (readPrmFile(filePath(dir, trackerId), text, error)) {
    case fileio::ReadStatus::Missing:
        return ZS_OK;
    case fileio::ReadStatus::Ok: {
        // Since parse requires every field, the defaults scratch starts from do not affect the
        // outcome.
        PrmSet scratch;
        return parse(text, scratch, error) ? ZS_OK : ZS_FILE;
    }
    default:
        return ZS_FILE;
    }
}

} // namespace zemsim
