#include "win/Wallpaper.h"

#include "win/Files.h"
#include "win/Registry.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace win {
namespace {

bool IsGnomeFamily()
{
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    std::string d = desktop ? desktop : "";
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (const char* family : {"GNOME", "UNITY", "BUDGIE"})
        if (d.find(family) != std::string::npos) return true;
    return false;
}

// One gsettings call with its own argument vector; false when it fails or takes over 5 s.
bool Gsettings(const std::vector<std::string>& args, std::chrono::steady_clock::time_point deadline)
{
    std::vector<std::string> all{"gsettings"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, "gsettings", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

BOOL SystemParametersInfoA(unsigned action, unsigned, void* pvParam, unsigned)
{
    if (action != SPI_SETDESKWALLPAPER || !pvParam || !IsGnomeFamily()) return 0;
    const std::string path = static_cast<const char*>(pvParam);
    const auto tile = reg::GetValue(HKEY_CURRENT_USER, "Control Panel\\desktop", "TileWallpaper");
    const std::string options = tile && tile->s == "1" ? "wallpaper" : "centered";
    const std::string uri = "file://" + PercentEncoded(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const std::string schema = "org.gnome.desktop.background";
    if (!Gsettings({"set", schema, "picture-uri", uri}, deadline)) return 0;
    // Older desktops have no dark key.
    Gsettings({"set", schema, "picture-uri-dark", uri}, deadline);
    return Gsettings({"set", schema, "picture-options", options}, deadline) ? 1 : 0;
}

} // namespace win
