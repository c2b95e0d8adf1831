// The workers that the filters, the turns and the list share: kept from pool to pool, each
// unit computed once, and a pool ended early leaves nothing running into the next.
#include "view/Filters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using filters::TUnitPool;

TEST(UnitPool, PoolsOneAfterAnotherComputeEveryUnitOnceOnTheWorkers)
{
    // The counts fall and rise again, so the threads kept from one pool must take up both far less
    // and far more work in the next.
    for (const int units : {1, 7, 1000, 4000, 3, 4000}) {
        const auto runs = std::make_unique<std::atomic<int>[]>(size_t(units));
        std::mutex mutex;
        std::set<std::thread::id> workers;
        {
            TUnitPool pool(units, [&](int u) {
                runs[size_t(u)]++;
                std::lock_guard lock(mutex);
                workers.insert(std::this_thread::get_id());
            });
            for (int u = 0; u < units; ++u) pool.WaitFor(u);
        }
        // Read after the pool's scope has closed, so the counts are final; a unit computed twice
        // would show 2 here.
        for (int u = 0; u < units; ++u) ASSERT_EQ(runs[size_t(u)], 1) << units << " units, unit " << u;
        EXPECT_FALSE(workers.contains(std::this_thread::get_id())) << "the interface thread only waits";
        EXPECT_LE(int(workers.size()), filters::WorkerThreads());
    }
}

TEST(UnitPool, APoolEndedEarlyLeavesNoWorkerInItsUnitsAndTheNextRunsWhole)
{
    std::atomic<int> started{0};
    std::atomic<bool> ended{false}, lateUnit{false};
    {
        TUnitPool pool(4000, [&](int) {
            if (ended) lateUnit = true;
            ++started;
            // At 200 microseconds each, 4000 units make 0.8 seconds of work to share out, so
            // plenty is left when WaitFor(0) returns.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
        pool.WaitFor(0); // a Cancel after the first unit
    }
    // Set only once the pool's destructor has returned, so a unit that sees it true began after
    // the end.
    ended = true;
    EXPECT_LT(started, 4000) << "the chunks not yet taken are left";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(lateUnit) << "no unit of the ended pool runs after its end";

    std::atomic<int> runs{0};
    // The temporary pool is destroyed at the end of this statement, before the count is read.
    TUnitPool(500, [&](int) { ++runs; }).WaitForAll();
    EXPECT_EQ(runs, 500);
}

TEST(UnitPool, OnePoolRunsAtATime)
{
    TUnitPool pool(10, [](int) {});
    EXPECT_THROW(TUnitPool(10, [](int) {}), std::logic_error);
    pool.WaitForAll();
}
