/*
 * Checks how work is spread over threads and brought back in order. parallelChunks works chunks on
 * whichever thread is free and merges them on the calling thread in ascending order, while
 * parallelFor gives each thread one contiguous block. The tests cover complete coverage, free
 * distribution, failures and nested calls. Work callbacks share data through atomics or separate
 * slots; merge callbacks use plain variables, since they run on one thread.
 */
#include "engine/base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
