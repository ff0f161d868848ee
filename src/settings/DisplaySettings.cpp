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

namespace settings {

namespace {

const char* const kSection = "display";
const char* const kPercentKey = "sizePercent";
const char* const kFullScreenKey = "fullScreen";

void Ignoring(const QString& why)
{
    Say(QStringLiteral("%1 in %2; starting at 100%").arg(why, SettingsFile()));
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
    if (info.size() > kLargestSettingsFile) {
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
    WriteSection(kSection,
                 {{kPercentKey, QByteArray::number(display.percent)},
                  {kFullScreenKey, display.fullScreen ? QByteArray("true") : QByteArray("false")}},
                 QStringLiteral("the display size"));
}

} // namespace settings
