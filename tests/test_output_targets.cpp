// Where an exported file goes when its name is not a plain new file: a pipe,
// a device, a link, a file with other links, an owner, an access list and
// attributes of its own. Through the built program's command line and the
// window's File menu, as users meet them.
#include "HangGuard.h"
#include "OutputTesting.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

struct stat StatOf(const QString& path)
{
    struct stat entry {};
    ::lstat(QFile::encodeName(path).constData(), &entry);
    return entry;
}

// What a name is made as in the folder before the export.
enum class Made { Pipe, LinkToDevice, BlockDevice, LinkToPipe, LinkToNothing, LinkToFile };

// Makes "target.png" as asked; false when the system does not allow it here.
bool MakeTarget(const QString& folder, Made made)
{
    const QByteArray target = QFile::encodeName(folder + "/target.png");
    const QByteArray pipe = QFile::encodeName(folder + "/pipe");
    switch (made) {
    case Made::Pipe:
        return ::mkfifo(target.constData(), 0644) == 0;
    case Made::LinkToDevice:
        // A private node of the null device: a writer that went wrong
        // would replace or fill this one, never the system's.
        return ::mknod(QFile::encodeName(folder + "/null").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
               ::symlink("null", target.constData()) == 0;
    case Made::BlockDevice:
        // A device number no driver answers: nothing is harmed if it were
        // opened.
        return ::mknod(target.constData(), S_IFBLK | 0644, makedev(240, 254)) == 0;
    case Made::LinkToPipe:
        return ::mkfifo(pipe.constData(), 0644) == 0 && ::symlink("pipe", target.constData()) == 0;
    case Made::LinkToNothing:
        return ::symlink("nowhere.png", target.constData()) == 0;
    case Made::LinkToFile:
        return WriteBytes(folder + "/notes.txt", "my notes") && ::symlink("notes.txt", target.constData()) == 0;
    }
    return false;
}

void AddRefusedTargets()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a pipe") << Made::Pipe << "a pipe, not a file";
    QTest::newRow("a link to a character device") << Made::LinkToDevice << "a device, not a file";
    QTest::newRow("a block device") << Made::BlockDevice << "a device, not a file";
    QTest::newRow("a link to a pipe") << Made::LinkToPipe << "a pipe, not a file";
    QTest::newRow("a link to nothing") << Made::LinkToNothing << "does not exist";
}

// The folder's entries with their kinds, for "nothing changed".
QStringList EntriesOf(const QString& folder)
{
    QStringList entries;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        entries << info.fileName() + QLatin1Char(' ') + QString::number(StatOf(info.filePath()).st_mode, 8);
    return entries;
}

// A POSIX access list as the kernel keeps it in its attribute: the owner
// may read and write, user 65534 may read, the group may read, others
// nothing.
QByteArray AccessList()
{
    QByteArray list;
    const auto add = [&list](quint16 tag, quint16 permissions, quint32 id) {
        list.append(reinterpret_cast<const char*>(&tag), 2);
        list.append(reinterpret_cast<const char*>(&permissions), 2);
        list.append(reinterpret_cast<const char*>(&id), 4);
    };
    const quint32 version = 2;
    list.append(reinterpret_cast<const char*>(&version), 4);
    add(0x01, 6, 0xFFFFFFFF); // the owner
    add(0x02, 4, 65534);      // one more user
    add(0x04, 4, 0xFFFFFFFF); // the group
    add(0x10, 4, 0xFFFFFFFF); // the mask
    add(0x20, 0, 0xFFFFFFFF); // others
    return list;
}

QByteArray Attribute(const QString& path, const char* name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray() : value.left(size);
}

// A file whose opening waits, as a file of /proc waits that has nothing to
// give yet: a lease on it holds every other opening of it until the system
// takes the lease back (45 s by default). Looking at its entry does not wait.
class SlowFile {
public:
    explicit SlowFile(const QString& path)
    {
        // The holder is told of a breaker by SIGIO, which would end the test.
        oldSignal_ = std::signal(SIGIO, SIG_IGN);
        if (!WriteBytes(path, QByteArray("\x7f\x01\x02 no name tells what this is")))
            return;
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
    }
    ~SlowFile()
    {
        if (fd_ >= 0) {
            ::fcntl(fd_, F_SETLEASE, F_UNLCK);
            ::close(fd_);
        }
        std::signal(SIGIO, oldSignal_);
    }
    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
    void (*oldSignal_)(int) = SIG_DFL;
};

