// The list of recent lessons in the settings file: any name comes back as it
// was saved, ten at most, the latest first, and every line of the file that
// is not the list's stays byte for byte.
#include "files/Names.h"
#include "settings/DisplaySettings.h"
#include "settings/RecentLessons.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, which the checks for expected content then refuse.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    // The configuration folder that init names does not exist at first, and opening a file for
    // writing does not create its folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

class RecentLessonsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void namesComeBackAsSaved_data();
    void namesComeBackAsSaved();
    void latestFirstTenAtMost();
    void otherLinesStay();

private:
    // One folder serves the whole run, so init removes the settings file before each test and each
    // data row.
    QTemporaryDir home_;
};

void RecentLessonsTest::init()
{
    QVERIFY(home_.isValid());
    // Set before the settings path is asked for, so that the tests write in the temporary folder
    // and leave the user's own settings alone.
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
    QFile::remove(settings::SettingsFile());
}

void RecentLessonsTest::namesComeBackAsSaved_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << QByteArray("/home/ann/waves.quillmark");
    QTest::newRow("blanks, equals, semicolons, hash") << QByteArray("/tmp/a b=c;d#e [x].quillmark");
    QTest::newRow("new line") << QByteArray("/tmp/two\nlines.quillmark");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "e" would be read as part of \x9f.
    QTest::newRow("UTF-8") << QByteArray("/tmp/Gr\xc3\xb6\xc3\x9f" "e.quillmark");
    QTest::newRow("not UTF-8") << QByteArray("/tmp/caf\xe9.quillmark");
    // The name really holds "%25"; reading it back as "%" would name another file.
    QTest::newRow("percent") << QByteArray("/tmp/100%25.quillmark");
}

void RecentLessonsTest::namesComeBackAsSaved()
{
    QFETCH(QByteArray, bytes);
    const QString name = files::NameFromBytes(bytes);
    settings::WriteRecentLessons({name});
    const QStringList read = settings::ReadRecentLessons();
    QCOMPARE(read.size(), 1);
    // Compared as bytes, since those are what name the file on disk.
    QCOMPARE(files::BytesOfName(read.first()), bytes);
}

void RecentLessonsTest::latestFirstTenAtMost()
{
    QStringList list;
    // Twelve names are two too many, so 1 and 2 drop out. With 5 moved to the front the list is 5,
    // 12, 11, 10, 9, 8, 7, 6, 4, 3.
    for (int i = 1; i <= 12; ++i)
        list = settings::WithRecentLesson(list, QStringLiteral("/l/%1.quillmark").arg(i));
    // Opened again: to the front, once.
    list = settings::WithRecentLesson(list, QStringLiteral("/l/5.quillmark"));
    settings::WriteRecentLessons(list);
    const QStringList read = settings::ReadRecentLessons();
    QCOMPARE(read.size(), settings::kRecentLessons);
    QCOMPARE(read.mid(0, 3), (QStringList{"/l/5.quillmark", "/l/12.quillmark", "/l/11.quillmark"}));
    QVERIFY(!read.contains(QStringLiteral("/l/2.quillmark")));
}

void RecentLessonsTest::otherLinesStay()
{
    // The bytes \xff\xfe are not valid UTF-8, so a writer that passed the file through text would
    // change them and be caught.
    const QByteArray before = "; kept by hand\n[display]\nsizePercent=150\nfullScreen=false\n\n"
                              "[other]\nname=\xff\xfe odd bytes\n";
    WriteAll(settings::SettingsFile(), before);
    settings::WriteRecentLessons({QStringLiteral("/tmp/a.quillmark")});
    const QByteArray after = ReadAll(settings::SettingsFile());
    QVERIFY2(after.startsWith(before), after.constData());
    QVERIFY(after.contains("\n[lessons]\nrecent1=/tmp/a.quillmark\n"));
    QCOMPARE(settings::ReadDisplay().percent, 150);
    // Written again with another list: the same lines, the values changed.
    settings::WriteRecentLessons({QStringLiteral("/tmp/b.quillmark"), QStringLiteral("/tmp/a.quillmark")});
    const QByteArray again = ReadAll(settings::SettingsFile());
    QVERIFY(again.startsWith(before));
    // The second list is one name longer, yet the number of lines must not grow.
    QCOMPARE(again.count('\n'), after.count('\n'));
    QCOMPARE(settings::ReadRecentLessons(), (QStringList{"/tmp/b.quillmark", "/tmp/a.quillmark"}));
}

QTEST_GUILESS_MAIN(RecentLessonsTest)
#include "test_recent_lessons.moc"
