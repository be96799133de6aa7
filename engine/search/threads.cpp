// SPDX-License-Identifier: GPL-3.0-or-later
// The lock, the condition and the thread: the system's own on Windows, the standard
// library's elsewhere.
#include "search/threads.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <system_error>
#endif

namespace xq::threads {

#if defined(_WIN32)

static_assert(sizeof(SRWLOCK) == sizeof(void*));

static_assert(sizeof(CONDITION_VARIABLE) == sizeof(void*));

void Mutex::lock() {
    AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_));
}

void Mutex::unlock() {
    ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_));
}

void Condition::wait(Mutex& mutex) {
    SleepConditionVariableSRW(reinterpret_cast<PCONDITION_VARIABLE>(&condition_),
                              reinterpret_cast<PSRWLOCK>(&mutex.lock_), INFINITE, 0);
}

void Condition::notifyAll() {
    WakeAllConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&condition_));
}

void Condition::notifyOne() {
    WakeConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&condition_));
}

unsigned long __stdcall Thread::entry(void* self) {
    const Thread* thread = static_cast<const Thread*>(self);
    thread->run_(thread->argument_);
    return 0;
}

bool Thread::start(void (*run)(void*), void* argument) {
    run_ = run;
    argument_ = argument;
    handle_ = CreateThread(nullptr, 0, &Thread::entry, this, 0, nullptr);
    return handle_ != nullptr;
}

bool Thread::started() const {
    return handle_ != nullptr;
}

void Thread::join() {
    if (handle_ == nullptr) return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
}

void Thread::endWhileWaiting() {
    if (handle_ == nullptr) return;
    // At the end of the process the thread is gone already; otherwise it is ended
    // where it waits, holding no lock, and the ending does not need the loader's lock.
    if (WaitForSingleObject(handle_, 0) != WAIT_OBJECT_0) {
        TerminateThread(handle_, 0);
        WaitForSingleObject(handle_, INFINITE);
    }
    CloseHandle(handle_);
    handle_ = nullptr;
}

Thread::~Thread() {
    join();
}

#else

void Mutex::lock() {
    mutex_.lock();
}

void Mutex::unlock() {
    mutex_.unlock();
}

void Condition::wait(Mutex& mutex) {
    condition_.wait(mutex.mutex_);
}

void Condition::notifyAll() {
    condition_.notify_all();
}

void Condition::notifyOne() {
    condition_.notify_one();
}

bool Thread::start(void (*run)(void*), void* argument) {
#if defined(XQ_NO_THREADS)
    // A helper could never run beside the search here, and waiting for one would hang.
    (void)run;
    (void)argument;
    return false;
#else
    try {
        thread_ = std::thread(run, argument);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
#endif
}

bool Thread::started() const {
    return thread_.joinable();
}

void Thread::join() {
    if (thread_.joinable()) thread_.join();
}

void Thread::endWhileWaiting() {
    join();
}

Thread::~Thread() {
    join();
}

#endif

}  // namespace xq::threads
