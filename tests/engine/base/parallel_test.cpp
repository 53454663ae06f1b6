#include "engine/base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace kv;

namespace {

struct ChunkCase {
    // Number of items, and items per chunk; the last chunk may be shorter.
    std::size_t count, chunk;
    unsigned threads;
};

class Chunks : public testing::TestWithParam<ChunkCase> {};

} // namespace

TEST_P(Chunks, WorkEveryItemOnceAndMergeInOrderOnTheCallingThread)
{
    const ChunkCase c = GetParam();
    // One counter per item, starting at zero, so a skipped item shows as 0 and a repeated one as
    // 2.
    std::vector<std::atomic<int>> worked(c.count);
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    bool mergedElsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    parallelChunks(
        c.count, c.chunk, c.threads,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) ++worked[i];
        },
        [&](std::size_t begin, std::size_t end) {
            mergedElsewhere = mergedElsewhere || std::this_thread::get_id() != caller;
            // Merged only after its work: every item of the chunk is done.
            for (std::size_t i = begin; i < end; ++i) EXPECT_EQ(worked[i], 1) << i;
            // Unguarded push into a shared vector, which relies on merges staying on the calling
            // thread.
            merged.emplace_back(begin, end);
        });
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(worked[i], 1) << i;
    EXPECT_FALSE(mergedElsewhere);
    // The chunks, each merged once, in ascending order.
    std::size_t next = 0;
    for (const auto& [begin, end] : merged) {
        EXPECT_EQ(begin, next);
        // With 1000 items in chunks of 7, the 143rd chunk runs from 994 to 1000 only.
        EXPECT_EQ(end, std::min(c.count, begin + c.chunk));
        next = end;
    }
    EXPECT_EQ(next, c.count);
}

// Includes no items at all, fewer items than a chunk, one thread, one chunk for many threads, and
// many chunks of a single item.
INSTANTIATE_TEST_SUITE_P(Parallel, Chunks,
                         testing::Values(ChunkCase{0, 4, 8}, ChunkCase{1, 4, 8}, ChunkCase{10, 1, 1},
                                         ChunkCase{1000, 7, 3}, ChunkCase{1000, 7, 15}, ChunkCase{64, 64, 15},
                                         ChunkCase{5000, 1, 15}));

TEST(Parallel, ChunksGoToWhicheverThreadIsFree)
{
    // Chunk 0 waits until every other chunk is done: the other threads must take them all, which
    // fixed blocks per thread could not.
    constexpr std::size_t chunks = 200;
    std::atomic<std::size_t> done{0};
    // Can be a plain bool: only the thread with chunk 0 writes it, and it is read after the call
    // has returned.
    bool waitedInVain = false;
    parallelChunks(chunks, 1, 4, [&](std::size_t begin, std::size_t) {
        if (begin == 0) {
            // The time limit turns a wrong distribution into a failed test instead of an endless
            // wait.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (done < chunks - 1 && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
            waitedInVain = done < chunks - 1;
        }
        // Chunk 0 counts itself only after waiting, so it waits for chunks - 1, here 199.
        ++done;
    });
    EXPECT_FALSE(waitedInVain);
    EXPECT_EQ(done, chunks);
}

