#pragma once
// Independent work split over a few threads, with results identical to one thread's.
#include <cstddef>
#include <functional>

namespace kv {

// The number of threads the machine runs at once (at least 1).
unsigned hardwareThreads();

// Runs body(block, begin, end) on contiguous blocks that split [0, count) in order, block k of
// at most `threads` (fewer when count is smaller), on the calling thread (block 0) and the
// program's worker threads, which are started at the first split and kept. More blocks than
// workers queue up. Returns when all have ended; an exception from a block is rethrown then.
void parallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t block, std::size_t begin, std::size_t end)>& body);

} // namespace kv
