#pragma once

namespace settings {

// What is remembered of how the window is shown.
struct Display {
    int percent = 100; // the display size
    bool fullScreen = false;
};

inline constexpr int kSmallestPercent = 50;
inline constexpr int kLargestPercent = 400;

// Reads what the last run left, from the desktop's usual place for settings.
// A file that cannot be read, or a value that is not a number or is out of
// range, is ignored with one line on standard error: the default is used.
Display ReadDisplay();
// Keeps what is shown now for the next run.
void WriteDisplay(const Display& display);

} // namespace settings
