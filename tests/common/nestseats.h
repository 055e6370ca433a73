// Where the operator's holds into a nest set the SMR down: the offset from
// the nest's centre its journal line gives, tracker frame, mm. A seat is
// part of the truth a result is checked against.
#pragma once

#include "zem/ZEMSimControl.h"

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace nestseat {

// The default tracker: each time the operator sets the SMR onto a target or
// into a nest it sits off it by this much on each axis (one standard
// deviation), mm.
constexpr double kSeating = 0.002;
// A target distance joins two seatings: off by sqrt(2) kSeating along the
// line. A birdbath series' mean of two distances is off by kSeating, and the
// correction, half the inside mean minus the outside one, by kSeating /
// sqrt(2). Four of those, and the noise's share.
const double kSeatedCorrectionTolerance = 0.001 + 4 * kSeating / std::sqrt(2.0);

struct NestSeat {
    uint64_t seq = 0; // the journal line's
    int nest = 0;
    zemsim::Vec3 offset;
};

inline std::vector<NestSeat> nestSeats(const std::vector<zemsim::JournalEntry> &journal)
{
    static const QRegularExpression line(QStringLiteral(
        "^SMR into nest (\\d), seated (-?\\d+\\.\\d+) (-?\\d+\\.\\d+) (-?\\d+\\.\\d+) mm off its centre$"));
    std::vector<NestSeat> seats;
    for (const zemsim::JournalEntry &e : journal) {
        if (e.thread != "operator")
            continue;
        const QRegularExpressionMatch m = line.match(QString::fromStdString(e.args));
        if (m.hasMatch())
            seats.push_back({e.seq, m.captured(1).toInt(),
                             {m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()}});
    }
    return seats;
}

// The seat in force at the first call of that name after the journal line
// `after`: the last hold into a nest before it; none when the SMR was never
// held into one before it, or no such call came.
inline std::optional<NestSeat> seatAtCall(const std::vector<zemsim::JournalEntry> &journal, const char *call,
                                          uint64_t after = 0)
{
    uint64_t at = 0;
    for (const zemsim::JournalEntry &e : journal) {
        const std::size_t colon = e.name.rfind("::");
        if (e.seq > after && (colon == std::string::npos ? e.name : e.name.substr(colon + 2)) == call) {
            at = e.seq;
            break;
        }
    }
    std::optional<NestSeat> seat;
    for (const NestSeat &s : nestSeats(journal)) {
        if (at && s.seq < at)
            seat = s;
    }
    return seat;
}

inline double length(const zemsim::Vec3 &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

inline zemsim::Vec3 plus(const zemsim::Vec3 &a, const zemsim::Vec3 &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The part of v across the line from the tracker to `along`: what a seat
// moves the readings of a home there by (the IFM takes the nest's distance
// wherever the SMR sits in it).
inline zemsim::Vec3 across(const zemsim::Vec3 &v, const zemsim::Vec3 &along)
{
    const double n = length(along);
    const double k = (v.x * along.x + v.y * along.y + v.z * along.z) / (n * n);
    return {v.x - k * along.x, v.y - k * along.y, v.z - k * along.z};
}

} // namespace nestseat
