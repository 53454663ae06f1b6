#pragma once
// Independent work spread over the cores, with results identical to one thread's.
#include <cstddef>
#include <functional>

namespace kv {

// The number of threads the machine runs at once (at least 1).
unsigned hardwareThreads();

// The thread count that leaves the choice to the job: as many threads as its work is worth.
inline constexpr unsigned kThreadsByWork = 0;

// `threads`, or for kThreadsByWork as many of the machine's threads as a job of `work` units is
// worth when each thread should get at least `perThread` (> 0) of them: waking a helper and
// waiting for the slowest one cost more than a small share saves, so small jobs stay on the
// calling thread.
unsigned threadsForWork(std::size_t work, std::size_t perThread, unsigned threads);

// Runs work(begin, end) on the chunks [k·chunk, min((k + 1)·chunk, count)) of [0, count). The
// calling thread and up to threads - 1 of the program's worker threads (started at the first
// call and kept) take the chunks one after another from a shared counter, so no thread waits on
// a slow one while chunks remain. merge(begin, end), when given, runs on the calling thread for
// every chunk in ascending order, each as soon as its work and the merges before it are done;
// whatever depends on the order of the chunks belongs there. Returns when every chunk has been
// worked and merged. When a work or a merge throws, no further chunk is started and, once the
// chunks under way have ended, the exception of the first chunk in order that threw is rethrown;
// so a failure is the one a single thread would meet.
using ChunkWork = std::function<void(std::size_t begin, std::size_t end)>;
void parallelChunks(std::size_t count, std::size_t chunk, unsigned threads, const ChunkWork& work,
                    const ChunkWork& merge = {});

// Runs body(block, begin, end) on contiguous blocks that split [0, count) in order, block k of
// at most `threads` (fewer when count is smaller), handed out like the chunks above. Returns
// when all have ended; the exception of the first block that threw is rethrown then.
void parallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t block, std::size_t begin, std::size_t end)>& body);

} // namespace kv
