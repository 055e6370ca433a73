/*
 * Reads a JSON scenario into a SimConfig on top of built-in defaults, and builds those defaults: a
 * laboratory of set-ups, targets and a rail, plus an ADM birdbath term derived from the hidden
 * errors and parameters. loadText parses with QJsonDocument and indexes each key's line and column
 * with KeyPositions. It then walks each top-level section through a Reader that rejects unknown
 * keys, wrong types and out-of-range values, keeping only the first message. Keys absent from the
 * file leave the incoming values as they were. All reading goes into a copy, and the caller's
 * config changes only when the whole file and the final parameter range check pass.
 */
#include "scenario.h"

#include "geometry.h"
#include "prmstore.h"

#include "fileio/checkedfile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <type_traits>

namespace zemsim {

std::string TrackerInfo::address() const
{
    return std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." +
           std::to_string(ip[3]);
}

// Keeps the seed but zeroes every noise amplitude, so a run made with it repeats whatever
// amplitudes the file gave.
NoiseSettings NoiseSettings::none(uint64_t seed)
{
    NoiseSettings n;
    n.seed = seed;
    n.ifm = n.adm = n.angle = n.intensity = n.temperature = n.seating = 0.0;
    return n;
}

namespace {

// An empty path yields the bare key, so top-level keys read "tracker" rather than ".tracker".
QString join(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + "." + key;
}

// Line and column of every object key, for messages about keys, found in one
// pass over the text (QJsonDocument keeps no positions). Runs only over text
// QJsonDocument accepted, so it can be lenient; its nesting is bounded by
// the JSON parser's own limit.
class KeyPositions {
public:
    // The whole text is scanned here from an empty path, so every position is ready before the
    // first lookup.
    explicit KeyPositions(const QByteArray &text) : m_s(text) { value(QString()); }

    // Returns a "line L, column C: " prefix, or an empty string for a path never seen, so callers
    // can always prepend the result.
    QString where(const QString &path) const
    {
        auto it = m_keys.find(path);
        if (it == m_keys.end())
            return QString();
        return QStringLiteral("line %1, column %2: ").arg(it->second.first).arg(it->second.second);
    }

