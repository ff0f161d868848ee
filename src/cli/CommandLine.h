#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cli {

inline constexpr const char* kVersion = "1.1";

// Zoom steps beyond four change nothing; more than this are refused.
inline constexpr int kMaxZoomSteps = 16;

// What the command line asks of this run. Every field is its option's value
// as read; an option not given leaves the field as it is here.
struct Request {
    // --display-size: a percentage for this run only.
    std::optional<int> displaySizePercent;
    // --theme (a theme's key) and --line-width: for this run only.
    std::optional<QString> theme;
    std::optional<int> lineWidth;

    // --export and the options that shape the exported picture.
    QString exportFile;
    QString plotCaption;
    QStringList coefficients;
    // --function: the typed function to plot (the Own Function), and
    // --degrees, its Degrees option.
    std::optional<QString> function;
    bool degrees = false;
    int zoomIn = 0;
    int zoomOut = 0;
    bool wholeWindow = false;
    bool inkSaver = false;
    double sizeFactor = 1.0;
    bool handout = false;

    // Every further --export FILE of the run with the options that follow
    // it up to the next one, in order: a picture each, with nothing of the
    // groups before it.
    std::vector<Request> moreExports;

    // The lesson file given as the argument: opened in the window, or with
    // --export-lesson DIR written out step by step into that folder.
    QString lessonFile;
    // The lesson files given after the first one to open in the window (as a
    // file manager passes all the files chosen): one lesson opens at a time,
    // so these are named to the user as not opened.
    QStringList lessonFilesNotOpened;
    QString exportLessonFolder;

    // The run writes a file and shows no window.
    bool Exports() const { return !exportFile.isEmpty(); }
    bool ExportsLesson() const { return !exportLessonFolder.isEmpty(); }
};

// Reads the program's arguments (the program's name first). Returns nothing
// when the program is to go on with the request; otherwise the exit status
// the program ends with at once: 0 after --help or --version (printed on
// standard output), 2 after a fault, which is named in one line on standard
// error. Needs no application object, so that it runs before any display is
// opened.
std::optional<int> Parse(const QStringList& arguments, Request& request);

inline constexpr int kFaultStatus = 2;

// An export name ending in .wav (any case) asks for the curve's sound.
bool AsksForSound(const QString& path);

// Names a fault in one line on standard error, its control characters shown
// escaped; returns kFaultStatus.
int Fault(const QString& message);

// What --help prints.
QString HelpText();

} // namespace cli
