// The message loop that long operations run after every unit: what it may skip, and what it
// must still see.
#include "FormTesting.h"

#include "vcl/Forms.h"
#include "vcl/MessageWatch.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

bool WaitUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

TEST(MessageLoop, ACallFromAnotherThreadIsSeenWithoutEnteringTheLoop)
{
    testsupport::Settle();
    vcl::TMessageWatch watch(1h); // no timer can come due meanwhile
    EXPECT_TRUE(watch.Pending()) << "until the loop has polled, it may have anything to do";
    QCoreApplication::processEvents();
    watch.LoopRan();
    EXPECT_FALSE(watch.Pending());
    bool called = false;
    std::thread([&] { QMetaObject::invokeMethod(qApp, [&] { called = true; }, Qt::QueuedConnection); }).join();
    EXPECT_TRUE(WaitUntil([&] { return watch.Pending(); }));
    EXPECT_FALSE(called) << "seen, not delivered";
    QCoreApplication::processEvents();
    watch.LoopRan();
    EXPECT_TRUE(called);
    EXPECT_FALSE(watch.Pending()) << "watched again";
}

TEST(MessageLoop, TheTimerCheckComesDueWithoutAnythingElseToDo)
{
    testsupport::Settle();
    vcl::TMessageWatch watch(200ms);
    QCoreApplication::processEvents();
    watch.LoopRan();
    EXPECT_FALSE(watch.Pending());
    EXPECT_TRUE(WaitUntil([&] { return watch.Pending(); })) << "the loop must run for its timers";
}

TEST(MessageLoop, ATimerFiresWhileALongOperationLetsTheLoopRun)
{
    vcl::Application->ProcessMessages();
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    EXPECT_TRUE(WaitUntil([&] {
        vcl::Application->ProcessMessages();
        return fired;
    }));
}