    // Columns count characters, not bytes.
    static std::pair<int, int> lineColumn(const QByteArray &s, int offset)
    {
        // Both counters start at 1; used for parse errors, where QJsonParseError gives only a byte
        // offset.
        int line = 1, column = 1;
        for (int i = 0; i < offset && i < s.size(); ++i)
            step(static_cast<unsigned char>(s[i]), line, column);
        return {line, column};
    }

private:
    // UTF-8 continuation bytes (10xxxxxx) do not move the column, so a two-byte character such as
    // é counts as one column.
    static void step(unsigned char c, int &line, int &column)
    {
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    bool more() const { return m_i < m_s.size(); }
    char at() const { return more() ? m_s[m_i] : '\0'; }
    void advance()
    {
        if (more())
            step(static_cast<unsigned char>(m_s[m_i]), m_line, m_column);
        // m_i grows even past the end, so every call makes progress, and more() stays false from
        // then on.
        ++m_i;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void skipSpace()
    {
        while (more() && isSpace(at()))
            advance();
    }
    // Steps over a string; returns its text when wanted (keys only).
    QString string(bool wanted)
    {
        // Called with m_i on the opening quote, so the text begins one byte later.
        const int begin = m_i + 1;
        bool escaped = false;
        advance();
        while (more() && at() != '"') {
            // A backslash consumes the following byte too, so an escaped quote does not end the
            // string.
            if (at() == '\\') {
                escaped = true;
                advance();
            }
            advance();
        }
        const int end = m_i;
        advance();
        if (!wanted)
            return QString();
        // The raw bytes between the quotes; without escapes they are already the key text.
        const QByteArray raw = m_s.mid(begin, end - begin);
        if (!escaped)
            return QString::fromUtf8(raw);
        // Escaped keys are decoded by letting the JSON parser read them as a one-element array, so
        // the recorded path matches the key that QJsonObject reports.
        return QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
    }
    void value(const QString &path)
    {
        // Objects record each key's path and recurse with that path as parent, arrays extend the
        // path with [n], and scalars are stepped over.
        skipSpace();
        if (at() == '{') {
            advance();
            for (;;) {
                skipSpace();
                if (!more() || at() == '}') {
                    advance();
                    return;
                }
                if (at() == ',') {
                    advance();
                    continue;
                }
                // The position of the key's opening quote, taken before string() advances past it.
                const std::pair<int, int> keyAt{m_line, m_column};
                const QString key = join(path, string(true));
                // emplace keeps the first position when a key path repeats.
                m_keys.emplace(key, keyAt);
                skipSpace();
                // The colon is taken to follow the whitespace directly, which holds for any text
                // QJsonDocument accepted.
                advance(); // ':'
                value(key);
            }
        } else if (at() == '[') {
            advance();
            // n counts elements: a comma is consumed at the start of every later element, so in
            // [a, b] the element b gets index 1.
            for (int n = 0;; ++n) {
                skipSpace();
                if (!more() || at() == ']') {
                    advance();
                    return;
                }
                if (at() == ',') {
                    advance();
                    skipSpace();
                }
                // Only objects and arrays can hold keys that need the path.
                const int before = m_i;
                if (at() == '{' || at() == '[')
                    value(path + QStringLiteral("[%1]").arg(n));
                else
                    value(QString());
                if (m_i == before)
                    advance(); // never stuck, whatever the text
            }
        } else if (at() == '"') {
            string(false);
        } else {
            // Numbers, true, false and null run up to the next separator or whitespace.
            while (more() && !isSpace(at()) && at() != ',' && at() != ']' && at() != '}')
                advance();
        }
    }

    // Refers to the caller's text, which must outlive this object; loadText keeps both within one
    // scope.
    const QByteArray &m_s;
    int m_i = 0;
    int m_line = 1;
    int m_column = 1;
    // Maps a full key path such as world.setups.inside.position to its line and column.
    std::map<QString, std::pair<int, int>> m_keys;
};

// Typed reading with the first problem kept, named by its path.
class Reader {
public:
    // Only keys() uses the positions; the other messages carry the path alone.
    explicit Reader(const KeyPositions &positions) : m_pos(positions) {}

    // The first failure message; it stays empty while every read succeeds.
    QString error;

    // Always returns false, so a failure can end a && chain while the earliest message is kept.
    bool fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
        return false;
    }

    // Rejects the first key not in allowed, prefixed with its position in the text.
    bool keys(const QJsonObject &o, const QString &path, const QStringList &allowed)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!allowed.contains(it.key()))
                return fail(m_pos.where(join(path, it.key())) +
                            QStringLiteral("unknown key \"%1\"").arg(join(path, it.key())));
        }
        return true;
    }
    bool object(const QJsonValue &v, const QString &path, QJsonObject &out)
    {
        if (!v.isObject())
            return fail(path + ": expected an object");
        out = v.toObject();
        return true;
    }
    // An absent key succeeds and leaves out unchanged, so file values only override what is
    // already there.
    bool number(const QJsonObject &o, const QString &path, const char *key, double &out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isDouble())
            return fail(join(path, key) + ": expected a number");
        out = v.toDouble();
        return true;
    }
    // Reads into a copy, so out keeps its value when the check fails; zeroOk chooses between >= 0
    // and > 0.
    bool positive(const QJsonObject &o, const QString &path, const char *key, double &out, bool zeroOk)
    {
        double v = out;
        if (!number(o, path, key, v))
            return false;
        if (v < 0 || (!zeroOk && v == 0))
            return fail(join(path, key) + (zeroOk ? ": expected a number >= 0" : ": expected a number > 0"));
        out = v;
        return true;
    }
    // Accepts only whole numbers of magnitude up to 2147483647, so the int conversion below is
    // defined; 3.0 passes and 3.5 fails.
    bool integer(const QJsonObject &o, const QString &path, const char *key, int &out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) ||
            std::fabs(v.toDouble()) > 2147483647.0)
            return fail(join(path, key) + ": expected an integer");
        out = int(v.toDouble());
        return true;
    }
    bool boolean(const QJsonObject &o, const QString &path, const char *key, bool &out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return fail(join(path, key) + ": expected true or false");
        out = v.toBool();
        return true;
    }
    bool string(const QJsonObject &o, const QString &path, const char *key, std::string &out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isString())
            return fail(join(path, key) + ": expected a string");
        out = v.toString().toStdString();
        return true;
    }
    // Whether v converts to T: a float within its range, an integer type only
    // with a whole value within its range (the conversion is undefined otherwise).
    template <class T> static bool fits(double v)
    {
        // Limiting integer types to 4 bytes keeps their bounds exact in a double, so the
        // comparisons below are exact.
        static_assert(std::is_floating_point<T>::value || sizeof(T) <= 4, "exact limits in a double");
        using Limits = std::numeric_limits<T>;
        // For int16_t, 32767.0 fits, but 32767.5 and 32768.0 do not.
        if (std::is_integral<T>::value)
            return v == std::floor(v) && v >= double(Limits::min()) && v <= double(Limits::max());
        return std::fabs(v) <= double(Limits::max());
    }
    // Converts when fits allows; otherwise fails with the integer bounds or the float limit in the
    // message.
    template <class T> bool convert(double v, const QString &path, T &out)
    {
        using Limits = std::numeric_limits<T>;
        if (fits<T>(v)) {
            out = static_cast<T>(v);
            return true;
        }
        // Printing with 10 significant digits shows int32 bounds in full, from -2147483648 to
        // 2147483647.
        if (std::is_integral<T>::value)
            return fail(path + QStringLiteral(": expected an integer from %1 to %2")
                                   .arg(double(Limits::min()), 0, 'g', 10)
                                   .arg(double(Limits::max()), 0, 'g', 10));
        return fail(path + QStringLiteral(": %1 is out of range (at most %2 in magnitude)")
                               .arg(v, 0, 'g', 6)
                               .arg(double(Limits::max()), 0, 'g', 6));
    }
    // An array of exactly n numbers.
    template <class T> bool numbers(const QJsonValue &v, const QString &path, T *out, int n)
    {
        // The length must equal n exactly; short or long arrays are errors, not padded or cut.
        if (!v.isArray() || v.toArray().size() != n)
            return fail(path + QStringLiteral(": expected an array of %1 numbers").arg(n));
        const QJsonArray a = v.toArray();
        // Every element is checked before any is written, so out stays intact when one fails.
        for (int i = 0; i < n; ++i) {
            if (!a.at(i).isDouble())
                return fail(path + QStringLiteral("[%1]: expected a number").arg(i));
            // convert is called only for its message, and it fails here because fits already
            // failed.
            T unused;
            if (!fits<T>(a.at(i).toDouble()))
                return convert(a.at(i).toDouble(), path + QStringLiteral("[%1]").arg(i), unused);
        }
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<T>(a.at(i).toDouble());
        return true;
    }
    template <class T> bool numbers(const QJsonObject &o, const QString &path, const char *key, T *out, int n)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        // An absent key succeeds with out untouched; a present one must be an array of exactly n.
        return v.isUndefined() || numbers(v, join(path, key), out, n);
    }
    bool vec3(const QJsonObject &o, const QString &path, const char *key, Vec3 &out)
    {
        // Seeded with the current vector so that an absent key writes the same values back.
        double xyz[3] = {out.x, out.y, out.z};
        if (!numbers(o, path, key, xyz, 3))
            return false;
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    }
    // Runs read on the object at key, if present.
    bool section(const QJsonObject &o, const QString &path, const char *key, const QStringList &allowed,
                 const std::function<bool(const QJsonObject &, const QString &)> &read)
    {
        // Chained so that read runs only on an object whose keys are all allowed, and it receives
        // the inner path for its messages.
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        QJsonObject inner;
        const QString p = join(path, key);
        return object(v, p, inner) && keys(inner, p, allowed) && read(inner, p);
    }

