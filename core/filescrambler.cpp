#include "core/filescrambler.h"
#include "core/crtrandom.h"
#include "fileio/checkedfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Each 4-byte group takes 6 draws. They are computed straight from the state
// at the start of the group (k steps of the generator are one affine map), so
// the multiplications do not wait on each other and groups can go side by
// side.
struct Step {
    uint32_t mul;
    uint32_t add;
};

constexpr Step steps(int k)
{
    Step s{1u, 0u};
    for (int i = 0; i < k; ++i)
        s = Step{s.mul * CrtRandom::kMultiplier, s.add * CrtRandom::kMultiplier + CrtRandom::kIncrement};
    return s;
}

constexpr Step kStep[7] = {steps(0), steps(1), steps(2), steps(3), steps(4), steps(5), steps(6)};

inline uint32_t stateAfter(uint32_t state, const Step &step)
{
    return state * step.mul + step.add;
}

// The drawn mask bytes sit in bits 16 to 23 of the states after steps 3 to 6;
// the first is the most significant.
template <typename T> inline T maskOf(T s3, T s4, T s5, T s6)
{
    return ((s3 << 8) & 0xFF000000u) | (s4 & 0x00FF0000u) | ((s5 >> 8) & 0x0000FF00u) | ((s6 >> 16) & 0xFFu);
}

// Scrambling XORs then rotates left by amount when the direction draw is odd,
// right when it is even; restoring undoes the two in reverse order.
template <typename T> inline T leftRotation(T directionDraw, T amount, bool scramble)
{
    const T toLeft = ((directionDraw >> 16) & 1u) ^ (scramble ? 0u : 1u);
    return (amount & (0u - toLeft)) | (((32u - amount) & 31u) & (toLeft - 1u));
}

