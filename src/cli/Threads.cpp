#include "cli/Threads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

namespace {

// Long enough for the threads to start on a machine under load.
constexpr int kStartPatienceMs = 5000;

// Threads left to the toolkit's own needs beside the pool (its event
// reader on a desktop, its message bus). A window cannot open without them.
constexpr int kSpareThreads = 2;

// How many threads the system lets this process have at once besides this
// one, counted up to a bound by starting them; all have ended on return.
int ThreadsAvailable(int bound)
{
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    std::vector<std::thread> threads;
    for (int i = 0; i < bound; ++i) {
        try {
            threads.emplace_back([open] { open.wait(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    gate.set_value();
    for (std::thread& thread : threads)
        thread.join();
    return static_cast<int>(threads.size());
}

struct Roll {
    QSemaphore started;
    QSemaphore gate;
};

} // namespace

std::optional<QString> ReserveDrawingThreads(bool window)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = std::max(1, pool->maxThreadCount());
    const int available = ThreadsAvailable(wanted + kSpareThreads);
    if (available == 0)
        return QStringLiteral("no thread can be started for drawing (the limit on processes or memory is reached)");
    if (window && available < 1 + kSpareThreads)
        return QStringLiteral("the window needs %1 threads beside the program's own and only %2 can be started "
                              "(the limit on processes or memory is reached)")
            .arg(1 + kSpareThreads)
            .arg(available);
    // Plenty: the pool as the toolkit made it.
    if (available == wanted + kSpareThreads)
        return std::nullopt;
    const int threads = std::max(1, available - kSpareThreads);
    // Few: started now and kept, a thread of the pool never ends however
    // long it waits; and the pool never asks for more.
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(threads);
    // Shared, not on this stack: a task given to a thread that the system
    // refused after all is never run, and must not point into a call that
    // has returned.
    const auto roll = std::make_shared<Roll>();
    for (int i = 0; i < threads; ++i)
        pool->start([roll] {
            roll->started.release();
            // Each holds its thread until all have been asked for, so that
            // every one of them is a thread of its own.
            roll->gate.acquire();
            roll->gate.release();
        });
    const bool all = roll->started.tryAcquire(threads, kStartPatienceMs);
    const int running = all ? threads : roll->started.available();
    roll->gate.release();
    if (running == 0)
        return QStringLiteral("no thread can be started for drawing (the limit on processes or memory is reached)");
    return std::nullopt;
}

} // namespace cli
