/*
 * Checks the lesson format from both ends: lessons written and read back must compare equal, and
 * damaged ones must be refused with a message that says where the fault is. Small lessons built in
 * memory go through WriteLesson, are altered as JSON where a fault is wanted, and reach ReadLesson
 * as bytes or ReadLessonFile as a path. Both readers are given a predicate for the topics that
 * exist. Further checks cover the limits on steps and file size, the kinds of path refused, the
 * cleaning of typed text and the documented example.
 */
#include "app/Topics.h"
#include "lesson/Lesson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using lesson::Lesson;
using lesson::Step;

namespace {

bool Known(const QString& key) { return FindTopic(key) != nullptr; }

// The zoom must be one of 0.25, 0.5, 1, 2 or 4, and the topic one that Known accepts, or the
// reader refuses the step.
Step MakeStep(const QString& topic, const QString& title, const QString& note, double zoom)
{
    Step step;
    step.title = title;
    step.note = note;
    step.session.topic = topic;
    step.session.plotted = topic;
    step.session.SetSlotText(0, QStringLiteral("2"));
    step.session.coefficients[0].inUse = true;
    step.session.coefficients[0].name = QStringLiteral("a");
    step.session.zoom = zoom;
    return step;
}

// A small lesson's JSON with one thing changed by `change`.
QByteArray Edited(const std::function<void(QJsonObject&)>& change)
{
    // Two steps are the least that InStep2 can work on, since it changes the element at index 1.
    Lesson lesson;
    lesson.steps = {MakeStep(QStringLiteral("Sine"), QStringLiteral("One"), QString(), 1.0),
                    MakeStep(QStringLiteral("Ellipse"), QStringLiteral("Two"), QString(), 2.0)};
    // Going through the real writer keeps the rest of the lesson valid, so the fault reported is
    // the one that `change` put in.
    QJsonObject top = QJsonDocument::fromJson(lesson::WriteLesson(lesson)).object();
    change(top);
    return QJsonDocument(top).toJson();
}

// Changes a field of the second step.
std::function<void(QJsonObject&)> InStep2(const QString& key, const QJsonValue& value)
{
    // Key and value are captured by copy because the returned function outlives the references
    // passed in.
    return [key, value](QJsonObject& top) {
        // The JSON getters return copies, so each level has to be put back into the one above it:
        // session into step, step into steps, steps into top. Without any one of these the change
        // is lost and the lesson stays valid.
        QJsonArray steps = top.value(QStringLiteral("steps")).toArray();
        QJsonObject step = steps[1].toObject();
        if (key.startsWith(QStringLiteral("session."))) {
            QJsonObject session = step.value(QStringLiteral("session")).toObject();
            // "session." is eight characters long, so "session.zoom" leaves "zoom". insert()
            // replaces a field that exists and adds one that does not.
            session.insert(key.mid(8), value);
            step.insert(QStringLiteral("session"), session);
        } else {
            step.insert(key, value);
        }
        steps[1] = step;
        top.insert(QStringLiteral("steps"), steps);
    };
}

} // namespace

// QtTest runs the private slots as tests; one whose name ends in _data fills the table for its
// namesake, which then runs once for each row.
class TestLessonFile : public QObject {
    Q_OBJECT
private slots:
    void writtenAndReadBack_data();
    void writtenAndReadBack();
    void faultNamesStepAndField_data();
    void faultNamesStepAndField();
    void stepsAreBounded();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void typedTitlesAndNotesAreCleaned_data();
    void typedTitlesAndNotesAreCleaned();
    void documentedExampleOpens();
};

void TestLessonFile::writtenAndReadBack_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::newRow("no steps") << Lesson{};
    Lesson two;
    // Line feeds and tabs are allowed in a note, though a title with a line feed is refused.
    two.steps = {MakeStep(QStringLiteral("Sine"), QStringLiteral("Waves"), QStringLiteral("Ask first.\n\tThen show."), 2.0),
                 MakeStep(QStringLiteral("Hyperbola"), QString::fromUtf8("Hyperbeln \xc3\xbc\xf0\x9f\x93\x90"), QString(), 0.25)};
    two.steps[1].session.traceOn = true;
    two.steps[1].session.clearBeforePlot = false;
    two.steps[1].session.kept = {{QStringLiteral("Hyperbola"), {QStringLiteral("3"), QStringLiteral("1")}}};
    QTest::newRow("two steps, texts beyond ASCII") << two;
}

void TestLessonFile::writtenAndReadBack()
{
    QFETCH(Lesson, lesson);
    const QByteArray bytes = lesson::WriteLesson(lesson);
    // Looks at the raw text, so the space after the colon counts: compact JSON would fail here
    // although it reads back.
    QVERIFY(bytes.contains("\"format\": 1"));
    const lesson::LessonReading reading = lesson::ReadLesson(bytes, Known);
    // Must come before the optional is dereferenced below; on failure it prints the reader's own
    // reason.
    QVERIFY2(reading.lesson.has_value(), qPrintable(reading.Message()));
    QCOMPARE(*reading.lesson, lesson);
}