// The folder opened to every user, and a copy of the program in it that
// every user may run: the build may sit where another user cannot reach it
// (a clone in root's home). Empty when it cannot be made.
QString OpenCopyOfProgram(const QString& folder)
{
    const QString program = folder + QStringLiteral("/quillmark");
    const bool made = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                        QFileDevice::WriteOther | QFileDevice::ExeOther) &&
                      QFile::copy(QStringLiteral(QUILLMARK_PROGRAM), program) &&
                      QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther);
    return made ? program : QString();
}

// The id of a window of the program's that the X server shows mapped, one
// titled title where it is given; empty when there is none.
QString ProgramWindowShown(const QString& display, const QString& title = {})
{
    const std::optional<QString> tree = RunTool("xwininfo", {"-display", display, "-root", "-children"});
    if (!tree)
        return {};
    for (const QString& line : tree->split('\n'))
        if (line.contains(QLatin1String(R"(("quillmark" "Quillmark"))")) &&
            (title.isEmpty() || line.contains(QLatin1Char('"') + title + QStringLiteral("\": ")))) {
            const QString id = line.trimmed().section(QLatin1Char(' '), 0, 0);
            const std::optional<QString> window = RunTool("xwininfo", {"-display", display, "-id", id});
            if (window && window->contains("Map State: IsViewable"))
                return id;
        }
    return {};
}

// A user of the test's own, with no other process: a limit on processes
// counts every process of the user, and other runs as "nobody" would share
// it. Each test has its own, since a program of one may outlive its test.
QString OwnUser(int test)
{
    return QString::number(50000 + 10000 * test + QCoreApplication::applicationPid() % 10000);
}

// The program's window run as its own user under a limit on processes, on
// an X server of the test's own.
class LimitedWindow {
public:
    explicit LimitedWindow(int threads)
    {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        server_ = std::make_unique<PrivateXServer>(QStringLiteral("1024x768x24"));
        if (qgetenv("DISPLAY") != display)
            display_ = QString::fromLocal8Bit(qgetenv("DISPLAY"));
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", platform);
        if (display_.isEmpty())
            return;
        const QString program = OpenCopyOfProgram(folder_.path());
        if (program.isEmpty())
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QLatin1String(name));
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("HOME", folder_.path());
        // No print server answers: printing goes no further than the program.
        environment.insert("CUPS_SERVER", folder_.filePath("no-cups.sock"));
        environment.remove("PRINTER");
        environment.remove("LPDEST");
        run.setProcessEnvironment(environment);
        run.setWorkingDirectory(folder_.path());
        const QString user = OwnUser(1);
        run.start("setpriv", {"--reuid=" + user, "--regid=" + user, "--clear-groups", "prlimit",
                              "--nproc=" + QString::number(threads), "--", program});
        started_ = run.waitForStarted(5000);
    }
    ~LimitedWindow()
    {
        if (run.state() != QProcess::NotRunning) {
            run.kill();
            run.waitForFinished(5000);
        }
    }
    // Presses keys (as xdotool names them) in the window of the given id.
    bool Keys(const QString& window, const QString& keys)
    {
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", display_.toLocal8Bit());
        const bool sent = RunTool("xdotool", QStringList{"windowfocus", "--sync", window, "key", "--delay", "100"} +
                                                 keys.split(QLatin1Char(' ')))
                              .has_value();
        qputenv("DISPLAY", display);
        return sent;
    }
    // Where it shows; empty when no X server could be started.
    const QString& Display() const { return display_; }
    bool Started() const { return started_; }
    // The id of the window titled title (any of the program's when empty)
    // once it shows while the program runs; empty when it ended first or
    // nothing showed within ms.
    QString WaitForWindow(int ms, const QString& title = {})
    {
        QElapsedTimer clock;
        clock.start();
        QString shown;
        while (shown.isEmpty() && run.state() != QProcess::NotRunning && clock.elapsed() < ms) {
            run.waitForFinished(250);
            if (run.state() != QProcess::NotRunning)
                shown = ProgramWindowShown(display_, title);
        }
        return shown;
    }
    QProcess run;

private:
    QTemporaryDir folder_;
    std::unique_ptr<PrivateXServer> server_;
    QString display_;
    bool started_ = false;
};

