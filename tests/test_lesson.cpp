// A lesson in the window: steps added from what is on show and gone to with
// the keys, saved and opened through the File menu's dialogs, the questions
// before unsaved changes are lost answered with the keyboard, the caption,
// the screen reader and the handout. Real events on a shown window.
#include "Driver.h"
#include "OutputTesting.h"
#include "classroom/LessonRoom.h"
#include "speech/Speech.h"
#include "teach/TeachingTools.h"

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The view is const, so the checks can read the lesson but not change it. The one direct change,
// OpenGiven in severalGivenOpenTheFirst, calls RoomOf itself.
const classroom::LessonRoom& Room(FunctionWindow& w) { return classroom::RoomOf(w); }

// Types a file's name into the file dialog, in its folder, and presses Enter.
DialogDriver::Act TypeFileName(const QString& file)
{
    // The name is captured by copy, because the act runs later, when the dialog is up and
    // TypeFileName has long returned.
    return [file](QWidget* modal) {
        auto* dialog = static_cast<QFileDialog*>(modal);
        dialog->setDirectory(QFileInfo(file).path());
        // fileNameEdit is the name that Qt's own widget dialog gives its line edit; a platform's
        // native dialog has no such child to find.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::mouseClick(name, Qt::LeftButton);
        // Selecting all first makes the typed name replace one the dialog suggests instead of
        // being added to it.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QFileInfo(file).fileName());
        QTest::keyClick(name, Qt::Key_Return);
    };
}

// Presses a key in the question about unsaved changes.
DialogDriver::Act Answer(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Both values are captured by copy, since the question comes up only after this function has
    // returned.
    return [key, modifiers](QWidget* modal) { QTest::keyClick(modal, key, modifiers); };
}

// The key as a user presses it where the keyboard's input goes.
void Press(Driver& d, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // With no focused widget the key goes to the window itself, so a shortcut still has a target.
    // Tests that depend on where a key lands must set the focus first.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d.w();
    QTest::keyClick(target, key, modifiers);
}

// The handout exported through File's dialog, as pdftotext reads it.
void ExportedHandoutText(Driver& d, std::optional<QString>& text)
{
    // The folder and the PDF are deleted on return, so the text has to be read here. A failing
    // check leaves only this function, not the calling test; text then stays empty, which is why
    // callers check it again.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("handout.pdf"));
    DialogDriver save({{&QFileDialog::staticMetaObject, TypeFileName(pdf)}});
    QVERIFY(d.Menu({QStringLiteral("File"), QStringLiteral("Export Handout...")}));
    QTRY_VERIFY(QFileInfo(pdf).isFile());
    // The "-" makes pdftotext write to standard output instead of a file beside the PDF.
    text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// Two steps: Sine with its slots typed, then Ellipse as chosen.
void AddTwoSteps(Driver& d)
{
    // Afterwards the second step is the current one, so tests that start from the first step press
    // Alt+Left. A check that fails in here ends the helper but not the test that called it.
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    d.TypeAndReplot({QStringLiteral("3"), QStringLiteral("2")});
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
    // Nothing may be typed into Ellipse: screenReaderHearsTheStep expects this step to be spoken
    // exactly as a freshly chosen Ellipse is.
    QVERIFY(d.Choose(QStringLiteral("Ellipse")));
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, with initTestCase before them. A
// slot whose name ends in _data is not a test but fills the rows for the slot it is named after.
class TestLesson : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsShowAsAdded_data();
    void stepsShowAsAdded();
    void savedAndOpenedAgain();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void pageKeysInFullScreen_data();
    void pageKeysInFullScreen();
    void screenReaderHearsTheStep();
    void notesEditedAndPrinted();
    void longNoteGoesOnToTheNextPage_data();
    void longNoteGoesOnToTheNextPage();
    void recentLessonsGreyTheMissing();
    void faultyFileOpensNothing();
    void severalGivenOpenTheFirst_data();
    void severalGivenOpenTheFirst();

private:
    // As a member it lasts as long as the test object, so the settings folder stays in place for
    // every test and is removed at the end.
    QTemporaryDir home_;
};

void TestLesson::initTestCase()
{
    // The recent lessons go to a settings file of the test's own.
    QVERIFY(home_.isValid());
    // This has to come before the first Driver makes a window, or the user's own settings could be
    // read and written. The tests share the folder, so recent lessons build up from one to the
    // next.
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
}

void TestLesson::stepsShowAsAdded_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<double>("zoom");
    // A topic to choose for the second step, except "kept", which is a marker: the test keeps a
    // curve and then goes on with Cosine.
    QTest::addColumn<QString>("second");
    QTest::newRow("Clear Before Plot on") << true << 1.0 << "Hyperbola";
    QTest::newRow("Clear Before Plot off, zoomed in") << false << 0.5 << "Hyperbola";
    // From a step to one of the same topic: its own theory text, not the
    // one of the submenu on the way.
    QTest::newRow("the same topic twice") << true << 1.0 << "Sine";
    // A curve kept beside the first step's is part of it.
    QTest::newRow("a kept curve") << true << 1.0 << "kept";
}

