/*
 * Drives a separately started program on a private X server much as a user would, and reads back
 * what it shows and stores. main registers the server with GoogleTest, which brings it up before
 * the first test and takes it down after the last; the helpers reach it through one shared
 * instance. A case makes its own folder, launches the program with its settings and log in there,
 * and sends keys and clicks through libxdo. It then polls windows, pixels, the exit status or the
 * settings file until they match or a time limit passes, because the program is a process of its
 * own and reacts in its own time. Pictures come from grabs of the root window, searched by colour
 * or compared with images made here or by outside decoders.
 */
#include "E2E.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QUrl>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>

// After Qt and GoogleTest: Xlib's macros (None, Bool, Status ...) would clash with them.
extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xdo.h>
}

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

std::string ProgramPath() { return ZEMBRA_PROGRAM; }
std::string SetupPath() { return (fs::path(ZEMBRA_PROGRAM).parent_path() / "setup").string(); }
fs::path ProgramFolder() { return fs::path(ZEMBRA_PROGRAM).parent_path(); }
std::string PngPluginPath() { return ZEMBRA_PNG_SPI; }
std::string DataFile(const std::string& relative) { return std::string(ZEMBRA_TEST_DATA) + "/" + relative; }
std::string SourceFile(const std::string& relative) { return std::string(ZEMBRA_SOURCE_DIR) + "/" + relative; }

// Tests the condition before looking at the clock, so it runs at least once even with a timeout of
// zero, and once more after the last sleep. With 50 ms and a quick condition that stays false, the
// tests fall near 0, 20, 40 and 60 ms. A slow condition can carry the call well past the timeout.
bool WaitUntil(const std::function<bool()>& done, Ms timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
}

namespace {

// Starts argv[0] (looked up on the path) with env, its input from /dev/null and, given a log,
// its output and errors into that, in the folder cwd when one is given; -1 if it cannot start.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> env, const fs::path& log = {},
            const fs::path& cwd = {})
{
    // posix_spawnp takes arrays of writable char pointers that end in a null. These point straight
    // into argv and env, the function's own copies, so neither vector may change between here and
    // the call.
    std::vector<char*> args, vars;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& v : env) vars.push_back(v.data());
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!log.empty()) {
        // Appending keeps what an earlier start wrote to the same log. The child carries out the
        // actions in the order they were added, so errors are joined to the output after that has
        // become the file; the other way round they would go to the test program's own output.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = -1;
    // posix_spawnp returns its error number instead of setting errno, hence strerror(rc) below.
    // The child is not reaped here: whoever receives the pid has to wait for it.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), vars.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(rc);
    return rc == 0 ? pid : -1;
}

std::vector<std::string> Inherited()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    return env;
}

// Runs a decoder to its end; its exit status, or -1.
int Run(const std::vector<std::string>& argv)
{
    const pid_t pid = Spawn(argv, Inherited());
    if (pid < 0) return -1;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. A decoder that was itself killed by
    // a signal has no exit status and gives -1, the same as one that could not start.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---------------------------------------------------------------- the X server

// One Xvfb for the whole test program, on a display number it picks itself, so that test
// programs running side by side never meet; one connection shared with libxdo keeps the
// order of requests and input events.
class XServer : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The server writes its display number and a newline into this pipe, as -displayfd asks. A
        // failing ASSERT leaves SetUp at once, so instance_ stays null and Get throws for whoever
        // asks for the server later.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            // A test program killed on its time-out takes its server along, and so the program.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0), dup2(devnull, 1), dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit skips the exit handlers and the stdio buffers
            // that fork copied from the test program, which would otherwise run or be written
            // twice.
            _exit(127);
        }
        // The parent's copy of the write end has to go. While it is open, a server that dies early
        // causes no end of file and the loop runs for its full 20 seconds; once it is closed, read
        // returns 0 and number stays empty.
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end && poll(&p, 1, 200) >= 0) {
            char c;
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            // Reads a byte at a time up to the newline: 7 followed by a newline leaves number at
            // 7, and the display name becomes :7.
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";
        name_ = ":" + number;
        // Xlib's default handler ends the process on an error such as BadWindow. With this one the
        // failing call merely returns its failure value, which AttributesOf relies on when a
        // window vanishes between being listed and being asked about.
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; }); // windows come and go
        display_ = XOpenDisplay(name_.c_str());
        ASSERT_NE(display_, nullptr) << "no connection to " << name_;
        // The final 0 tells libxdo to leave the connection open in xdo_free, since TearDown closes
        // it itself.
        xdo_ = xdo_new_with_opened_display(display_, name_.c_str(), 0);
        ASSERT_NE(xdo_, nullptr);
        instance_ = this;
    }

    void TearDown() override
    {
        // The order matters. The instance goes first, so that Get throws instead of handing out a
        // dying connection; libxdo is freed while its display is still open; and the connection
        // closes before the server is killed, because Xlib ends the process when it finds its
        // server gone.
        instance_ = nullptr;
        if (xdo_) xdo_free(xdo_);
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    static XServer& Get()
    {
        if (!instance_) throw std::runtime_error("no X server");
        return *instance_;
    }
    ::Display* display() const { return display_; }
    xdo_t* xdo() const { return xdo_; }
    const std::string& name() const { return name_; }

private:
    static inline XServer* instance_ = nullptr;
    pid_t pid_ = -1;
    std::string name_;
    ::Display* display_ = nullptr;
    xdo_t* xdo_ = nullptr;
};

::Display* X() { return XServer::Get().display(); }
xdo_t* Xdo() { return XServer::Get().xdo(); }
Window Root() { return DefaultRootWindow(X()); }

struct Attributes {
    bool ok = false;
    XWindowAttributes a{};
};

// The program can destroy a window at any moment. ok is then false and the attributes mean
// nothing, so test ok before reading them.
Attributes AttributesOf(WindowId w)
{
    Attributes r;
    r.ok = XGetWindowAttributes(X(), w, &r.a) != 0;
    return r;
}