// A run under a tight limit ended: with the picture, or with a message and
// status 2 and no file.
void EndedWithPictureOrMessage(const ProgramRun& run, const QString& file)
{
    QVERIFY2(run.finished, "the run did not end");
    if (run.status == 0) {
        QCOMPARE(QImage(file).size(), QSize(621, 414) * 4);
    } else {
        QCOMPARE(run.status, 2);
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts).filter("quillmark: ");
        QVERIFY2(lines.size() == 1, qPrintable(run.err));
        qInfo("%s", qPrintable(lines.first()));
        QVERIFY(!QFileInfo::exists(file));
    }
}

// What an old file carries that the new contents must not lose.
enum class Carried { OwnerAndMode, Attribute, AccessList, HardLink, Link };

} // namespace

Q_DECLARE_METATYPE(Made)
Q_DECLARE_METATYPE(Carried)

class OutputTargetsTest : public QObject {
    Q_OBJECT
private slots:
    void refusedOnTheCommandLine_data() { AddRefusedTargets(); }
    void refusedOnTheCommandLine();
    void refusedInTheWindow_data();
    void refusedInTheWindow();
    void replacedFileKeepsWhatItCarried_data();
    void replacedFileKeepsWhatItCarried();
    void fileDialogOpensNoFile_data();
    void fileDialogOpensNoFile();
    void fileSizeLimit();
    void resourceLimits_data();
    void resourceLimits();
    void controlGroupLimit_data();
    void controlGroupLimit();
    void windowUnderProcessLimit_data();
    void windowUnderProcessLimit();
    void printUnderProcessLimit_data();
    void printUnderProcessLimit();
};

// A name that is neither a regular file nor new is refused at once, with
// one line that says what it is, and the entry stays as it was.
void OutputTargetsTest::refusedOnTheCommandLine()
{
    QFETCH(Made, made);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    if (!MakeTarget(folder.path(), made))
        QSKIP("this kind of entry cannot be made here");
    const QStringList before = EntriesOf(folder.path());
    const ProgramRun run = RunProgram({"--export", "target.png", "--plot", "Sine"}, folder.path(), 20000);
    QVERIFY2(run.finished, "the export did not end");
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("target.png") && run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(EntriesOf(folder.path()), before);
}

void OutputTargetsTest::refusedInTheWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Made>("made");
    QTest::addColumn<QString>("reason");
    for (const char* entry : {"Export Picture...", "Export Handout..."}) {
        const QString name = QString::fromLatin1(entry);
        QTest::addRow("%s, a pipe", entry) << name << Made::Pipe << "a pipe, not a file";
        QTest::addRow("%s, a link to a device", entry) << name << Made::LinkToDevice << "a device, not a file";
    }
}

// The window asks whether to replace the entry, then says why it cannot,
// and answers on.
void OutputTargetsTest::refusedInTheWindow()
{
    QFETCH(QString, entry);
    QFETCH(Made, made);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    if (!MakeTarget(folder.path(), made))
        QSKIP("this kind of entry cannot be made here");
    // The handout is a PDF: its name is made with that extension.
    const QString name = entry.contains("Handout") ? "target.pdf" : "target.png";
    if (name != "target.png")
        QVERIFY(QFile::rename(folder.filePath("target.png"), folder.filePath(name)));
    const QStringList before = EntriesOf(folder.path());
    WindowFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ShowPlotted(w, "Sine"));
    QString message;
    DialogDriver driver({{&QFileDialog::staticMetaObject,
                          [&](QWidget* modal) {
                              auto* dialog = static_cast<QFileDialog*>(modal);
                              dialog->setDirectory(folder.path());
                              dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
                              static_cast<QDialog*>(dialog)->accept();
                          }},
                         {&QMessageBox::staticMetaObject, ReplaceThenRead(message)}});
    HangGuard guard;
    guard.Arm(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(ClickFileEntry(w, entry));
    guard.Disarm();
    QVERIFY2(message.contains(name) && message.contains(reason), qPrintable(message));
    QCOMPARE(EntriesOf(folder.path()), before);
    QVERIFY(w.isVisible());
}

