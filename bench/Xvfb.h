// A private X server for the benchmarks that run on a real display: Xvfb on a display number it
// picks itself (-displayfd), so that benchmarks and tests side by side never meet. It ends with
// the object, or with the benchmark that started it. No Xlib here: the program's own headers
// cannot sit beside Xlib's.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace bench {

class Xvfb {
public:
    Xvfb() = default;
    ~Xvfb()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Starts the server with a screen of width x height x 24 and waits until it takes
    // connections; false with its command and what went wrong in `error`.
    bool Start(int width, int height, std::string& error)
    {
        int fds[2];
        if (pipe(fds) != 0) return error = "no pipe for Xvfb", false;
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        command_ = "Xvfb -displayfd " + fd + " -screen 0 " + screen + " -nolisten tcp -br";
        pid_ = fork();
        if (pid_ < 0) {
            close(fds[0]), close(fds[1]);
            return error = "cannot fork for " + command_, false;
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0), dup2(devnull, 1), dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-br",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its number and a newline once it listens; one that did not start
        // closes the pipe.
        std::string number;
        for (char c; read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
        close(fds[0]);
        if (number.empty()) return error = command_ + " gave no display number (Debian's xvfb)", false;
        name_ = ":" + number;
        return true;
    }

    // ":N", once started.
    const std::string& Name() const { return name_; }
    const std::string& Command() const { return command_; }

private:
    std::string command_, name_;
    pid_t pid_ = -1;
};

} // namespace bench
