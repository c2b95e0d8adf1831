// The message loop that a long operation runs after every unit, when nothing is pending: one
// ProcessMessages alone, and the progress window's whole protocol for 4,000 units, with the
// main window and an image window open as in a filter. Measured offscreen and on a private X
// server, each in a process of its own.
#include "frame/MdiFrame.h"
#include "frame/Timer.h"
#include "view/MdiView.h"

#include "FreshProcess.h"
#include "MainWindow.h"
#include "Photo.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kUnits = 4000; // the rows of the filters' picture
constexpr int kRepetitions = 20;
constexpr const char* kMeasure = "--measure";

void Loops(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kUnits; ++i) Application->ProcessMessages();
}

// As a command walks it: the window shown, the bar and caption after every unit and the
// message loop run once a unit.
void Protocol(benchmark::State& state)
{
    for (auto _ : state) {
        {
            TProgress progress("Drawing " + ActiveView->Caption, kUnits, true);
            for (int u = 0; u < kUnits && !progress.Aborted(); ++u) progress.UnitDone();
        }
        state.PauseTiming();
        bench::Settle();
        state.ResumeTiming();
    }
}

// In the measuring process: both figures on this process's display, printed as one line.
int Measure(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::StartMainWindow(dir, argc, argv);
    bench::OpenSmallPicture(dir);
    bench::Settle();

    bench::AddBestOfRuns("ProcessMessages", Loops, kRepetitions);
    bench::AddBestOfRuns("protocol", Protocol, kRepetitions);
    bench::BestTimes recorder;
    recorder.SetOutputStream(&std::cerr); // the output is the one line below
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("%.3f %.2f\n", recorder.bestMs["ProcessMessages"] * 1000 / kUnits, recorder.bestMs["protocol"]);
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}

// A private X server on a display number it picks itself; its pid and display name.
bool StartXServer(pid_t& pid, std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rc == 0 && std::chrono::steady_clock::now() < end && poll(&p, 1, 200) >= 0) {
        char c;
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    display = ":" + number;
    return rc == 0 && !number.empty();
}

// The measuring process on the platform given; false, with what failed, when it did not run.
bool MeasureOn(const char* platform, double& perLoopUs, double& protocolMs)
{
    setenv("QT_QPA_PLATFORM", platform, 1);
    std::string out;
    if (!bench::OutputOfFreshProcess({kMeasure}, out) || std::sscanf(out.c_str(), "%lf %lf", &perLoopUs, &protocolMs) != 2) {
        std::fprintf(stderr, "the measuring process on %s failed: %s %s\n", platform, "/proc/self/exe", kMeasure);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kMeasure) == 0) return Measure(1, argv);

    std::printf("the message loop with nothing pending, best of %d: one ProcessMessages, and the\n"
                "progress window's protocol for %d units (bar, caption, message loop after each)\n\n",
                kRepetitions, kUnits);
    std::printf("%-20s %18s %14s\n", "platform", "ProcessMessages", "protocol");
    double loop = 0, protocol = 0;
    if (!MeasureOn("offscreen", loop, protocol)) return 1;
    std::printf("%-20s %15.3f us %11.2f ms\n", "offscreen", loop, protocol);

    pid_t server = -1;
    std::string display;
    if (!StartXServer(server, display)) {
        std::fprintf(stderr, "no private X server: Xvfb -displayfd N -screen 0 1280x1024x24 -nolisten tcp failed\n");
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    const bool ok = MeasureOn("xcb", loop, protocol);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (!ok) return 1;
    std::printf("%-20s %15.3f us %11.2f ms\n", "private X server", loop, protocol);
    return 0;
}
