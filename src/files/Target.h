#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace files {

// Whether a name that is a symbolic link may be written through.
enum class Links {
    // A link to a regular file: that file is replaced, the link stays.
    Follow,
    // A link is not written through (files the program keeps for itself).
    Refuse,
};

// Where the bytes for a name given for writing go. Decided from the file
// system's entries alone, without opening anything, so that a pipe or a
// device named as the file never makes the program wait.
struct Destination {
    QString file;        // the name, or the regular file its link leads to
    bool exists = false; // there is an old file, which is replaced
    bool linked = false; // the old file has other hard links too
};

// The destination of a name, or the reason it is not written: it is no
// regular file and no new name (a folder, a pipe, a device, a socket, a link
// to any of them or to nothing), it is read-only, or its folder is missing.
std::variant<Destination, QString> DestinationOf(const QString& path, Links links = Links::Follow);

// The reason a name cannot be written, for a check before any work is done;
// nothing when it can be tried.
std::optional<QString> RefusalOf(const QString& path, Links links = Links::Follow);

// Writes the bytes as the file's whole contents: afterwards the file holds
// them all, or is as it was before (absent, or its old contents). An old
// file keeps its mode, owner and group where the system allows it, its
// access control list and its extended attributes; one with several hard
// links is written in place, so that every name still shows the same file.
// Returns the reason when it could not, for a message that names the file.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, Links links = Links::Follow);

// The whole contents of a regular file of at most `largest` bytes, or the
// reason it is not read: it is a folder, a pipe, a device or a socket (none
// of which is opened, so nothing waits), it is larger, or it cannot be
// opened or read. A file that grows while it is read is not read past the
// bound.
std::variant<QByteArray, QString> ReadWholeFile(const QString& path, qint64 largest);

// The message for a file that could not be written.
QString WriteFaultMessage(const QString& path, const QString& reason);

} // namespace files