void TestLesson::stepsShowAsAdded()
{
    QFETCH(bool, clear);
    QFETCH(double, zoom);
    QFETCH(QString, second);
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    QVERIFY(d.ZoomTo(zoom));
    d.TypeAndReplot({QStringLiteral("3"), QStringLiteral("2")});
    // With the option off, the curves plotted next join this one.
    d.ClearBeforePlot(clear);
    // The curve for 3 and 2 is kept and another plotted with 1 and 3, so the first step holds two
    // curves. From here "Cosine" stands for this row alone, and the check for it further down
    // relies on that.
    if (second == QLatin1String("kept")) {
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Keep Curve")}));
        d.TypeAndReplot({QStringLiteral("1"), QStringLiteral("3")});
        QVERIFY(!d.Session().kept.empty());
        second = QStringLiteral("Cosine");
    }
    // Picture and session are taken before the step is added, so the comparison after coming back
    // shows that the step holds what was on show at that moment.
    const QImage first = d.Picture();
    const model::Session firstSession = d.Session();
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
    // The star marks unsaved changes, and the lesson is untitled as long as it has no file.
    QVERIFY2(d.w().Caption().endsWith(QStringLiteral(" - Untitled lesson* - Step 1 of 1: Sine")),
             qPrintable(d.w().Caption()));

    // In the row that had the option off it goes back on here, so the second step's curve replaces
    // the first one's instead of joining it.
    d.ClearBeforePlot(true);
    // In the Sine row the topic is not chosen again; the two steps differ only by the value typed
    // below.
    if (second != QLatin1String("Sine"))
        QVERIFY(d.Choose(second));
    if (second == QLatin1String("Cosine"))
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Clear Kept Curves")}));
    d.TypeAndReplot({QStringLiteral("2")});
    const QImage secondPicture = d.Picture();
    const model::Session secondSession = d.Session();
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
    QVERIFY(d.w().Caption().endsWith(QStringLiteral("Step 2 of 2: ") + second));

    Press(d, Qt::Key_Left, Qt::AltModifier);
    QVERIFY(d.w().Caption().endsWith(QStringLiteral("Step 1 of 2: Sine")));
    // The session is compared before the picture, so a wrong state is reported as such and not
    // just as differing pixels.
    QCOMPARE(d.Session(), firstSession);
    QCOMPARE(d.Picture(), first);
    Press(d, Qt::Key_Right, Qt::AltModifier);
    QVERIFY(d.w().Caption().endsWith(QStringLiteral("Step 2 of 2: ") + second));
    QCOMPARE(d.Session(), secondSession);
    QCOMPARE(d.Picture(), secondPicture);
    // At the end there is no step further.
    QVERIFY(!MenuAction(d.w(), {QStringLiteral("Lesson"), QStringLiteral("Next Step")})->isEnabled());
}

