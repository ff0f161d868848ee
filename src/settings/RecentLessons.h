#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// The lessons opened or saved last, the latest first.
inline constexpr int kRecentLessons = 10;

// The list the settings file keeps; empty when there is none, or the file
// is no regular file of the program's size, or cannot be read.
QStringList ReadRecentLessons();
// Keeps the list (its first kRecentLessons) for the next run.
void WriteRecentLessons(const QStringList& files);
// The list with a file put first, once.
QStringList WithRecentLesson(QStringList files, const QString& file);

} // namespace settings
