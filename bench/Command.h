// The commands a benchmark runs beside the program (the tools it is compared with, and its own
// measuring processes): started without a shell, the program looked up on PATH, their output
// kept. A figure against a side that did not run is no figure, so a baseline that fails stops
// the benchmark with its command and what it said.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

// What stops a benchmark: a side that did not run, with what it was and why.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One command run to its end.
struct Ended {
    bool ok = false;   // it started and ended with status 0
    std::string how;   // else how it ended, or why it did not start
    std::string out;   // its standard output
    std::string err;   // its standard error
    double seconds = 0;
    long peakKb = 0;   // ru_maxrss: counts the starting process's own size (see MeasuredRun)
};

// The command as a shell would take it again, for messages.
inline std::string Quoted(const std::vector<std::string>& command)
{
    std::string line;
    for (const std::string& a : command) {
        if (!line.empty()) line += ' ';
        const bool plain = !a.empty() && a.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789-_./=:,%+@") == std::string::npos;
        if (plain) {
            line += a;
            continue;
        }
        line += '\'';
        for (char c : a) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

// This process's environment with the entries of env ("NAME=value") in place of the same names.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& env)
{
    auto name = [](const std::string& v) { return v.substr(0, v.find('=') + 1); };
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (std::none_of(env.begin(), env.end(), [&](const std::string& n) { return name(n) == name(v); }))
            vars.push_back(v);
    }
    vars.insert(vars.end(), env.begin(), env.end());
    return vars;
}

// Runs a command to its end, in this process's environment with env's entries in it, reading
// its output and error as it writes them; never throws.
inline Ended Spawn(const std::vector<std::string>& command, const std::vector<std::string>& env = {})
{
    Ended e;
    int out[2], err[2];
    if (command.empty() || pipe(out) != 0) return e.how = "no command", e;
    if (pipe(err) != 0) {
        close(out[0]), close(out[1]);
        return e.how = std::strerror(errno), e;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> args = command, vars = EnvironmentWith(env);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& v : vars) envp.push_back(v.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]), close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&e.out, &e.err};
    for (int open = rc == 0 ? 2 : 0; open > 0;) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);
    if (rc != 0) return e.how = std::string("cannot start: ") + std::strerror(rc), e;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return e.how = std::strerror(errno), e;
    e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    e.peakKb = usage.ru_maxrss;
    e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!e.ok)
        e.how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                  : "killed by signal " + std::to_string(WTERMSIG(status));
    return e;
}

// Why a command failed, with what it said, as a Failure's message.
inline std::string FailureText(const std::vector<std::string>& command, const Ended& e)
{
    std::string text = "command failed: " + Quoted(command) + "\n" + e.how;
    for (const std::string* said : {&e.err, &e.out})
        if (!said->empty()) text += "\n" + *said;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Runs a command that a figure rests on; a Failure with the command and its output unless it
// ends with status 0.
inline Ended Run(const std::vector<std::string>& command)
{
    Ended e = Spawn(command);
    if (!e.ok) throw Failure(FailureText(command, e));
    return e;
}

// The wall time and peak resident size of a command, measured by a small process of its own:
// a process started from this one counts this one's size in its peak (the system carries the
// starter's peak over into the started program), so this process starts itself again, small,
// and that one starts the command. Needs the benchmark's main to run through StopOnFailure.
inline Ended MeasuredRun(const std::vector<std::string>& command)
{
    std::vector<std::string> measuring{"/proc/self/exe", "--measured-run"};
    measuring.insert(measuring.end(), command.begin(), command.end());
    Ended e = Spawn(measuring);
    Ended measured;
    if (!e.ok || std::sscanf(e.out.c_str(), "%lf %ld", &measured.seconds, &measured.peakKb) != 2) {
        // The small process's error is the command's own failure, told whole.
        while (!e.err.empty() && e.err.back() == '\n') e.err.pop_back();
        throw Failure(e.err.empty() ? FailureText(command, e) : e.err);
    }
    measured.ok = true;
    return measured;
}

// Runs a benchmark's main (or the small measuring process of MeasuredRun); a Failure stops it
// with its message and status 1, after everything main made is undone (its files removed).
inline int StopOnFailure(int argc, char** argv, int (*main)(int, char**))
{
    try {
        if (argc > 2 && std::strcmp(argv[1], "--measured-run") == 0) {
            const Ended e = Run(std::vector<std::string>(argv + 2, argv + argc));
            std::printf("%.6f %ld\n", e.seconds, e.peakKb);
            return 0;
        }
        return main(argc, argv);
    } catch (const Failure& f) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
}

} // namespace bench