void TestLesson::savedAndOpenedAgain()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("waves.quillmark"));
    QImage first;
    // Declared outside the block, because the first window is gone before the second one opens.
    // The lesson can then reach the second window only through the file.
    lesson::Lesson saved;
    {
        Driver d;
        AddTwoSteps(d);
        // An opened lesson shows its first step, so the first step must be the one pictured here
        // for the two pictures to be comparable.
        Press(d, Qt::Key_Left, Qt::AltModifier);
        first = d.Picture();
        DialogDriver dialogs({{&QFileDialog::staticMetaObject, TypeFileName(file)}});
        // The lesson has no file yet, so plain Save has to ask for a name; the count of one
        // handled dialog checks that it did.
        Press(d, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFileInfo(file).isFile());
        QCOMPARE(dialogs.handled, 1);
        QVERIFY2(d.w().Caption().endsWith(QStringLiteral(" - waves.quillmark - Step 1 of 2: Sine")),
                 qPrintable(d.w().Caption()));
        saved = Room(d.w()).Lesson();
    }
    Driver d;
    // The caption of a window without a lesson. Opening must append the lesson's part to it,
    // without a star.
    const QString caption = d.w().Caption();
    DialogDriver dialogs({{&QFileDialog::staticMetaObject, TypeFileName(file)}});
    Press(d, Qt::Key_O, Qt::ControlModifier);
    // The comparison is repeated until it holds or times out, so the test does not depend on the
    // lesson being there as soon as the key press returns.
    QTRY_COMPARE(Room(d.w()).Lesson(), saved);
    QCOMPARE(d.w().Caption(), caption + QStringLiteral(" - waves.quillmark - Step 1 of 2: Sine"));
    QCOMPARE(d.Picture(), first);
}

void TestLesson::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<QString>("doing");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // goesOn tells whether the action is carried out after the answer, saved whether the file has
    // changed by then. Escape gives neither, Alt+N only the first, Enter both.
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    // Three actions with three answers each give nine rows, named like "Close, Alt+N"; the Exit
    // row below makes ten.
    for (const char* doing : {"New Lesson", "Open Lesson", "Close"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(QLatin1String(doing))))
            << doing << int(Qt::Key_Escape) << 0 << false << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, Alt+N").arg(QLatin1String(doing))))
            << doing << int(Qt::Key_N) << int(Qt::AltModifier) << true << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, Enter").arg(QLatin1String(doing))))
            << doing << int(Qt::Key_Return) << 0 << true << true;
    }
    // Going on would end the test's program too.
    QTest::newRow("Exit, Escape") << "Exit" << int(Qt::Key_Escape) << 0 << false << false;
}

void TestLesson::unsavedChangesAreAskedAbout()
{
    QFETCH(QString, doing);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.quillmark"));
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    {
        DialogDriver dialogs({{&QFileDialog::staticMetaObject, TypeFileName(file)}});
        // No step has been added yet, and saving makes the Sine on show the first one: after a
        // single Add Step further down, the caption reads "Step 2 of 2".
        QVERIFY(d.Menu({QStringLiteral("File"), QStringLiteral("Save Lesson As...")}));
        QTRY_VERIFY(QFileInfo(file).isFile());
    }
    // The file's bytes from before the change. Comparing them with the bytes after the answer
    // tells whether the lesson was written, whatever the caption says.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!d.w().Caption().contains(QLatin1Char('*')));
    QVERIFY(d.Choose(QStringLiteral("Cosine")));
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
    QVERIFY(d.w().Caption().contains(QStringLiteral("kept.quillmark* - Step 2 of 2")));

    // The second act cancels a file dialog that appears when Open Lesson goes on, so no row waits
    // for a file name. The lesson already has a file, so Enter can save without asking for one.
    DialogDriver dialogs({{&QMessageBox::staticMetaObject, Answer(Qt::Key(key), Qt::KeyboardModifiers(modifiers))},
                          {&QFileDialog::staticMetaObject, [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }}});
    if (doing == QLatin1String("New Lesson"))
        QVERIFY(d.Menu({QStringLiteral("File"), QStringLiteral("New Lesson")}));
    else if (doing == QLatin1String("Open Lesson"))
        Press(d, Qt::Key_O, Qt::ControlModifier);
    else if (doing == QLatin1String("Exit"))
        Press(d, Qt::Key_Q, Qt::ControlModifier);
    else
        d.w().close();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // value(0) gives an empty string when no dialog was seen, so a missing question fails the
    // comparison instead of reading past the list's end.
    QCOMPARE(dialogs.seen.value(0), QStringLiteral("QMessageBox"));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Both sides are yes or no: the bytes must differ from before exactly in the rows where the
    // answer saves.
    QCOMPARE(f.readAll() != before, saved);
    if (doing == QLatin1String("Close") || doing == QLatin1String("Exit"))
        QCOMPARE(d.w().isVisible(), !goesOn);
    else if (doing == QLatin1String("New Lesson"))
        QCOMPARE(Room(d.w()).Lesson().steps.empty(), goesOn);
    else
        // Going on opens the file dialog (cancelled here).
        QCOMPARE(dialogs.seen.contains(QStringLiteral("QFileDialog")), goesOn);
    // After Escape the changes must still count as unsaved, or the next close would drop them
    // without a question.
    if (!goesOn)
        QVERIFY(Room(d.w()).Modified());
}