TEST(Parallel, TheFirstFailureInOrderIsRethrownAfterTheChunksBeforeItAreMerged)
{
    // Chunks 37 and 80 fail, on every thread count: 37's exception, after the merges of 0..36,
    // as one thread would have it. A failing merge counts at its chunk.
    struct Case {
        // Chunk indices that throw; -1 matches no chunk.
        int failingWork1, failingWork2, failingMerge;
        std::string expected;
        std::size_t mergedChunks;
    };
    // The 500 items make chunks 0 to 99. Swapping 37 and 80 must change nothing, merge 20 must win
    // over work 37, and 99 is the very last merge.
    for (const Case& c : {Case{37, 80, -1, "work 37", 37}, Case{80, 37, -1, "work 37", 37},
                          Case{37, 80, 20, "merge 20", 20}, Case{-1, -1, 99, "merge 99", 99}}) {
        for (unsigned threads : {1u, 3u, 15u}) {
            SCOPED_TRACE(testing::Message() << c.expected << " on " << threads << " threads");
            std::size_t merges = 0;
            try {
                parallelChunks(
                    500, 5, threads,
                    [&](std::size_t begin, std::size_t) {
                        const int k = static_cast<int>(begin / 5);
                        if (k == c.failingWork1 || k == c.failingWork2)
                            throw std::runtime_error("work " + std::to_string(k));
                    },
                    [&](std::size_t begin, std::size_t) {
                        const int k = static_cast<int>(begin / 5);
                        if (k == c.failingMerge) throw std::runtime_error("merge " + std::to_string(k));
                        // Each merge must start where the count of earlier merges says, which
                        // proves the order without a list.
                        EXPECT_EQ(begin, merges * 5);
                        ++merges;
                    });
                ADD_FAILURE() << "nothing thrown";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), c.expected);
            }
            // Chunks before the failing one are merged, and neither it nor a later one is counted.
            EXPECT_EQ(merges, c.mergedChunks);
        }
    }
}

// If inner calls waited for a free worker, the outer chunks holding all workers would block each
// other for good.
TEST(Parallel, ACallInsideAChunkRunsToItsEnd)
{
    // Every worker busy with an outer chunk that splits again: each inner call works its chunks
    // itself where no worker is free.
    std::atomic<long> sum{0};
    parallelChunks(30, 1, 15, [&](std::size_t outer, std::size_t) {
        parallelChunks(100, 3, 15, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) sum += static_cast<long>(outer * 100 + i);
        });
    });
    // The items are the numbers 0 to 2999, each added once: 4498500.
    EXPECT_EQ(sum, 3000L * 2999 / 2);
}

TEST(Parallel, AJobGetsAThreadForEachWholeShareOfItsWork)
{
    // By the work: one thread per whole share of 100 units, at least one and at most the
    // machine's; a count given stands, whatever the work.
    struct Case {
        std::size_t work;
        unsigned threads, expected;
    };
    const unsigned all = hardwareThreads();
    for (const Case c : {Case{0, kThreadsByWork, 1}, Case{199, kThreadsByWork, 1},
                         Case{200, kThreadsByWork, std::min(2u, all)}, Case{399, kThreadsByWork, std::min(3u, all)},
                         Case{100 * all + 99, kThreadsByWork, all}, Case{1000000, kThreadsByWork, all},
                         Case{0, 1, 1}, Case{50, 7, 7}, Case{1000000, 3, 3}})
        EXPECT_EQ(threadsForWork(c.work, 100, c.threads), c.expected) << c.work << " units, " << c.threads;
}

TEST(Parallel, ForSplitsIntoContiguousBlocksInOrder)
{
    for (unsigned threads : {1u, 4u, 7u}) {
        // Each block writes its own slot, so no lock is needed.
        std::vector<std::pair<std::size_t, std::size_t>> blocks(threads, {0, 0});
        parallelFor(100, threads, [&](std::size_t block, std::size_t begin, std::size_t end) {
            blocks[block] = {begin, end};
        });
        std::size_t next = 0;
        for (const auto& [begin, end] : blocks) {
            EXPECT_EQ(begin, next);
            // No block may be empty, even where 100 does not divide evenly by 7; a block that was
            // not run would still hold {0, 0} and fail.
            EXPECT_GT(end, begin);
            next = end;
        }
        EXPECT_EQ(next, 100u);
    }
}

