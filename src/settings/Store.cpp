#include "settings/Store.h"
#include "settings/DisplaySettings.h"

#include "files/Names.h"
#include "files/Target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace settings {

void Say(const QString& line)
{
    std::fprintf(stderr, "quillmark: %s\n", files::Printable(line).toLocal8Bit().constData());
}

namespace {

// One line on a store that cannot be written, however many changes are
// lost for the same reason.
void CannotStore(const QString& what, const QString& reason)
{
    static QSet<QString> told;
    const QString line = QStringLiteral("%1 is not kept for the next run: %2")
                             .arg(what, files::WriteFaultMessage(SettingsFile(), reason));
    if (told.contains(line))
        return;
    told.insert(line);
    Say(line);
}

QByteArray SettingLine(const char* key, const QByteArray& value)
{
    return QByteArray(key) + '=' + value;
}

// The key of a line "key=value" of an INI file, or nothing.
QByteArray KeyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

bool IsSection(const QByteArray& line)
{
    return line.trimmed().startsWith('[');
}

// The file's text with the values set: every other line, section and
// byte stays as it was, whatever its encoding.
QByteArray WithValues(const QByteArray& old, const char* name, const std::vector<SettingValue>& values)
{
    QList<QByteArray> lines = old.split('\n');
    const bool endedWithNewline = old.isEmpty() || old.endsWith('\n');
    if (endedWithNewline)
        lines.removeLast();
    const QByteArray header = '[' + QByteArray(name) + ']';
    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size() && section < 0; ++i)
        if (lines[i].trimmed() == header)
            section = i;
    if (section < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(header);
        section = lines.size() - 1;
    }
    qsizetype end = section + 1;
    while (end < lines.size() && !IsSection(lines[end]))
        ++end;
    for (const auto& [key, value] : values) {
        bool found = false;
        for (qsizetype i = section + 1; i < end; ++i)
            if (KeyOf(lines[i]) == key) {
                lines[i] = SettingLine(key, value);
                found = true;
            }
        if (found)
            continue;
        // After the section's last setting, before the blank lines that
        // part it from the next.
        qsizetype at = end;
        while (at > section + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, SettingLine(key, value));
        ++end;
    }
    QByteArray text = lines.join('\n');
    if (endedWithNewline || !text.endsWith('\n'))
        text += '\n';
    return text;
}

} // namespace

void WriteSection(const char* section, const std::vector<SettingValue>& values, const QString& what)
{
    const QString path = SettingsFile();
    const QFileInfo info(path);
    // Neither read nor written, as was said when it was read: what it is
    // may be the user's, and a pipe would never answer.
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        return;
    if (!QDir().mkpath(info.path())) {
        CannotStore(what, QStringLiteral("the folder %1 cannot be made").arg(info.path()));
        return;
    }
    // Only a regular file of its own name is read and written: a link or
    // anything else is refused by the writer, unopened.
    QByteArray old;
    if (info.isFile() && !info.isSymLink()) {
        QFile file(path);
        if (info.size() > kLargestSettingsFile || !file.open(QIODevice::ReadOnly)) {
            CannotStore(what, info.size() > kLargestSettingsFile
                                  ? QStringLiteral("the file is larger than any this program writes")
                                  : file.errorString());
            return;
        }
        old = file.read(kLargestSettingsFile + 1);
    }
    const QByteArray text = WithValues(old, section, values);
    if (info.exists() && text == old)
        return;
    if (const std::optional<QString> reason = files::WriteWholeFile(path, text, files::Links::Refuse))
        CannotStore(what, *reason);
}

} // namespace settings