// Without a window manager the top-level windows are the root's own children.
std::vector<WindowId> MappedTopLevels(bool popups)
{
    std::vector<WindowId> out;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    XSync(X(), False);
    if (!XQueryTree(X(), Root(), &root, &parent, &children, &n)) return out;
    for (unsigned int i = 0; i < n; ++i) {
        Attributes at = AttributesOf(children[i]);
        // Menus and similar popups set override_redirect to bypass a window manager and ordinary
        // windows do not, so the flag splits the root's children into two groups. XQueryTree lists
        // them from the bottom of the stack upwards, and the result keeps that order.
        if (at.ok && at.a.map_state == IsViewable && bool(at.a.override_redirect) == popups) out.push_back(children[i]);
    }
    if (children) XFree(children);
    return out;
}

QImage ReadPpm(const fs::path& file)
{
    QImage image(QString::fromStdString(file.string()), "PPM");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The process id keeps test programs running side by side apart, and the counter does so for calls
// within one, as in zembra-e2e-4711-1.ppm. The file is not created here, and whoever takes the
// name also has to remove it.
fs::path ScratchFile(const std::string& suffix)
{
    static int counter = 0;
    return fs::temp_directory_path() / ("zembra-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + suffix);
}

std::string Fold(std::string s)
{
    // tolower accepts only values in the range of unsigned char, and a plain char can be negative
    // for bytes above 0x7F.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void Press(const std::string& sequence)
{
    // CURRENTWINDOW makes libxdo inject the keys through XTEST, as real input for whatever holds
    // the focus, instead of sending synthetic events to one window. Callers therefore set the
    // focus first, or leave it alone while a menu is open. The delay is in microseconds.
    xdo_send_keysequence_window(Xdo(), CURRENTWINDOW, sequence.c_str(), 12000);
    XSync(X(), False);
}

// ---------------------------------------------------------------- the display

std::string DisplayName() { return XServer::Get().name(); }

std::string Title(WindowId w)
{
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    std::string title;
    Atom netName = XInternAtom(X(), "_NET_WM_NAME", False), utf8 = XInternAtom(X(), "UTF8_STRING", False);
    // The length counts 32-bit units, so at most 4096 bytes of title are read. A window without a
    // UTF-8 name falls back to the older WM_NAME through XFetchName, and one with neither has an
    // empty title.
    if (XGetWindowProperty(X(), w, netName, 0, 1024, False, utf8, &type, &format, &count, &rest, &data) == Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(X(), w, &name) && name) title = name;
        if (name) XFree(name);
    }
    if (data) XFree(data);
    return title;
}

std::vector<WindowId> FindWindows(const std::string& title)
{
    return FindWindows([&](const std::string& t) { return t == title; });
}

std::vector<WindowId> FindWindows(const std::function<bool(const std::string& title)>& matches)
{
    std::vector<WindowId> out;
    for (WindowId w : MappedTopLevels(false))
        if (matches(Title(w))) out.push_back(w);
    return out;
}

WindowId WaitForWindow(const std::string& title, Ms timeout)
{
    WindowId found = 0;
    WaitUntil([&] {
        auto list = FindWindows(title);
        // The list runs from the bottom of the stack, so of two windows with the same title the
        // lower one is returned. 0 stands for none.
        found = list.empty() ? 0 : list.front();
        return found != 0;
    }, timeout);
    if (!found) ADD_FAILURE() << "no window \"" << title << "\" within " << timeout.count() << " ms";
    return found;
}

bool IsMapped(WindowId w)
{
    Attributes at = AttributesOf(w);
    return at.ok && at.a.map_state == IsViewable;
}

bool WaitUntilGone(WindowId w, Ms timeout)
{
    // Hidden and destroyed both count as gone: a program may merely unmap a dialog it has closed.
    return WaitUntil([&] { return !IsMapped(w); }, timeout);
}

QRect Geometry(WindowId w)
{
    Attributes at = AttributesOf(w);
    if (!at.ok) return {};
    int x = 0, y = 0;
    Window child;
    // A window's own x and y are relative to its parent. Translating its corner (0,0) to the root
    // gives screen coordinates, for a nested window too.
    XTranslateCoordinates(X(), w, Root(), 0, 0, &x, &y, &child);
    return QRect(x, y, at.a.width, at.a.height);
}

int PopupCount() { return static_cast<int>(MappedTopLevels(true).size()); }

// ---------------------------------------------------------------- input

void Focus(WindowId w)
{
    // No window manager hands over the focus here, so it is set directly. The result is then
    // polled, because the server refuses a window that is not viewable and the handler installed
    // in SetUp swallows that error. The keys that follow go to whoever holds the focus, so a miss
    // is reported here.
    XRaiseWindow(X(), w);
    XSetInputFocus(X(), w, RevertToParent, CurrentTime);
    XSync(X(), False);
    bool focused = WaitUntil([&] {
        Window f;
        int revert;
        XGetInputFocus(X(), &f, &revert);
        return f == w;
    }, 3s);
    EXPECT_TRUE(focused) << "window " << w << " did not take the focus";
}

void Keys(WindowId w, const std::string& sequence)
{
    Focus(w);
    Press(sequence);
}

void Type(WindowId w, const std::string& text)
{
    Focus(w);
    xdo_enter_text_window(Xdo(), CURRENTWINDOW, text.c_str(), 12000);
    XSync(X(), False);
}

void Menu(WindowId w, const std::vector<std::string>& keys)
{
    ASSERT_FALSE(keys.empty());
    Focus(w);
    // Popups that already show are counted first, so that one of them is not taken for the menu:
    // with one before, the wait ends at two. The remaining keys go out through Press and not Keys,
    // because another Focus would raise the window over its own menu and pull the focus away.
    const int before = PopupCount();
    Press(keys.front());
    ASSERT_TRUE(WaitUntil([&] { return PopupCount() > before; }, 5s)) << keys.front() << " opened no menu";
    for (size_t i = 1; i < keys.size(); ++i) Press(keys[i]);
}

void Click(WindowId w, QPoint at, int button)
{
    // The coordinates are relative to w, but the click goes to whatever lies under the pointer. A
    // window standing over w at that point receives it, as it would from a user.
    xdo_move_mouse_relative_to_window(Xdo(), w, at.x(), at.y());
    xdo_click_window(Xdo(), CURRENTWINDOW, button);
    XSync(X(), False);
}

void DoubleClick(WindowId w, QPoint at)
{
    xdo_move_mouse_relative_to_window(Xdo(), w, at.x(), at.y());
    // One call makes both clicks, 50 ms apart, so the gap does not depend on how long two separate
    // calls would take.
    xdo_click_window_multiple(Xdo(), CURRENTWINDOW, 1, 2, 50000);
    XSync(X(), False);
}

void ClickHolding(WindowId w, QPoint at, const std::string& modifier)
{
    Focus(w);
    // The focus is set before the modifier goes down, so that w sees the key being pressed. The
    // modifier is part of the server's keyboard state and has to be released again, or later keys
    // and clicks would carry it.
    xdo_send_keysequence_window_down(Xdo(), CURRENTWINDOW, modifier.c_str(), 0);
    Click(w, at);
    xdo_send_keysequence_window_up(Xdo(), CURRENTWINDOW, modifier.c_str(), 0);
    XSync(X(), False);
}

void Drag(WindowId w, QPoint from, QPoint to, int button)
{
    xdo_move_mouse_relative_to_window(Xdo(), w, from.x(), from.y());
    xdo_mouse_down(Xdo(), CURRENTWINDOW, button);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the end point: from x 10
        // to 90 the stops are 20, 30 and so on up to 90. The sync and the pause give the target a
        // series of motion events in place of one jump.
        QPoint p = from + (to - from) * i / steps;
        xdo_move_mouse_relative_to_window(Xdo(), w, p.x(), p.y());
        XSync(X(), False);
        std::this_thread::sleep_for(10ms);
    }
    xdo_mouse_up(Xdo(), CURRENTWINDOW, button);
    XSync(X(), False);
}

void MovePointerAway()
{
    // The last pixel of the screen, (1279,1023) at the size the server is started with, is covered
    // only by a window that reaches that corner.
    xdo_move_mouse(Xdo(), DisplayWidth(X(), 0) - 1, DisplayHeight(X(), 0) - 1, 0);
    XSync(X(), False);
}

void MoveResize(WindowId w, const QRect& bounds)
{
    XMoveResizeWindow(X(), w, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    XSync(X(), False);
    // The request goes to the server unaltered, there being no window manager, but the program may
    // still change its size in response. The geometry is therefore polled until it equals bounds.
    EXPECT_TRUE(WaitUntil([&] { return Geometry(w) == bounds; }, 5s))
        << "the window stands at " << Geometry(w).x() << "," << Geometry(w).y() << " " << Geometry(w).width()
        << "x" << Geometry(w).height();
}

void RequestClose(WindowId w)
{
    // This is the message a window manager sends when its close button is pressed. It is a
    // request: the program may ask a question first or stay open, so nothing is awaited here and
    // the caller waits for the outcome it expects.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(X(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(X(), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(X(), w, False, NoEventMask, &e);
    XSync(X(), False);
}

// Plays the source's side of the XDND protocol: enter, position, wait for the status, then either
// drop and wait for the finish, or leave. A refusal is a result and not a failure. A target that
// does not announce XdndAware, or that stays silent for 20 seconds at either wait, fails the test,
// and the answer holds what was learned up to then.
DropAnswer DropFiles(WindowId w, QPoint at, const std::vector<std::string>& paths)
{
    DropAnswer answer;
    // A connection of the source's own: the target's answers are events to its window.
    ::Display* d = XOpenDisplay(DisplayName().c_str());
    if (!d) {
        ADD_FAILURE() << "no connection for the drag source";
        return answer;
    }
    auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
    const Atom aware = atom("XdndAware"), selection = atom("XdndSelection"), uriList = atom("text/uri-list");
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    std::string uris;
    for (const std::string& p : paths) uris += QUrl::fromLocalFile(QString::fromStdString(p)).toEncoded().toStdString() + "\r\n";
    // The target fetches the paths by converting this selection, so the source has to own it
    // before its first message goes out.
    XSetSelectionOwner(d, selection, source, CurrentTime);

    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* version = nullptr;
    XGetWindowProperty(d, w, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &rest, &version);
    const bool isAware = version && count == 1;
    if (version) XFree(version);
    auto send = [&](const char* message, long l1, long l2, long l3, long l4) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom(message);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(source);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    };
    // Events until the target's message of this name, serving the dropped paths meanwhile.
    auto await = [&](const char* message, long* data) {
        // The target may ask for the selection while this waits for its message. Such requests
        // have to be answered in the same loop: a target still waiting for its data might not send
        // the message that is awaited here.
        const Atom wanted = atom(message);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == SelectionRequest) {
                    const XSelectionRequestEvent& r = e.xselectionrequest;
                    XEvent reply{};
                    reply.xselection.type = SelectionNotify;
                    reply.xselection.requestor = r.requestor;
                    reply.xselection.selection = r.selection;
                    reply.xselection.target = r.target;
                    reply.xselection.time = r.time;
                    // A property of 0 tells the requestor that the conversion is refused, which is
                    // the reply for targets other than text/uri-list.
                    reply.xselection.property = 0;
                    if (r.target == uriList) {
                        // An older kind of requestor leaves the property empty, and the target's
                        // atom then serves as its name.
                        const Atom property = r.property ? r.property : r.target;
                        XChangeProperty(d, r.requestor, property, uriList, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
                        reply.xselection.property = property;
                    }
                    XSendEvent(d, r.requestor, False, NoEventMask, &reply);
                    XFlush(d);
                } else if (e.type == ClientMessage && e.xclient.message_type == wanted) {
                    for (int i = 0; i < 5; ++i) data[i] = e.xclient.data.l[i];
                    return true;
                }
            }
            // Waits for new data, at most 20 ms, so that the deadline is looked at regularly.
            // Xlib's queue has to be drained first, as above, because poll sees the socket and not
            // the events Xlib has already read from it.
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 20);
        }
        return false;
    };
    auto name = [d](long a) {
        char* n = a ? XGetAtomName(d, static_cast<Atom>(a)) : nullptr;
        std::string out = n ? n : "";
        if (n) XFree(n);
        return out;
    };

    long data[5] = {};
    const QPoint root = Geometry(w).topLeft() + at;
    if (!isAware) {
        ADD_FAILURE() << "window " << w << " takes no drops (no XdndAware)";
    } else {
        // The protocol version, 5, sits in the top byte. The lowest bit stays clear, which says
        // that the offered types fit into the message itself; here there is one.
        send("XdndEnter", 5L << 24, static_cast<long>(uriList), 0, 0);
        // The position packs root coordinates into one value with x in the upper half: (300,200)
        // becomes 300 * 65536 + 200 = 19661000.
        send("XdndPosition", 0, (long(root.x()) << 16) | root.y(), CurrentTime, static_cast<long>(atom("XdndActionCopy")));
        if (!await("XdndStatus", data)) {
            ADD_FAILURE() << "no XdndStatus from window " << w;
        } else {
            // Bit 0 of the second field is the acceptance in both replies, but the action moves:
            // it is the fifth field of XdndStatus and the third of XdndFinished. An action of 0
            // becomes an empty name.
            answer.overAccepted = data[1] & 1;
            answer.action = name(data[4]);
            if (!answer.overAccepted) {
                // A refused drag is left, as a source does when the button comes up over it.
                send("XdndLeave", 0, 0, 0, 0);
            } else {
                send("XdndDrop", 0, CurrentTime, 0, 0);
                if (!await("XdndFinished", data)) {
                    ADD_FAILURE() << "no XdndFinished from window " << w;
                } else {
                    answer.dropAccepted = data[1] & 1;
                    answer.action = name(data[2]);
                }
            }
        }
    }
    XDestroyWindow(d, source);
    XCloseDisplay(d);
    return answer;
}

