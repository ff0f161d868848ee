#include "cli/Threads.h"

#include <QFile>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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

// Far more processes than the program and any desktop session of its user
// start: a limit above it is not worth counting threads against.
constexpr unsigned long kPlentyOfProcesses = 8192;

// Whether the control groups the program is in (each, and every group
// above it) leave plenty of room for new processes; yes where none bounds
// them or none can be read.
bool GroupsLeavePlenty()
{
    QFile membership(QStringLiteral("/proc/self/cgroup"));
    if (!membership.open(QIODevice::ReadOnly))
        return true;
    auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(64).trimmed() : QByteArray();
    };
    // "0::/path" in the unified hierarchy, "N:pids:/path" in the older one.
    for (const QByteArray& line : membership.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        const bool unified = fields[0] == "0" && fields[1].isEmpty();
        if (!unified && !fields[1].split(',').contains("pids"))
            continue;
        const QString root = unified ? QStringLiteral("/sys/fs/cgroup") : QStringLiteral("/sys/fs/cgroup/pids");
        for (QString group = QString::fromUtf8(fields.mid(2).join(':')).trimmed();
             !group.isEmpty() && group != QLatin1String("/"); group = group.section(QLatin1Char('/'), 0, -2)) {
            const QByteArray most = read(root + group + QStringLiteral("/pids.max"));
            if (most.isEmpty() || most == "max")
                continue;
            bool number = false;
            const unsigned long limit = most.toULong(&number);
            const unsigned long now = read(root + group + QStringLiteral("/pids.current")).toULong();
            if (!number || limit < now + kPlentyOfProcesses)
                return false;
        }
    }
    return true;
}

// Whether no limit on processes or memory could refuse the threads the
// program starts, so that they need not be counted by starting them: the
// count takes longer than anything else before the window is made.
bool LimitsLeavePlenty()
{
    rlimit processes{};
    rlimit memory{};
    if (::getrlimit(RLIMIT_NPROC, &processes) != 0 || ::getrlimit(RLIMIT_AS, &memory) != 0)
        return false;
    // The limit on processes counts all of the user's; it does not bind root.
    const bool manyProcesses = ::geteuid() == 0 || processes.rlim_cur == RLIM_INFINITY ||
                               processes.rlim_cur >= kPlentyOfProcesses;
    return manyProcesses && memory.rlim_cur == RLIM_INFINITY && GroupsLeavePlenty();
}

struct Roll {
    QSemaphore started;
    QSemaphore gate;
};

} // namespace

std::optional<QString> ReserveDrawingThreads(bool window)
{
    if (LimitsLeavePlenty())
        return std::nullopt;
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
