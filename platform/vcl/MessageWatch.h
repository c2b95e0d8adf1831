// Whether the toolkit's message loop has anything to do, known without entering it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>

namespace vcl {

// Whatever reaches the loop from outside the thread (input from the display, a call from
// another thread, a posted event) wakes it through a descriptor that the loop polls. A thread
// of the watch waits on the descriptors of the loop's last poll and raises a flag as soon as
// one is readable; a due timer wakes no descriptor, so the same thread raises the flag once
// `timerCheck` has passed since the loop last ran (asking costs no clock reading). Until the
// loop has polled through the thread's main context (a loop of another kind never does), it
// always counts as having something to do.
class TMessageWatch {
public:
    explicit TMessageWatch(std::chrono::steady_clock::duration timerCheck = std::chrono::milliseconds(1));
    ~TMessageWatch();
    TMessageWatch(const TMessageWatch&) = delete;
    TMessageWatch& operator=(const TMessageWatch&) = delete;

    // False when the loop would find nothing to do.
    bool Pending() const;
    // After the loop ran: watches its descriptors again.
    void LoopRan();

    // The loop's own poll (layer internals).
    void Polled(const pollfd* fds, size_t count);

private:
    using Clock = std::chrono::steady_clock;
    void Watch();
    void Tell() const; // sends the watching thread back for a new set, or to its end

    const Clock::duration timerCheck_;
    TMessageWatch* outer_; // the watch made before this one gets the polls again after it
    std::vector<pollfd> polled_; // the descriptors of the loop's last poll
    bool armed_ = false;
    std::atomic<Clock::rep> timersDue_{0}; // when the loop must run for its timers

    std::mutex mutex_;
    std::condition_variable armedChanged_;
    std::vector<pollfd> watched_; // guarded: what the watching thread waits on
    bool watching_ = false;       // guarded
    bool stop_ = false;           // guarded
    const int control_;
    std::atomic<bool> readable_{false};
    std::thread thread_;
};

} // namespace vcl
