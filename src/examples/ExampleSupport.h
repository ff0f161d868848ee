#pragma once

#include <QChar>

#include <algorithm>
#include <cmath>

class FunctionWindow;

namespace examples {

// The square as it is written in label texts.
inline const QChar kSquared(0x00B2);

// The examples that draw no axes hide the labels at the axis ends; DrawGrid
// shows them again.
void HideAxisLabels(FunctionWindow& w);

// Turns Clear Before Plot on the way a click on it would, light and all.
void SwitchClearBeforePlotOn(FunctionWindow& w);

// A square root whose radicand is negative fails, and the ordinate it belongs
// to is then taken as 0.
inline double RootOrZero(double radicand) { return radicand >= 0.0 ? std::sqrt(radicand) : 0.0; }

// Runs draw(i) for the samples i = first, first + step, ... up to last whose
// segment [i, i + span] can reach the abscissae from left to right; the other
// samples could draw nothing. Sweeps whose ends come from typed coefficients
// go through here, so that a value like 1e300 costs no more samples than the
// plot area is wide. The samples keep their places on first's grid however
// far away first lies. A sweep with an end that is not a number is empty.
template <typename Draw>
void SweepVisible(double first, double last, double step, double span, double left, double right, Draw draw)
{
    if (!std::isfinite(first) || std::isnan(last) || !(step > 0.0))
        return;
    const double from = std::max(first, left - span);
    const double to = std::min(last, right);
    if (!(from <= to))
        return;
    // fmod is exact, so the grid's phase survives a huge first; the sample
    // counts below stay within the plot area's width.
    const double phase = std::fmod(first, step);
    const double mLast = std::floor((to - phase) / step);
    for (double m = std::ceil((from - phase) / step); m <= mLast; m += 1.0) {
        const double i = phase + m * step;
        if (i >= first && i <= last)
            draw(i);
    }
}

} // namespace examples