// ---------------------------------------------------------------- output

QImage Grab(WindowId w, QRect r)
{
    const QRect window = Geometry(w);
    if (r.isEmpty()) r = QRect(QPoint(0, 0), window.size());
    // From the root, so that whatever stands over the window is seen as a user sees it.
    const QRect area = r.translated(window.topLeft()) & QRect(0, 0, DisplayWidth(X(), 0), DisplayHeight(X(), 0));
    // XGetImage fails for an area that leaves the screen, hence the clipping above. The result can
    // therefore be smaller than asked for: a window 200 pixels wide at x 1200 gives 80 columns on
    // a 1280 pixel screen.
    if (area.isEmpty()) return {};
    XImage* image = XGetImage(X(), Root(), area.x(), area.y(), area.width(), area.height(), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage out(area.size(), QImage::Format_RGB32);
    // Pixel values are copied as they come, which gives the right colours only with red, green and
    // blue in these places. Another layout fails the test.
    const bool standard = image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    EXPECT_TRUE(standard) << "a 24-bit TrueColor screen is expected";
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < area.width(); ++x) line[x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    return out;
}

std::vector<QRect> Regions(const QImage& image, QRgb colour, int minPixels)
{
    std::vector<QRect> out;
    const int w = image.width(), h = image.height();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    auto is = [&](int x, int y) { return (image.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u); };
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[size_t(y0) * w + x0] || !is(x0, y0)) continue;
            QRect box(x0, y0, 1, 1);
            int count = 0;
            std::deque<QPoint> todo{{x0, y0}};
            // A pixel is marked when it is queued and not when it is taken out. Two neighbours can
            // then not queue it twice, and count stays exact.
            seen[size_t(y0) * w + x0] = 1;
            while (!todo.empty()) {
                QPoint p = todo.front();
                todo.pop_front();
                ++count;
                box |= QRect(p, QSize(1, 1));
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                    char& s = seen[size_t(q.y()) * w + q.x()];
                    if (s || !is(q.x(), q.y())) continue;
                    s = 1;
                    todo.push_back(q);
                }
            }
            if (count >= minPixels) out.push_back(box);
        }
    }
    return out;
}