private:
    const KeyPositions &m_pos;
};

// Reads tracker identity and feature flags straight into cfg.tracker. ip, firmware and abortPolicy
// arrive as strings and are parsed afterwards; each stays unchanged when absent or empty.
bool readTracker(Reader &r, const QJsonObject &o, const QString &p, SimConfig &cfg)
{
    TrackerInfo &t = cfg.tracker;
    std::string ip, firmware, policy;
    bool ok = r.integer(o, p, "id", t.id) && r.string(o, p, "type", t.typeName) &&
              r.integer(o, p, "model", t.model) && r.integer(o, p, "accessorySerial", t.accessorySerial) &&
              r.vec3(o, p, "tip", t.tip) && r.string(o, p, "licenseOwner", t.licenseOwner) &&
              r.integer(o, p, "uptime", t.uptimeMinutes) &&
              r.boolean(o, p, "newHomingTechnique", t.newHomingTechnique) &&
              r.boolean(o, p, "opticalSwitch", t.opticalSwitch) &&
              r.boolean(o, p, "wirelessAccessory", t.wirelessAccessory) &&
              r.boolean(o, p, "ifmAvailable", t.ifmAvailable) && r.boolean(o, p, "camera", t.camera) &&
              r.boolean(o, p, "weatherStation", t.weatherStation) && r.boolean(o, p, "zirpa3", t.zirpa3) &&
              r.boolean(o, p, "queriesFail", t.queriesFail) && r.boolean(o, p, "noVersion", t.noVersion) &&
              r.boolean(o, p, "admSplineFile", t.admSplineFile) && r.string(o, p, "ip", ip) &&
              r.string(o, p, "firmware", firmware) && r.string(o, p, "abortPolicy", policy);
    if (!ok)
        return false;
    if (!ip.empty()) {
        // Needs four dot-separated decimal parts, each from 0 to 255. Bytes are written as they
        // pass, and on failure the partial write goes away with the copy that loadText discards.
        const QStringList parts = QString::fromStdString(ip).split('.');
        bool good = parts.size() == 4;
        for (int i = 0; good && i < 4; ++i) {
            const int b = parts[i].toInt(&good);
            good = good && b >= 0 && b <= 255;
            if (good)
                t.ip[i] = static_cast<uint8_t>(b);
        }
        if (!good)
            return r.fail(join(p, "ip") + ": expected an address like \"192.168.0.10\"");
    }
    if (!firmware.empty()) {
        const QStringList parts = QString::fromStdString(firmware).split('.');
        // Both parts must parse as integers: "7.2" sets major 7 and minor 2, while "7" and "7.2.1"
        // fail.
        bool good1 = false, good2 = false;
        if (parts.size() == 2) {
            t.firmwareMajor = parts[0].toInt(&good1);
            t.firmwareMinor = parts[1].toInt(&good2);
        }
        if (!good1 || !good2)
            return r.fail(join(p, "firmware") + ": expected \"major.minor\"");
    }
    // An empty policy keeps the current one.
    if (policy == "silent")
        cfg.abortPolicy = AbortPolicy::Silent;
    else if (policy == "failureReport")
        cfg.abortPolicy = AbortPolicy::FailureReport;
    else if (!policy.empty())
        return r.fail(join(p, "abortPolicy") + ": expected \"silent\" or \"failureReport\"");
    return true;
}

