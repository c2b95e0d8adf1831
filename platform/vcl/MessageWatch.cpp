#include "MessageWatch.h"

#include <glib.h>

#include <cerrno>
#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

namespace vcl {
namespace {

TMessageWatch* current = nullptr;
GPollFunc ownPoll = nullptr;

// The loop's poll records are the system's own.
static_assert(sizeof(GPollFD) == sizeof(pollfd) && offsetof(GPollFD, events) == offsetof(pollfd, events));

gint Poll(GPollFD* fds, guint count, gint timeout)
{
    if (current) current->Polled(reinterpret_cast<const pollfd*>(fds), count);
    return ownPoll(fds, count, timeout);
}

bool SameDescriptors(const pollfd* a, size_t count, const std::vector<pollfd>& b)
{
    if (count != b.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (a[i].fd != b[i].fd || a[i].events != b[i].events) return false;
    return true;
}

} // namespace

TMessageWatch::TMessageWatch(Clock::duration timerCheck)
    : timerCheck_(timerCheck), outer_(current), control_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!ownPoll) {
        GMainContext* context = g_main_context_ref_thread_default();
        ownPoll = g_main_context_get_poll_func(context);
        g_main_context_set_poll_func(context, Poll);
    }
    current = this;
}

TMessageWatch::~TMessageWatch()
{
    current = outer_;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    armedChanged_.notify_one();
    Tell();
    if (thread_.joinable()) thread_.join();
    if (control_ >= 0) close(control_);
}

void TMessageWatch::Polled(const pollfd* fds, size_t count)
{
    if (SameDescriptors(fds, count, polled_)) return;
    polled_.clear();
    for (size_t i = 0; i < count; ++i) polled_.push_back({fds[i].fd, fds[i].events, 0});
}

bool TMessageWatch::Pending() const
{
    return !armed_ || readable_.load(std::memory_order_acquire);
}

void TMessageWatch::LoopRan()
{
    timersDue_.store((Clock::now() + timerCheck_).time_since_epoch().count(), std::memory_order_relaxed);
    if (polled_.empty() || control_ < 0) return;
    std::lock_guard lock(mutex_);
    if (watching_ && SameDescriptors(polled_.data(), polled_.size(), watched_)) return;
    watched_ = polled_;
    readable_.store(false, std::memory_order_relaxed);
    if (watching_) {
        Tell();
    } else {
        watching_ = true;
        armedChanged_.notify_one();
    }
    if (!thread_.joinable()) thread_ = std::thread(&TMessageWatch::Watch, this);
    armed_ = true;
}

void TMessageWatch::Tell() const
{
    const uint64_t one = 1;
    if (control_ >= 0) (void)!write(control_, &one, sizeof one);
}

void TMessageWatch::Watch()
{
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            armedChanged_.wait(lock, [this] { return stop_ || watching_; });
            if (stop_) return;
            fds = watched_;
        }
        fds.push_back({control_, POLLIN, 0});
        // Until a descriptor is readable or the loop's timers come due, which the loop may move
        // on meanwhile.
        int n;
        for (;;) {
            const Clock::duration left =
                Clock::duration(timersDue_.load(std::memory_order_relaxed)) - Clock::now().time_since_epoch();
            if (left <= Clock::duration::zero()) {
                n = 0;
                break;
            }
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec wait{time_t(ns / 1000000000), long(ns % 1000000000)};
            n = ppoll(fds.data(), fds.size(), &wait, nullptr);
            if (n > 0 || (n < 0 && errno != EINTR)) break;
        }
        if (n > 0 && fds.back().revents) {
            uint64_t told;
            (void)!read(control_, &told, sizeof told);
        }
        fds.pop_back();
        // A failed poll (a descriptor closed meanwhile) leaves it to the loop to look, as do
        // its timers.
        bool readable = n <= 0;
        for (const pollfd& p : fds) readable = readable || p.revents != 0;
        if (!readable) continue;
        std::lock_guard lock(mutex_);
        watching_ = false;
        readable_.store(true, std::memory_order_release);
    }
}

} // namespace vcl