// Tries each place where the needle fits whole, so overlapping finds are listed separately and a
// needle larger than the haystack finds nothing; one 3 wide is tried at x 0, 1 and 2 in an image 5
// wide. Rows are compared as raw memory, which is why both images are first brought to the same
// 32-bit format.
std::vector<QPoint> FindAll(const QImage& haystack, const QImage& needle)
{
    std::vector<QPoint> out;
    const QImage hay = haystack.convertToFormat(QImage::Format_RGB32), pin = needle.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + pin.height() <= hay.height(); ++y) {
        for (int x = 0; x + pin.width() <= hay.width(); ++x) {
            bool same = true;
            for (int j = 0; same && j < pin.height(); ++j) {
                const auto* a = reinterpret_cast<const QRgb*>(hay.constScanLine(y + j)) + x;
                const auto* b = reinterpret_cast<const QRgb*>(pin.constScanLine(j));
                same = std::memcmp(a, b, sizeof(QRgb) * pin.width()) == 0;
            }
            if (same) out.emplace_back(x, y);
        }
    }
    return out;
}

QImage FormsText(const std::string& text, bool antialiased)
{
    QFont font;
    font.setFamilies({"Carlito", "IPAPGothic"});
    font.setPixelSize(12);
    if (!antialiased) font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    const QString s = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    // The width is at least 1, because an empty text has no advance and an image of zero width is
    // null and cannot be painted on. Otherwise the image is as wide as the text's advance and one
    // line high, so its corner is that of the text cell and not of the ink.
    QImage out(std::max(1, metrics.horizontalAdvance(s)), metrics.height(), QImage::Format_RGB32);
    out.fill(kButtonFace);
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing, antialiased);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(0, QFontMetrics(font, &out).ascent(), s);
    return out;
}