void OutputTargetsTest::replacedFileKeepsWhatItCarried_data()
{
    QTest::addColumn<Carried>("carried");
    QTest::newRow("owner, group and mode") << Carried::OwnerAndMode;
    QTest::newRow("an extended attribute") << Carried::Attribute;
    QTest::newRow("an access list") << Carried::AccessList;
    QTest::newRow("a second hard link") << Carried::HardLink;
    QTest::newRow("a symbolic link to it") << Carried::Link;
}

// An old picture replaced by the command line: the new picture is there,
// under every name it had, with what the old file carried.
void OutputTargetsTest::replacedFileKeepsWhatItCarried()
{
    QFETCH(Carried, carried);
    QTemporaryDir folder;
    const QString file = folder.filePath("old.png");
    QVERIFY(WriteBytes(file, "old picture"));
    const QByteArray name = QFile::encodeName(file);
    QString exported = "old.png";
    switch (carried) {
    case Carried::OwnerAndMode:
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QVERIFY(::chown(name.constData(), 65534, 65534) == 0 && ::chmod(name.constData(), 0604) == 0);
        break;
    case Carried::Attribute:
        if (::setxattr(name.constData(), "user.origin", "lesson 3", 8, 0) != 0)
            QSKIP("this file system keeps no user attributes");
        break;
    case Carried::AccessList: {
        const QByteArray list = AccessList();
        if (::setxattr(name.constData(), "system.posix_acl_access", list.constData(), list.size(), 0) != 0)
            QSKIP("this file system keeps no access lists");
        break;
    }
    case Carried::HardLink:
        QVERIFY(::link(name.constData(), QFile::encodeName(folder.filePath("second.png")).constData()) == 0);
        break;
    case Carried::Link:
        QVERIFY(QFile::link("old.png", folder.filePath("link.png")));
        exported = "link.png";
        break;
    }
    const struct stat before = StatOf(file);
    const QByteArray listBefore = Attribute(file, "system.posix_acl_access");

    const ProgramRun run = RunProgram({"--export", exported, "--plot", "Sine"}, folder.path(), 20000);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QVERIFY(ReadAll(file).startsWith("\x89PNG"));
    const struct stat after = StatOf(file);
    QVERIFY(S_ISREG(after.st_mode));
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    switch (carried) {
    case Carried::OwnerAndMode:
        QCOMPARE(after.st_uid, uid_t(65534));
        QCOMPARE(after.st_mode & 07777, mode_t(0604));
        break;
    case Carried::Attribute:
        QCOMPARE(Attribute(file, "user.origin"), QByteArray("lesson 3"));
        break;
    case Carried::AccessList:
        QCOMPARE(Attribute(file, "system.posix_acl_access"), listBefore);
        break;
    case Carried::HardLink:
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(ReadAll(folder.filePath("second.png")), ReadAll(file));
        break;
    case Carried::Link:
        QCOMPARE(QFileInfo(folder.filePath("link.png")).symLinkTarget(), file);
        break;
    }
    // Nothing left beside it.
    QStringList expected{"old.png"};
    if (carried == Carried::HardLink)
        expected << "second.png";
    if (carried == Carried::Link)
        expected.prepend("link.png");
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void OutputTargetsTest::fileDialogOpensNoFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    for (const char* entry : {"Export Picture...", "Export Handout..."}) {
        QTest::addRow("%s, a name without extension", entry) << entry << "kmsg";
        QTest::addRow("%s, an extension of many kinds", entry) << entry << "log.dat";
    }
    // The print dialog's own file dialog, for printing to a file.
    QTest::addRow("Print With Options..., a name without extension") << "Print With Options..." << "kmsg";
}

// Typing the path of a file whose contents take long to come, as the files
// of /proc do, leaves the window answering: the dialog tells a file's kind
// and icon from its name, never by reading it.
void OutputTargetsTest::fileDialogOpensNoFile()
{
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    SlowFile slow(path);
    if (!slow.Held())
        QSKIP("this file system takes no lease on a file, so no file here is slow to open");
    WindowFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ShowPlotted(w, "Sine"));
    bool typed = false;
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
                              edit->clear();
                              QTest::keyClicks(edit, path);
                              // Time for the completer and the listing to look up what was typed.
                              QTest::qWait(300);
                              typed = edit->text() == path;
                              static_cast<QDialog*>(modal)->reject();
                          }},
                         {&QPrintDialog::staticMetaObject, [](QWidget* modal) {
                              auto* printers = modal->findChild<QComboBox*>("printers");
                              auto* browse = modal->findChild<QToolButton*>("fileBrowser");
                              const int toFile = printers ? printers->findText("Print to File (PDF)") : -1;
                              if (toFile >= 0 && browse) {
                                  printers->setCurrentIndex(toFile);
                                  QTest::mouseClick(browse, Qt::LeftButton);
                              }
                              static_cast<QDialog*>(modal)->reject();
                          }}});
    HangGuard guard(10);
    guard.Arm(QStringLiteral("typing %1 into the dialog of %2").arg(path, entry));
    QVERIFY(ClickFileEntry(w, entry));
    QVERIFY(QTest::qWaitFor([&] { return driver.handled >= 1 && !QApplication::activeModalWidget(); }, 8000));
    guard.Disarm();
    QVERIFY(typed);
    QVERIFY(w.isVisible());
}

