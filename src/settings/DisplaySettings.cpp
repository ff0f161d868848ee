#include "settings/DisplaySettings.h"

#include "files/Names.h"
#include "files/Target.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <cstdio>

namespace settings {

namespace {

const char* const kSection = "display";
const char* const kPercentKey = "sizePercent";
const char* const kFullScreenKey = "fullScreen";

// Larger than any file of this program's; a bigger one is not read into
// memory to keep two values.
constexpr qint64 kLargestFile = 1 << 20;

void Say(const QString& line)
{
    std::fprintf(stderr, "quillmark: %s\n", files::Printable(line).toLocal8Bit().constData());
}

void Ignoring(const QString& why)
{
    Say(QStringLiteral("%1 in %2; starting at 100%").arg(why, SettingsFile()));
}

// One line on a store that cannot be written, however many changes are
// lost for the same reason.
void CannotStore(const QString& reason)
{
    static QString told;
    const QString line = QStringLiteral("the display size is not kept for the next run: %1")
                             .arg(files::WriteFaultMessage(SettingsFile(), reason));
    if (line == told)
        return;
    told = line;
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

// The file's text with the two values set: every other line, section and
// byte stays as it was, whatever its encoding.
QByteArray WithValues(const QByteArray& old, const Display& display)
{
    const std::pair<const char*, QByteArray> values[] = {
        {kPercentKey, QByteArray::number(display.percent)},
        {kFullScreenKey, display.fullScreen ? QByteArray("true") : QByteArray("false")}};
    QList<QByteArray> lines = old.split('\n');
    const bool endedWithNewline = old.isEmpty() || old.endsWith('\n');
    if (endedWithNewline)
        lines.removeLast();
    const QByteArray header = '[' + QByteArray(kSection) + ']';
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

QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

Display ReadDisplay()
{
    Display display;
    const QString path = SettingsFile();
    // Looked at before it is opened: a pipe would never answer, a device
    // would give anything.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return display;
    if (!info.isFile()) {
        Ignoring(QStringLiteral("ignoring the settings, which are not a regular file, and storing none there,"));
        return display;
    }
    if (info.size() > kLargestFile) {
        Ignoring(QStringLiteral("ignoring the settings, which are larger than any this program writes,"));
        return display;
    }
    QSettings store(path, QSettings::IniFormat);
    if (store.status() != QSettings::NoError) {
        Ignoring(QStringLiteral("ignoring the settings, which cannot be read,"));
        return display;
    }
    const QString percentKey = QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(kPercentKey));
    const QString fullScreenKey = QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(kFullScreenKey));
    if (store.contains(percentKey)) {
        const QString text = store.value(percentKey).toString().trimmed();
        bool number = false;
        const int percent = text.toInt(&number);
        if (!number || percent < kSmallestPercent || percent > kLargestPercent) {
            Ignoring(QStringLiteral("ignoring the stored display size '%1' (not a percentage from %2 to %3)")
                         .arg(text.left(40))
                         .arg(kSmallestPercent)
                         .arg(kLargestPercent));
        } else {
            display.percent = percent;
        }
    }
    if (store.contains(fullScreenKey)) {
        const QString text = store.value(fullScreenKey).toString().trimmed().toLower();
        if (text == QLatin1String("true"))
            display.fullScreen = true;
        else if (text != QLatin1String("false"))
            Say(QStringLiteral("ignoring the stored full screen setting '%1' in %2").arg(text.left(40), path));
    }
    return display;
}

void WriteDisplay(const Display& display)
{
    const QString path = SettingsFile();
    const QFileInfo info(path);
    // Neither read nor written, as was said when it was read: what it is
    // may be the user's, and a pipe would never answer.
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        return;
    if (!QDir().mkpath(info.path())) {
        CannotStore(QStringLiteral("the folder %1 cannot be made").arg(info.path()));
        return;
    }
    // Only a regular file of its own name is read and written: a link or
    // anything else is refused by the writer, unopened.
    QByteArray old;
    if (info.isFile() && !info.isSymLink()) {
        QFile file(path);
        if (info.size() > kLargestFile || !file.open(QIODevice::ReadOnly)) {
            CannotStore(info.size() > kLargestFile ? QStringLiteral("the file is larger than any this program writes")
                                                   : file.errorString());
            return;
        }
        old = file.read(kLargestFile + 1);
    }
    const QByteArray text = WithValues(old, display);
    if (info.exists() && text == old)
        return;
    if (const std::optional<QString> reason = files::WriteWholeFile(path, text, files::Links::Refuse))
        CannotStore(*reason);
}

} // namespace settings
