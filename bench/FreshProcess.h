// Work done in a fresh process: the benchmark runs itself again with arguments of its own.
// Peak memory: the child reads its resident sizes around the one thing it measures, so that no
// earlier work of the benchmark raises or hides the peak. A real display: the child's
// application starts on another platform than ours.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

// A size field of /proc/self/status ("VmHWM", "VmRSS") in kB; -1 when it cannot be read.
inline long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

// Sets the peak resident size to the present one, so that VmHWM read later is the peak since
// now; false where the system does not offer it.
inline bool ResetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    return out && (out << "5").flush();
}

// Runs this program again with args (after its own path), with our environment less the
// variables `env` sets ("NAME=value") and those added; what it prints on its standard output
// goes to `out` when given, else to ours. False when it could not start or did not end with
// status 0.
inline bool RunFreshProcess(std::vector<std::string> args, std::string* out, const std::vector<std::string>& env = {})
{
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& n) {
            const size_t eq = n.find('=');
            return v.compare(0, eq + 1, n, 0, eq + 1) == 0;
        });
        if (!replaced) vars.push_back(v);
    }
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    int fds[2] = {-1, -1};
    if (out && pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    }
    std::string self = "/proc/self/exe";
    std::vector<char*> argv{self.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // What we printed so far comes before what the child prints.
    std::fflush(stdout);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (out) {
        close(fds[1]);
        out->clear();
        char buf[256];
        for (ssize_t n; rc == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) out->append(buf, size_t(n));
        close(fds[0]);
    }
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What this program, run again with args, printed on its standard output; false as above.
inline bool OutputOfFreshProcess(std::vector<std::string> args, std::string& out)
{
    return RunFreshProcess(std::move(args), &out);
}

} // namespace bench