void TestLesson::pageKeysInFullScreen_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("trace");
    // Whether Page Down goes to the next step. It does so only in full screen with the tracer off;
    // while tracing, the key moves the tracer instead.
    QTest::addColumn<bool>("steps");
    QTest::newRow("full screen") << true << false << true;
    QTest::newRow("full screen, tracing") << true << true << false;
    QTest::newRow("window") << false << false << false;
}

void TestLesson::pageKeysInFullScreen()
{
    QFETCH(bool, fullScreen);
    QFETCH(bool, trace);
    QFETCH(bool, steps);
    Driver d;
    AddTwoSteps(d);
    // Back to the first of the two steps, so that Page Down has a step to go to. Current counts
    // from 0, the caption from 1.
    Press(d, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(Room(d.w()).Current(), 0);
    if (fullScreen) {
        Press(d, Qt::Key_F11);
        // The flag is tested with &, as the window state can carry other flags beside full screen.
        QTRY_VERIFY(d.w().windowState() & Qt::WindowFullScreen);
    }
    // Press sends keys to the focused widget, so the click on the plot comes before T and the page
    // keys.
    QTest::mouseClick(d.PlotArea(), Qt::LeftButton);
    if (trace)
        Press(d, Qt::Key_T);
    const teach::TeachingTools& tools = *teach::TeachingToolsOf(d.w());
    QCOMPARE(tools.tracer.On(), trace);
    const QString readout = tools.tracer.Readout();
    Press(d, Qt::Key_PageDown);
    QCOMPARE(Room(d.w()).Current(), steps ? 1 : 0);
    if (trace)
        QVERIFY2(tools.tracer.Readout() != readout, qPrintable(readout)); // on to a key point
    // Where Page Down went on to step 1, this has to come back to 0; in the other rows the step
    // must not have moved at all.
    Press(d, Qt::Key_PageUp);
    QCOMPARE(Room(d.w()).Current(), 0);
}

void TestLesson::screenReaderHearsTheStep()
{
    // What choosing Ellipse tells, in a window of its own.
    QString chosen;
    {
        // The expected words come from the program itself, so a change in how Ellipse is described
        // does not break this test.
        Driver fresh;
        QSignalSpy spoken(fresh.w().findChild<speech::Speaker*>(), &speech::Speaker::Spoken);
        QVERIFY(fresh.Choose(QStringLiteral("Ellipse")));
        QTRY_VERIFY(!spoken.isEmpty());
        chosen = spoken.last().first().toString();
    }
    Driver d;
    AddTwoSteps(d);
    Press(d, Qt::Key_Left, Qt::AltModifier);
    auto* speaker = d.w().findChild<speech::Speaker*>();
    // Speech still due from adding the steps has to be over before the spy is attached. The check
    // reads the first message caught, and a late one would take its place.
    QTRY_VERIFY(!speaker->Waiting());
    QSignalSpy spoken(speaker, &speech::Speaker::Spoken);
    Press(d, Qt::Key_Right, Qt::AltModifier);
    QTRY_VERIFY(!spoken.isEmpty());
    // The step's number and title must come in one message with the description, not as two
    // messages of which one could cut off the other.
    QCOMPARE(spoken.first().first().toString(), QStringLiteral("Step 2 of 2, Ellipse. ") + chosen);
}

void TestLesson::notesEditedAndPrinted()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the handout cannot be read as its readers do");
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
    {
    DialogDriver dialogs({{&QDialog::staticMetaObject, [](QWidget* modal) {
                               auto* title = modal->findChild<QLineEdit*>(QStringLiteral("stepTitle"));
                               // A failing check in here leaves only the act, not the test, but Qt
                               // Test still records the failure.
                               QVERIFY(title);
                               QCOMPARE(title->text(), QStringLiteral("Sine"));
                               QTest::mouseClick(title, Qt::LeftButton);
                               QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
                               QTest::keyClicks(title, QStringLiteral("Waves in class"));
                               auto* note = modal->findChild<QPlainTextEdit*>(QStringLiteral("stepNote"));
                               // A QPlainTextEdit takes mouse clicks on its viewport, while keys
                               // go to the edit itself.
                               QTest::mouseClick(note->viewport(), Qt::LeftButton);
                               QTest::keyClicks(note, QStringLiteral("Ask about a first."));
                               // Return must start a new line in the note and not accept the
                               // dialog; the stored note is checked for the line break below.
                               QTest::keyClick(note, Qt::Key_Return);
                               QTest::keyClicks(note, QStringLiteral("Then b."));
                               // On to OK, which takes the texts.
                               QTest::keyClick(note, Qt::Key_Tab);
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                           }}});
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Step Notes...")}));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(Room(d.w()).Lesson().steps.at(0).note, QStringLiteral("Ask about a first.\nThen b."));
    QVERIFY2(d.w().Caption().endsWith(QStringLiteral("Step 1 of 1: Waves in class")), qPrintable(d.w().Caption()));

    std::optional<QString> text;
    ExportedHandoutText(d, text);
    QVERIFY(text);
    QVERIFY2(text->contains(QStringLiteral("Note\nAsk about a first.\nThen b.")), qPrintable(*text));
}

void TestLesson::longNoteGoesOnToTheNextPage_data()
{
    QTest::addColumn<QString>("separator"); // between the note's words
    // The least number of pages, not the exact one. The 600 words and the blanks between them make
    // 4691 characters in one paragraph; one word a line makes 600 lines, about 55 to each of 11
    // pages.
    QTest::addColumn<int>("pages");
    // One paragraph wrapped over more than a page, and as many short lines.
    QTest::newRow("one long paragraph") << " " << 3;
    QTest::newRow("a line a word") << "\n" << 11;
}

void TestLesson::longNoteGoesOnToTheNextPage()
{
    QFETCH(QString, separator);
    QFETCH(int, pages);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the handout cannot be read as its readers do");
    QStringList words;
    // The numbers make each word different, so a lost, repeated or misplaced word shows up in the
    // comparison.
    for (int i = 1; i <= 600; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString note = words.join(separator);
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Add Step")}));
    {
        // The note is captured by reference, which holds because the dialog is dealt with inside
        // this block while note is still in scope.
        DialogDriver dialogs({{&QDialog::staticMetaObject, [&note](QWidget* modal) {
                                   auto* box = modal->findChild<QPlainTextEdit*>(QStringLiteral("stepNote"));
                                   QVERIFY(box);
                                   // Pasted, as a teacher brings a prepared text.
                                   QApplication::clipboard()->setText(note);
                                   QTest::mouseClick(box->viewport(), Qt::LeftButton);
                                   QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                                   QTest::keyClick(box, Qt::Key_Tab);
                                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                               }}});
        QVERIFY(d.Menu({QStringLiteral("Lesson"), QStringLiteral("Step Notes...")}));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(Room(d.w()).Lesson().steps.at(0).note, note);
    std::optional<QString> text;
    ExportedHandoutText(d, text);
    QVERIFY(text);
    // Every word, in order, none lost past a page's end.
    QStringList read = text->split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Splitting at white space removes the wrapping, line ends and page breaks; the filter then
    // drops the handout's other text. "word12" stays, "Note" goes, and a word cut in two would be
    // missing from the list.
    read = read.filter(QRegularExpression(QStringLiteral("^word\\d+$")));
    QCOMPARE(read, words);
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    QVERIFY2(text->count(QLatin1Char('\f')) >= pages, qPrintable(QString::number(text->count(QLatin1Char('\f')))));
}

void TestLesson::recentLessonsGreyTheMissing()
{
    QTemporaryDir dir;
    const QStringList files = {dir.filePath(QStringLiteral("one.quillmark")), dir.filePath(QStringLiteral("two.quillmark"))};
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    for (const QString& file : files) {
        // Active again, as a desktop makes it when the dialog goes.
        d.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.w()));
        DialogDriver dialogs({{&QFileDialog::staticMetaObject, TypeFileName(file)}});
        // Save As asks for a name each time. On the second pass the lesson already belongs to the
        // first file, and plain Save would have no reason to ask.
        Press(d, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(QFileInfo(file).isFile());
    }
    // Removed after both saves and before the menu opens, so the entry has to be greyed by looking
    // at the disk, not by what was known when saving.
    QVERIFY(QFile::remove(files[0]));
    QVERIFY(OpenMenuPath(d.w(), {QStringLiteral("File"), QStringLiteral("Recent Lessons")}));
    // With a submenu open, the active popup is the innermost one, here Recent Lessons and not
    // File.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList shown;
    for (QAction* action : menu->actions())
        shown << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (grey)"));
    // The menus are closed before the comparison, so a failure does not leave a popup open for the
    // next test.
    CloseMenus();
    // The latest first; the ones before this test's are further down.
    QCOMPARE(shown.mid(0, 2), (QStringList{files[1], files[0] + QStringLiteral(" (grey)")}));
}

void TestLesson::faultyFileOpensNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bad.quillmark"));
    QFile bad(file);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The first step is good and only the second has a fault, which shows that a lesson is opened
    // whole or not at all.
    bad.write(R"({"format": 1, "steps": [{"title": "a", "session": {"topic": "Sine"}},
                 {"title": "b", "session": {"topic": "Sine", "zoom": 3}}]})");
    // Closing writes out the buffered text before the program reads the file.
    bad.close();
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Cosine")));
    const model::Session before = d.Session();
    const QString caption = d.w().Caption();
    QString message;
    DialogDriver dialogs({{&QFileDialog::staticMetaObject, TypeFileName(file)},
                          {&QMessageBox::staticMetaObject, [&message](QWidget* modal) {
                               message = static_cast<QMessageBox*>(modal)->text();
                               QTest::keyClick(modal, Qt::Key_Return);
                           }}});
    Press(d, Qt::Key_O, Qt::ControlModifier);
    QTRY_VERIFY(!message.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The message counts steps from 1, so the fault in the second entry is reported as step 2,
    // followed by the path to the field and the values allowed.
    QCOMPARE(message, QStringLiteral("Could not open \"%1\": step 2: session.zoom: 3 is not a zoom factor "
                                     "(0.25, 0.5, 1, 2 or 4).")
                          .arg(file));
    // Cosine must still be on show, although the file's valid first step is a Sine.
    QCOMPARE(d.Session(), before);
    QCOMPARE(d.w().Caption(), caption);
    QVERIFY(Room(d.w()).Lesson().steps.empty());
}

