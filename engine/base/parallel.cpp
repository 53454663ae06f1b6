#include "engine/base/parallel.h"

// Every wait between threads in the program is in this unit, and none of it is on an atomic. The
// threads of a call meet at the pool's queue and at the call's chunk states, each guarded by a
// mutex and waited on with a condition variable: a state is read and changed only under its
// mutex, so no thread goes to sleep on a state that has already changed, and every change finds
// its sleeper. GCC 12's libstdc++ can lose the wake-up of an atomic wait (a caller asleep on a
// chunk that had already ended stalled for minutes on a loaded machine), and std::latch,
// std::barrier and std::counting_semaphore are built on that wait. So no other code may wait on
// or notify an atomic, nor use those three: what must wait for another thread takes a mutex and a
// condition variable, best here, where the stall test runs it. The atomics below are counters
// that nobody waits on.
#include <algorithm>
#include <atomic>
#include <condition_variable>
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

enum class Zustand : unsigned char { Offen, Fertig, Fehler, Ausgelassen };

// What the threads of one call share. The helpers hold it by shared_ptr: a helper that starts
// only after the call has returned finds every chunk taken and touches nothing else.
struct Lauf {
    static constexpr std::size_t kKeiner = std::numeric_limits<std::size_t>::max();

    Lauf(std::size_t count_, std::size_t chunk_, const ChunkWork& work_)
        : count(count_), chunk(chunk_), chunks((count_ + chunk_ - 1) / chunk_), work(&work_),
          fehler(chunks), zustand(chunks, Zustand::Offen)
    {
    }

    const std::size_t count, chunk, chunks;
    const ChunkWork* work;
    std::atomic<std::size_t> naechster{0};
    // The first chunk whose work or merge threw; the chunks after it are skipped once it has.
    std::atomic<std::size_t> ersterFehler{std::numeric_limits<std::size_t>::max()};
    std::vector<std::exception_ptr> fehler; // per chunk, written by its thread before its state
    std::mutex mutex;
    std::condition_variable geendet;  // a chunk's work has ended
    std::vector<Zustand> zustand;     // per chunk, under mutex
    std::size_t erwartet = kKeiner;   // the chunk the caller sleeps on, under mutex

    std::size_t begin(std::size_t k) const { return k * chunk; }
    std::size_t end(std::size_t k) const { return std::min(count, (k + 1) * chunk); }

    // The end of chunk k's work; wakes the caller when it waits for this chunk.
    void setze(std::size_t k, Zustand z)
    {
        bool wecken;
        {
            std::lock_guard lock(mutex);
            zustand[k] = z;
            wecken = k == erwartet;
        }
        if (wecken) geendet.notify_all();
    }

    Zustand zustandVon(std::size_t k)
    {
        std::lock_guard lock(mutex);
        return zustand[k];
    }

    // Sleeps until chunk k's work has ended; only the calling thread waits.
    Zustand warte(std::size_t k)
    {
        std::unique_lock lock(mutex);
        erwartet = k;
        geendet.wait(lock, [&] { return zustand[k] != Zustand::Offen; });
        erwartet = kKeiner;
        return zustand[k];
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
            setze(k, Zustand::Ausgelassen);
            return;
        }
        try {
            (*work)(begin(k), end(k));
            setze(k, Zustand::Fertig);
        } catch (...) {
            scheitere(k);
            setze(k, Zustand::Fehler);
        }
    }
};

} // namespace

unsigned hardwareThreads()
{
    // Asked once: the library reads it from a system file at every call, some 8 µs.
    static const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    return threads;
}

unsigned threadsForWork(std::size_t work, std::size_t perThread, unsigned threads)
{
    if (threads != kThreadsByWork) return threads;
    return static_cast<unsigned>(std::clamp<std::size_t>(work / perThread, 1, hardwareThreads()));
}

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
            const Zustand z = warten ? lauf->warte(gemischt) : lauf->zustandVon(gemischt);
            if (z != Zustand::Fertig) return;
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
    for (std::size_t k = gemischt; k < chunks; ++k) lauf->warte(k);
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
