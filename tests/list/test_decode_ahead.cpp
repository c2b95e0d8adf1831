// The list's reading ahead: the files after the cell being drawn read on workers, in order.
#include "list/DecodeAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(DecodeAhead, WhileTheListWaitsForAPictureTheNextFileIsAlreadyReading)
{
    // As many files read at once as the list's workers take: one for each core, up to four.
    const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::string> paths;
    for (int i = 0; i < 3 * workers; ++i) paths.push_back("p" + std::to_string(i));

    std::mutex m;
    std::condition_variable changed;
    int beyondFirstWorkers = 0; // readings started of files after the first `workers`
    bool firstWaited = false;   // the first file's reading saw one start before it ended
    TDecodeAhead ahead(paths, [&](const std::string& path) {
        std::unique_lock lock(m);
        if (std::stoi(path.substr(1)) >= workers) ++beyondFirstWorkers;
        changed.notify_all();
        // The first file ends only once a file beyond the first workers' is being read: the
        // list waits for it meanwhile, or a worker waits for the list.
        if (path == "p0") firstWaited = changed.wait_for(lock, 10s, [&] { return beyondFirstWorkers > 0; });
        return TKitPicture{0, 1, 1};
    });
    TKitPicture picture;
    ASSERT_TRUE(ahead.Take("p0", picture));
    EXPECT_TRUE(firstWaited) << "no file was read while the list waited for the first";
    // The rest come in order, and a file out of order is the caller's to read.
    EXPECT_FALSE(ahead.Take("p2", picture));
    for (int i = 1; i < 3 * workers; ++i) EXPECT_TRUE(ahead.Take("p" + std::to_string(i), picture)) << i;
}
