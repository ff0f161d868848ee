#include "teach/Animation.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "panel/CoefficientPanel.h"
#include "ui/InputWatch.h"

#include <algorithm>
#include <cmath>

namespace teach {

void Sweep::Begin(int minimum, int maximum, int value, bool rising)
{
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value, minimum_, maximum_);
    rising_ = rising;
    turned_ = false;
}

int Sweep::Advance(int steps)
{
    turned_ = false;
    if (minimum_ == maximum_)
        return value_;
    if (rising_ && value_ >= maximum_)
        rising_ = false;
    else if (!rising_ && value_ <= minimum_)
        rising_ = true;
    const long long target = static_cast<long long>(value_) + (rising_ ? 1LL : -1LL) * std::max(1, steps);
    if (target >= maximum_) {
        value_ = maximum_;
        turned_ = true;
    } else if (target <= minimum_) {
        value_ = minimum_;
        turned_ = true;
    } else {
        value_ = static_cast<int>(target);
    }
    return value_;
}

Animator::Animator(FunctionWindow& w, QObject* owner) : QObject(owner), w_(w)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Animator::Frame);
}

void Animator::Start(int slot)
{
    if (!SlotInUse(w_.panel, slot))
        return;
    slot_ = slot;
    topic_ = w_.currentTopic;
    const ui::ScrollBar& bar = *w_.panel.sclCoeff[slot];
    sweep_.Begin(bar.minimum(), bar.maximum(), bar.value());
    carry_ = 0.0;
    clock_.start();
    lastFrameMs_ = 0;
    const bool running = timer_.isActive();
    timer_.start(ui::FramePeriodMs());
    if (!running)
        emit Started(slot);
}

void Animator::Stop()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    emit Stopped();
}

void Animator::Faster()
{
    sweepSeconds_ = std::max(kFastestSweepSeconds, sweepSeconds_ / 2.0);
}
void Animator::Slower()
{
    sweepSeconds_ = std::min(kSlowestSweepSeconds, sweepSeconds_ * 2.0);
}

void Animator::SetSweepSeconds(double seconds)
{
    sweepSeconds_ = std::clamp(seconds, kFastestSweepSeconds, kSlowestSweepSeconds);
}

void Animator::Frame()
{
    // Another topic, or a slot put away, ends it.
    if (!SlotInUse(w_.panel, slot_) || w_.currentTopic != topic_) {
        Stop();
        return;
    }
    const ui::ScrollBar& bar = *w_.panel.sclCoeff[slot_];
    const double stepsPerSecond = (bar.maximum() - bar.minimum()) / sweepSeconds_;
    const qint64 now = clock_.elapsed();
    const double due = carry_ + static_cast<double>(now - lastFrameMs_) * stepsPerSecond / 1000.0;
    lastFrameMs_ = now;
    const double whole = std::floor(due);
    carry_ = due - whole;
    if (whole < 1.0)
        return;
    // More than a sweep due (the program was held up): the rest is dropped.
    StepBy(static_cast<int>(std::min(whole, static_cast<double>(bar.maximum() - bar.minimum()))));
}

void Animator::StepBy(int steps)
{
    if (!SlotInUse(w_.panel, slot_))
        return;
    ui::ScrollBar& bar = *w_.panel.sclCoeff[slot_];
    // The value may have been moved in between (a range that changed, a
    // drag): the sweep goes on from where the bar is.
    if (bar.value() != sweep_.Value() || bar.minimum() != sweep_.Minimum() || bar.maximum() != sweep_.Maximum())
        sweep_.Begin(bar.minimum(), bar.maximum(), bar.value(), sweep_.Rising());
    const int value = sweep_.Advance(steps);
    if (sweep_.Turned())
        carry_ = 0.0;
    // As a click on the arrow does: the bar takes the focus, which lifts a
    // suppression left by an opened menu, and with Plot On Change on its
    // change handling replots; with it off, the replot follows here.
    w_.replotSuppressed = 0;
    const bool handlerReplots = w_.panel.chkPlot->Value() == 1;
    bar.setValue(value);
    if (!handlerReplots)
        ReplotCurrentTopic(w_);
    if (onStep)
        onStep(value);
    emit Stepped(value);
}

} // namespace teach