// A picture larger than the session may write: refused with a message, and
// the old file stays as it was, whether it is replaced or written in place.
void OutputTargetsTest::fileSizeLimit()
{
    if (!HaveTool("prlimit"))
        QSKIP("prlimit is missing");
    QTemporaryDir folder;
    const QString file = folder.filePath("old.png");
    QVERIFY(WriteBytes(file, "old picture"));
    for (const bool linked : {false, true}) {
        // With a second hard link the file is written in place.
        if (linked)
            QVERIFY(::link(QFile::encodeName(file).constData(),
                           QFile::encodeName(folder.filePath("hard.png")).constData()) == 0);
        const ProgramRun run =
            RunProgramUnder({"prlimit", "--fsize=102400", "--"},
                            {"--export", "old.png", "--plot", "Sine", "--size", "4", "--whole-window"}, folder.path());
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("old.png") && run.err.count(QLatin1Char('\n')) == 1, qPrintable(run.err));
        QCOMPARE(ReadAll(file), QByteArray("old picture"));
    }
}

void OutputTargetsTest::resourceLimits_data()
{
    QTest::addColumn<QStringList>("limits");
    // A limit on processes binds only a user that is not root: the run is
    // made as a user of the test's own.
    for (int threads : {1, 2, 4, 6})
        QTest::addRow("%d processes", threads) << QStringList{"--nproc=" + QString::number(threads)};
    for (int mib : {256, 100})
        QTest::addRow("%d MiB of address space", mib) << QStringList{"--as=" + QString::number(mib << 20)};
}

// Every run under a tight limit ends: with the picture, or with a message
// and status 2 and no file.
void OutputTargetsTest::resourceLimits()
{
    QFETCH(QStringList, limits);
    if (!HaveTool("prlimit") || !HaveTool("setpriv") || ::geteuid() != 0)
        QSKIP("needs prlimit, setpriv and root to run the program as another user");
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer's own shadow memory and threads are bound by the same limits");
#endif
    QTemporaryDir folder;
    const QString program = OpenCopyOfProgram(folder.path());
    QVERIFY(!program.isEmpty());
    const QString user = OwnUser(0);
    const QStringList wrapper =
        QStringList{"setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups", "prlimit"} + limits +
        QStringList{"--"};
    const ProgramRun run =
        RunProgramUnder(wrapper, {"--export", "limited.png", "--plot", "Sine", "--size", "4", "--whole-window"},
                        folder.path(), 60000, program);
    EndedWithPictureOrMessage(run, folder.filePath("limited.png"));
}

void OutputTargetsTest::controlGroupLimit_data()
{
    QTest::addColumn<int>("processes");
    for (int processes : {1, 2, 4})
        QTest::addRow("%d processes", processes) << processes;
}

// A control group's bound on processes binds root too, whatever the limits
// of the process say.
void OutputTargetsTest::controlGroupLimit()
{
    QFETCH(int, processes);
    if (::geteuid() != 0)
        QSKIP("needs root to make a control group");
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer's own threads are bound by the same limit");
#endif
    const QString name = QStringLiteral("quillmark-test-%1").arg(QCoreApplication::applicationPid());
    QString group = QStringLiteral("/sys/fs/cgroup/pids/") + name;
    if (!QFileInfo::exists(QStringLiteral("/sys/fs/cgroup/pids/cgroup.procs")))
        group = QStringLiteral("/sys/fs/cgroup/") + name;
    if (!QDir().mkdir(group) && !QFileInfo(group).isDir())
        QSKIP("no control group can be made here");
    const bool bound = WriteBytes(group + QStringLiteral("/pids.max"), QByteArray::number(processes));
    QTemporaryDir folder;
    ProgramRun run;
    if (bound)
        run = RunProgramUnder({"sh", "-c", "echo $$ > " + group + "/cgroup.procs && exec \"$0\" \"$@\""},
                              {"--export", "limited.png", "--plot", "Sine", "--size", "4", "--whole-window"},
                              folder.path(), 60000);
    QDir().rmdir(group);
    if (!bound)
        QSKIP("the control group takes no bound on processes here");
    EndedWithPictureOrMessage(run, folder.filePath("limited.png"));
}

