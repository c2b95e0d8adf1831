#include "Fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& call)
{
    using namespace std::chrono_literals;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false, released = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, 2s, [&] { return done; })) return;
        // A writer's non-blocking open succeeds only while a reader has the pipe open.
        while (!finished.wait_for(lock, 20ms, [&] { return done; })) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            released = true;
            ::close(fd);
        }
    });
    auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
        watchdog.join();
    };
    try {
        call();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return !released;
}

} // namespace testsupport
