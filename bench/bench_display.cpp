// The program on a real X display, timed from outside as a user sees it: the start with a
// picture on the command line to the first paint that shows it, beside the viewers of the
// machine with the same file; a zoom key; a quarter turn of a large photo. A private Xvfb
// reports every damaged rectangle of its screen with the server's time, input goes in through
// XTest, and a paint counts once the screen shows the picture (pixels against a decode of the
// file made here).
// Qt's headers before X's, whose macros they would meet.
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include "XScreen.h"

#include <X11/keysym.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>

namespace fs = std::filesystem;
using bench::x::Damaged;
using bench::x::Fail;
using bench::x::Joined;
using bench::x::NowMs;
using bench::x::Process;
using bench::x::Server;

namespace {

constexpr int kStarts = 15;  // starts of each program, interleaved
constexpr int kZooms = 20;   // zoom steps, in and out by turns
constexpr int kTurns = 40;   // quarter turns
constexpr double kStall = 100;
const QSize kScreen(1920, 1080);
const char* const kPhotos = "/usr/share/backgrounds/mate/";
// The viewers tried beside the program, each as it opens one file.
const std::vector<std::vector<std::string>> kViewers = {
    {"feh"}, {"eog"}, {"ristretto"}, {"gpicview"}, {"qimgv"},
};

struct Picture {
    std::string path, name;
    QImage pixels; // decoded here, not by the program
};

// The photo of mate-backgrounds where it is installed, else one written here of its size.
Picture PictureOf(const std::string& photo, QSize size, const fs::path& folder)
{
    Picture p{kPhotos + photo, photo, {}};
    if (!fs::exists(p.path)) {
        QImage made(size, QImage::Format_RGB32);
        QPainter painter(&made);
        QLinearGradient g(0, 0, size.width(), size.height());
        g.setColorAt(0, QColor(200, 120, 40));
        g.setColorAt(1, QColor(30, 60, 150));
        painter.fillRect(made.rect(), g);
        for (int i = 0; i < 400; ++i) {
            const quint32 r = QRandomGenerator::global()->generate();
            painter.setBrush(QColor::fromRgb(r | 0xFF000000));
            painter.drawEllipse(QPoint(int(r % uint(size.width())), int((r >> 8) % uint(size.height()))), 40, 30);
        }
        painter.end();
        p.path = (folder / fs::path(photo).filename()).string();
        p.name = "a written " + std::to_string(size.width()) + " x " + std::to_string(size.height()) + " JPEG";
        if (!made.save(QString::fromStdString(p.path), "JPG", 90)) Fail("cannot write " + p.path);
    }
    QImageReader reader(QString::fromStdString(p.path));
    p.pixels = reader.read().convertToFormat(QImage::Format_RGB32);
    if (p.pixels.isNull()) Fail("cannot decode " + p.path + ": " + reader.errorString().toStdString());
    if (p.pixels.size() != size) Fail(p.path + " is not " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
    return p;
}

// Whether shown is expected, as two decoders of one JPEG give it: nearly every pixel within a
// few levels of each channel.
bool Shows(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size()) return false;
    long off = 0, total = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            total += d;
            off += d > 40;
        }
    }
    const long n = long(shown.width()) * shown.height();
    return off * 100 <= n && total <= 6 * n;
}

// What a paint must put on the screen to count: these pixels at this place.
struct Judge {
    QRect area;
    QImage expected;
};

// The picture's top-left corner, shown at its own size, found on the screen.
Judge FindPicture(const QImage& screen, const QImage& picture, const std::string& who)
{
    constexpr int kSide = 64;
    const QImage corner = picture.copy(0, 0, kSide, kSide);
    const QRgb* first = reinterpret_cast<const QRgb*>(corner.constScanLine(0));
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40 && std::abs(qBlue(a) - qBlue(b)) <= 40;
    };
    for (int y = 0; y + kSide <= screen.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x + kSide <= screen.width(); ++x) {
            int i = 0;
            while (i < 8 && near(row[x + i], first[i])) ++i;
            if (i == 8 && Shows(screen.copy(x, y, kSide, kSide), corner)) return {QRect(x, y, kSide, kSide), corner};
        }
    }
    Fail(who + " does not show the picture's top-left corner at its own size on the screen");
}

