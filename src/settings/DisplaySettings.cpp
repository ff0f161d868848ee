/*
 * Keeps the display size, full screen state, theme and line width in one section of an INI file.
 * Both readers go through OpenStore; when it gives nothing, the defaults stand, and otherwise each
 * value is checked by itself, so a bad one does not spoil its neighbour. The writers hand finished
 * text to WriteSection instead of using QSettings. Only ReadDisplay reports an unusable file;
 * ReadLook passes over it silently.
 */
#include "settings/DisplaySettings.h"

#include "settings/Store.h"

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
#include <memory>

namespace settings {

namespace {

// These names are the file's format: after renaming one, values stored by earlier runs are no
// longer found.
const char* const kSection = "display";
const char* const kPercentKey = "sizePercent";
const char* const kFullScreenKey = "fullScreen";
const char* const kThemeKey = "theme";
const char* const kLineWidthKey = "lineWidth";

// The default ending suits the display size only; ReadLook passes its own for the theme and line
// width.
void Ignoring(const QString& why, const QString& starting = QStringLiteral("starting at 100%"))
{
    // One arg call fills all three places in a single pass, so a "%2" within why or the path stays
    // plain text.
    Say(QStringLiteral("%1 in %2; %3").arg(why, SettingsFile(), starting));
}

QString KeyPath(const char* key)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(key));
}

} // namespace

QString SettingsFile()
{
    // Worked out afresh on each call, so the organization and application names must be set before
    // the first read and stay the same until the last write.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

namespace {

// The store, when there is one to read. What is wrong with the file is told
// when the display size is read, and only then (tell).
std::unique_ptr<QSettings> OpenStore(bool tell)
{
    const QString path = SettingsFile();
    // Looked at before it is opened: a pipe would never answer, a device
    // would give anything.
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; isSymLink() lets that case through
    // to the report below instead of passing it off as a missing file.
    if (!info.exists() && !info.isSymLink())
        return nullptr;
    if (!info.isFile()) {
        if (tell)
            Ignoring(QStringLiteral("ignoring the settings, which are not a regular file, and storing none there,"));
        return nullptr;
    }
    // Checked before QSettings is made, since that parses the whole file. A file of exactly the
    // limit, 1048576 bytes, is still read.
    if (info.size() > kLargestSettingsFile) {
        if (tell)
            Ignoring(QStringLiteral("ignoring the settings, which are larger than any this program writes,"));
        return nullptr;
    }
    // For reading only: setting a value here would make QSettings rewrite the whole file, losing
    // the lines WriteSection preserves.
    auto store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (store->status() != QSettings::NoError) {
        if (tell)
            Ignoring(QStringLiteral("ignoring the settings, which cannot be read,"));
        return nullptr;
    }
    return store;
}

} // namespace

Display ReadDisplay()
{
    Display display;
    const QString path = SettingsFile();
    const std::unique_ptr<QSettings> opened = OpenStore(true);
    if (!opened)
        return display;
    QSettings& store = *opened;
    const QString percentKey = QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(kPercentKey));
    const QString fullScreenKey = QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(kFullScreenKey));
    if (store.contains(percentKey)) {
        const QString text = store.value(percentKey).toString().trimmed();
        bool number = false;
        const int percent = text.toInt(&number);
        // Both limits are allowed: "50" and "400" are taken, while "401", "90%" and an empty text
        // leave percent at 100.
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
        // Lower-cased first, so "True" counts as true; anything but the two words is reported and
        // leaves full screen off.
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
    // With 150 percent in a window, the section gets sizePercent=150 and fullScreen=false; the
    // theme and line width beside them are untouched.
    WriteSection(kSection,
                 {{kPercentKey, QByteArray::number(display.percent)},
                  {kFullScreenKey, display.fullScreen ? QByteArray("true") : QByteArray("false")}},
                 QStringLiteral("the display size"));
}

Look ReadLook(const QStringList& themes)
{
    Look look;
    const std::unique_ptr<QSettings> opened = OpenStore(false);
    if (!opened)
        return look;
    QSettings& store = *opened;
    if (store.contains(KeyPath(kThemeKey))) {
        const QString text = store.value(KeyPath(kThemeKey)).toString().trimmed();
        bool known = false;
        for (const QString& theme : themes)
            if (text.compare(theme, Qt::CaseInsensitive) == 0) {
                // Takes the spelling from themes and not from the file, so callers can compare the
                // key exactly.
                look.theme = theme;
                known = true;
            }
        if (!known)
            Ignoring(QStringLiteral("ignoring the stored theme '%1' (not one of %2)")
                         .arg(text.left(40), themes.join(QStringLiteral(", "))),
                     QStringLiteral("starting in the usual colours"));
    }
    if (store.contains(KeyPath(kLineWidthKey))) {
        const QString text = store.value(KeyPath(kLineWidthKey)).toString().trimmed();
        bool number = false;
        const int width = text.toInt(&number);
        // Out of range is refused, not clamped: "4" gives the default width of 1, not 3.
        if (!number || width < kSmallestLineWidth || width > kLargestLineWidth)
            Ignoring(QStringLiteral("ignoring the stored line width '%1' (not a width from %2 to %3)")
                         .arg(text.left(40))
                         .arg(kSmallestLineWidth)
                         .arg(kLargestLineWidth),
                     QStringLiteral("starting with lines one pixel wide"));
        else
            look.lineWidth = width;
    }
    return look;
}

void WriteLook(const Look& look)
{
    WriteSection(kSection, {{kThemeKey, look.theme.toUtf8()}, {kLineWidthKey, QByteArray::number(look.lineWidth)}},
                 QStringLiteral("the theme"));
}

} // namespace settings
