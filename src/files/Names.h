#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// A file name as the system gave it, as text that gives the same bytes back
// through BytesOfName: valid UTF-8 is read as such; each byte that is not
// part of valid UTF-8 is kept as one of the code units U+DC80 to U+DCFF,
// which no valid name produces.
QString NameFromBytes(const QByteArray& bytes);
// The bytes of a name for the system's calls; the inverse of NameFromBytes.
QByteArray BytesOfName(const QString& name);

// A text for a message of one line: control characters (newline, escape,
// ...) and the kept bytes of a name that is not UTF-8 are shown as \n, \t,
// \xHH escapes, so that nothing reaches a terminal that it would act on.
QString Printable(const QString& text);

// A text as a part of a file name that any file system takes and no shell
// misreads: its letters and digits, every run of anything else one "-",
// none at either end, at most `longest` characters; the fallback when
// nothing is left.
QString SafeFileName(const QString& text, const QString& fallback, int longest = 64);

} // namespace files