void TestLessonFile::faultNamesStepAndField_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Messages are compared as prefixes, so the parser's own wording after the colon is left open.
    QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"steps\": [") << "it is not a lesson: ";
    // The byte 0xff cannot occur in UTF-8. The field x is unknown as well, so this row also shows
    // that the encoding is judged before the fields.
    QTest::newRow("not UTF-8") << QByteArray("{\"format\": 1, \"steps\": [], \"x\": \"\xff\"}") << "it is not UTF-8 text";
    QTest::newRow("a list") << QByteArray("[]") << "it is not a lesson: it holds no object";
    QTest::newRow("no format") << QByteArray("{\"steps\": []}") << "format: is missing: the file is no lesson";
    QTest::newRow("later format") << QByteArray("{\"format\": 2, \"steps\": []}")
                                  << "format: 2 is of a later version of the program; this one reads format 1 and earlier";
    QTest::newRow("format a text") << QByteArray("{\"format\": \"1\", \"steps\": []}") << "format: is not a format number";
    QTest::newRow("unknown field") << QByteArray("{\"format\": 1, \"steps\": [], \"author\": \"me\"}")
                                   << "author: is not a known field";
    QTest::newRow("steps not a list") << QByteArray("{\"format\": 1, \"steps\": {}}") << "steps: is not a list";
    // Messages count steps from 1: the element at index 0 is "step 1".
    QTest::newRow("step not an object") << QByteArray("{\"format\": 1, \"steps\": [3]}") << "step 1: is not a step";
    QTest::newRow("zoom") << Edited(InStep2(QStringLiteral("session.zoom"), 3))
                          << "step 2: session.zoom: 3 is not a zoom factor (0.25, 0.5, 1, 2 or 4)";
    QTest::newRow("topic") << Edited(InStep2(QStringLiteral("session.topic"), QStringLiteral("Rm -rf")))
                           << "step 2: session.topic: \"Rm -rf\" is not a topic";
    // Needs its own function because InStep2 can only insert a field, not remove one, and always
    // works on the second step.
    QTest::newRow("session missing") << Edited([](QJsonObject& top) {
        QJsonArray steps = top.value(QStringLiteral("steps")).toArray();
        QJsonObject step = steps[0].toObject();
        step.remove(QStringLiteral("session"));
        steps[0] = step;
        top.insert(QStringLiteral("steps"), steps);
    }) << "step 1: session: is missing";
    QTest::newRow("title a number") << Edited(InStep2(QStringLiteral("title"), 5)) << "step 2: title: is not a text";
    // One character over the limit of 200.
    QTest::newRow("title too long") << Edited(InStep2(QStringLiteral("title"), QString(201, QLatin1Char('t'))))
                                    << "step 2: title: is longer than 200 characters";
    QTest::newRow("escape in title") << Edited(InStep2(QStringLiteral("title"), QStringLiteral("a\x1b[2Jb")))
                                     << "step 2: title: holds the control character U+001B";
    QTest::newRow("new line in title") << Edited(InStep2(QStringLiteral("title"), QStringLiteral("a\nb")))
                                       << "step 2: title: holds the control character U+000A";
    // The line feed comes before the bell, yet the bell is the one named: a note may hold U+000A
    // but not U+0007.
    QTest::newRow("bell in note") << Edited(InStep2(QStringLiteral("note"), QStringLiteral("line\nbell\a")))
                                  << "step 2: note: holds the control character U+0007";
    QTest::newRow("note too long") << Edited(InStep2(QStringLiteral("note"), QString(20001, QLatin1Char('n'))))
                                   << "step 2: note: is longer than 20000 characters";
    QTest::newRow("unknown step field") << Edited(InStep2(QStringLiteral("colour"), 1))
                                        << "step 2: colour: is not a known field";
}

void TestLessonFile::faultNamesStepAndField()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const lesson::LessonReading reading = lesson::ReadLesson(bytes, Known);
    QVERIFY(!reading.lesson);
    // The reader's message doubles as the failure text, so a mismatch shows what was really said.
    QVERIFY2(reading.Message().startsWith(message), qPrintable(reading.Message()));

    // Through a file, the message names it too.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class 4b.quillmark"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what QFile has buffered; read earlier, the file could still look empty or
    // cut short.
    file.close();
    const lesson::FileReading read = lesson::ReadLessonFile(path, Known);
    QVERIFY(!read.lesson);
    // The two-argument arg() fills both places in one pass, so a percent sign in the path or
    // message is not taken for another place marker.
    QVERIFY2(read.message.startsWith(QStringLiteral("Could not open \"%1\": %2").arg(path, message)),
             qPrintable(read.message));
}