// Reads the hidden errors the simulated tracker carries; the ADM slope is the only value given a
// cross-check beyond type and sign.
bool readErrors(Reader &r, const QJsonObject &o, const QString &p, SimConfig &cfg)
{
    HiddenErrors &e = cfg.errors;
    if (!r.numbers(o, p, "birdbath", e.birdbath.data(), 3))
        return false;
    // The slope check runs after the read, on whatever e.admSlope now holds, whether from the file
    // or from before.
    if (!r.section(o, p, "adm", {"offset", "slope", "cyclic", "cyclicPeriod"},
                   [&](const QJsonObject &a, const QString &ap) {
                       // The ADM reads (r + offset) / (1 - slope): infinite at 1, negative above.
                       return r.number(a, ap, "offset", e.admOffset) &&
                              r.number(a, ap, "slope", e.admSlope) &&
                              (e.admSlope < 1.0 ||
                               r.fail(join(ap, "slope") + ": expected a number below 1")) &&
                              r.positive(a, ap, "cyclic", e.admCyclic, true) &&
                              r.positive(a, ap, "cyclicPeriod", e.admCyclicPeriod, false);
                   }))
        return false;
    // Three vectors of three numbers each; every vector is written as it passes, and only after
    // its own three values are checked.
    const QJsonValue centring = o.value("centring");
    if (!centring.isUndefined()) {
        if (!centring.isArray() || centring.toArray().size() != 3)
            return r.fail(join(p, "centring") + ": expected an array of 3 vectors");
        for (int i = 0; i < 3; ++i) {
            double xyz[3];
            if (!r.numbers(centring.toArray().at(i), join(p, "centring") + QStringLiteral("[%1]").arg(i), xyz,
                           3))
                return false;
            e.centring[i] = {xyz[0], xyz[1], xyz[2]};
        }
    }
    if (!r.numbers(o, p, "admRollLoss", e.admRollLoss.data(), 3))
        return false;
    GeometricErrors &g = e.geometric;
    if (!r.section(o, p, "geometric",
                   {"transitTilt", "beamOffsetT", "beamOffsetZ", "beamTilt", "indexOffset", "transitOffset"},
                   [&](const QJsonObject &a, const QString &ap) {
                       return r.number(a, ap, "transitTilt", g.transitTilt) &&
                              r.number(a, ap, "beamOffsetT", g.beamOffsetT) &&
                              r.number(a, ap, "beamOffsetZ", g.beamOffsetZ) &&
                              r.number(a, ap, "beamTilt", g.beamTilt) &&
                              r.number(a, ap, "indexOffset", g.indexOffset) &&
                              r.number(a, ap, "transitOffset", g.transitOffset);
                   }))
        return false;
    return r.section(o, p, "weather", {"temperature", "pressure", "humidity"},
                     [&](const QJsonObject &a, const QString &ap) {
                         return r.number(a, ap, "temperature", e.weather.temperature) &&
                                r.number(a, ap, "pressure", e.weather.pressure) &&
                                r.number(a, ap, "humidity", e.weather.humidity);
                     });
}

// admGiven tells the caller whether the file set prm.adm, so the derived ADM term is recomputed
// only when it did not. It is set by the key's presence alone.
bool readPrm(Reader &r, const QJsonObject &o, const QString &p, SimConfig &cfg, bool &admGiven)
{
    PrmSet &s = cfg.prm;
    admGiven = o.contains("adm");
    // numbers takes its element type from each array's data pointer, so range checks follow that
    // type.
    if (!(r.numbers(o, p, "birdbath", s.birdbath.data(), 3) &&
          r.numbers(o, p, "birdbathTemp", s.birdbathTemp.data(), 3) &&
          r.numbers(o, p, "adm", s.adm.data(), 4) && r.numbers(o, p, "qvc", s.qvc.data(), 6) &&
          r.numbers(o, p, "qvcExtra", s.qvcExtra.data(), 8) &&
          r.numbers(o, p, "onePoint", s.onePoint.data(), 2) &&
          r.numbers(o, p, "encoder", s.encoder.data(), 8)))
        return false;
    const QJsonValue servo = o.value("servo");
    if (!servo.isUndefined()) {
        if (!servo.isArray() || servo.toArray().size() != 4)
            return r.fail(join(p, "servo") + ": expected an array of 4 blocks");
        // Four blocks of four floats; the float range is checked for each element.
        for (int i = 0; i < 4; ++i) {
            float v[4];
            if (!r.numbers(servo.toArray().at(i), join(p, "servo") + QStringLiteral("[%1]").arg(i), v, 4))
                return false;
            s.servo[i] = {v[0], v[1], v[2], v[3]};
        }
    }
    // Read as doubles seeded with the current values, then each is converted with the checks of
    // its field's own type, so a fraction or range problem names hd[i].
    double hd[4] = {s.hd.vxOffset, s.hd.vyOffset, double(s.hd.word3), double(s.hd.word4)};
    const QString hp = join(p, "hd");
    if (!(r.numbers(o, p, "hd", hd, 4) && r.convert(hd[0], hp + "[0]", s.hd.vxOffset) &&
          r.convert(hd[1], hp + "[1]", s.hd.vyOffset) && r.convert(hd[2], hp + "[2]", s.hd.word3) &&
          r.convert(hd[3], hp + "[3]", s.hd.word4)))
        return false;
    return r.section(o, p, "thermal", {"t0", "params", "slopes"},
                     [&](const QJsonObject &a, const QString &ap) {
                         // t0 passes through a double and convert for the same reason as hd.
                         double t0 = s.thermal.t0;
                         if (!(r.number(a, ap, "t0", t0) && r.convert(t0, join(ap, "t0"), s.thermal.t0)))
                             return false;
                         return r.numbers(a, ap, "params", s.thermal.params.data(), 2) &&
                                r.numbers(a, ap, "slopes", s.thermal.slopes.data(), 2);
                     });
}

