// Times the capture CSV writer on 1 M samples of 7 words (the static
// measurement's columns) against a bare fprintf writer of the same text,
// side by side in this run, each into a file of a temporary folder removed
// at the end; best of 5. The texts differ only where a value lies exactly
// half way: fprintf rounds it to even, the writer (as QString::arg) away
// from zero.
#include "core/capturecsvwriter.h"
#include "core/csvfilesave.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kSamples = 1000000;
constexpr zulong kMask = 0xE01D; // time stamp, azimuth, elevation, laser distance, X, Y, Z
constexpr int kWords = 7;
constexpr int kPrecision = 5;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A target moving about 3 m from the tracker.
std::vector<GDATCAP_TYPE> samples()
{
    std::vector<GDATCAP_TYPE> buffer(std::size_t(kSamples) * kWords);
    uint32_t x = 1;
    const auto noise = [&x] {
        x = x * 1664525u + 1013904223u;
        return float(x >> 8) / float(1 << 24) - 0.5f;
    };
    for (unsigned k = 0; k < kSamples; ++k) {
        GDATCAP_TYPE *s = &buffer[std::size_t(k) * kWords];
        s[0].i = int32_t(k + 1);
        s[1].f = -35.0f + 70.0f * float(k) / kSamples + noise();
        s[2].f = -5.0f + noise();
        s[3].f = 3000.0f + 100.0f * noise();
        s[4].f = 1500.0f * noise();
        s[5].f = 2500.0f + 1000.0f * noise();
        s[6].f = -200.0f + 50.0f * noise();
    }
    return buffer;
}

bool fprintfWriter(const std::string &path, const std::vector<GDATCAP_TYPE> &buffer)
{
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    std::fputs(
        "Time_Stamp,Azimuth(Deg),Elevation(Deg),Laser_Distance(mm),X-axis(mm),Y-axis(mm),Z-axis(mm),\n", f);
    for (unsigned k = 0; k < kSamples; ++k) {
        const GDATCAP_TYPE *s = &buffer[std::size_t(k) * kWords];
        std::fprintf(f, "%d,%15.5f,%15.5f,%15.5f,%15.5f,%15.5f,%15.5f,\n", int(s[0].i), double(s[1].f),
                     double(s[2].f), double(s[3].f), double(s[4].f), double(s[5].f), double(s[6].f));
    }
    return std::fclose(f) == 0;
}

bool csvWriter(const std::string &path, const std::vector<GDATCAP_TYPE> &buffer)
{
    CaptureCsvWriter::Units units;
    units.precision = kPrecision;
    const CaptureCsvWriter writer =
        CaptureCsvWriter::captureCsv(TCKDATAMASK{{kMask, 0}}, units, ZEM_MODEL_NONE);
    QString error;
    return CsvFileSave::writeFile(
        QString::fromStdString(path), [&](QIODevice &file) { writer.write(file, buffer.data(), kSamples); },
        &error);
}

QByteArray contents(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double target = 1.5;
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_capturecsv.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string plain = pattern + "/fprintf.csv";
    const std::string ours = pattern + "/writer.csv";
    const std::vector<GDATCAP_TYPE> buffer = samples();

    int status = 0;
    double plainBest = 1e300, oursBest = 1e300;
    for (int round = 0; round < 5 && status == 0; ++round) {
        auto start = Clock::now();
        if (!fprintfWriter(plain, buffer))
            status = 2;
        plainBest = std::min(plainBest, secondsSince(start));
        start = Clock::now();
        if (!csvWriter(ours, buffer))
            status = 2;
        oursBest = std::min(oursBest, secondsSince(start));
    }
    if (status == 0) {
        const QByteArray a = contents(plain), b = contents(ours);
        std::printf("%u samples x %d words, %.0f MB, best of 5\n", kSamples, kWords,
                    double(b.size()) / (1 << 20));
        std::printf("fprintf: %.3f s\n", plainBest);
        std::printf("writer:  %.3f s, %.2fx fprintf\n", oursBest, oursBest / plainBest);
        std::printf("same size: %s\n", a.size() == b.size() ? "yes" : "no");
        std::printf("target: the writer at most %.1fx fprintf; %s\n", target,
                    oursBest / plainBest <= target ? "met" : "missed");
    } else {
        std::fprintf(stderr, "a writer failed\n");
    }
    std::remove(plain.c_str());
    std::remove(ours.c_str());
    rmdir(pattern.c_str());
    return status == 0 ? 0 : 1;
}
