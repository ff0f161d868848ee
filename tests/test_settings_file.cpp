// The file the display settings are kept in, when it is not what it should
// be: a pipe, a device, a link, read-only, or holding what other programs or
// hands put there. The window starts and answers; what is not the program's
// stays as it was.
#include "HangGuard.h"
#include "TestSupport.h"
#include "display/DisplaySize.h"
#include "settings/DisplaySettings.h"

#include <QtTest>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Described(const QString& path)
{
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("absent");
    QString text = QString::number(entry.st_mode, 8) + QLatin1Char(' ') + QString::number(entry.st_rdev);
    if (S_ISLNK(entry.st_mode))
        text += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    else if (S_ISREG(entry.st_mode))
        text += QLatin1Char(' ') + QString::fromLatin1(ReadAll(path).toHex());
    return text;
}

// A run of the window: started as the program starts it, the full screen
// switched on and off by key, a pause after each, and closed; what it
// printed on standard error.
QString RunWindow(HangGuard& guard, int pauseMs = 50)
{
    return StandardError([&] {
        guard.Arm(QStringLiteral("a window over the settings file of ") + QTest::currentDataTag());
        {
            FunctionWindow w;
            display::Start(w, std::nullopt);
            w.show();
            if (QTest::qWaitForWindowExposed(&w)) {
                QTest::keyClick(&w, Qt::Key_F11);
                QTest::qWait(pauseMs);
                QTest::keyClick(&w, Qt::Key_F11);
                QTest::qWait(pauseMs);
            }
        }
        guard.Disarm();
    });
}

enum class Made { Pipe, LinkToDevice, Folder, LinkToFile, DanglingLink };

} // namespace

Q_DECLARE_METATYPE(Made)

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    // The toolkit's name for the file, taken while there is none.
    void initTestCase() { path = QSettings().fileName(); }
    void init()
    {
        QDir(QFileInfo(path).path()).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    }
    void nameOfTheToolkitsFile();
    void notARegularFile_data();
    void notARegularFile();
    void readOnly_data();
    void readOnly();
    void othersLinesKeptByteForByte();

private:
    QString path;
};

// The file is the one the toolkit's settings use for this program.
void SettingsFileTest::nameOfTheToolkitsFile()
{
    QCOMPARE(settings::SettingsFile(), path);
}

void SettingsFileTest::notARegularFile_data()
{
    QTest::addColumn<Made>("made");
    QTest::newRow("a pipe") << Made::Pipe;
    QTest::newRow("a link to a device") << Made::LinkToDevice;
    QTest::newRow("a folder") << Made::Folder;
    QTest::newRow("a link to a file") << Made::LinkToFile;
    QTest::newRow("a link to nothing") << Made::DanglingLink;
}

// The window starts at once, one line names the file, and the entry is
// never replaced nor written through.
void SettingsFileTest::notARegularFile()
{
    QFETCH(Made, made);
    const QByteArray name = QFile::encodeName(path);
    QTemporaryDir elsewhere;
    const QString kept = elsewhere.filePath("kept.conf");
    switch (made) {
    case Made::Pipe:
        QVERIFY(::mkfifo(name.constData(), 0644) == 0);
        break;
    case Made::LinkToDevice: {
        // A private node of the null device: a writer that went wrong would
        // replace this one, never the system's.
        const QByteArray node = QFile::encodeName(elsewhere.filePath("null"));
        if (::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("a device node cannot be made here");
        QVERIFY(QFile::link(elsewhere.filePath("null"), path));
        break;
    }
    case Made::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Made::LinkToFile: {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[display]\nsizePercent=100\nfullScreen=false\n; kept elsewhere\n");
        file.close();
        QVERIFY(QFile::link(kept, path));
        break;
    }
    case Made::DanglingLink:
        QVERIFY(QFile::link(elsewhere.filePath("none.conf"), path));
        break;
    }
    const QString before = Described(path);
    const auto others = [&elsewhere] {
        QStringList entries;
        for (const QString& name :
             QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            entries << name + QLatin1Char(' ') + Described(elsewhere.filePath(name));
        return entries;
    };
    const QStringList othersBefore = others();
    HangGuard guard;
    const QString said = RunWindow(guard);
    qInfo("%s", qPrintable(said.trimmed()));
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
    QVERIFY2(said.startsWith("quillmark: ") && said.contains(path), qPrintable(said));
    QCOMPARE(Described(path), before);
    QCOMPARE(others(), othersBefore);
}

void SettingsFileTest::readOnly_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a read-only file") << false;
    QTest::newRow("a read-only folder") << true;
}

// A change that cannot be kept is said, once for the run: the pauses let
// each change be written on its own.
void SettingsFileTest::readOnly()
{
    QFETCH(bool, folder);
    const QString where = QFileInfo(path).path();
    if (folder && ::geteuid() == 0)
        QSKIP("root may write into a read-only folder");
    if (!folder) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[display]\nsizePercent=100\n");
        file.close();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    } else {
        QVERIFY(QFile::setPermissions(where, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QString before = Described(path);
    HangGuard guard;
    const QString said = RunWindow(guard, 1500);
    QFile::setPermissions(where, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(said.count(QLatin1Char('\n')), 1);
    QVERIFY2(said.contains("display size is not kept") && said.contains(path), qPrintable(said));
    QCOMPARE(Described(path), before);
}

// Lines the program does not own, in whatever encoding, comments among
// them, stay as they were; only its own values change.
void SettingsFileTest::othersLinesKeptByteForByte()
{
    const QByteArray others = "; the class room's machine\n"
                              "[general]\n"
                              "teacher=Ren\xe9\n"
                              "\n"
                              "[display]\n"
                              "sizePercent=100\n"
                              "\n"
                              "[other]\n"
                              "x=\xff\xfe\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(others);
    }
    HangGuard guard;
    const QString said = RunWindow(guard);
    QCOMPARE(said, QString());
    QByteArray expected = others;
    expected.replace("sizePercent=100\n", "sizePercent=100\nfullScreen=false\n");
    QCOMPARE(ReadAll(path), expected);
}

int main(int argc, char* argv[])
{
    // Settings of this test's own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QuillmarkTest"));
    QApplication::setApplicationName(QStringLiteral("SettingsFile"));
    SettingsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settings_file.moc"