// The programs' surroundings on the private server: the program's platform folder is its own.
struct Setting {
    Server& server;
    fs::path folder;
    std::vector<std::string> env() const
    {
        return {"DISPLAY=" + server.Name(), "QT_QPA_PLATFORM=xcb", "ZEMBRANT_PLATFORM_DIR=" + (folder / "platform").string(),
                "XDG_RUNTIME_DIR=" + (folder / "runtime").string()};
    }
    std::string log() const { return (folder / "programs.log").string(); }
};

// A program started and left until its window shows and the screen settles.
struct Running {
    Process process;
    Window main = 0;
    Running(const Setting& s, const std::vector<std::string>& argv) : process(argv, s.env(), s.log())
    {
        const double end = NowMs() + 30000;
        while (!(main = s.server.WindowOf(process.Pid()))) {
            process.CheckRunning();
            if (NowMs() > end) Fail(process.Command() + " showed no window of its own in 30 s");
            s.server.Pump(NowMs() + 20, nullptr);
        }
        s.server.Settle(1000, 30000, process.Command());
    }
    // Gives the main window the keyboard, as a window manager would after a window of the
    // program has gone; the toolkit takes it as active a moment later.
    void Activate(Server& server)
    {
        server.Focus(main);
        server.Settle(300, 10000, "the focus");
    }
};

// What a program shows once the screen has settled after its start.
struct Settled {
    QImage screen;
    QRect window; // its top-level window
};

Settled StartAndSettle(const Setting& s, const std::vector<std::string>& argv)
{
    Settled out;
    {
        Running r(s, argv);
        out = {s.server.Grab(QRect(QPoint(), s.server.Size())), s.server.Bounds(r.main)};
    }
    s.server.Settle(200, 10000, "the screen after " + Joined(argv));
    return out;
}

// From the moment before argv starts to the damage that completed what judge expects on the
// screen. Every damage of the judged area is followed by a grab of it; when it shows, the
// time is the latest damage of the area that the server made before the grab.
double TimeToFirstPaint(const Setting& s, const std::vector<std::string>& argv, const Judge& judge)
{
    Display* x = s.server.X();
    std::vector<Damaged> hits;
    auto collect = [&](const Damaged& d) {
        if (d.area.intersects(judge.area)) hits.push_back(d);
        return false;
    };
    const double start = NowMs();
    Process p(argv, s.env(), s.log());
    double first = -1;
    while (first < 0) {
        const size_t seen = hits.size();
        while (!s.server.Pump(NowMs() + 50, [&](const Damaged& d) { return collect(d) || hits.size() > seen; })) {
            p.CheckRunning();
            if (NowMs() - start > 30000) Fail(p.Command() + " did not show the picture in 30 s");
        }
        s.server.Pump(0, collect);
        const unsigned long grab = NextRequest(x);
        if (!Shows(s.server.Grab(judge.area), judge.expected)) continue;
        XSync(x, False);
        s.server.Pump(0, collect);
        for (const Damaged& d : hits)
            if (d.serial < grab) first = std::max(first, d.ms - start);
    }
    p.End();
    s.server.Settle(200, 10000, "the screen after " + p.Command());
    return first;
}

struct Figures {
    std::vector<double> ms;
    double Best() const { return *std::min_element(ms.begin(), ms.end()); }
    double Worst() const { return *std::max_element(ms.begin(), ms.end()); }
    double Median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    int Over(double limit) const { return int(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > limit; })); }
};

// Each key, in turn, from the moment it is sent to the last damage before the screen rests for
// quietMs. before runs ahead of each key, untimed.
Figures TimeAnswers(const Setting& s, const std::string& what, int count, double quietMs,
                    const std::function<void()>& before, const std::function<KeySym(int)>& key)
{
    Figures f;
    for (int i = 0; i < count; ++i) {
        before();
        const double sent = s.server.Tap(key(i));
        const double last = s.server.Settle(quietMs, 20000, what);
        if (last <= 0) Fail(what + " changed nothing on the screen");
        f.ms.push_back(last - sent);
    }
    return f;
}

