#include "settings/RecentLessons.h"

#include "files/Names.h"
#include "settings/DisplaySettings.h"
#include "settings/Store.h"

#include <QFileInfo>
#include <QSettings>

namespace settings {

namespace {

const char* const kSection = "lessons";
// "recent1" to "recent10", as the keys must outlive the call.
const char* const kKeys[kRecentLessons] = {"recent1", "recent2", "recent3", "recent4", "recent5",
                                           "recent6", "recent7", "recent8", "recent9", "recent10"};

} // namespace

QStringList ReadRecentLessons()
{
    QStringList files;
    const QFileInfo info(SettingsFile());
    if (!info.isFile() || info.size() > kLargestSettingsFile)
        return files;
    QSettings store(info.filePath(), QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        return files;
    for (const char* key : kKeys) {
        // Written as the name's bytes percent-encoded, so that any name
        // (one that is not UTF-8, one with a new line) comes back as it was.
        const QByteArray text =
            store.value(QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(key))).toString().toLatin1();
        const QString file = files::NameFromBytes(QByteArray::fromPercentEncoding(text));
        if (!file.isEmpty() && file.size() <= 4096 && !files.contains(file))
            files.append(file);
    }
    return files;
}

void WriteRecentLessons(const QStringList& list)
{
    std::vector<SettingValue> values;
    for (int i = 0; i < kRecentLessons; ++i)
        values.emplace_back(kKeys[i], i < list.size() ? files::BytesOfName(list[i]).toPercentEncoding("/") : QByteArray());
    WriteSection(kSection, values, QStringLiteral("the list of recent lessons"));
}

QStringList WithRecentLesson(QStringList files, const QString& file)
{
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kRecentLessons)
        files.removeLast();
    return files;
}

} // namespace settings