// Gives the leftmost and rightmost columns that hold a dark pixel, or -1 twice when there is none.
// Ink in columns 4, 5 and 9 gives 4 and 9; a single inked column gives its number twice.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area)
{
    std::pair<int, int> out{-1, -1};
    const QRect r = area & image.rect();
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (out.first < 0) out.first = x;
                out.second = x;
                break;
            }
    return out;
}

// An empty result means that the images match, which is what the waiting helpers test for. The
// tolerance holds for each channel by itself: with 2, 0x808080 passes against 0x828282 but not
// against 0x838080.
std::string Differences(const QImage& shown, const QImage& expected, int tolerance)
{
    std::ostringstream s;
    if (shown.size() != expected.size()) {
        s << "shown " << shown.width() << "x" << shown.height() << ", expected " << expected.width() << "x"
          << expected.height();
        return s.str();
    }
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            // Fully transparent pixels of the expected image are holes, where whatever is shown is
            // accepted.
            if (qAlpha(b) == 0) continue;
            if (std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
                std::abs(qBlue(a) - qBlue(b)) <= tolerance)
                continue;
            // Each difference is counted, but only the first three are spelled out, which keeps
            // the message short for a picture that is wrong throughout.
            if (++count <= 3)
                s << " (" << x << "," << y << "): shown #" << std::hex << (a & 0xFFFFFF) << " expected #"
                  << (b & 0xFFFFFF) << std::dec << ";";
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ:" + s.str();
}

QImage DecodeWithQt(const std::string& path, const char* format)
{
    QImageReader reader(QString::fromStdString(path), format);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << "Qt reads no " << path << ": " << reader.errorString().toStdString();
    return image;
}

QImage DecodeWithDjpeg(const std::string& path)
{
    // The PPM carries the decoder's pixels over without loss. If no file was written, the image
    // read back is null and removing the missing file does nothing, so a failed run ends in a test
    // failure and not an exception.
    const fs::path out = ScratchFile(".ppm");
    EXPECT_EQ(Run({"djpeg", "-ppm", "-outfile", out.string(), path}), 0) << "djpeg " << path;
    QImage image = ReadPpm(out);
    fs::remove(out);
    return image;
}

QImage DecodeWithMagick(const std::string& source)
{
    const fs::path out = ScratchFile(".ppm");
    // The 8-bit depth keeps samples at one byte each. source is passed on untouched, so it may use
    // ImageMagick's own notation, such as a frame index in brackets.
    EXPECT_EQ(Run({"convert", source, "-depth", "8", "PPM:" + out.string()}), 0) << "convert " << source;
    QImage image = ReadPpm(out);
    fs::remove(out);
    return image;
}

QImage Solid(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Channels wrap at 256: with redX 3, column 100 gets 300 & 0xFF = 44. Red follows the column,
// green the row and blue both, so with suitable factors a shifted or mirrored picture shows up in
// a comparison.
QImage Gradient(QSize size, int redX, int greenY, int blueX, int blueY)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            out.setPixel(x, y, qRgb(x * redX & 0xFF, y * greenY & 0xFF, (x * blueX + y * blueY) & 0xFF));
    return out;
}

// ---------------------------------------------------------------- the program's windows

bool ShownSize(WindowId w, QRgb colour, QSize expected, QSize* seen)
{
    // Exactly one region of 100 pixels or more has to show. With none or several, last is the
    // invalid size and the failure reads -1x-1. seen receives the last measurement whether or not
    // it matched.
    QSize last;
    const bool ok = WaitUntil([&] {
        auto areas = Regions(Grab(w), colour, 100);
        last = areas.size() == 1 ? areas[0].size() : QSize();
        return last == expected;
    }, 5s);
    if (seen) *seen = last;
    if (!ok)
        ADD_FAILURE() << "shown " << last.width() << "x" << last.height() << ", expected " << expected.width() << "x"
                      << expected.height();
    return ok;
}

QPoint ImageClient(WindowId main)
{
    QPoint at;
    EXPECT_TRUE(WaitUntil([&] {
        // Several regions of this colour, or none, mean that the corner cannot be told yet. If
        // that lasts until the time runs out, the test fails and (0,0) is returned.
        auto clients = Regions(Grab(main), kImageOlive);
        if (clients.size() == 1) at = clients.front().topLeft();
        return clients.size() == 1;
    })) << "no single image window";
    return at;
}

bool AnswerWindow(const std::string& title, const std::string& key)
{
    // The result is true only if the window came and then went. A window that stays gives false
    // without a failure of its own, so callers should check the result; one that does not appear
    // is reported by WaitForWindow.
    const WindowId window = WaitForWindow(title);
    if (window) Keys(window, key);
    return window && WaitUntilGone(window);
}

bool AnswerWithText(const std::string& title, const std::string& text)
{
    const WindowId window = WaitForWindow(title);
    if (!window) return false;
    // Selects what the field already holds, so that the typed text replaces it.
    Keys(window, "ctrl+a");
    Type(window, text);
    Keys(window, "Return");
    return WaitUntilGone(window);
}

bool Answer(WindowId main, const std::vector<std::string>& menu, const std::string& title, const std::string& key)
{
    Menu(main, menu);
    return AnswerWindow(title, key);
}

bool ChooseInOpenDialog(WindowId main, const std::vector<std::string>& menu, const std::string& typed)
{
    Menu(main, menu);
    const WindowId dialog = WaitForWindow(kOpenDialog);
    if (!dialog) return false;
    Type(dialog, typed);
    Keys(dialog, "Return");
    return WaitUntilGone(dialog);
}

void ClickButton(WindowId w, QPoint bar, QPoint place) { Click(w, bar + place + QPoint(12, 12)); }

