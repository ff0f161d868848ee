#pragma once

#include <QString>

#include <optional>

namespace cli {

// The toolkit draws large pictures and converts images in parts on its
// thread pool, and waits for every part. A part handed to a thread that the
// system then refuses to start (a limit on processes reached, no memory
// left for a thread's stack) is never drawn, and the wait never ends. So
// the pool's threads are started once, at the beginning, as many as the
// system gives, and kept for the run; the pool is then bounded to them and
// never asks for another. Call before the application object is made.
// Returns the reason when not even one thread could be started, or, for a
// window, when there are too few for the toolkit to open one: it would
// wait for ever for a thread of its own that the system refused.
std::optional<QString> ReserveDrawingThreads(bool window);

} // namespace cli
