/*
 * Splits an index range into contiguous blocks and runs them on several threads, block 0 on the
 * caller's own.
 */
#include "engine/parallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace kv {

unsigned hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void parallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t block, std::size_t begin, std::size_t end)>& body)
{
    // At least 1 block and no more than count, so no block is empty unless count is 0; then body
    // still runs once, with an empty range.
    const std::size_t blocks = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    if (blocks == 1) {
        body(0, 0, count);
        return;
    }
    std::vector<std::exception_ptr> errors(blocks);
    const auto run = [&](std::size_t k) {
        try {
            // 10 items in 3 blocks give 0..3, 3..6 and 6..10, ends excluded.
            body(k, count * k / blocks, count * (k + 1) / blocks);
        } catch (...) {
            // An exception leaving a thread would terminate the program, so it is kept until after
            // the joins; the lowest failing block's is rethrown.
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(blocks - 1);
    for (std::size_t k = 1; k < blocks; ++k) {
        try {
            workers.emplace_back(run, k);
        } catch (const std::system_error&) {
            run(k); // no thread to be had: this block runs here
        }
    }
    run(0);
    for (std::thread& w : workers) w.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

} // namespace kv
