// quillmark LESSON and quillmark --export-lesson DIR LESSON as people run
// them: the real program with no display, writing real files read back by
// their consumers, refusing what it cannot do with one line and status 2.
#include "OutputTesting.h"
#include "cli/CommandLine.h"
#include "cli/Export.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Hidden files are listed too, so a stray temporary file would be noticed. Folders are left out,
// and entries come sorted by name, which lets callers compare with a list in order.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The documented example lesson: "Amplitude" (Sine 2, 1, 0) and "Closer".
QString WriteExample(const QString& folder)
{
    // Reading the example from the documentation means that it is tested as well: an example the
    // program cannot open fails these tests. On a failed open the result is an empty string, which
    // callers check.
    QFile doc(QStringLiteral(QUILLMARK_SOURCE_DIR "/docs/lesson-format.md"));
    if (!doc.open(QIODevice::ReadOnly))
        return QString();
    // The dot has to match line ends for the block to span lines, and the lazy match stops at the
    // first closing fence, so only the first JSON block is taken.
    const QRegularExpressionMatch example =
        QRegularExpression(QStringLiteral("```json\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption)
            .match(QString::fromUtf8(doc.readAll()));
    const QString file = QDir(folder).filePath(QStringLiteral("waves.quillmark"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(example.captured(1).toUtf8());
    return file;
}

} // namespace

class LessonCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void stepFileNames_data();
    void stepFileNames();
    void faults_data();
    void faults();
    void writesOneFilePerStep_data();
    void writesOneFilePerStep();
    void lessonArgumentIsTaken();
};

void LessonCommandLineTest::stepFileNames_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // The number is padded to at least two digits, and to as many as the count of steps has: 3 of
    // 7 gives 03, 12 of 1000 gives 0012. The files then sort in the lesson's order.
    QTest::newRow("plain") << 3 << 7 << "Amplitude" << "03-Amplitude.png";
    // A run of signs and blanks becomes one dash, and none is left at the end: " > " and ": " each
    // turn into a single dash, and the closing bracket disappears.
    QTest::newRow("signs and blanks") << 1 << 2 << "a > 1: y = a.Sin(x)" << "01-a-1-y-a-Sin-x.png";
    // Dots and slashes from a title must not reach the file name, or a step could be written
    // outside the chosen folder.
    QTest::newRow("a path") << 2 << 9 << "../../etc/passwd" << "02-etc-passwd.png";
    QTest::newRow("no title") << 12 << 1000 << "" << "0012-step.png";
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "e" is one.
    QTest::newRow("beyond ASCII") << 1 << 1 << QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e") << QString::fromUtf8("01-Gr\xc3\xb6\xc3\x9f" "e.png");
}

void LessonCommandLineTest::stepFileNames()
{
    QFETCH(int, step);
    QFETCH(int, steps);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(cli::StepFileName(step, steps, title, QStringLiteral("png")), name);
}

void LessonCommandLineTest::faults_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A part of the message that must appear in it, enough to tell that the right fault was found
    // and not merely some fault.
    QTest::addColumn<QString>("named");
    // OUT is the test's folder, LESSON the example in it.
    QTest::newRow("no lesson after the folder") << QStringList{"--export-lesson", "OUT"} << "lesson file";
    QTest::newRow("missing folder") << QStringList{"--export-lesson", "OUT/none", "LESSON"} << "does not exist";
    QTest::newRow("folder is a file") << QStringList{"--export-lesson", "LESSON", "LESSON"} << "is not a folder";
    QTest::newRow("missing lesson") << QStringList{"--export-lesson", "OUT", "OUT/none.quillmark"}
                                    << "no such file or directory";
    QTest::newRow("faulty lesson") << QStringList{"--export-lesson", "OUT", "BAD"}
                                   << "step 2: session.zoom: 3 is not a zoom factor";
    QTest::newRow("lesson is a folder") << QStringList{"--export-lesson", "OUT", "OUT"} << "it is a folder, not a file";
    QTest::newRow("with --plot") << QStringList{"--export-lesson", "OUT", "LESSON", "--plot", "Sine"} << "--plot";
    QTest::newRow("with --export") << QStringList{"--export-lesson", "OUT", "LESSON", "--export", "a.png"}
                                   << "--export-lesson";
    QTest::newRow("two lessons") << QStringList{"--export-lesson", "OUT", "LESSON", "LESSON"} << "unexpected argument";
    QTest::newRow("size of a handout") << QStringList{"--export-lesson", "OUT", "LESSON", "--handout", "--size", "2"}
                                       << "PNG";
    QTest::newRow("a lesson with --export") << QStringList{"--export", "a.png", "LESSON"} << "unexpected argument";
    // Told before any window opens, as any argument that cannot be used.
    QTest::newRow("missing lesson to open") << QStringList{"OUT/none.quillmark"} << "no such file or directory";
    QTest::newRow("faulty lesson to open") << QStringList{"BAD"} << "step 2: session.zoom";
}