// Reads the world's geometry. Set-ups and targets are merged before setup and smr are checked, so
// those two may name entries defined in the same file.
bool readWorld(Reader &r, const QJsonObject &o, const QString &p, SimConfig &cfg)
{
    WorldConfig &w = cfg.world;
    const QJsonValue setups = o.value("setups");
    if (!setups.isUndefined()) {
        QJsonObject all;
        if (!r.object(setups, join(p, "setups"), all))
            return false;
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QString sp = join(join(p, "setups"), it.key());
            // Starts from the existing set-up of that name, or a default-constructed one for a new
            // name, so omitted fields keep their values.
            StationSetup s = w.setups[it.key().toStdString()];
            QJsonObject so;
            // Tilt is read as a pair, then split into its two fields.
            double tilt[2] = {s.tiltX, s.tiltY};
            if (!(r.object(it.value(), sp, so) && r.keys(so, sp, {"position", "heading", "tilt"}) &&
                  r.vec3(so, sp, "position", s.position) && r.number(so, sp, "heading", s.heading) &&
                  r.numbers(so, sp, "tilt", tilt, 2)))
                return false;
            s.tiltX = tilt[0];
            s.tiltY = tilt[1];
            w.setups[it.key().toStdString()] = s;
        }
    }
    const QJsonValue targets = o.value("targets");
    if (!targets.isUndefined()) {
        QJsonObject all;
        if (!r.object(targets, join(p, "targets"), all))
            return false;
        // Each target is replaced or added whole from its three numbers.
        for (auto it = all.begin(); it != all.end(); ++it) {
            double xyz[3];
            if (!r.numbers(it.value(), join(join(p, "targets"), it.key()), xyz, 3))
                return false;
            w.targets[it.key().toStdString()] = {xyz[0], xyz[1], xyz[2]};
        }
    }
    const QJsonValue nests = o.value("nests");
    if (!nests.isUndefined()) {
        // Exactly three nests, each an object holding only az and el.
        if (!nests.isArray() || nests.toArray().size() != 3)
            return r.fail(join(p, "nests") + ": expected an array of 3 nests");
        for (int i = 0; i < 3; ++i) {
            const QString np = join(p, "nests") + QStringLiteral("[%1]").arg(i);
            QJsonObject no;
            if (!(r.object(nests.toArray().at(i), np, no) && r.keys(no, np, {"az", "el"}) &&
                  r.number(no, np, "az", w.nests[i].az) && r.number(no, np, "el", w.nests[i].el)))
                return false;
        }
    }
    if (!(r.string(o, p, "setup", w.setup) && r.positive(o, p, "speed", w.speed, false) &&
          r.positive(o, p, "captureRadius", w.captureRadius, false)))
        return false;
    // Checked even when setup is absent from the file, so the name carried in must also exist
    // among the merged set-ups.
    if (!w.setups.count(w.setup))
        return r.fail(join(p, "setup") +
                      QStringLiteral(": unknown set-up \"%1\"").arg(QString::fromStdString(w.setup)));
    if (!r.section(o, p, "weather", {"temperature", "pressure", "humidity"},
                   [&](const QJsonObject &a, const QString &ap) {
                       return r.number(a, ap, "temperature", w.airTemperature) &&
                              r.number(a, ap, "pressure", w.airPressure) &&
                              r.number(a, ap, "humidity", w.airHumidity);
                   }))
        return false;
    return r.section(
        o, p, "smr", {"type", "nest", "target", "position", "roll", "tilt"},
        [&](const QJsonObject &a, const QString &ap) {
            // At most one placement may be given, and the one given clears the others, so the SMR
            // has a single source of position.
            const int given =
                int(a.contains("nest")) + int(a.contains("target")) + int(a.contains("position"));
            if (given > 1)
                return r.fail(ap + ": give only one of nest, target and position");
            if (!(r.integer(a, ap, "type", w.smrType) && r.integer(a, ap, "nest", w.smrNest) &&
                  r.string(a, ap, "target", w.smrTarget) && r.vec3(a, ap, "position", w.smrPosition) &&
                  r.number(a, ap, "roll", w.smrRoll) && r.number(a, ap, "tilt", w.smrTilt)))
                return false;
            if (w.smrType < 0 || w.smrType > 2)
                return r.fail(join(ap, "type") + ": expected 0, 1 or 2");
            if (w.smrNest < -1 || w.smrNest > 2)
                return r.fail(join(ap, "nest") + ": expected -1, 0, 1 or 2");
            // The target must already be known, either from the defaults or from this file's
            // targets.
            if (a.contains("target")) {
                if (!w.targets.count(w.smrTarget))
                    return r.fail(
                        join(ap, "target") +
                        QStringLiteral(": unknown target \"%1\"").arg(QString::fromStdString(w.smrTarget)));
                w.smrNest = -1;
            } else if (a.contains("position")) {
                w.smrNest = -1;
                w.smrTarget.clear();
            } else if (a.contains("nest")) {
                w.smrTarget.clear();
            }
            return true;
        });
}

