#include "http/worker_pool.h"

#include "http/server_log.h"
#include "store/stores.h"

namespace fulvane::http {

WorkerPool::WorkerPool(std::size_t threads, std::size_t maxQueued, const StoreFactory& makeStore)
    : maxQueued_(maxQueued) {
    // Stores are opened here, not in the threads, so that a database that
    // cannot be opened stops the start instead of a worker.
    for (std::size_t i = 0; i < threads; ++i) {
        stores_.push_back(makeStore());
    }
    for (auto& store : stores_) {
        threads_.emplace_back([this, &store] { work(*store); });
    }
}

WorkerPool::~WorkerPool() {
    drain();
}

void WorkerPool::drain() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool WorkerPool::tryPost(Task task) {
    return post(std::move(task), true);
}

bool WorkerPool::postAccepted(Task task) {
    return post(std::move(task), false);
}

bool WorkerPool::post(Task task, bool bounded) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || (bounded && tasks_.size() >= maxQueued_)) {
            return false;
        }
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

void WorkerPool::work(store::Stores& stores) {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        try {
            task(stores);
        } catch (const std::exception& error) {
            // A task answers its own request; losing the answer must not
            // cost the server a worker.
            logInternalError("worker", error.what());
        }
    }
}

} // namespace fulvane::http
