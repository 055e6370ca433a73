// Times encryptDataFile on a 256 MB file in place against cp of the same
// file, both in this run, in a temporary folder removed at the end.
#include "core/filescrambler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool writeSample(const std::string &name, size_t size)
{
    FILE *f = std::fopen(name.c_str(), "wb");
    if (!f)
        return false;
    std::vector<unsigned char> block(1 << 20);
    uint32_t x = 1;
    for (auto &byte : block) {
        x = x * 1664525u + 1013904223u;
        byte = (unsigned char)(x >> 24);
    }
    bool ok = true;
    for (size_t done = 0; ok && done < size; done += block.size())
        ok = std::fwrite(block.data(), 1, block.size(), f) == block.size();
    return std::fclose(f) == 0 && ok;
}

// Runs cp without a shell; true when it exits with 0.
bool copyFile(const std::string &from, const std::string &to)
{
    std::string a = from, b = to;
    char cp[] = "cp";
    char *argv[] = {cp, a.data(), b.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main()
{
    const size_t size = size_t(256) << 20;
    const double target = 3.0;
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_scramble.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    const std::string file = dir + "/data.csv";
    const std::string copy = dir + "/copy.csv";

    // Each round starts from a freshly written plain file, as the program
    // scrambles a file it has just written. Restoring then replaces the file
    // scrambling wrote, which may still be on its way to the disk.
    int status = 0;
    {
        double cpBest = 1e300, scrambleBest = 1e300, restoreBest = 1e300;
        for (int round = 0; round < 5 && status == 0; ++round) {
            if (!writeSample(file, size)) {
                std::fprintf(stderr, "could not write %s\n", file.c_str());
                status = 1;
                break;
            }
            auto start = Clock::now();
            if (!copyFile(file, copy))
                status = 2;
            cpBest = std::min(cpBest, secondsSince(start));
            std::remove(copy.c_str());

            start = Clock::now();
            if (!encryptDataFile(file.c_str(), kDataFileSeed, 1))
                status = 2;
            scrambleBest = std::min(scrambleBest, secondsSince(start));

            start = Clock::now();
            if (!encryptDataFile(file.c_str(), kDataFileSeed, 0))
                status = 2;
            restoreBest = std::min(restoreBest, secondsSince(start));
        }
        if (status == 0) {
            const double mb = double(size) / (1 << 20);
            std::printf("file: %.0f MB, best of 5\n", mb);
            std::printf("cp:       %.3f s (%.0f MB/s)\n", cpBest, mb / cpBest);
            std::printf("scramble: %.3f s (%.0f MB/s), %.2fx cp\n", scrambleBest, mb / scrambleBest,
                        scrambleBest / cpBest);
            std::printf("restore:  %.3f s (%.0f MB/s), %.2fx cp\n", restoreBest, mb / restoreBest,
                        restoreBest / cpBest);
            std::printf("target: scrambling at most %.1fx cp; %s\n", target,
                        scrambleBest / cpBest <= target ? "met" : "missed");
        } else if (status == 2) {
            std::fprintf(stderr, "cp or scrambling failed\n");
        }
    }
    std::remove(file.c_str());
    std::remove(copy.c_str());
    std::remove((file + ".temp").c_str());
    rmdir(dir.c_str());
    return status == 0 ? 0 : 1;
}
