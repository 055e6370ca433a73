#include "prmstore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

namespace zemsim {

bool PrmSet::operator==(const PrmSet &o) const
{
    return PrmStore::format(*this, -1) == PrmStore::format(o, -1);
}

namespace {

// One named value of the file.
struct Field {
    std::string section;
    std::string key;
    std::function<std::string()> get;
    std::function<bool(const std::string &)> set;
};

std::string formatDouble(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string formatFloat(float v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

bool parseDouble(const std::string &s, double &out)
{
    if (s.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0')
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
                if (!parseDouble(s, v))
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
                if (!parseDouble(s, v) || v < 0 || v > 4294967295.0 || v != static_cast<uint32_t>(v))
                    return false;
                ref = static_cast<uint32_t>(v);
                return true;
            }};
}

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
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + std::to_string(trackerId) + ".prm";
}

std::string PrmStore::format(const PrmSet &set, int trackerId)
{
    PrmSet copy = set;
    std::ostringstream out;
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

bool PrmStore::parse(const std::string &text, PrmSet &set, std::string *error)
{
    PrmSet result = set;
    std::vector<Field> fields = fieldsOf(result);
    std::istringstream in(text);
    std::string line, section;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                if (error)
                    *error = "line " + std::to_string(lineNo) + ": bad section header";
                return false;
            }
            section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": expected key=value";
            return false;
        }
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        for (Field &f : fields) {
            if (f.section == section && f.key == key) {
                if (!f.set(value)) {
                    if (error)
                        *error = "line " + std::to_string(lineNo) + ": bad value for " + section + "/" + key;
                    return false;
                }
                break;
            }
        }
    }
    set = result;
    return true;
}

bool PrmStore::writeFile(const std::string &path, const std::string &text, std::string *error)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        if (error)
            *error = file.errorString().toStdString();
        return false;
    }
    return true;
}

int PrmStore::loadAtConnect(const std::string &dir, int trackerId, const PrmSet &defaults, bool reset,
                            std::string *error)
{
    PrmSet set = defaults;
    if (!dir.empty() && !reset) {
        QFile file(QString::fromStdString(filePath(dir, trackerId)));
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) {
                if (error)
                    *error = file.errorString().toStdString();
                return ZS_FILE;
            }
            const QByteArray bytes = file.readAll();
            if (!parse(bytes.toStdString(), set, error))
                return ZS_FILE;
        }
    }
    working = set;
    stored = set;
    return ZS_OK;
}

int PrmStore::upload(const std::string &dir, int trackerId, std::string *error)
{
    const std::string text = format(working, trackerId);
    if (!dir.empty()) {
        const std::string copyDir = (dir.back() == '/' ? dir : dir + "/") + "uploaded";
        // The tracker's own file goes last: once it is written the upload counts.
        if (!QDir().mkpath(QString::fromStdString(copyDir))) {
            if (error)
                *error = "cannot create " + copyDir;
            return ZS_FILE;
        }
        if (!writeFile(filePath(copyDir, trackerId), text, error) ||
            !writeFile(filePath(dir, trackerId), text, error))
            return ZS_FILE;
    }
    stored = working;
    ++uploads;
    lastUploaded = text;
    return ZS_OK;
}

int PrmStore::check(const std::string &dir, int trackerId, std::string *error)
{
    if (dir.empty())
        return ZS_OK;
    QFile file(QString::fromStdString(filePath(dir, trackerId)));
    if (!file.exists())
        return ZS_OK;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString().toStdString();
        return ZS_FILE;
    }
    PrmSet scratch;
    return parse(file.readAll().toStdString(), scratch, error) ? ZS_OK : ZS_FILE;
}

} // namespace zemsim