bool readTime(Reader &r, const QJsonObject &o, const QString &p, SimConfig &cfg)
{
    TimeSettings &t = cfg.time;
    std::string mode;
    if (!(r.string(o, p, "mode", mode) && r.positive(o, p, "scale", t.scale, false) &&
          r.positive(o, p, "quantum", t.quantum, true) &&
          r.positive(o, p, "captureScale", t.captureScale, true) &&
          r.positive(o, p, "motionLatency", t.motionLatency, true)))
        return false;
    if (mode == "realtime")
        t.mode = TimeMode::RealTime;
    else if (mode == "stepping")
        t.mode = TimeMode::Stepping;
    else if (!mode.empty())
        return r.fail(join(p, "mode") + ": expected \"realtime\" or \"stepping\"");
    // Maps each JSON task name to its task codes; "jog" sets both jog codes to one duration.
    static const std::map<QString, std::vector<int>> names{{"connect", {TaskConnect}},
                                                           {"home", {TaskHome}},
                                                           {"jog", {TaskJogBy, TaskJogTo}},
                                                           {"targetSearch", {TaskTargetSearch}},
                                                           {"accessory", {TaskAccessorySearch}},
                                                           {"probe", {TaskProbeMeasure}},
                                                           {"virtualLevel", {TaskVirtualLevel}},
                                                           {"sightCheck", {TaskSightCheck}},
                                                           {"qvcSolve", {TaskQvc}}};
    // qvcPick and indexSearch are separate fields, not task codes, so they are added to the
    // allowed keys and read after the loop.
    QStringList allowed{"qvcPick", "indexSearch"};
    for (const auto &n : names)
        allowed << n.first;
    return r.section(o, p, "tasks", allowed, [&](const QJsonObject &a, const QString &ap) {
        for (const auto &n : names) {
            // Seeded from the first code's current duration; when the name is absent, that value
            // is written to every code of the name.
            double seconds = t.taskDuration[n.second.front()];
            if (!r.positive(a, ap, n.first.toLatin1().constData(), seconds, true))
                return false;
            for (int code : n.second)
                t.taskDuration[code] = seconds;
        }
        return r.positive(a, ap, "qvcPick", t.qvcPick, true) &&
               r.positive(a, ap, "indexSearch", t.indexSearch, true);
    });
}

bool readNoise(Reader &r, const QJsonObject &o, const QString &p, SimConfig &cfg)
{
    NoiseSettings &n = cfg.noise;
    // The seed passes through a double, because JSON gives it only as a number.
    double seed = double(n.seed);
    if (!(r.positive(o, p, "seed", seed, true) && r.positive(o, p, "ifm", n.ifm, true) &&
          r.positive(o, p, "adm", n.adm, true) && r.positive(o, p, "angle", n.angle, true) &&
          r.positive(o, p, "intensity", n.intensity, true) &&
          r.positive(o, p, "temperature", n.temperature, true) &&
          r.positive(o, p, "seating", n.seating, true)))
        return false;
    // 2^53 is the largest value up to which every integer is exact in a double, so a larger seed
    // could not be read exactly.
    if (seed != std::floor(seed) || seed > 9007199254740992.0)
        return r.fail(join(p, "seed") + ": expected an integer");
    n.seed = uint64_t(seed);
    return true;
}

} // namespace

float ScenarioLoader::admReferenceTerm(const SimConfig &cfg)
{
    // raw is what the ADM reads at the hidden birdbath distance; the term removes the linear
    // correction p0 + p1·raw and the stored birdbath distance. Example: hidden birdbath 100,
    // offset 0.1, slope 0, p0 = p1 = 0 and a stored birdbath of 100 give raw 100.1 and a term of
    // 0.1.
    const double raw = (cfg.errors.birdbath[0] + cfg.errors.admOffset) / (1.0 - cfg.errors.admSlope);
    const std::array<float, 4> &p = cfg.prm.adm;
    const double term = raw - (p[0] + p[1] * raw) - cfg.prm.birdbath[0];
    // Beyond a float the conversion is undefined: infinity stands for "no term".
    return std::fabs(term) <= double(std::numeric_limits<float>::max())
               ? float(term)
               : std::numeric_limits<float>::infinity();
}

namespace {

// The ADM was referenced at the birdbath long ago: it reads this much short
// in nest 0 until the next calibration.
constexpr double kAdmReferenceDrift = 0.0047; // mm

// The far nest of a bar of the given length whose near nest is at `near`
// (station frame): at `range` and `elDeg`, on the side of larger azimuth.
Vec3 barEnd(const Vec3 &near, double length, double range, double elDeg)
{
    const Polar n = toPolar(near);
    // The law of cosines in the triangle of station, near nest and far nest gives the cosine of
    // the angle at the station between the two sightlines.
    const double cosGamma = (n.r * n.r + range * range - length * length) / (2 * n.r * range);
    const double e1 = rad(n.el), e2 = rad(elDeg);
    // The spherical relation cos γ = sin e1 sin e2 + cos e1 cos e2 cos Δaz, solved for the azimuth
    // difference.
    const double cosDaz = (cosGamma - std::sin(e1) * std::sin(e2)) / (std::cos(e1) * std::cos(e2));
    // Clamped so that acos stays defined when the range and elevation cannot meet the bar length;
    // acos is never negative, which puts the far nest at the larger azimuth.
    return fromPolar(n.az + deg(std::acos(std::max(-1.0, std::min(1.0, cosDaz)))), elDeg, range);
}

} // namespace

