#pragma once

// Ends the run with a message naming what was under way when a call has not
// come back after a generous time. A hang would otherwise only show as the
// test runner's time-out, without saying where. It measures no speed: the
// limit is far beyond any duration that passes for normal.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HangGuard {
public:
    explicit HangGuard(int seconds = 30) : seconds_(seconds), thread_([this] { Watch(); }) {}
    ~HangGuard()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Arm(const QString& what)
    {
        {
            std::lock_guard lock(mutex_);
            what_ = what.toStdString();
            armed_ = true;
            ++generation_;
        }
        wake_.notify_all();
    }
    void Disarm()
    {
        {
            std::lock_guard lock(mutex_);
            armed_ = false;
        }
        wake_.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            wake_.wait(lock, [this] { return quit_ || armed_; });
            if (quit_)
                return;
            const unsigned long generation = generation_;
            const bool back = wake_.wait_for(lock, std::chrono::seconds(seconds_),
                                             [&] { return quit_ || !armed_ || generation_ != generation; });
            if (!back) {
                std::fprintf(stderr, "FAIL: did not return within %d s: %s\n", seconds_, what_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool quit_ = false;
    unsigned long generation_ = 0;
    std::string what_;
    int seconds_;
    std::thread thread_;
};
