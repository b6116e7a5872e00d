#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fulvane::store {
class Store;
}

namespace fulvane::http {

// Threads that do the database work, so the I/O threads never wait on a
// disk or a lock. Each thread owns its own store (its own connection).
class WorkerPool {
public:
    using StoreFactory = std::function<std::unique_ptr<store::Store>()>;
    using Task = std::function<void(store::Store&)>;

    WorkerPool(std::size_t threads, const StoreFactory& makeStore);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void post(Task task);

private:
    void work(store::Store& store);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<store::Store>> stores_;
    std::vector<std::thread> threads_;
};

} // namespace fulvane::http
