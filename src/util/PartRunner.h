#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Helpers that work through the parts of one job after another along with the thread that owns
// them, kept alive between jobs: a thread started for every job reaches its processor late and
// cold, and a reader that stores thousands of small batches would wait on it each time. Parts are
// taken in order by whoever is free, so a slow processor holds up no one.
class PartRunner {
public:
    // Every processor but the caller's, at most `most`, started with the first job of several parts;
    // none where the system has no thread to spare.
    explicit PartRunner(int most = 3);
    ~PartRunner();
    PartRunner(const PartRunner &) = delete;
    PartRunner &operator=(const PartRunner &) = delete;

    // The helpers there will be.
    int helperCount() const { return m_most; }

    // Hands parts 0 to count - 1 to the helpers, work(part) each, and returns at once: the caller may
    // do something else before it finish()es, and keeps alive what `work` uses until then.
    void start(int count, std::function<void(int)> work);
    // Works through the parts not yet taken on the calling thread, waits for the rest, and throws
    // again what the first part to fail threw.
    void finish();
    // The same, answering that failure instead: for a caller already failing, which must not leave
    // a part at work on what it is about to destroy.
    std::exception_ptr settle();
    // Both at once.
    void run(int count, std::function<void(int)> work);

private:
    void startHelpers();
    void help();
    void takeParts();

    int m_most;
    std::vector<std::jthread> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::function<void(int)> m_work;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_done = 0;               // guarded by m_mutex
    int m_busy = 0;               // guarded by m_mutex: helpers inside a job
    std::exception_ptr m_failure; // guarded by m_mutex: the first part's to fail
    unsigned m_job = 0;           // guarded by m_mutex: a new job wakes the helpers
    bool m_stopping = false;      // guarded by m_mutex
};