void OutputTargetsTest::windowUnderProcessLimit_data()
{
    QTest::addColumn<int>("threads");
    for (int threads : {1, 2, 3, 4, 6})
        QTest::addRow("%d processes", threads) << threads;
}

// The window under a tight limit on processes shows, or the program ends at
// once with a message and status 2; it never waits with nothing shown.
void OutputTargetsTest::windowUnderProcessLimit()
{
    QFETCH(int, threads);
    if (!HaveTool("prlimit") || !HaveTool("setpriv") || !HaveTool("xwininfo") || ::geteuid() != 0)
        QSKIP("needs prlimit, setpriv, xwininfo and root to run the program as another user");
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the sanitizer's leak check at the end starts a thread of its own, which the same limit refuses");
#endif
    LimitedWindow limited(threads);
    if (limited.Display().isEmpty())
        QSKIP("no X server could be started here (Xvfb)");
    QVERIFY(limited.Started());
    const bool shown = !limited.WaitForWindow(30000).isEmpty();
    if (limited.run.state() != QProcess::NotRunning) {
        QVERIFY2(shown, "neither a window nor a message within 30 s");
        return;
    }
    const QString err = QString::fromLocal8Bit(limited.run.readAllStandardError());
    QCOMPARE(limited.run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(limited.run.exitCode(), 2);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts).filter("quillmark: ");
    QVERIFY2(lines.size() == 1, qPrintable(err));
    qInfo("%s", qPrintable(lines.first()));
}

void OutputTargetsTest::printUnderProcessLimit_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("title");
    QTest::newRow("Print") << "ctrl+p" << "Print";
    QTest::newRow("Print With Options") << "ctrl+shift+p" << "Print With Options";
    QTest::newRow("Print Preview") << "alt+f Down Return" << "Print Preview";
}

// Printing under a limit that leaves the window no thread to spare: a
// message that says so, and the window goes on.
void OutputTargetsTest::printUnderProcessLimit()
{
    QFETCH(QString, keys);
    QFETCH(QString, title);
    if (!HaveTool("prlimit") || !HaveTool("setpriv") || !HaveTool("xwininfo") || !HaveTool("xdotool") ||
        ::geteuid() != 0)
        QSKIP("needs prlimit, setpriv, xwininfo, xdotool and root to run the program as another user");
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the sanitizer's leak check at the end starts a thread of its own, which the same limit refuses");
#endif
    // The fewest the window shows with: every thread is the toolkit's.
    LimitedWindow limited(4);
    if (limited.Display().isEmpty())
        QSKIP("no X server could be started here (Xvfb)");
    QVERIFY(limited.Started());
    const QString window = limited.WaitForWindow(30000);
    QVERIFY2(!window.isEmpty(), qPrintable(QString::fromLocal8Bit(limited.run.readAllStandardError())));
    QVERIFY(limited.Keys(window, keys));
    const QString fault = limited.WaitForWindow(20000, title);
    QVERIFY2(limited.run.state() != QProcess::NotRunning,
             qPrintable(QStringLiteral("the program ended (status %1): %2")
                            .arg(limited.run.exitCode())
                            .arg(QString::fromLocal8Bit(limited.run.readAllStandardError()))));
    QVERIFY2(!fault.isEmpty(), "no message within 20 s");
    QVERIFY(limited.Keys(fault, "Return"));
    QVERIFY(QTest::qWaitFor([&] { return limited.WaitForWindow(250, title).isEmpty(); }, 10000));
    QVERIFY(!limited.WaitForWindow(1000).isEmpty());
}

QTEST_MAIN(OutputTargetsTest)
#include "test_output_targets.moc"