float ScenarioLoader::defaultAdmTerm(const SimConfig &cfg)
{
    // An infinite reference term stays infinite after the drift is added, and loadText reports it.
    return float(admReferenceTerm(cfg) + kAdmReferenceDrift);
}

// One laboratory seen from the tracker's own place: the two target nests on
// a line through it, the scale bar, a rail, a point about 3 m away and a far
// point, and the four QVC positions around it. Only the inside set-up
// (between the targets) moves the tracker.
SimConfig ScenarioLoader::defaults()
{
    SimConfig cfg;
    WorldConfig &w = cfg.world;
    // The four set-ups other than inside are default-constructed.
    w.setups["outside"] = StationSetup{};
    w.setups["scaleBar"] = StationSetup{};
    w.setups["rail"] = StationSetup{};
    w.setups["qvc"] = StationSetup{};
    // T1 and T2 share azimuth and elevation, so they lie on one line through the station, and
    // inside sits halfway between them.
    w.targets["T1"] = fromPolar(12.0, -2.0, 1187.35);
    w.targets["T2"] = fromPolar(12.0, -2.0, 3213.62);
    w.setups["inside"] = StationSetup{(w.targets["T1"] + w.targets["T2"]) * 0.5};
    // A 2300.000 mm bar seen at different ranges and elevations, its nests
    // about 100 degrees apart.
    w.targets["bar1"] = fromPolar(-61.5, 4.2, 1386.4);
    // bar2 is placed so that its distance from bar1 equals the bar length at the given range and
    // elevation.
    w.targets["bar2"] = barEnd(w.targets["bar1"], 2300.0, 1611.7, -2.9);
    w.targets["away"] = fromPolar(-32.7, 1.6, 3041.8);
    w.targets["far"] = fromPolar(30, 0, 5000);
    // In front of the tracker, where the ADM temperature compensation wants the SMR.
    w.targets["atc"] = fromPolar(0, 0.2, 750);
    // The QVC targets are placed relative to the qvc set-up's position.
    const Vec3 qvc = w.setups["qvc"].position;
    w.targets["qvcA"] = qvc + fromPolar(0, 0, 800);
    w.targets["qvcB"] = qvc + fromPolar(10, 0, 4000);
    w.targets["qvcC"] = qvc + fromPolar(-20, 55, 2500);
    w.targets["qvcD"] = qvc + fromPolar(20, -55, 2500);
    // A rail beside the tracker, slightly rising; its marks are named after
    // the metre they are near.
    const Vec3 railStart{-120.0, 260.0, -35.0};
    const Vec3 railDirection = fromPolar(-84.6, 0.3, 1.0);
    for (int d = 2000; d <= 20000; d += 1000)
        w.targets["rail" + std::to_string(d)] = railStart + railDirection * (d + 187.3 - 0.0263 * d);
    // Derived last, once the default errors and parameters it depends on are in place.
    cfg.prm.adm[3] = defaultAdmTerm(cfg);
    return cfg;
}

// Zeroes every random amplitude and timed delay and switches to stepping time; the seed, the time
// scale and the quantum are kept.
void ScenarioLoader::applyDeterministic(SimConfig &cfg)
{
    cfg.noise = NoiseSettings::none(cfg.noise.seed);
    cfg.time.mode = TimeMode::Stepping;
    for (auto &d : cfg.time.taskDuration)
        d.second = 0.0;
    cfg.time.qvcPick = 0.0;
    cfg.time.indexSearch = 0.0;
    cfg.time.captureScale = 0.0;
    cfg.time.motionLatency = 0.0;
    cfg.errors.admCyclic = 0.0;
    // No demo operator unless a test asks for one.
    cfg.demoOperator = false;
}

std::string ScenarioLoader::locate()
{
    // Arguments are read only when a QCoreApplication exists.
    if (QCoreApplication::instance()) {
        const QStringList args = QCoreApplication::arguments();
        for (int i = 1; i < args.size(); ++i) {
            // A trailing --zem-scenario with no value after it is skipped.
            if (args[i] == QLatin1String("--zem-scenario") && i + 1 < args.size())
                return args[i + 1].toStdString();
            if (args[i].startsWith(QLatin1String("--zem-scenario=")))
                return args[i].mid(15).toStdString();
        }
    }
    // With neither option nor variable set, the result is empty.
    return qEnvironmentVariable("ZEMSIM_SCENARIO").toStdString();
}