void TestLesson::severalGivenOpenTheFirst_data()
{
    QTest::addColumn<QStringList>("names");
    // The quoted capitals stand for the full paths, which are known only once the folder exists.
    // One file left out takes "was", several take "were".
    QTest::addColumn<QString>("told");
    QTest::newRow("two") << QStringList{"a", "b"} << "One lesson opens at a time: \"A\" is open; \"B\" was not opened.";
    QTest::newRow("three") << QStringList{"a", "b", "c"}
                           << "One lesson opens at a time: \"A\" is open; \"B\", \"C\" were not opened.";
}

// As a file manager starts the program with every lesson chosen.
void TestLesson::severalGivenOpenTheFirst()
{
    QFETCH(QStringList, names);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QStringList files;
    for (const QString& name : names) {
        files << dir.filePath(name + QStringLiteral(".quillmark"));
        // The quotes are part of what is replaced, so a capital elsewhere in the sentence stays as
        // it is. For "a", the text "A" in quotes becomes the quoted path of a.quillmark.
        told.replace(QStringLiteral("\"%1\"").arg(name.toUpper()), QStringLiteral("\"%1\"").arg(files.last()));
        QFile file(files.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each lesson's only step is titled with its file's name, so the caption's ending "Step 1
        // of 1: a" proves which file was opened.
        file.write(QStringLiteral(R"({"format": 1, "steps": [{"title": "%1", "session": {"topic": "Sine"}}]})")
                       .arg(name)
                       .toUtf8());
    }
    Driver d;
    QString message;
    DialogDriver dialogs({{&QMessageBox::staticMetaObject, [&message](QWidget* modal) {
                               message = static_cast<QMessageBox*>(modal)->text();
                               QTest::keyClick(modal, Qt::Key_Return);
                           }}});
    // Queued, so that OpenGiven runs from the event loop while the test is already waiting for the
    // message. The captured references stay valid, as the test does not leave this scope before
    // then.
    QTimer::singleShot(0, &d.w(), [&d, &files] { classroom::RoomOf(d.w()).OpenGiven(files[0], files.mid(1)); });
    QTRY_VERIFY(!message.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(message, told);
    QCOMPARE(Room(d.w()).File(), files[0]);
    QVERIFY2(d.w().Caption().endsWith(QStringLiteral("Step 1 of 1: a")), qPrintable(d.w().Caption()));
}

// The test class is declared in a source file, so moc's output for it has to be included here as
// well.
QTEST_MAIN(TestLesson)
#include "test_lesson.moc"
