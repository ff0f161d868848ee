#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class FunctionWindow;

namespace teach {

// The ping-pong of a value between two ends: up to the maximum, down to the
// minimum, up again. A move never passes an end: it stops there and turns,
// so both ends are always shown.
class Sweep {
public:
    void Begin(int minimum, int maximum, int value, bool rising = true);
    // Moves by up to `steps` (at least one); returns the new value.
    int Advance(int steps);
    int Value() const { return value_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    bool Rising() const { return rising_; }
    // True when the last Advance stopped at an end.
    bool Turned() const { return turned_; }

private:
    int minimum_ = 0;
    int maximum_ = 0;
    int value_ = 0;
    bool rising_ = true;
    bool turned_ = false;
};

// Animates one coefficient slot: its scroll bar moves one small step at a
// time through its own change handling, replotting as if Plot On Change
// were on. Frames come at the display's frame rate; the steps due are taken
// from the time gone by, so a replot slower than a frame makes the next
// frame jump over the steps it missed instead of queueing them.
class Animator : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultSweepSeconds = 10.0;
    static constexpr double kFastestSweepSeconds = 1.0;
    static constexpr double kSlowestSweepSeconds = 40.0;

    Animator(FunctionWindow& w, QObject* owner);

    // Starts (or moves to) the slot; a slot not in use does nothing.
    void Start(int slot);
    void Stop();
    bool Running() const { return timer_.isActive(); }
    int Slot() const { return slot_; }

    // One sweep from the minimum to the maximum takes this long.
    double SweepSeconds() const { return sweepSeconds_; }
    void Faster();
    void Slower();
    // Any time from the fastest to the slowest sweep (a restored session's).
    void SetSweepSeconds(double seconds);

    // What a frame does: takes the steps due since the last frame.
    void Frame();
    // Takes one step of `steps` small steps now, whatever the time.
    void StepBy(int steps);

    // Reported after each step the animation takes, with the new value.
    std::function<void(int value)> onStep;

signals:
    void Started(int slot);
    void Stopped();
    // After each step, once its replot is done: what shows the curve beside
    // the plot catches up here, so that no frame of it lags the plot's.
    void Stepped(int value);

private:
    FunctionWindow& w_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastFrameMs_ = 0;
    double carry_ = 0.0;
    Sweep sweep_;
    int slot_ = -1;
    QString topic_;
    double sweepSeconds_ = kDefaultSweepSeconds;
};

} // namespace teach
