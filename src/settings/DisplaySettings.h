#pragma once

#include <QString>

namespace settings {

// What is remembered of how the window is shown.
struct Display {
    int percent = 100; // the display size
    bool fullScreen = false;
};

inline constexpr int kSmallestPercent = 50;
inline constexpr int kLargestPercent = 400;

// The file the settings are kept in, in the user's folder for settings:
// a regular file only; anything else there is neither read nor written.
QString SettingsFile();

// Reads what the last run left, from the desktop's usual place for settings.
// A file that cannot be read, or a value that is not a number or is out of
// range, is ignored with one line on standard error: the default is used.
Display ReadDisplay();
// Keeps what is shown now for the next run: only these values of the file
// change, every other line is kept byte for byte. When it cannot be kept,
// one line on standard error says so, once a run.
void WriteDisplay(const Display& display);

} // namespace settings