// Reads the file within kMaxFileBytes and passes its text to loadText; each read failure becomes a
// single message prefixed with the path.
bool ScenarioLoader::load(const std::string &path, SimConfig &cfg, std::string *error)
{
    auto problem = [&](const std::string &message) {
        if (error)
            *error = "scenario " + path + ": " + message;
        return false;
    };
    std::string text, reason;
    switch (fileio::readFile(path, text, kMaxFileBytes, &reason)) {
    case fileio::ReadStatus::Ok:
        return loadText(QByteArray::fromStdString(text), path, cfg, error);
    case fileio::ReadStatus::Missing:
        return problem(std::string("cannot read the file: ") + std::strerror(ENOENT));
    case fileio::ReadStatus::NotRegular:
        return problem("cannot read the file: not a regular file");
    case fileio::ReadStatus::TooLarge:
        // Shifting by 20 turns the byte limit into whole MiB.
        return problem("the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    case fileio::ReadStatus::Failed:
        break;
    }
    return problem("cannot read the file: " + reason);
}

bool ScenarioLoader::loadText(const QByteArray &text, const std::string &name, SimConfig &cfg,
                              std::string *error)
{
    auto problem = [&](const QString &message) {
        if (error)
            *error = "scenario " + name + ": " + message.toStdString();
        return false;
    };
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        // The parse error gives a byte offset, converted here with the same character counting
        // used for key positions.
        const auto lc = KeyPositions::lineColumn(text, parse.offset);
        return problem(
            QStringLiteral("line %1, column %2: %3").arg(lc.first).arg(lc.second).arg(parse.errorString()));
    }
    if (!doc.isObject())
        return problem("expected a JSON object at the top level");
    // Built only after the parse succeeded, which its lenient scan relies on.
    const KeyPositions positions(text);
    Reader r(positions);
    // Every read goes into this copy, so a failure anywhere leaves cfg as it came in.
    SimConfig out = cfg;
    const QJsonObject top = doc.object();
    std::string profile;
    bool admGiven = false;
    bool ok =
        r.keys(top, QString(),
               {"profile", "resetPrm", "tracker", "errors", "prm", "world", "operator", "noise", "time"}) &&
        r.string(top, QString(), "profile", profile);
    // The profile is applied before the sections, so values written in the file override what the
    // deterministic profile sets.
    if (ok) {
        if (profile == "deterministic")
            applyDeterministic(out);
        else if (!profile.empty() && profile != "interactive")
            ok = r.fail("profile: expected \"deterministic\" or \"interactive\"");
    }
    // Sections are read in a fixed order and reading stops at the first failure.
    ok = ok && r.boolean(top, QString(), "resetPrm", out.resetPrm) &&
         r.section(top, QString(), "tracker",
                   {"id",
                    "ip",
                    "type",
                    "model",
                    "accessorySerial",
                    "tip",
                    "licenseOwner",
                    "firmware",
                    "uptime",
                    "newHomingTechnique",
                    "opticalSwitch",
                    "wirelessAccessory",
                    "ifmAvailable",
                    "camera",
                    "weatherStation",
                    "zirpa3",
                    "queriesFail",
                    "noVersion",
                    "admSplineFile",
                    "abortPolicy"},
                   [&](const QJsonObject &o, const QString &p) { return readTracker(r, o, p, out); }) &&
         r.section(top, QString(), "errors",
                   {"birdbath", "adm", "centring", "admRollLoss", "geometric", "weather"},
                   [&](const QJsonObject &o, const QString &p) { return readErrors(r, o, p, out); }) &&
         r.section(top, QString(), "prm",
                   {"birdbath", "birdbathTemp", "adm", "qvc", "qvcExtra", "onePoint", "servo", "thermal",
                    "hd", "encoder"},
                   [&](const QJsonObject &o, const QString &p) { return readPrm(r, o, p, out, admGiven); }) &&
         r.section(top, QString(), "world",
                   {"setup", "setups", "targets", "nests", "smr", "speed", "weather", "captureRadius"},
                   [&](const QJsonObject &o, const QString &p) { return readWorld(r, o, p, out); }) &&
         r.section(top, QString(), "operator", {"demo"},
                   [&](const QJsonObject &o, const QString &p) {
                       return r.boolean(o, p, "demo", out.demoOperator);
                   }) &&
         r.section(top, QString(), "noise",
                   {"seed", "ifm", "adm", "angle", "intensity", "temperature", "seating"},
                   [&](const QJsonObject &o, const QString &p) { return readNoise(r, o, p, out); }) &&
         r.section(top, QString(), "time",
                   {"mode", "scale", "quantum", "captureScale", "motionLatency", "tasks"},
                   [&](const QJsonObject &o, const QString &p) { return readTime(r, o, p, out); });
    if (!ok)
        return problem(r.error);
    // Without an explicit prm.adm, the term is derived again from the errors and parameters as
    // loaded, since the file may have changed them.
    if (!admGiven)
        out.prm.adm[3] = defaultAdmTerm(out);
    const std::string beyond = PrmStore::outOfRange(out.prm);
    // A derived term that is infinite or out of range is reported against the values it comes from
    // rather than as a plain parameter.
    if (!std::isfinite(out.prm.adm[3]) || (!admGiven && beyond == "ADM/p3"))
        return problem(
            "prm.adm[3]: the ADM birdbath term (from errors.birdbath, errors.adm and prm.birdbath) is "
            "out of range");
    if (!beyond.empty())
        return problem(
            QStringLiteral("prm: %1 is beyond what a tracker can hold").arg(QString::fromStdString(beyond)));
    cfg = out;
    return true;
}

} // namespace zemsim