void ClickBarButton(WindowId main, QPoint place)
{
    auto faces = Regions(Grab(main), kButtonFace, 1000);
    ASSERT_FALSE(faces.empty()) << "no command bar";
    // Other patches of the button colour may show in the window, so the one with the largest box
    // is taken as the bar.
    QRect bar = *std::max_element(faces.begin(), faces.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    ClickButton(main, bar.topLeft(), place);
}

int Percent(const std::string& title)
{
    int percent = -1;
    char rest = 0;
    // A blank in the pattern matches a run of blanks of whatever length, including none: a title
    // of 42% gives 42, with or without blanks before the number or the sign. A bare 42 has no sign
    // to read and gives -1.
    return std::sscanf(title.c_str(), "  %d %c", &percent, &rest) == 2 && rest == '%' ? percent : -1;
}

WindowId ProgressWindow(const std::string& firstTitle, Ms timeout)
{
    WindowId found = 0;
    WaitUntil([&] {
        // The title can turn from firstTitle into a percentage between two polls, so either one is
        // accepted. Unlike WaitForWindow, running out of time gives 0 without failing the test.
        const std::vector<WindowId> w = FindWindows([&](const std::string& t) { return t == firstTitle || Percent(t) >= 0; });
        found = w.empty() ? 0 : w.front();
        return found != 0;
    }, timeout);
    return found;
}

// ---------------------------------------------------------------- the hive

namespace {

// A quoted text from at (on its opening quote); at ends after the closing one.
std::optional<std::string> Quoted(const std::string& line, size_t& at)
{
    // Gives nothing when the opening quote is missing or the closing one is not found. A backslash
    // makes the next character literal, except that \n is a newline: the seven characters "C:\\x"
    // yield C:\x and move at from 0 to 7.
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    std::string out;
    for (++at; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return out;
        }
        if (c == '\\' && at + 1 < line.size()) {
            c = line[++at];
            out += c == 'n' ? '\n' : c;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

} // namespace

Hive Hive::Read(const fs::path& file)
{
    Hive hive;
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << "no hive " << file;
    std::string line, key;
    bool inKey = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line == "REGEDIT4") continue;
        if (line.front() == '[' && line.back() == ']') {
            // [HKEY_CURRENT_USER\Software\...]: the path below the root
            std::string path = line.substr(1, line.size() - 2);
            size_t sep = path.find('\\');
            // The root's name is dropped and the rest folded, since lookups ignore case:
            // [HKEY_CURRENT_USER\Software\Abc] is stored as software\abc, and the root by itself
            // as an empty key.
            key = Fold(sep == std::string::npos ? std::string() : path.substr(sep + 1));
            // The bare lookup creates the key, so that a section without values still exists for
            // HasKey.
            hive.keys_[key];
            inKey = true;
            continue;
        }
        size_t at = 0;
        // A leading @ names the key's default value, which is stored under an empty name.
        auto name = line.front() == '@' ? std::optional<std::string>(std::string()) : Quoted(line, at);
        if (line.front() == '@') at = 1;
        // Lines before the first section, and those without a readable name followed directly by
        // an equals sign, are passed over in silence.
        if (!inKey || !name || at >= line.size() || line[at] != '=') continue;
        std::string value = line.substr(at + 1);
        while (!value.empty() && value.back() == '\\' && std::getline(in, line)) value.pop_back(), value += line;
        // The value is kept as raw text, with its quotes or type prefix, and is decoded by String
        // and DWord when asked for. Of two entries with the same folded name the later one wins.
        hive.keys_[key][Fold(*name)] = value;
    }
    return hive;
}

bool Hive::HasKey(const std::string& key) const { return keys_.count(Fold(key)) != 0; }

std::map<std::string, std::string> Hive::Values(const std::string& key) const
{
    auto it = keys_.find(Fold(key));
    return it == keys_.end() ? std::map<std::string, std::string>() : it->second;
}

std::optional<std::string> Hive::String(const std::string& key, const std::string& name) const
{
    auto values = Values(key);
    auto it = values.find(Fold(name));
    if (it == values.end()) return std::nullopt;
    size_t at = 0;
    // A value that exists but is not quoted text, such as a dword, gives nothing, just like a
    // missing one.
    return Quoted(it->second, at);
}

std::optional<uint32_t> Hive::DWord(const std::string& key, const std::string& name) const
{
    auto values = Values(key);
    auto it = values.find(Fold(name));
    // The prefix of 6 characters and 8 hex digits make 14: dword:0000001f gives 31. Other lengths
    // count as no value.
    if (it == values.end() || it->second.rfind("dword:", 0) != 0 || it->second.size() != 14) return std::nullopt;
    return static_cast<uint32_t>(std::stoul(it->second.substr(6), nullptr, 16));
}

// ---------------------------------------------------------------- the program

Program::Program(const std::vector<std::string>& args, const fs::path& platformDir, const fs::path& log,
                 const std::string& executable, const Launching& how)
{
    // Reduces an entry to its name and an equals sign, so that A=1 and a bare A both become A=. An
    // entry of how.environment without an equals sign thus removes the inherited variable and puts
    // nothing in its place.
    auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=')) + "="; };
    std::vector<std::string> replaced{"DISPLAY=", "QT_QPA_PLATFORM=", "ZEMBRANT_PLATFORM_DIR=", "XDG_RUNTIME_DIR="};
    for (const std::string& v : how.environment) replaced.push_back(named(v));
    std::vector<std::string> env;
    for (const std::string& v : Inherited())
        if (std::find(replaced.begin(), replaced.end(), named(v)) == replaced.end()) env.push_back(v);
    for (const std::string& v : how.environment)
        if (v.find('=') != std::string::npos) env.push_back(v);
    const fs::path runtime = platformDir.parent_path() / "runtime";
    fs::create_directories(runtime);
    // A runtime folder is meant to belong to its user alone, so the permissions are set outright
    // and do not depend on the umask. It lies beside platformDir and not in it.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    env.push_back("DISPLAY=" + XServer::Get().name());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("ZEMBRANT_PLATFORM_DIR=" + platformDir.string());
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());

    std::vector<std::string> argv;
    // util-linux's prlimit sets the limit on itself and then execs the program, keeping its pid.
    if (how.fileSizeLimit) argv = {"prlimit", "--fsize=" + std::to_string(*how.fileSizeLimit), "--"};
    argv.push_back(executable);
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = Spawn(argv, env, log, how.cwd);
}