// The bound is tried from both sides: 1000 steps are read, 1001 are refused. It is the reader that
// refuses; the writer puts out all 1001, as the count in the message shows.
void TestLessonFile::stepsAreBounded()
{
    Lesson lesson;
    lesson.steps.assign(lesson::kMostSteps, MakeStep(QStringLiteral("Sine"), QStringLiteral("s"), QString(), 1.0));
    QVERIFY(lesson::ReadLesson(lesson::WriteLesson(lesson), Known).lesson.has_value());
    lesson.steps.push_back(lesson.steps.front());
    const lesson::LessonReading reading = lesson::ReadLesson(lesson::WriteLesson(lesson), Known);
    QVERIFY(!reading.lesson);
    QCOMPARE(reading.Message(), QStringLiteral("steps: has 1001 steps, more than 1000"));
}

void TestLessonFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "pipe" << "it is a pipe, not a file";
    QTest::newRow("folder") << "folder" << "it is a folder, not a file";
    QTest::newRow("device") << "device" << "it is a device, not a file";
    QTest::newRow("dangling link") << "dangling" << "no such file or directory";
    // 10485760 is 10 * 1024 * 1024. The test has no branch for "large": a kind it does not
    // recognise gets the oversized file.
    QTest::newRow("over 10 MB") << "large" << "it is larger than 10485760 bytes";
}

void TestLessonFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("l.quillmark"));
    if (kind == QLatin1String("pipe")) {
        // Nobody opens the other end, so a reader that opened the pipe in the ordinary blocking
        // way would wait forever instead of refusing it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("l.quillmark")));
    } else if (kind == QLatin1String("device")) {
        // This device never reaches an end, so reading until the end would not finish.
        path = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("dangling")) {
        // The target is never created; only the link exists at the path handed to the reader.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() sets the length without ten megabytes having to be written, and one byte over
        // the limit is enough.
        QVERIFY(file.resize(lesson::kLargestFile + 1));
    }
    const lesson::FileReading read = lesson::ReadLessonFile(path, Known);
    QVERIFY(!read.lesson);
    // Compares the whole message, including the closing full stop that the prefix checks leave
    // out.
    QCOMPARE(read.message, QStringLiteral("Could not open \"%1\": %2.").arg(path, reason));
}

void TestLessonFile::typedTitlesAndNotesAreCleaned_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    QTest::newRow("plain") << "Sine waves" << "Sine waves" << "Sine waves";
    // In a title the tab and the CR LF pair each become one space and the outer spaces go. A note
    // keeps its tab and outer spaces, and CR LF becomes a single line feed.
    QTest::newRow("tabs and lines") << " a\tb\r\nc " << "a b c" << " a\tb\nc ";
    // The escape character turns into a space in a title but is dropped from a note; the printable
    // rest of the sequence stays in both.
    QTest::newRow("escape") << "x\x1b[1my" << "x [1my" << "x[1my";
    QTest::newRow("too long") << QString(300, QLatin1Char('w')) << QString(200, QLatin1Char('w'))
                              << QString(300, QLatin1Char('w'));
}

void TestLessonFile::typedTitlesAndNotesAreCleaned()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, note);
    QCOMPARE(lesson::CleanTitle(typed), title);
    QCOMPARE(lesson::CleanNote(typed), note);
    // What is kept is what a file may hold.
    Lesson lesson;
    // Ties the cleaning to the reader's rules: if the reader grows stricter, CleanTitle and
    // CleanNote must follow, or text a user typed could be saved and then not opened.
    lesson.steps = {MakeStep(QStringLiteral("Sine"), lesson::CleanTitle(typed), lesson::CleanNote(typed), 1.0)};
    QVERIFY(lesson::ReadLesson(lesson::WriteLesson(lesson), Known).lesson.has_value());
}

void TestLessonFile::documentedExampleOpens()
{
    // QUILLMARK_SOURCE_DIR has to be a string literal, since it is joined to the path at compile
    // time.
    QFile doc(QStringLiteral(QUILLMARK_SOURCE_DIR "/docs/lesson-format.md"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // The lazy group stops at the first closing fence, so only the first json block is taken. The
    // option lets the dot match line breaks, without which an example of several lines would not
    // be found.
    const QRegularExpressionMatch example =
        QRegularExpression(QStringLiteral("```json\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption).match(text);
    QVERIFY(example.hasMatch());
    const lesson::LessonReading reading = lesson::ReadLesson(example.captured(1).toUtf8(), Known);
    QVERIFY2(reading.lesson.has_value(), qPrintable(reading.Message()));
    QVERIFY(reading.lesson->steps.size() >= 2);
}

// Starts a QCoreApplication only, so these tests need no display and must not create widgets.
QTEST_GUILESS_MAIN(TestLessonFile)
#include "test_lesson_file.moc"
