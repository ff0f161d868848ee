#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// The settings file as the program keeps it: only its own lines change.
namespace settings {

// Larger than any file of this program's; a bigger one is not read into
// memory to keep a few values.
inline constexpr qint64 kLargestSettingsFile = 1 << 20;

// One line "quillmark: ..." on standard error.
void Say(const QString& line);

// A key of a section and its value as written after the "=".
using SettingValue = std::pair<const char*, QByteArray>;

// Sets the values in their section of the settings file: every other line,
// section and byte stays as it was. When the file cannot be written, one
// line on standard error says that `what` ("the display size") is not kept,
// once a run for each reason.
void WriteSection(const char* section, const std::vector<SettingValue>& values, const QString& what);

} // namespace settings