template <typename T> inline T rotated(T word, T amount)
{
    return (word << amount) | (word >> ((32u - amount) & 31u));
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QV_SCRAMBLE_AVX2 1
typedef uint32_t Lanes __attribute__((vector_size(32)));

// Eight groups (32 bytes) per round, one group per lane, for processors with
// AVX2 (per-lane multiplies and shifts); returns the bytes done. The same
// steps as the group loop below, written out on vectors.
__attribute__((target("avx2"))) size_t transformLanes(unsigned char *bytes, size_t count, uint32_t &state,
                                                      bool scramble)
{
    constexpr Step round = steps(6 * 8);
    const size_t rounds = count / 32;
    Lanes s;
    uint32_t laneState = state;
    for (int j = 0; j < 8; ++j) {
        s[j] = laneState;
        laneState = stateAfter(laneState, kStep[6]);
    }
    const uint32_t restoring = scramble ? 0u : 1u;
    for (size_t r = 0; r < rounds; ++r) {
        unsigned char *p = bytes + 32 * r;
        const Lanes toLeft = (((s * kStep[1].mul + kStep[1].add) >> 16) & 1u) ^ restoring;
        const Lanes drawn = ((s * kStep[2].mul + kStep[2].add) >> 16) & 31u;
        const Lanes amount = (drawn & (0u - toLeft)) | (((32u - drawn) & 31u) & (toLeft - 1u));
        const Lanes mask = (((s * kStep[3].mul + kStep[3].add) << 8) & 0xFF000000u) |
                           ((s * kStep[4].mul + kStep[4].add) & 0x00FF0000u) |
                           (((s * kStep[5].mul + kStep[5].add) >> 8) & 0x0000FF00u) |
                           (((s * kStep[6].mul + kStep[6].add) >> 16) & 0xFFu);
        Lanes word;
        std::memcpy(&word, p, sizeof word);
        if (scramble)
            word ^= mask;
        word = (word << amount) | (word >> ((32u - amount) & 31u));
        if (!scramble)
            word ^= mask;
        std::memcpy(p, &word, sizeof word);
        s = s * round.mul + round.add;
    }
    state = s[0];
    return rounds * 32;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Transforms whole groups of 4 bytes; count is a multiple of 4.
void transformGroups(unsigned char *bytes, size_t count, uint32_t &state, bool scramble)
{
    size_t i = 0;
#ifdef QV_SCRAMBLE_AVX2
    if (hasAvx2())
        i = transformLanes(bytes, count, state, scramble);
#endif
    uint32_t s = state;
    for (; i < count; i += 4) {
        unsigned char *g = bytes + i;
        const uint32_t amount =
            leftRotation<uint32_t>(stateAfter(s, kStep[1]), (stateAfter(s, kStep[2]) >> 16) & 31u, scramble);
        const uint32_t mask = maskOf<uint32_t>(stateAfter(s, kStep[3]), stateAfter(s, kStep[4]),
                                               stateAfter(s, kStep[5]), stateAfter(s, kStep[6]));
        s = stateAfter(s, kStep[6]);
        uint32_t word = uint32_t(g[0]) | uint32_t(g[1]) << 8 | uint32_t(g[2]) << 16 | uint32_t(g[3]) << 24;
        word = scramble ? rotated(word ^ mask, amount) : rotated(word, amount) ^ mask;
        g[0] = (unsigned char)word;
        g[1] = (unsigned char)(word >> 8);
        g[2] = (unsigned char)(word >> 16);
        g[3] = (unsigned char)(word >> 24);
    }
    state = s;
}

// The short group at the end of the file, 1 to 3 bytes.
void transformTail(unsigned char *g, size_t count, uint32_t &state, bool scramble)
{
    CrtRandom random(state);
    const unsigned bits = unsigned(count) * 8;
    const bool left = random.next() & 1;
    const unsigned amount = unsigned(random.next()) % bits;
    uint32_t mask = 0;
    for (size_t i = 0; i < count; ++i)
        mask = (mask << 8) | (unsigned(random.next()) & 0xFF);
    state = random.state();

    uint32_t word = 0;
    for (size_t i = count; i-- > 0;)
        word = (word << 8) | g[i];
    const unsigned leftAmount = (left == scramble) ? amount : (bits - amount) % bits;
    const uint32_t all = (1u << bits) - 1;
    auto rotate = [&](uint32_t w) {
        return leftAmount == 0 ? w : ((w << leftAmount) | (w >> (bits - leftAmount))) & all;
    };
    word = scramble ? rotate(word ^ mask) : rotate(word) ^ mask;
    for (size_t i = 0; i < count; ++i)
        g[i] = (unsigned char)(word >> (8 * i));
}

// Reads until the buffer is full or the file ends; -1 on a read error.
ssize_t readFull(int fd, unsigned char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

void report(const char *what, const std::string &name)
{
    std::printf("ERROR: %s: %s\n", what, name.c_str());
    std::fflush(stdout);
}

} // namespace

DataScrambler::DataScrambler(int seed, int direction) : m_state(uint32_t(seed)), m_scramble(direction != 0) {}

void DataScrambler::transform(unsigned char *bytes, size_t count)
{
    const size_t whole = count & ~size_t(3);
    transformGroups(bytes, whole, m_state, m_scramble);
    if (whole < count)
        transformTail(bytes + whole, count - whole, m_state, m_scramble);
}

bool encryptDataFile(const char *path, int seed, int direction)
{
    const std::string source(path);

    // A link stays; its target is rewritten (the same rule as the parameter file's).
    std::string target;
    struct stat info;
    int err = 0;
    if (!fileio::resolveLinks(source, target, nullptr)) {
        report("Could not open", source);
        return false;
    }
    switch (fileio::inspect(target, info, err)) {
    case fileio::Target::Replaceable:
        break;
    case fileio::Target::NotRegular:
        report("Not a regular file", source);
        return false;
    case fileio::Target::ReadOnly:
        report("Read-only file", source);
        return false;
    default:
        report("Could not open", source);
        return false;
    }
    // Non-blocking, in case something other than a file took its place since.
    const int in = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0 || ::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (in >= 0)
            ::close(in);
        report("Could not open", source);
        return false;
    }
    fileio::WriteOptions options;
    options.tempSuffix = ".temp";
    fileio::AtomicWriter out(options);
    if (!out.open(target)) {
        ::close(in);
        report("Could not open", out.temporary().empty() ? source : out.temporary());
        return false;
    }

    constexpr size_t kChunk = 1 << 20; // a multiple of 4, so no group straddles two chunks
    std::vector<unsigned char> buffer(kChunk);
    DataScrambler scrambler(seed, direction);
    off_t written = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = readFull(in, buffer.data(), kChunk);
        if (got < 0) {
            ok = false;
            break;
        }
        scrambler.transform(buffer.data(), size_t(got));
        if (!out.write(buffer.data(), size_t(got))) {
            ok = false;
            break;
        }
#ifdef __linux__
        // Start write-back as we go (without waiting for it): ext4 otherwise
        // flushes the whole new file at once when it replaces the old one.
        ::sync_file_range(out.fd(), written, got, SYNC_FILE_RANGE_WRITE);
#endif
        written += got;
        if (size_t(got) < kChunk)
            break;
    }
    ok = ::close(in) == 0 && ok;
    return ok && out.commit(); // the temporary file goes with out otherwise
}
