// The small X helpers of a benchmark that times programs from outside: a private X server,
// the screen's damage with the server's own times, keys through XTest, grabs of the screen,
// and programs started on that server. Every failure stops the benchmark with what failed.
#pragma once

#include "Command.h"
#include "Xvfb.h"

#include <QImage>
#include <QRect>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace bench::x {

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

// This process's monotonic clock, in milliseconds.
inline double NowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline std::string Joined(const std::vector<std::string>& argv)
{
    std::string out;
    for (const std::string& a : argv) out += (out.empty() ? "" : " ") + a;
    return out;
}

// A program started with argv and the environment env (this process's, with the entries of env
// in place of the same names), its output into log.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log)
        : command_(Joined(argv))
    {
        const std::vector<std::string> vars = EnvironmentWith(env);
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) Fail("cannot start " + command_ + ": " + std::strerror(rc));
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { End(); }

    pid_t Pid() const { return pid_; }
    const std::string& Command() const { return command_; }

    // Stops the benchmark when the program has ended by itself.
    void CheckRunning()
    {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            Fail(command_ + " ended by itself (" +
                 (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status))) + ")");
        }
    }

    // Ends it by force: what is measured is its start and its answers, not its exit.
    void End()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::string command_;
    pid_t pid_ = -1;
};

// One damaged rectangle of the screen, at the server's time turned into this process's clock;
// serial is the last of our requests the server had done when it was damaged.
struct Damaged {
    double ms;
    QRect area;
    unsigned long serial;
};

// A private Xvfb on a display number it picks itself, with the damage of its whole screen
// reported rectangle by rectangle.
class Server {
public:
    Server(int width, int height)
    {
        std::string why;
        if (!xvfb_.Start(width, height, why)) Fail(why);
        name_ = xvfb_.Name();
        command_ = xvfb_.Command();
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); // windows come and go
        x_ = XOpenDisplay(name_.c_str());
        if (!x_) Fail("no connection to " + name_ + " of " + command_);
        root_ = DefaultRootWindow(x_);
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(x_, &damageEvent_, &error)) Fail(command_ + " has no Damage extension");
        if (!XTestQueryExtension(x_, &error, &error, &major, &minor)) Fail(command_ + " has no XTEST extension");
        XDamageCreate(x_, root_, XDamageReportRawRectangles);
        XSelectInput(x_, root_, SubstructureNotifyMask);
        CalibrateClock();
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server()
    {
        if (x_) XCloseDisplay(x_);
    }

    Display* X() const { return x_; }
    Window Root() const { return root_; }
    std::string Name() const { return name_; }
    QSize Size() const { return {DisplayWidth(x_, 0), DisplayHeight(x_, 0)}; }

    // Waits for the server's events until deadline (on this process's clock), handing each
    // damage to onDamage and each window mapped at the top to onMap, until one returns true;
    // false at the deadline.
    bool Pump(double deadline, const std::function<bool(const Damaged&)>& onDamage,
              const std::function<bool(Window)>& onMap = nullptr)
    {
        while (true) {
            while (XPending(x_)) {
                XEvent e;
                XNextEvent(x_, &e);
                if (e.type == damageEvent_ + XDamageNotify) {
                    const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                    const Damaged damage{LocalMs(d.timestamp), QRect(d.area.x, d.area.y, d.area.width, d.area.height),
                                        d.serial};
                    if (onDamage && onDamage(damage)) return true;
                } else if (e.type == MapNotify && onMap && onMap(e.xmap.window)) {
                    return true;
                }
            }
            const double left = deadline - NowMs();
            if (left <= 0) return false;
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            poll(&p, 1, std::max(1, int(left)));
        }
    }

    // Lets the screen settle: returns the time of the last damage once none came for quietMs,
    // or 0 when there was none; stops the benchmark after timeoutMs of damage.
    double Settle(double quietMs, double timeoutMs, const std::string& what)
    {
        const double end = NowMs() + timeoutMs;
        double last = 0;
        while (Pump(std::min(end, NowMs() + quietMs), [&](const Damaged& d) {
            last = std::max(last, d.ms);
            return true;
        })) {
            if (NowMs() > end) Fail(what + ": the screen did not settle in " + std::to_string(int(timeoutMs)) + " ms");
        }
        return last;
    }

    // The screen's pixels in r, as Format_RGB32.
    QImage Grab(const QRect& r) const
    {
        XImage* image = XGetImage(x_, root_, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()), AllPlanes, ZPixmap);
        if (!image) Fail("no grab of the screen of " + name_);
        if (image->bits_per_pixel != 32 || image->red_mask != 0xFF0000 || image->blue_mask != 0xFF)
            Fail("the screen of " + name_ + " is not 32-bit RGB");
        QImage out(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(out.scanLine(y), image->data + size_t(y) * size_t(image->bytes_per_line), size_t(r.width()) * 4);
        XDestroyImage(image);
        return out;
    }

    // A key pressed and let go, with a modifier held around it where one is given; returns when
    // the server has them, as this process's time at which they were sent.
    double Tap(KeySym key, KeySym modifier = NoSymbol)
    {
        if (modifier != NoSymbol) XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, modifier), True, 0);
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), True, modifier != NoSymbol ? 20 : 0);
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, key), False, 0);
        if (modifier != NoSymbol) XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, modifier), False, 20);
        const double sent = NowMs();
        XFlush(x_);
        return sent;
    }

    // The top-level window of process pid (by _NET_WM_PID), 0 while there is none.
    Window WindowOf(pid_t pid) const
    {
        const Atom pidAtom = XInternAtom(x_, "_NET_WM_PID", False);
        Window rootOut, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(x_, root_, &rootOut, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(x_, children[i], &a) || a.map_state != IsViewable || a.override_redirect) continue;
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(x_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                                   &value) == Success && value && n == 1 &&
                pid_t(*reinterpret_cast<unsigned long*>(value)) == pid)
                found = children[i];
            if (value) XFree(value);
        }
        if (children) XFree(children);
        return found;
    }

    // The window's bounds on the screen.
    QRect Bounds(Window w) const
    {
        XWindowAttributes a;
        Window child;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(x_, w, &a) || !XTranslateCoordinates(x_, w, root_, 0, 0, &x, &y, &child)) return {};
        return {x, y, a.width, a.height};
    }

    void Focus(Window w)
    {
        XRaiseWindow(x_, w);
        XSetInputFocus(x_, w, RevertToParent, CurrentTime);
        XSync(x_, False);
    }

private:
    // The server's times are milliseconds of a 32-bit clock of its own: one property change
    // gives its offset to ours, the midpoint of the round trip at most half of it away.
    void CalibrateClock()
    {
        const Window w = XCreateSimpleWindow(x_, root_, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(x_, w, PropertyChangeMask);
        const Atom atom = XInternAtom(x_, "BENCH_CLOCK", False);
        const double before = NowMs();
        XChangeProperty(x_, w, atom, XA_INTEGER, 32, PropModeReplace, nullptr, 0);
        XEvent e;
        XWindowEvent(x_, w, PropertyChangeMask, &e);
        const double after = NowMs();
        serverAt_ = e.xproperty.time;
        localAt_ = (before + after) / 2;
        XDestroyWindow(x_, w);
        XSync(x_, False);
    }
    double LocalMs(Time t) const { return localAt_ + double(int32_t(uint32_t(t) - uint32_t(serverAt_))); }

    Xvfb xvfb_;
    std::string command_, name_;
    Display* x_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Time serverAt_ = 0;
    double localAt_ = 0;
};

} // namespace bench::x
