#include "engine/base/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kv {

namespace {

// Worker threads started once and kept for the program's run, so that a split costs a wake-up
// rather than a thread start. A caller that waits for its blocks runs queued blocks itself,
// which also keeps a split inside a block from waiting on workers that are all busy.
class WorkerPool {
public:
    explicit WorkerPool(unsigned workers)
    {
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }

    ~WorkerPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    // Runs run(1) .. run(blocks-1) on the workers and run(0) here; returns when all have ended.
    void split(std::size_t blocks, const std::function<void(std::size_t)>& run)
    {
        std::size_t open = blocks - 1;
        std::condition_variable done;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t k = 1; k < blocks; ++k) {
                queue_.push_back([&, k] {
                    run(k);
                    std::lock_guard l(mutex_);
                    if (--open == 0) done.notify_all();
                });
            }
        }
        wake_.notify_all();
        run(0);
        std::unique_lock lock(mutex_);
        while (open > 0) {
            if (!queue_.empty()) {
                runOne(lock);
            } else {
                done.wait(lock);
            }
        }
    }

private:
    void runOne(std::unique_lock<std::mutex>& lock)
    {
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }

    void work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            runOne(lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

WorkerPool& pool()
{
    static WorkerPool workers(hardwareThreads() - 1);
    return workers;
}

} // namespace

unsigned hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void parallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t block, std::size_t begin, std::size_t end)>& body)
{
    const std::size_t blocks = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    if (blocks == 1) {
        body(0, 0, count);
        return;
    }
    std::vector<std::exception_ptr> errors(blocks);
    pool().split(blocks, [&](std::size_t k) {
        try {
            body(k, count * k / blocks, count * (k + 1) / blocks);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    });
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

} // namespace kv
