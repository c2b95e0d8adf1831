// Peak memory measured in a fresh process: the benchmark runs itself again with arguments of
// its own, and the child reads its resident sizes around the one thing it measures, so that no
// earlier work of the benchmark raises or hides the peak.
#pragma once

#include "Command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

// Runs this program again with args (after its own path) and gives what it printed on its
// standard output; false, its error shown, when it could not start or did not end with status 0.
inline bool OutputOfFreshProcess(std::vector<std::string> args, std::string& out)
{
    args.insert(args.begin(), "/proc/self/exe");
    const Ended e = Spawn(args);
    out = e.out;
    if (!e.ok) std::fprintf(stderr, "%s\n", FailureText(args, e).c_str());
    return e.ok;
}

} // namespace bench
