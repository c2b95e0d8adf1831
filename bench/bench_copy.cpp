// Copying a 2 GB file with the copy command's own call (a temporary file beside the target,
// written whole, then renamed into place) against `cp` on the same disk in the same run. The
// files live in the current folder (BENCH_COPY_DIR moves them; BENCH_COPY_MB changes the size).
#include "BestTimes.h"
#include "Command.h"

#include "win/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 5;
std::string folder, source, ours, theirs;

// Pseudo-random bytes, so that no layer below can shortcut the content.
bool WriteSource(size_t megabytes)
{
    const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::vector<uint64_t> block((1 << 20) / sizeof(uint64_t));
    uint64_t x = 88172645463325252ull;
    for (size_t m = 0; m < megabytes; ++m) {
        for (uint64_t& v : block) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            v = x;
        }
        if (::write(fd, block.data(), 1 << 20) != (1 << 20)) return ::close(fd), false;
    }
    return ::fsync(fd) == 0 && ::close(fd) == 0;
}

// The target is gone before each run, so every run writes a new file.
void Ours(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(ours.c_str());
        state.ResumeTiming();
        if (!win::CopyFileA(source, ours, false)) state.SkipWithError("the copy failed");
    }
}

void Cp(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(theirs.c_str());
        state.ResumeTiming();
        bench::Run({"cp", source, theirs});
    }
}

} // namespace

int Copy(int argc, char** argv)
{
    const char* dir = std::getenv("BENCH_COPY_DIR");
    const char* mb = std::getenv("BENCH_COPY_MB");
    folder = dir ? dir : ".";
    source = folder + "/bench-copy-source.bin";
    ours = folder + "/bench-copy-ours.bin";
    theirs = folder + "/bench-copy-cp.bin";
    const size_t megabytes = mb ? std::strtoul(mb, nullptr, 10) : 2048;
    // The files go however the benchmark ends.
    struct RemoveFiles {
        ~RemoveFiles()
        {
            for (const std::string& f : {source, ours, theirs}) std::remove(f.c_str());
        }
    } removeFiles;
    if (!WriteSource(megabytes)) {
        std::fprintf(stderr, "cannot write %s\n", source.c_str());
        return 1;
    }
    bench::InitializeInterleaved(argc, argv);
    bench::AddBestOfRuns("ours", Ours, kRepetitions);
    bench::AddBestOfRuns("cp", Cp, kRepetitions);
    bench::BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double o = bench::Best(reporter, "ours"), c = bench::Best(reporter, "cp");
    std::printf("\n%zu MB: ours %.0f ms, cp %.0f ms (%.2f x, goal at most 1.1 x)\n", megabytes, o, c, o / c);
    return 0;
}

int main(int argc, char** argv) { return bench::StopOnFailure(argc, argv, Copy); }
