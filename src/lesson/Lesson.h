#pragma once

#include "model/Session.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A lesson: set-ups a teacher prepares and steps through in class, each one
// a whole session with a title and a note. Kept in a file NAME.quillmark of
// versioned JSON; the reader takes every file as untrusted.
namespace lesson {

// The format this program writes; it reads this one and every earlier one.
inline constexpr int kFormat = 1;
inline constexpr int kMostSteps = 1000;
inline constexpr qint64 kLargestFile = 10 * 1024 * 1024;
inline constexpr int kLongestTitle = 200;
inline constexpr int kLongestNote = 20000;
inline constexpr const char* kExtension = "quillmark";

struct Step {
    QString title;
    QString note;
    model::Session session;
    bool operator==(const Step&) const = default;
};

struct Lesson {
    std::vector<Step> steps;
    bool operator==(const Lesson&) const = default;
};

// The file's bytes: UTF-8 JSON, indented for a reader of the file.
QByteArray WriteLesson(const Lesson& lesson);

// What reading a lesson gave: the whole lesson, or where it is wrong.
struct LessonReading {
    std::optional<Lesson> lesson;
    int step = 0;  // the step that is wrong, from 1; 0 for the file as a whole
    QString field; // "session.zoom", "title"; empty when the file as a whole is wrong
    QString problem;
    // "step 3: session.zoom: 3 is not a zoom factor (0.25, 0.5, 1, 2 or 4)"
    QString Message() const;
};

// Reads the bytes of a lesson file. Every field is checked, each step's
// session through model::ReadSession; knownTopic, when given, says which
// topic keys exist. A lesson is given only when all of it reads.
LessonReading ReadLesson(const QByteArray& bytes, const std::function<bool(const QString&)>& knownTopic = {});

// Reads a lesson file: a regular file of at most kLargestFile bytes, never a
// pipe or a device. The message of a fault names the file.
struct FileReading {
    std::optional<Lesson> lesson;
    QString message; // "Could not open "a.quillmark": step 2: title: ..."
};
FileReading ReadLessonFile(const QString& path, const std::function<bool(const QString&)>& knownTopic = {});

// The text a title or a note is kept as when typed: for a title, control
// characters (a tab, a new line) become spaces and the ends are trimmed; a
// note keeps its new lines and tabs, carriage returns go. Both are cut at
// their longest.
QString CleanTitle(const QString& text);
QString CleanNote(const QString& text);

} // namespace lesson