void PrintRow(const char* name, const Figures& f)
{
    std::printf("%-34s %8.1f %8.1f %8.1f\n", name, f.Best(), f.Median(), f.Worst());
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path program = fs::path(ZEMBRA_BIN_DIR) / "Zembra";
    const fs::path folder = fs::temp_directory_path() / ("bench_display." + std::to_string(getpid()));
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    struct Cleanup {
        fs::path f;
        ~Cleanup() { fs::remove_all(f); }
    } cleanup{folder};
    // Qt here only decodes the pictures and compares pixels.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((folder / "runtime").string()));
    QGuiApplication app(argc, argv);

    const Picture wood = PictureOf("nature/Wood.jpg", {2560, 1920}, folder);
    Server server(kScreen.width(), kScreen.height());
    const Setting s{server, folder};

    std::vector<std::vector<std::string>> viewers;
    for (const auto& v : kViewers) {
        const std::string found = "command -v " + v.front() + " >/dev/null 2>&1";
        if (std::system(found.c_str()) == 0) viewers.push_back(v);
    }
    if (viewers.empty()) Fail("no viewer installed to compare with (feh, eog, ristretto, gpicview, qimgv)");

    // The programs run once untimed (the file in the cache, the program's settings made), and
    // there the place where each shows the picture is found.
    const std::vector<std::string> ours{program.string(), wood.path};
    std::map<std::string, Judge> judges;
    judges[ours.front()] = FindPicture(StartAndSettle(s, ours).screen, wood.pixels, ours.front());
    for (const auto& v : viewers) {
        std::vector<std::string> command = v;
        command.push_back(wood.path);
        judges[v.front()] = FindPicture(StartAndSettle(s, command).screen, wood.pixels, Joined(command));
    }
    const Settled empty = StartAndSettle(s, {program.string()});
    const Judge window{empty.window, empty.screen.copy(empty.window)};

    std::map<std::string, Figures> starts;
    for (int run = 0; run < kStarts; ++run) {
        starts["Zembra"].ms.push_back(TimeToFirstPaint(s, ours, judges[ours.front()]));
        starts["Zembra, no file"].ms.push_back(TimeToFirstPaint(s, {program.string()}, window));
        for (const auto& v : viewers) {
            std::vector<std::string> command = v;
            command.push_back(wood.path);
            starts[v.front()].ms.push_back(TimeToFirstPaint(s, command, judges[v.front()]));
        }
    }

    Figures zoom;
    {
        Running r(s, ours);
        r.Activate(server);
        zoom = TimeAnswers(s, "Page Up and Page Down", kZooms, 300, [] {},
                           [](int i) { return KeySym(i % 2 ? XK_Next : XK_Prior); });
    }

    const Picture elephants = PictureOf("abstract/Elephants_5640x3172.jpg", {5640, 3172}, folder);
    Figures turn;
    {
        Running r(s, {program.string(), elephants.path});
        // The Turn menu opened with Alt+T and left to paint, then its 90° command by its key.
        auto openMenu = [&] {
            r.Activate(server);
            server.Tap(XK_t, XK_Alt_L);
            if (!server.Pump(NowMs() + 10000, nullptr, [](Window) { return true; }))
                Fail("Alt+T opened no menu in " + r.process.Command());
            server.Settle(100, 10000, "the Turn menu");
        };
        turn = TimeAnswers(s, "the Turn menu's 90 degrees", kTurns, 500, openMenu, [](int) { return KeySym(XK_q); });
    }

    std::printf("\nOn a private %d x %d Xvfb; times in ms from outside (server damage times).\n", kScreen.width(),
                kScreen.height());
    std::printf("\nStart to the first paint that shows %s (%d x %d), %d starts each, interleaved\n", wood.name.c_str(),
                wood.pixels.width(), wood.pixels.height(), kStarts);
    std::printf("%-34s %8s %8s %8s\n", "", "best", "median", "worst");
    PrintRow("Zembra", starts["Zembra"]);
    double fastestBest = 1e9, fastestMedian = 1e9;
    for (const auto& v : viewers) {
        PrintRow(v.front().c_str(), starts[v.front()]);
        fastestBest = std::min(fastestBest, starts[v.front()].Best());
        fastestMedian = std::min(fastestMedian, starts[v.front()].Median());
    }
    PrintRow("Zembra, no file (whole window)", starts["Zembra, no file"]);
    std::printf("%-34s %8.2f %8.2f   (goal: at most 1.2)\n", "Zembra / fastest viewer",
                starts["Zembra"].Best() / fastestBest, starts["Zembra"].Median() / fastestMedian);
    std::printf("\nKey to the screen at rest, in ms\n");
    std::printf("%-34s %8s %8s %8s\n", "", "best", "median", "worst");
    PrintRow("zoom step (Page Up / Page Down)", zoom);
    const std::string turnName = "turn 90 (" + std::to_string(kTurns) + " times)";
    PrintRow(turnName.c_str(), turn);
    std::printf("turns over %.0f ms: %d of %d (%s)\n", kStall, turn.Over(kStall), kTurns, elephants.name.c_str());
    return 0;
}
