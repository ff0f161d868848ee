#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// What is remembered of how the window is shown.
struct Display {
    int percent = 100; // the display size
    bool fullScreen = false;
};

// What is remembered of the colours and lines the window shows in.
struct Look {
    QString theme; // a theme's key; empty for the program's own
    int lineWidth = 1;
};

inline constexpr int kSmallestLineWidth = 1;
inline constexpr int kLargestLineWidth = 3;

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

// The same for the theme, one of themes (their keys, in any case), and the
// line width; anything else read is ignored with one line.
Look ReadLook(const QStringList& themes);
void WriteLook(const Look& look);

} // namespace settings
