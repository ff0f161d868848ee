#include "settings/DisplaySettings.h"

#include <QSettings>
#include <QString>

#include <cstdio>

namespace settings {

namespace {

const char* const kPercentKey = "display/sizePercent";
const char* const kFullScreenKey = "display/fullScreen";

void Ignoring(const QSettings& store, const QString& why)
{
    std::fprintf(stderr, "quillmark: %s in %s; starting at 100%%\n", qPrintable(why), qPrintable(store.fileName()));
}

} // namespace

Display ReadDisplay()
{
    Display display;
    QSettings store;
    if (store.status() != QSettings::NoError) {
        Ignoring(store, QStringLiteral("ignoring the settings, which cannot be read,"));
        return display;
    }
    if (store.contains(QLatin1String(kPercentKey))) {
        const QString text = store.value(QLatin1String(kPercentKey)).toString().trimmed();
        bool number = false;
        const int percent = text.toInt(&number);
        if (!number || percent < kSmallestPercent || percent > kLargestPercent) {
            Ignoring(store, QStringLiteral("ignoring the stored display size '%1' (not a percentage from %2 to %3)")
                                .arg(text.left(40))
                                .arg(kSmallestPercent)
                                .arg(kLargestPercent));
        } else {
            display.percent = percent;
        }
    }
    if (store.contains(QLatin1String(kFullScreenKey))) {
        const QString text = store.value(QLatin1String(kFullScreenKey)).toString().trimmed().toLower();
        if (text == QLatin1String("true"))
            display.fullScreen = true;
        else if (text != QLatin1String("false"))
            std::fprintf(stderr, "quillmark: ignoring the stored full screen setting '%s' in %s\n",
                         qPrintable(text.left(40)), qPrintable(store.fileName()));
    }
    return display;
}

void WriteDisplay(const Display& display)
{
    QSettings store;
    store.setValue(QLatin1String(kPercentKey), display.percent);
    store.setValue(QLatin1String(kFullScreenKey), display.fullScreen);
}

} // namespace settings
