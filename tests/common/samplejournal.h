// The simulated tracker's journal read for its samples and the SMR's moves:
// each sample's span (from its trigger to the end of its averaging, and
// where the SMR rested then), each move of the SMR (when it began and when
// it came to rest), and whether the SMR moved inside a sample.
#pragma once

#include "zem/ZEMSimControl.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace samplejournal {

constexpr double kNever = std::numeric_limits<double>::infinity();

struct Span {
    uint64_t id = 0;
    std::string kind;
    bool rest = true;   // the SMR is asked to rest through it (all but a stream)
    zemsim::Vec3 smr;   // where it rested at the trigger, tracker frame mm
    double from = 0;    // the trigger
    double to = kNever; // the end of its averaging (kNever: still open)
    uint64_t beginSeq = 0, endSeq = std::numeric_limits<uint64_t>::max();
    bool taken = false; // ended with the sample in, not dropped
};

struct Move {
    uint64_t seq = 0;
    double at = 0;        // the move began
    double restsFrom = 0; // it came to rest, cut short by the next move
    zemsim::Vec3 to;      // where it rests, tracker frame mm
    std::string line;
};

struct TaskEnd {
    uint64_t seq = 0;
    int code = 0;
    bool ok = false; // ended with no error (not aborted)
};

struct Reading {
    std::vector<Span> spans; // in the order they began
    std::vector<Move> moves;
    std::vector<TaskEnd> taskEnds;
};

// The journal's lines after `after`.
inline Reading read(const std::vector<zemsim::JournalEntry> &journal, uint64_t after = 0)
{
    Reading r;
    std::map<uint64_t, std::size_t> open;
    for (const zemsim::JournalEntry &e : journal) {
        if (e.seq <= after)
            continue;
        const char *text = e.args.c_str();
        if (e.name == "sample" && e.thread == "tracker") {
            unsigned long long id = 0;
            char what[16] = {};
            int at = 0;
            if (std::sscanf(text, "%llu %15[a-z]: %n", &id, what, &at) < 2)
                continue;
            const std::string rest(text + at);
            if (std::string(what) == "begins") {
                Span s;
                s.id = id;
                s.from = e.simTime;
                s.beginSeq = e.seq;
                const std::size_t comma = rest.find(", the SMR ");
                s.kind = rest.substr(0, comma);
                // A stream follows the SMR wherever it goes; every other
                // kind of sample asks it to rest, whatever the line says.
                s.rest = s.kind != "continuous capture";
                const std::size_t place = rest.find("rest at ");
                if (place != std::string::npos)
                    std::sscanf(rest.c_str() + place + 8, "%lf %lf %lf", &s.smr.x, &s.smr.y, &s.smr.z);
                open[id] = r.spans.size();
                r.spans.push_back(s);
            } else if (open.count(id)) {
                Span &s = r.spans[open[id]];
                s.to = e.simTime;
                s.endSeq = e.seq;
                s.taken = std::string(what) == "ends";
                open.erase(id);
            }
        } else if (e.name == "SMR" && e.thread == "world") {
            Move m;
            m.seq = e.seq;
            m.at = e.simTime;
            m.line = e.args;
            double roll = 0, tilt = 0;
            if (std::sscanf(text, "to %lf %lf %lf mm, roll %lf, tilt %lf, at rest from %lf s", &m.to.x,
                            &m.to.y, &m.to.z, &roll, &tilt, &m.restsFrom) != 6)
                continue;
            if (!r.moves.empty())
                r.moves.back().restsFrom = std::min(r.moves.back().restsFrom, m.at);
            r.moves.push_back(m);
        } else if (e.name == "task" && e.thread == "tracker") {
            TaskEnd t;
            t.seq = e.seq;
            int error = -1;
            char what[16] = {};
            if (std::sscanf(text, "%d %15[a-z]: error %d", &t.code, what, &error) < 2)
                continue;
            t.ok = error == 0;
            r.taskEnds.push_back(t);
        }
    }
    return r;
}

inline QString describe(const Span &s)
{
    return QStringLiteral("sample %1 (%2) from %3 s to %4 s")
        .arg(s.id)
        .arg(QString::fromStdString(s.kind))
        .arg(s.from, 0, 'f', 3)
        .arg(s.to, 0, 'f', 3);
}

// Every move of the SMR that began inside a sample asking it to rest, or was
// still under way when one began: empty when there was none.
inline QStringList movesInsideSamples(const Reading &r)
{
    // The journal gives when a move comes to rest to the microsecond.
    constexpr double kText = 2e-6; // s
    QStringList found;
    for (const Span &s : r.spans) {
        if (!s.rest)
            continue;
        for (const Move &m : r.moves) {
            const bool began = m.seq > s.beginSeq && m.seq < s.endSeq;
            const bool underWay = m.seq < s.beginSeq && m.restsFrom > s.from + kText;
            if (began || underWay)
                found << QStringLiteral("the SMR moved at %1 s (%2) inside %3")
                             .arg(m.at, 0, 'f', 3)
                             .arg(QString::fromStdString(m.line), describe(s));
        }
    }
    return found;
}

inline double apart(const zemsim::Vec3 &a, const zemsim::Vec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The place (tracker frame) where the SMR rested through a sample taken
// nearest to p, and how far p lies from it; kNever when no sample was taken.
inline double fromNearestRest(const Reading &r, const zemsim::Vec3 &p, zemsim::Vec3 *rest = nullptr)
{
    double best = kNever;
    for (const Span &s : r.spans) {
        if (!s.rest || !s.taken)
            continue;
        const double d = apart(p, s.smr);
        if (d < best) {
            best = d;
            if (rest)
                *rest = s.smr;
        }
    }
    return best;
}

} // namespace samplejournal
