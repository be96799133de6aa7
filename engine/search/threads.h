// SPDX-License-Identifier: GPL-3.0-or-later
// The few thread facilities the parallel search needs: a lock, a condition to wait on
// and a thread. On Windows they are the system's own (slim reader/writer locks,
// condition variables and CreateThread), so the DLL needs no thread runtime beside it
// and a thread can be ended while the library is being unloaded; elsewhere they are the
// standard library's. A browser build without threads (Emscripten without -pthread)
// offers one processor and starts no thread, so the search runs on the calling thread.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define XQ_NO_THREADS 1
#endif

#if !defined(_WIN32)
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace xq::threads {

class Mutex {
  public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    void lock();
    void unlock();

  private:
    friend class Condition;
#if defined(_WIN32)
    void* lock_ = nullptr;  // an SRWLOCK, which starts as a null pointer
#else
    std::mutex mutex_;
#endif
};

// Holds a Mutex for its lifetime.
class Hold {
  public:
    explicit Hold(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~Hold() { mutex_.unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    Mutex& mutex_;
};

class Condition {
  public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    // Releases `mutex` (held by the caller) while waiting, and holds it again after.
    // May return without a notification; callers wait in a loop on their own test.
    void wait(Mutex& mutex);
    void notifyAll();
    // Wakes one of the threads waiting, if any.
    void notifyOne();

  private:
#if defined(_WIN32)
    void* condition_ = nullptr;  // a CONDITION_VARIABLE, which starts as a null pointer
#else
    std::condition_variable_any condition_;
#endif
};

class Thread {
  public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Runs run(argument) on a new thread; false when no thread could be started.
    bool start(void (*run)(void*), void* argument);
    bool started() const;
    // Waits until the thread has returned.
    void join();
    // Ends a thread that is waiting on a Condition and will run nothing else, for the
    // unloading of the library: on Windows the loader holds its lock then, and a thread
    // cannot return until it is released, so waiting for it to return would never end.
    // A thread ended this way runs none of the library's code again. Elsewhere the
    // same as join (after the caller has told the thread to return).
    void endWhileWaiting();

  private:
#if defined(_WIN32)
    void* handle_ = nullptr;
    void (*run_)(void*) = nullptr;
    void* argument_ = nullptr;
    static unsigned long __stdcall entry(void* self);
#else
    std::thread thread_;
#endif
};

}  // namespace xq::threads
