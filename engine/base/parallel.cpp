#include "engine/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kv {

namespace {

// Worker threads started once and kept for the program's run, so that a call costs a wake-up
// rather than a thread start.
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

    // Queues `copies` runs of task.
    void submit(const std::function<void()>& task, std::size_t copies)
    {
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < copies; ++i) queue_.push_back(task);
        }
        wake_.notify_all();
    }

private:
    void work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            std::function<void()> task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            task();
            lock.lock();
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

enum Zustand : std::uint32_t { Offen, Fertig, Fehler, Ausgelassen };

// What the threads of one call share. The helpers hold it by shared_ptr: a helper that starts
// only after the call has returned finds every chunk taken and touches nothing else.
struct Lauf {
    Lauf(std::size_t count_, std::size_t chunk_, const ChunkWork& work_)
        : count(count_), chunk(chunk_), chunks((count_ + chunk_ - 1) / chunk_), work(&work_),
          zustand(std::make_unique<std::atomic<std::uint32_t>[]>(chunks)), fehler(chunks)
    {
    }

    const std::size_t count, chunk, chunks;
    const ChunkWork* work;
    std::atomic<std::size_t> naechster{0};
    // The first chunk whose work or merge threw; the chunks after it are skipped once it has.
    std::atomic<std::size_t> ersterFehler{std::numeric_limits<std::size_t>::max()};
    std::unique_ptr<std::atomic<std::uint32_t>[]> zustand; // per chunk
    std::vector<std::exception_ptr> fehler;                // per chunk, written by its thread

    std::size_t begin(std::size_t k) const { return k * chunk; }
    std::size_t end(std::size_t k) const { return std::min(count, (k + 1) * chunk); }

    void setze(std::size_t k, Zustand z)
    {
        zustand[k].store(z, std::memory_order_release);
        zustand[k].notify_all();
    }

    // Takes chunk after chunk until none is left; false once the counter is past the end.
    bool nimm(std::size_t& k)
    {
        k = naechster.fetch_add(1, std::memory_order_relaxed);
        return k < chunks;
    }

    void scheitere(std::size_t k)
    {
        fehler[k] = std::current_exception();
        for (std::size_t f = ersterFehler.load(); k < f && !ersterFehler.compare_exchange_weak(f, k);) {
        }
    }

    // Works chunk k unless an earlier chunk has failed: the chunks before a failure are always
    // worked, as one thread would work them.
    void arbeite(std::size_t k)
    {
        if (k > ersterFehler.load()) {
            setze(k, Ausgelassen);
            return;
        }
        try {
            (*work)(begin(k), end(k));
            setze(k, Fertig);
        } catch (...) {
            scheitere(k);
            setze(k, Fehler);
        }
    }
};

} // namespace

unsigned hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void parallelChunks(std::size_t count, std::size_t chunk, unsigned threads, const ChunkWork& work,
                    const ChunkWork& merge)
{
    chunk = std::max<std::size_t>(chunk, 1);
    const std::size_t chunks = (count + chunk - 1) / chunk;
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), chunks) - (chunks > 0 ? 1 : 0);
    if (helpers == 0) {
        for (std::size_t begin = 0; begin < count; begin += chunk) {
            const std::size_t end = std::min(count, begin + chunk);
            work(begin, end);
            if (merge) merge(begin, end);
        }
        return;
    }

    const auto lauf = std::make_shared<Lauf>(count, chunk, work);
    pool().submit(
        [lauf] {
            for (std::size_t k; lauf->nimm(k);) lauf->arbeite(k);
        },
        helpers);

    // Merges every chunk that is done and follows the merged ones; a failed or skipped chunk, or
    // a merge that throws, ends the merging.
    std::size_t gemischt = 0;
    bool mischFehler = false;
    const auto mische = [&](bool warten) {
        while (gemischt < chunks && !mischFehler) {
            std::atomic<std::uint32_t>& z = lauf->zustand[gemischt];
            if (warten) z.wait(Offen, std::memory_order_acquire);
            if (z.load(std::memory_order_acquire) != Fertig) return;
            if (merge) {
                try {
                    merge(lauf->begin(gemischt), lauf->end(gemischt));
                } catch (...) {
                    lauf->scheitere(gemischt);
                    mischFehler = true;
                    return;
                }
            }
            ++gemischt;
        }
    };
    for (std::size_t k; lauf->nimm(k);) {
        lauf->arbeite(k);
        mische(false);
    }
    mische(true);
    // Every chunk is taken; wait for those still under way, which use the caller's work.
    for (std::size_t k = 0; k < chunks; ++k) lauf->zustand[k].wait(Offen, std::memory_order_acquire);
    // The exceptions leave the shared state here, so that a helper that lets go of it later
    // destroys none that the caller may still be reading.
    std::vector<std::exception_ptr> fehler = std::move(lauf->fehler);
    if (const std::size_t f = lauf->ersterFehler; f < chunks) std::rethrow_exception(fehler[f]);
}

void parallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t block, std::size_t begin, std::size_t end)>& body)
{
    const std::size_t blocks = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    if (blocks == 1) {
        body(0, 0, count);
        return;
    }
    parallelChunks(blocks, 1, static_cast<unsigned>(blocks), [&](std::size_t k, std::size_t) {
        body(k, count * k / blocks, count * (k + 1) / blocks);
    });
}

} // namespace kv
