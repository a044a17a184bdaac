// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ordered parallel map: many independent jobs (puzzles to solve) on every core, their
// results handed on in the jobs' order, each as soon as it and all before it are done, so that
// a command's output is the same with one thread as with many. Plain C++ (std::thread).

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

// The number of jobs to run at once by default: the machine's cores.
inline int DefaultJobs() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace ParallelDetail {
// Stops the threads of a map and waits for them.
struct JoinOnExit {
    std::vector<std::thread> &pool;
    std::mutex &lock;
    std::condition_variable &room;
    bool &stop;
    ~JoinOnExit() {
        {
            std::lock_guard<std::mutex> held(lock);
            stop = true;
        }
        room.notify_all();
        for (std::thread &t : pool)
            t.join();
    }
};
} // namespace ParallelDetail

// Calls work(i) for every i in [0, count) on up to `jobs` threads and deliver(i, result) on the
// calling thread in the order of i. With one job, or one item, nothing runs on another thread.
// An exception thrown by work(i) comes out at the turn of i's turn (the jobs after it are left
// undone as far as they have not started); one thrown by deliver stops the map too. No more than
// a few jobs per thread run ahead of the one delivered next, so memory stays bounded.
template <typename Work, typename Deliver>
void OrderedParallelMap(size_t count, int jobs, Work &&work, Deliver &&deliver) {
    using Result = std::invoke_result_t<Work &, size_t>;
    const size_t threads = std::min(size_t(std::max(jobs, 1)), count);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            deliver(i, work(i));
        return;
    }
    const size_t window = 16 * threads; // jobs started but not yet delivered, at most
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr error;
        bool done = false;
    };
    std::vector<Slot> pending(count);
    std::mutex lock;
    // Waking only the thread that waits for a job's end, or for room ahead: a wake-up for
    // every job kept the threads busy on the lock instead of the work.
    std::condition_variable ready, room;
    size_t next = 0, delivered = 0, awaited = 0;
    int waiting = 0; // threads waiting for room
    bool stop = false;
    auto worker = [&] {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            if (next < count && next >= delivered + window) {
                ++waiting;
                room.wait(held, [&] { return stop || next < delivered + window; });
                --waiting;
            }
            if (stop || next >= count)
                return;
            const size_t i = next++;
            held.unlock();
            Slot s;
            try {
                s.result.emplace(work(i));
            } catch (...) {
                s.error = std::current_exception();
            }
            held.lock();
            pending[i].result = std::move(s.result);
            pending[i].error = s.error;
            pending[i].done = true;
            if (i == awaited)
                ready.notify_one();
        }
    };
    std::vector<std::thread> pool;
    // Whatever way this function is left, the threads stop and are joined first.
    const ParallelDetail::JoinOnExit join{pool, lock, room, stop};
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (size_t i = 0; i < count; ++i) {
        Slot s;
        {
            std::unique_lock<std::mutex> held(lock);
            awaited = i;
            ready.wait(held, [&] { return pending[i].done; });
            s = std::move(pending[i]);
            pending[i] = Slot{};
            delivered = i + 1;
            if (waiting > 0)
                room.notify_all();
        }
        if (s.error)
            std::rethrow_exception(s.error);
        deliver(i, std::move(*s.result));
    }
}