namespace {

// The number of calls of the stall test: KV_PARALLEL_CALLS when set (the long form, run by
// hand), else a count that keeps the suite short; fewer under the sanitizers, which slow every
// call down many times.
long stressCalls()
{
    if (const char* text = std::getenv("KV_PARALLEL_CALLS")) {
        long calls = 0;
        const char* end = text + std::char_traits<char>::length(text);
        if (const auto [p, ec] = std::from_chars(text, end, calls); ec == std::errc() && p == end && calls > 0)
            return calls;
        ADD_FAILURE() << "KV_PARALLEL_CALLS is not a positive count: " << text;
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return 3000;
#else
    return 20000;
#endif
}

} // namespace

TEST(Parallel, NoCallStallsWithTheCoresBusy)
{
    // Calls in a loop, each of 16 chunks for 16 threads, while spinning threads keep half the
    // cores busy: with the pool's workers that is more threads than cores, so that the threads of
    // a call are preempted and woken at every point of it. The helpers' chunks take longer than
    // the caller's, so the caller often goes to sleep on a helper's chunk, which ends at any
    // moment of its way into the wait. A lost wake-up leaves the caller asleep for good: the
    // watchdog ends the process when a call has not returned within kStall, which no call of this
    // size takes, however loaded the machine.
    constexpr auto kStall = std::chrono::seconds(10);
    constexpr std::size_t count = 4096, chunk = 256, chunks = count / chunk;
    const long calls = stressCalls();

    std::atomic<bool> ende{false};
    std::atomic<unsigned long> spin{0}; // what the spinning threads computed, so that they compute
    std::vector<std::thread> last;
    for (unsigned i = 0; i < std::max(hardwareThreads() / 2, 1u); ++i)
        last.emplace_back([&, i] {
            unsigned long x = i;
            while (!ende.load(std::memory_order_relaxed))
                for (int j = 0; j < 1000; ++j) x = x * 6364136223846793005UL + 1442695040888963407UL;
            spin += x;
        });

    std::atomic<long> fertig{0};
    std::thread wache([&] {
        long zuletzt = -1;
        auto seit = std::chrono::steady_clock::now();
        while (!ende.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long jetzt = fertig.load();
            const auto t = std::chrono::steady_clock::now();
            if (jetzt != zuletzt) {
                zuletzt = jetzt;
                seit = t;
            } else if (t - seit > kStall) {
                std::cerr << "parallelChunks stalled: call " << jetzt + 1 << " of " << calls
                          << " has not returned within " << kStall.count() << " s" << std::endl;
                std::abort();
            }
        }
    });

    std::vector<std::size_t> items(count);
    std::vector<unsigned long> spur(chunks); // what the chunks' delays computed
    const std::thread::id caller = std::this_thread::get_id();
    long fehler = 0;
    for (long call = 0; call < calls; ++call) {
        std::size_t gemischt = 0;
        parallelChunks(
            count, chunk, 16,
            [&](std::size_t begin, std::size_t end) {
                // On a helper a delay of up to some 20 microseconds, another for every chunk and call.
                unsigned long x = static_cast<unsigned long>(call) * 7 + begin / chunk * 13;
                const unsigned long delay = std::this_thread::get_id() == caller ? 0 : x % 64 * 256;
                for (unsigned long j = 0; j < delay; ++j) x = x * 6364136223846793005UL + 1442695040888963407UL;
                spur[begin / chunk] = x;
                for (std::size_t i = begin; i < end; ++i) items[i] = static_cast<std::size_t>(call) + i;
            },
            [&](std::size_t begin, std::size_t end) {
                const std::size_t erwartet = gemischt * chunk;
                if (begin != erwartet || end != erwartet + chunk) ++fehler;
                if (items[begin] != static_cast<std::size_t>(call) + begin) ++fehler;
                ++gemischt;
            });
        if (gemischt != chunks || items[count - 1] != static_cast<std::size_t>(call) + count - 1) ++fehler;
        fertig.store(call + 1);
    }
    ende = true;
    wache.join();
    for (std::thread& t : last) t.join();
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(fertig.load(), calls);
}