void LessonCommandLineTest::faults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    // The inputs get a folder of their own, so the output folder starts empty and anything found
    // there at the end was written by the refused run.
    QTemporaryDir out;
    QTemporaryDir in;
    const QString lesson = WriteExample(in.path());
    QVERIFY(!lesson.isEmpty());
    const QString bad = in.filePath(QStringLiteral("bad.quillmark"));
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write(R"({"format": 1, "steps": [{"session": {"topic": "Sine"}}, {"session": {"zoom": 3}}]})");
    badFile.close();
    // The match is case-sensitive, so "--export-lesson" is left alone while LESSON becomes the
    // path. Only the part is replaced: "OUT/none" becomes a path inside the test's folder.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("OUT"), out.path())
            .replace(QStringLiteral("LESSON"), lesson)
            .replace(QStringLiteral("BAD"), bad);
    // The program runs in the output folder, so a relative name such as a.png would land there and
    // be noticed below.
    const ProgramRun run = RunProgram(arguments, out.path());
    QCOMPARE(run.status, cli::kFaultStatus);
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(run.err));
    QVERIFY2(lines.first().startsWith("quillmark: ") && lines.first().contains(named), qPrintable(run.err));
    QCOMPARE(FilesIn(out.path()), QStringList());
}

void LessonCommandLineTest::writesOneFilePerStep_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("pictures") << QStringList{} << QStringList{"01-Amplitude.png", "02-Closer.png"};
    QTest::newRow("handouts") << QStringList{"--handout"} << QStringList{"01-Amplitude.pdf", "02-Closer.pdf"};
}

void LessonCommandLineTest::writesOneFilePerStep()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, files);
    QTemporaryDir out;
    const QString lesson = WriteExample(out.path());
    QVERIFY(!lesson.isEmpty());
    // A folder apart from the lesson's own, so the listing below holds only what the export wrote.
    const QString pictures = out.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkdir(pictures));
    const ProgramRun run = RunProgram(QStringList{"--export-lesson", pictures, lesson} + options, out.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // A successful export prints nothing at all, neither to the output nor to the error stream.
    QVERIFY2(run.err.isEmpty() && run.out.isEmpty(), qPrintable(run.err + run.out));
    QCOMPARE(FilesIn(pictures), files);
    if (options.isEmpty()) {
        // The first step is the sine of the example: the same picture as
        // --export makes of it.
        const ProgramRun same = RunProgram(
            {"--export", "sine.png", "--plot", "Sine", "--coefficients", "2,1,0"}, out.path());
        QVERIFY2(same.status == 0, qPrintable(same.err));
        const QImage step(QDir(pictures).filePath(files[0]));
        // Two images that failed to load compare equal, so without this check missing pictures
        // would pass the comparison that follows.
        QVERIFY(!step.isNull());
        QCOMPARE(step, QImage(out.filePath(QStringLiteral("sine.png"))));
        // The two steps must not give the same picture, as they would if the export drew the first
        // step each time.
        QVERIFY(step != QImage(QDir(pictures).filePath(files[1])));
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the handouts cannot be read as their readers do");
    // The second step's handout is read, since its note has two lines and the line break between
    // them must survive.
    const std::optional<QString> text =
        RunTool(QStringLiteral("pdftotext"), {QDir(pictures).filePath(files[1]), QStringLiteral("-")});
    QVERIFY(text);
    QVERIFY2(text->contains(QStringLiteral("Zoomed in: one wave fills the plot.\nCount the crossings.")),
             qPrintable(*text));
}

void LessonCommandLineTest::lessonArgumentIsTaken()
{
    // The second name begins with a dash and can only be given after "--", which ends the options.
    for (const QString& file : {QStringLiteral("waves.quillmark"), QStringLiteral("-not-an-option.quillmark")}) {
        cli::Request request;
        // The 150 belongs to --display-size and must not be taken for the lesson. For the plain
        // name the "--" is an empty string, dropped below; the other row stays at five arguments,
        // program name included.
        const QStringList arguments{QStringLiteral("quillmark"), QStringLiteral("--display-size"),
                                    QStringLiteral("150"), file.startsWith('-') ? QStringLiteral("--") : QString(), file};
        QStringList given = arguments;
        given.removeAll(QString());
        // Parse returns a fault's text, so no value means that the arguments were accepted.
        QCOMPARE(cli::Parse(given, request), std::nullopt);
        QCOMPARE(request.lessonFile, file);
        QCOMPARE(request.lessonFilesNotOpened, QStringList());
        QVERIFY(!request.Exports() && !request.ExportsLesson());
    }
    // A file manager passes every file chosen: the first opens, the others
    // are kept to be named as not opened.
    cli::Request request;
    QCOMPARE(cli::Parse({"quillmark", "a.quillmark", "b.quillmark", "c.quillmark"}, request), std::nullopt);
    QCOMPARE(request.lessonFile, QStringLiteral("a.quillmark"));
    QCOMPARE(request.lessonFilesNotOpened, (QStringList{"b.quillmark", "c.quillmark"}));
}

QTEST_MAIN(LessonCommandLineTest)
#include "test_lesson_command_line.moc"
