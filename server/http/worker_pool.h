#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fulvane::store {
class Stores;
}

namespace fulvane::http {

// Threads that do the database work, so the I/O threads never wait on a
// disk or a lock. Each thread owns its own stores (its own connection). The
// queue is bounded: under overload a request is refused at once instead of
// waiting behind thousands of others.
class WorkerPool {
public:
    using StoreFactory = std::function<std::unique_ptr<store::Stores>()>;
    using Task = std::function<void(store::Stores&)>;

    WorkerPool(std::size_t threads, std::size_t maxQueued, const StoreFactory& makeStore);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // Queues the task; false (and the task dropped) when `maxQueued` tasks
    // are already waiting or the pool is draining.
    bool tryPost(Task task);
    // Queues the task past the `maxQueued` bound; false only when draining.
    // For requests accepted once already (a long poll woken by its club's
    // notice, thousands at once): their count is bounded by the open
    // connections, and a 503 would only send the families back to the end.
    bool postAccepted(Task task);
    // Runs every queued task to its end, then ends the threads.
    void drain();

private:
    void work(store::Stores& stores);
    bool post(Task task, bool bounded);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::size_t maxQueued_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<store::Stores>> stores_;
    std::vector<std::thread> threads_;
};

} // namespace fulvane::http
