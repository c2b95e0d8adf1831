// A private X server for the part of a benchmark that runs on a real display: Xvfb on a
// display number it picks itself (-displayfd), so that benchmarks running side by side never
// meet, ended with the object.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

class PrivateX {
public:
    static constexpr const char* kScreen = "1280x1024x24";

    PrivateX() = default;
    ~PrivateX() { Stop(); }
    PrivateX(const PrivateX&) = delete;
    PrivateX& operator=(const PrivateX&) = delete;

    // Starts the server and waits until it takes connections; false with the command and
    // what went wrong in `error`.
    bool Start(std::string& error)
    {
        std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", kScreen, "-nolisten", "tcp"};
        std::string command;
        std::vector<char*> argv;
        for (std::string& a : args) {
            command += (command.empty() ? "" : " ") + a;
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return Fail(error, command, std::strerror(errno));
        // Above the descriptors the spawn sets, so that its dup2 cannot overwrite its own source.
        const int writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
        const int dupError = errno;
        ::close(fds[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, writeEnd, 3);
        const int rc = writeEnd < 0 ? dupError : posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (writeEnd >= 0) ::close(writeEnd);
        if (rc != 0) {
            pid_ = -1;
            ::close(fds[0]);
            return Fail(error, command, std::string(std::strerror(rc)) + " (Debian's xvfb, scripts/bootstrap)");
        }
        // The server writes its number and a newline once it listens.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (pollfd p{fds[0], POLLIN, 0}; std::chrono::steady_clock::now() < end;) {
            if (poll(&p, 1, 200) < 0 && errno != EINTR) break;
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            Stop();
            return Fail(error, command, "it gave no display number within 20 s");
        }
        display_ = ":" + number;
        return true;
    }

    // ":N", once started.
    const std::string& Display() const { return display_; }

private:
    static bool Fail(std::string& error, const std::string& command, const std::string& why)
    {
        error = command + ": " + why;
        return false;
    }
    void Stop()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string display_;
};

} // namespace bench