Program::~Program()
{
    // Running has already reaped a program that ended by itself, so the signal goes only to one
    // still there. Waiting after the kill leaves no zombie behind.
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Program::Running()
{
    // status_ is set once the process has been reaped. From then on its number may pass to another
    // process, so it must not be waited for or signalled again.
    if (pid_ < 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
}

int Program::WaitExit(Ms timeout)
{
    if (pid_ < 0) return -1;
    if (!WaitUntil([&] { return !Running(); }, timeout)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // The killed program was reaped just above. Storing a status marks it as ended, which
        // keeps the destructor from touching its pid.
        status_ = 0;
        ADD_FAILURE() << "the program did not end within " << timeout.count() << " ms and was killed";
        return -1;
    }
    if (WIFSIGNALED(*status_)) {
        ADD_FAILURE() << "the program ended by signal " << WTERMSIG(*status_);
        // Follows the shells' convention: an end by signal 11 gives 139, and fails the test as
        // well.
        return 128 + WTERMSIG(*status_);
    }
    return WEXITSTATUS(*status_);
}

namespace {

// Until /proc shows the process stopped (or gone).
void WaitUntilStopped(pid_t pid)
{
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(stat);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // "pid (name) S ...": the state follows the name's closing parenthesis.
        const size_t close = text.rfind(')');
        // The name may itself contain parentheses, so the last one is sought and the state read
        // two characters on: in 4711 (a) S the parenthesis is at 7 and the state at 9. A process
        // that has vanished leaves the text empty and ends the wait.
        if (close == std::string::npos || close + 2 >= text.size()) return;
        if (std::string_view("TtZX").find(text[close + 2]) != std::string_view::npos) return;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

} // namespace

SlowMotion::SlowMotion(pid_t pid)
    : thread_([this, pid] {
          // The program runs for about 0.2 ms out of 20.2, roughly a hundredth of its speed, so
          // that short-lived states can be caught. done_ is looked at only after SIGCONT, so the
          // loop does not end with the program stopped.
          while (!done_) {
              kill(pid, SIGSTOP);
              std::this_thread::sleep_for(20ms);
              kill(pid, SIGCONT);
              std::this_thread::sleep_for(200us);
          }
      })
{
}

Held::Held(pid_t pid) : pid_(pid) { Stop(); }

Held::~Held() { kill(pid_, SIGCONT); }

void Held::Stop()
{
    kill(pid_, SIGSTOP);
    // The signal takes effect when the process is next scheduled: until then it may still act.
    WaitUntilStopped(pid_);
}

bool Held::RunUntil(const std::function<bool()>& seen, Ms timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // seen runs while the program stands still, so what it saw is still true on return. The
    // program stays stopped afterwards, on a time-out too, until the destructor or another call
    // lets it go on.
    while (!seen()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        kill(pid_, SIGCONT);
        // Not a sleep: one that overslept on a busy machine would let the program run far.
        const auto slice = std::chrono::steady_clock::now() + 200us;
        while (std::chrono::steady_clock::now() < slice) {
        }
        Stop();
    }
    return true;
}

// ---------------------------------------------------------------- a case

void E2ETest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "zembra-e2e-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern names the folder only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(PlatformDir());
}

void E2ETest::TearDown()
{
    // The program has to end first: it has its log and platform folder in folder_, which is read
    // or removed below.
    program_.reset();
    // Sequential cases in one process must not meet the windows of the one before.
    WaitUntil([] { return FindWindows(kMainTitle).empty(); }, 5s);
    if (HasFailure()) {
        std::ifstream log(folder_ / "program.log");
        std::stringstream text;
        text << log.rdbuf();
        std::cout << "The program's output:\n" << text.str() << "The case's files are kept in " << folder_ << "\n";
    } else {
        fs::remove_all(folder_);
    }
}

void E2ETest::Launch(const std::vector<std::string>& args, const Launching& how)
{
    // A pointer left where an earlier case clicked could hover over the new window and change how
    // it looks.
    MovePointerAway();
    program_ = std::make_unique<Program>(args, PlatformDir(), folder_ / "program.log", ProgramPath(), how);
}

WindowId E2ETest::Start(const std::vector<std::string>& args, const Launching& how)
{
    Launch(args, how);
    WindowId main = WaitForWindow(kMainTitle);
    // Input is for a program that has painted once and so runs its event loop.
    if (main && !WaitUntil([&] { return !Regions(Grab(main), kMdiGrey).empty(); }))
        ADD_FAILURE() << "the main window shows no client area";
    return main;
}

WindowId E2ETest::StartOn(const std::string& name, const QImage& picture)
{
    WindowId main = Start({Written(name, picture)});
    if (main && WaitForPicture(main, picture) != "") {
        ADD_FAILURE() << "the picture is not shown";
        return 0;
    }
    return main;
}

std::string E2ETest::CopyAs(const std::string& source, const std::string& name)
{
    const fs::path target = folder_ / name;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    return target.string();
}

void E2ETest::Keep(const QImage& image, const std::string& name)
{
    image.save(QString::fromStdString((folder_ / name).string()));
}

QImage E2ETest::KeptPage(const std::string& pdf)
{
    const QImage page = Rasterised(pdf);
    if (!page.isNull()) Keep(page, "page.png");
    return page;
}

std::string E2ETest::WaitForPicture(WindowId main, const QImage& expected, int tolerance, Ms timeout)
{
    QImage screen, shown;
    std::string diff = "no image window";
    WaitUntil([&] {
        screen = Grab(main);
        // The client's olive shows right of and below a picture narrower than the window.
        auto clients = Regions(screen, kImageOlive);
        if (clients.size() != 1) {
            diff = std::to_string(clients.size()) + " image windows";
            return false;
        }
        // The corner of the olive box is also the picture's corner as long as olive shows on both
        // sides. With a picture of 100x80 in a client of 400x300, the strip on the right starts at
        // y 0 and the one below at x 0, so their common box still begins at (0,0) of the client.
        shown = screen.copy(QRect(clients.front().topLeft(), expected.size()));
        diff = Differences(shown, expected, tolerance);
        return diff.empty();
    }, timeout);
    // The images stay in the case's folder, which TearDown keeps when the case has failed. This
    // function only returns the difference; turning it into a failure is up to the caller.
    if (!diff.empty()) {
        Keep(screen, "screen.png");
        Keep(shown, "shown.png");
        Keep(expected, "expected.png");
    }
    return diff;
}

std::string E2ETest::WaitForPictureAt(WindowId main, QPoint at, const QImage& expected, Ms timeout)
{
    QImage shown;
    std::string diff;
    WaitUntil([&] {
        shown = Grab(main, QRect(at, expected.size()));
        diff = Differences(shown, expected);
        return diff.empty();
    }, timeout);
    if (!diff.empty()) {
        Keep(shown, "shown.png");
        Keep(expected, "expected.png");
    }
    return diff;
}

void E2ETest::StoreSettings(const std::string& values)
{
    // Replaces an earlier file whole. values has to be lines in the file's own syntax, and the
    // stream is a temporary, so the text is on disk when the statement ends.
    std::ofstream(PlatformDir() / "HKEY_CURRENT_USER.reg")
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" << kSettingsKey << "]\r\n" << values;
}

std::string E2ETest::Written(const std::string& name, const QImage& image)
{
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << "cannot write " << path;
    return path;
}

void E2ETest::Exit(WindowId main)
{
    Menu(main, {"alt+f", "x"});
    EXPECT_EQ(WaitExit(), 0);
}

void E2ETest::ExitDiscarding(WindowId main)
{
    Menu(main, {"alt+f", "x"});
    const WindowId question = WaitForWindow("Confirm");
    ASSERT_NE(question, 0u);
    Keys(question, "alt+n");
    EXPECT_EQ(WaitExit(), 0);
}

std::string Bytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file, so check for
    // existence where the difference matters.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

QImage Rasterised(const std::string& pdf)
{
    const QString base = QString::fromStdString(pdf) + ".page";
    // At 600 dots per inch the crop of 2000 pixels covers the top left 3.33 inches of the page.
    // With -singlefile the first page alone is written and no page number is added, so a.pdf gives
    // a.pdf.page.png.
    if (QProcess::execute("pdftoppm", {"-r", "600", "-x", "0", "-y", "0", "-W", "2000", "-H", "2000", "-singlefile",
                                       "-png", QString::fromStdString(pdf), base}) != 0)
        return {};
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

int Xclip(const std::vector<std::string>& args, const std::filesystem::path& in, const std::filesystem::path& out)
{
    std::vector<std::string> argv{"xclip", "-selection", "clipboard"};
    argv.insert(argv.end(), args.begin(), args.end());
    // xclip has to talk to the tests' own server, so an inherited DISPLAY is left out and this one
    // put in its place.
    std::vector<std::string> env{"DISPLAY=" + DisplayName()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    std::vector<char*> a, v;
    for (auto& s : argv) a.push_back(s.data());
    for (auto& s : env) v.push_back(s.data());
    a.push_back(nullptr);
    v.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.empty() ? "/dev/null" : in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "xclip", &actions, nullptr, a.data(), v.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start xclip: " << std::strerror(rc);
        return -1;
    }
    int status = 0;
    // When it takes over the clipboard, xclip leaves a child in the background to serve it, so
    // this wait ends although the contents stay available.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QImage ClipboardPicture(const std::filesystem::path& out)
{
    if (Xclip({"-t", "image/png", "-o"}, {}, out) != 0) return {};
    return QImage(QString::fromStdString(out.string()), "PNG").convertToFormat(QImage::Format_RGB32);
}

int AreasOf(const QImage& image, QRgb colour, QSize size)
{
    int n = 0;
    // Adds 1 for each region whose box has exactly this size; regions under 100 pixels are not
    // looked at.
    for (const QRect& r : Regions(image, colour, 100)) n += r.size() == size;
    return n;
}

// ---------------------------------------------------------------- dialogs the commands share

void ToFolder(WindowId dialog, const std::string& folder)
{
    Click(dialog, {100, 272}); // the folder edit
    Keys(dialog, "ctrl+a");
    Type(dialog, folder);
    Keys(dialog, "Return");
}

void TypeHtmlColour(WindowId dialog, const std::string& html)
{
    Keys(dialog, "alt+h"); // the HTML field
    Keys(dialog, "ctrl+a");
    Type(dialog, html);
}

void PrintTo(const std::string& pdf, bool written)
{
    const WindowId dialog = WaitForWindow(kPrintDialog);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !Regions(Grab(dialog), 0xFFFFFFFF, 500).empty(); })) << "not painted";
    auto fields = Regions(Grab(dialog), 0xFFFFFFFF, 500);
    // The largest white area by its box is taken as the field for the file name.
    const QRect field = *std::max_element(fields.begin(), fields.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    // The dialog can take a moment before it takes keys: typed again until the field shows it.
    const QImage before = Grab(dialog, field);
    // The picture of the field taken before typing is the measure: once it differs, the keys have
    // arrived. A further attempt selects the contents first, so text typed late is replaced and
    // not doubled.
    for (int attempt = 0; attempt < 5 && Grab(dialog, field) == before; ++attempt) {
        Click(dialog, field.center());
        Keys(dialog, "ctrl+a");
        Type(dialog, pdf);
        WaitUntil([&] { return Grab(dialog, field) != before; }, 1s);
    }
    Keys(dialog, "Return");
    EXPECT_TRUE(WaitUntilGone(dialog));
    // With written false the dialog still has to close, but no file is waited for, which suits a
    // case that expects none.
    if (!written) return;
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }));
}

} // namespace e2e

int main(int argc, char** argv)
{
    // Qt's image-format plug-ins and its fonts, off any screen; the program gets its own display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform has to be chosen before the application object is made, and that object has to
    // exist before fonts are used. The setting does not reach the launched program, for which
    // Program sets xcb.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new e2e::XServer);
    // GoogleTest owns the XServer registered above and deletes it, so it is not freed here.
    return RUN_ALL_TESTS();
}
