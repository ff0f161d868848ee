/*
 * Drives a shown function window with synthetic clicks, keys and menu choices, and checks the
 * messages its speaker emits and what its controls report through Qt's accessibility interfaces. A
 * test builds a fixture, chooses a topic, usually drains the messages of that choice, does one
 * thing and compares what is said next. Draining matters because the signal spy keeps every
 * message until it is emptied. Speech comes late, after the event loop has run and the speaker has
 * found a quiet moment, so the tests wait through the fixture rather than read the spy at once.
 * Timing tests take their pauses from the speaker's own constants, so they follow when those
 * change.
 */
#include "OutputTesting.h"
#include "TestSupport.h"
#include "TopicPaths.h"
#include "panel/CoefficientPanel.h"
#include "speech/Speech.h"
#include "speech/SpokenMaths.h"
#include "ui/Access.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A shown window and what its speaker says.
struct SpeechFixture : WindowFixture {
    // The base fixture is built before this member, so the window and its speaker exist when the
    // spy connects. Connecting before the window is shown means that messages caused by showing it
    // are recorded too, and come out of the first Said().
    SpeechFixture() : spoken(w().findChild<speech::Speaker*>(), &speech::Speaker::Spoken)
    {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // Only an active window can hold the keyboard focus, which the tests on focus, on the
        // theory box and on scrolling depend on.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }
    // Lets the messages of what was just done come, and takes them.
    QStringList Said()
    {
        // Printing is reported once the event loop runs; then the speaker
        // waits for quiet.
        QTest::qWait(20);
        // The wait of 20 ms above comes first because the speaker may not know yet that there is
        // something to say, and Waiting() would then be false too early.
        const speech::Speaker* speaker = w().findChild<speech::Speaker*>();
        QElapsedTimer clock;
        clock.start();
        // Polls until the speaker has nothing pending. The limit of 5 seconds turns a speaker that
        // never settles into a failed comparison in the test instead of a hang.
        while (speaker->Waiting() && clock.elapsed() < 5000)
            QTest::qWait(10);
        QStringList said;
        // The spy holds one argument list per emission, and the text said is its first argument.
        for (const QList<QVariant>& message : spoken)
            said << message.at(0).toString();
        // Emptying the spy makes the next call return only what is said from here on. Tests that
        // call Said() and ignore the result do so for this.
        spoken.clear();
        return said;
    }
    QSignalSpy spoken;
};

QAccessibleInterface* Accessible(QObject* object)
{
    // Qt creates the interface on first request and keeps it in its own cache, so callers must not
    // delete it.
    return QAccessible::queryAccessibleInterface(object);
}

QString TheoryFirstLine(FunctionWindow& w)
{
    // value(0) yields an empty string when nothing is printed, where indexing would be out of
    // range.
    return w.titleTheory.picText->PrintedLines().value(0);
}

// The whole message for the ellipse as the topic sets it up, with a = 7 and b = 5: the squares are
// 49 and 25, the foci lie at the root of 49 - 25, about 4.9, and the eccentricity is 4.9 / 7,
// about 0.7. Trailing zeros are not spoken, though the title strip prints 0.70 and 0.0.
const char* const kEllipseSaid = "Conic - Ellipse. the quantity x minus x 1, squared over a squared, plus the quantity "
                                 "y minus y 1, squared over b squared equals 1. x squared over 49 plus y squared over "
                                 "25 equals 1. eccentricity 0.7, foci at minus 4.9, 0 and 4.9, 0";

} // namespace

// Qt Test runs the private slots in this order, and runs a test once per row of the function with
// the same name plus _data. Except for the first, which needs only a bare surface, each test makes
// its own window, so none relies on what another left behind.
class SpeechTest : public QObject {
    Q_OBJECT
private slots:
    void printedLinesJoinRunsAndOverprints();
    void theoryBoxIsAReadOnlyTextInTabOrder();
    void readingCaretMovesByLineAndScrollsAtTheEnds();
    void titleStripReadsItsReadoutsAsOneLine();
    void replotIsAPushButton();
    void lightsArePartOfTheirCheckBoxes();
    void coefficientNamesAreWhatTheSlotShows();
    void choosingATopicSaysWhatDescribesIt_data();
    void choosingATopicSaysWhatDescribesIt();
    void replotSaysOnlyWhatChanged();
    void tenScrollStepsAreSaidOnceAtTheirEnd();
    void endlessChangesAreSaidNowAndThen();
    void zoomIsSaid();
    void pointerReadoutAtMostAFewTimesASecond();
    void theoryScrollSaysTheNewFirstLine();
    void theoryReadsBackToItsEnds();
    void outcomesAreSaidOnce_data();
    void outcomesAreSaidOnce();
    void exportSavedIsSaid();
    void topicChoiceMovesTheFocusOnce_data();
    void topicChoiceMovesTheFocusOnce();
};

void SpeechTest::printedLinesJoinRunsAndOverprints()
{
    QWidget parent;
    ui::Surface surface(&parent, Qt::white);
    surface.resize(200, 60);
    QSignalSpy changed(&surface, &ui::Surface::PrintedChanged);
    // Three engraved copies of one word, a pixel or two apart, are one line.
    for (int offset : {0, 2, 1}) {
        // The offsets are deliberately not in rising order, so the copies must merge by where they
        // lie and not by the order of printing. The leading blank of the run is not part of the
        // line either.
        surface.SetPrintPosition(offset, offset);
        surface.PrintRun(QStringLiteral(" Title"));
    }
    // A blank overwritten by its value, on the next line.
    surface.SetPrintPosition(0, 20);
    // This blank run is longer than the one printed over it, so the expected line also shows that
    // leftover blanks at its end are dropped.
    surface.PrintRun(QStringLiteral("Value =       "));
    surface.SetPrintPosition(0, 20);
    surface.PrintRun(QStringLiteral("Value = 0.70"));
    // Runs side by side make one line; a run that is only blanks covers nothing.
    surface.SetPrintPosition(0, 40);
    surface.PrintRun(QStringLiteral("bold"));
    // No position is set here: the run starts where the one before it ended.
    surface.PrintRun(QStringLiteral(" plain"));
    surface.SetPrintPosition(0, 40);
    surface.PrintRun(QStringLiteral("    "));
    QCOMPARE(surface.PrintedLines(), QStringList({"Title", "Value = 0.70", "bold plain"}));
    // All of it is reported once, when the printing is done.
    QCOMPARE(changed.count(), 0);
    // The count is still 0 just above because the signal waits for the event loop, which this
    // macro runs while it retries. Several runs printed in one go therefore cost a listener a
    // single update.
    QTRY_COMPARE(changed.count(), 1);
    surface.Clear();
    QVERIFY(surface.PrintedLines().isEmpty());
    // Clearing empties the lines at once, but its signal is deferred like that of printing, hence
    // the second wait.
    QTRY_COMPARE(changed.count(), 2);
}

void SpeechTest::theoryBoxIsAReadOnlyTextInTabOrder()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    QAccessibleInterface* theory = Accessible(w.titleTheory.picText);
    QVERIFY(theory);
    QCOMPARE(theory->role(), QAccessible::EditableText);
    // The role alone would announce a field to type in; the read-only state is what tells a screen
    // reader that the text can be read but not changed.
    QVERIFY(theory->state().readOnly);
    QVERIFY(theory->state().focusable);
    QVERIFY(w.titleTheory.picText->focusPolicy() & Qt::TabFocus);
    QCOMPARE(theory->text(QAccessible::Name), QStringLiteral("Theory text"));
    QAccessibleTextInterface* text = theory->textInterface();
    QVERIFY(text);
    // The text follows the printing only after the event loop has run, so it is awaited and not
    // read directly.
    QTRY_VERIFY(text->characterCount() > 0);
    // Lines are joined by one newline character, the rule on which the caret offsets in the next
    // test are reckoned.
    QCOMPARE(text->text(0, text->characterCount()), w.titleTheory.picText->PrintedLines().join(QLatin1Char('\n')));
    QVERIFY(TheoryFirstLine(w).startsWith(QStringLiteral("The equation of an ellipse is")));
    int start = -1;
    int end = -1;
    // A line taken by boundary may carry its newline along, so it is trimmed before it is compared
    // with the printed line.
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
             TheoryFirstLine(w));
}

void SpeechTest::readingCaretMovesByLineAndScrollsAtTheEnds()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    // The member is declared with a more general type. The cast is unchecked and holds only as
    // long as the window builds this box as a TextSurface.
    auto* theory = static_cast<ui::TextSurface*>(w.titleTheory.picText);
    QTRY_VERIFY(!theory->ReadText().isEmpty());
    theory->setFocus(Qt::TabFocusReason);
    const QStringList shown = w.titleTheory.picText->PrintedLines();
    QVERIFY(shown.size() >= 3);
    QCOMPARE(theory->CaretLine(), shown[0]);
    QTest::keyClick(theory, Qt::Key_Down);
    QCOMPARE(theory->CaretLine(), shown[1]);
    QTest::keyClick(theory, Qt::Key_End);
    // The caret is an offset into the whole text, so the end of the second line counts the first
    // line, its newline and the second: lines of 10 and 20 characters would give 31.
    QCOMPARE(theory->Caret(), static_cast<int>(shown[0].size() + 1 + shown[1].size()));
    QTest::keyClick(theory, Qt::Key_Up);
    QCOMPARE(theory->CaretLine(), shown[0]);
    // Up on the first line scrolls, and at the top there is nothing above.
    QSignalSpy past(theory, &ui::TextSurface::ScrollPast);
    QTest::keyClick(theory, Qt::Key_Up);
    // The request to scroll is sent even at the top; it is the bar that stays at 0.
    QCOMPARE(past.count(), 1);
    QCOMPARE(w.titleTheory.sclTheory->value(), 0);
    // Down on the last line brings in the next one, where the caret stays.
    for (int line = 0; line < shown.size() - 1; ++line)
        QTest::keyClick(theory, Qt::Key_Down);
    QCOMPARE(theory->CaretLine(), shown.last());
    QTest::keyClick(theory, Qt::Key_Down);
    QCOMPARE(w.titleTheory.sclTheory->value(), 1);
    // The scroll prints the box anew, and the readable text catches up after the event loop has
    // run. Only then can the caret's line be compared.
    QTRY_VERIFY(theory->ReadText().startsWith(shown[1]));
    QCOMPARE(TheoryFirstLine(w), shown[1]);
    QCOMPARE(theory->CaretLine(), w.titleTheory.picText->PrintedLines().last());
    // The caret's line was not among those shown before, which proves that the scroll brought in
    // new text rather than moving the caret within the old.
    QVERIFY(!shown.contains(theory->CaretLine()));
}

void SpeechTest::theoryReadsBackToItsEnds()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    auto* theory = static_cast<ui::TextSurface*>(w.titleTheory.picText);
    QTRY_VERIFY(!theory->ReadText().isEmpty());
    const QString first = TheoryFirstLine(w);
    theory->setFocus(Qt::TabFocusReason);
    // Takes the messages of the topic choice, so that the comparisons below see only what the keys
    // cause.
    f.Said();
    // Control+End: the whole text's last line, at the bottom of the box.
    QTest::keyClick(theory, Qt::Key_End, Qt::ControlModifier);
    ui::ScrollBar* bar = w.titleTheory.sclTheory;
    QVERIFY(bar->value() > 0);
    // The bar's value is the number of lines scrolled past, so at the end it falls short of the
    // maximum by the lines still shown: with a maximum of 30 and 8 lines in the box it would be
    // 22.
    QCOMPARE(bar->value() + theory->PrintedLines().size(), bar->maximum());
    QCOMPARE(theory->Caret(), static_cast<int>(theory->ReadText().size()));
    const QString last = theory->CaretLine();
    QCOMPARE(last, theory->PrintedLines().last());
    // Past the last line: the end is said, and nothing moves.
    QTest::keyClick(theory, Qt::Key_Down);
    // Nothing was drained after Control+End, so this exact list also shows that the jump itself
    // adds no message.
    QCOMPARE(f.Said(), QStringList{"End of text"});
    QCOMPARE(theory->CaretLine(), last);
    // Up past the top of the box: each line brought in is said.
    QTest::keyClick(theory, Qt::Key_Home, Qt::NoModifier);
    for (int line = 1; line < theory->PrintedLines().size(); ++line)
        QTest::keyClick(theory, Qt::Key_Up);
    // Moving between lines already in the box scrolls nothing and is silent. The loop makes one
    // move fewer than there are lines, which puts the caret on the top line.
    QCOMPARE(f.Said(), QStringList());
    const int top = bar->value();
    QTest::keyClick(theory, Qt::Key_Up);
    QCOMPARE(bar->value(), top - 1);
    QCOMPARE(f.Said(), QStringList{theory->CaretLine()});
    QCOMPARE(theory->CaretLine(), TheoryFirstLine(w));
    // Control+Home: the first line of all, and above it the start is said.
    QTest::keyClick(theory, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(theory->Caret(), 0);
    QCOMPARE(theory->CaretLine(), first);
    // Drops whatever the jump to the start may have said, so that only the key pressed at the very
    // top is judged.
    f.Said();
    QTest::keyClick(theory, Qt::Key_Up);
    QCOMPARE(f.Said(), QStringList{"Start of text"});
}

// The last column is the beginning of the expected message, not all of it, and it is matched only
// against what the last step brought.
void SpeechTest::outcomesAreSaidOnce_data()
{
    // Steps: a menu path ("View|Zoom In"), a key ("key:T"), a typed
    // function ("type:a x^2", then Enter), Replot, or a pause of a second.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("said");
    QTest::newRow("zoom to the limit") << "Ellipse" << QStringList{"View|Zoom In", "View|Zoom In", "View|Zoom In"}
                                       << "Zoom limit reached";
    QTest::newRow("replot, nothing changed") << "Ellipse" << QStringList{"replot"} << "Replot: nothing changed";
    QTest::newRow("trace on") << "Sine" << QStringList{"key:T"} << "Trace on";
    QTest::newRow("trace off") << "Sine" << QStringList{"key:T", "key:T"} << "Trace off";
    QTest::newRow("trace where there is none") << "Orbits" << QStringList{"key:T"}
                                               << "Trace is not available for this topic";
    QTest::newRow("animation starts") << "Ellipse" << QStringList{"View|Animate|a"} << "Animating a";
    // The pause lets the animation run before it is stopped. Where the coefficient then stands
    // depends on timing, so the expected text ends before the first number.
    QTest::newRow("animation stops") << "Ellipse"
                                     << QStringList{"View|Animate|a", "pause", "View|Animate|Stop Animation"}
                                     << "x squared over ";
    QTest::newRow("display size") << "Ellipse" << QStringList{"View|Display Size|100%"} << "Display size 100%";
    QTest::newRow("help") << "Ellipse" << QStringList{"Help|Theory"} << "Help shown in the theory text";
    QTest::newRow("typed function with a fault")
        << "OwnFunction" << QStringList{"type:sin(2x"} << "a closing bracket is missing after sin(2x";
    // The same fault is entered twice and only the second entry is judged: a message equal to the
    // one before must still be said when the user asks again.
    QTest::newRow("typed function with a fault, typed again")
        << "OwnFunction" << QStringList{"type:sinx", "type:sinx"} << "unknown name 'sinx'";
    QTest::newRow("typed function plotted") << "OwnFunction" << QStringList{"type:a x^2"} << "y equals x squared";
}

void SpeechTest::outcomesAreSaidOnce()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, steps);
    QFETCH(QString, said);
    SpeechFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ChooseTopic(w, topic));
    f.Said();
    QStringList heard;
    for (const QString& step : steps) {
        if (step == QLatin1String("replot")) {
            QTest::mouseClick(w.panel.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
        } else if (step == QLatin1String("pause")) {
            QTest::qWait(1000);
        } else if (step.startsWith(QLatin1String("type:"))) {
            // Into the typed function's box, then Enter.
            QTest::mouseClick(w.strip.txtOwnFunction, Qt::LeftButton);
            // Selects what the box holds, so that the typed text replaces it instead of being
            // added to it.
            QTest::keyClick(w.strip.txtOwnFunction, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.strip.txtOwnFunction, step.mid(5));
            QTest::keyClick(w.strip.txtOwnFunction, Qt::Key_Return);
        } else if (step.startsWith(QLatin1String("key:"))) {
            // The key goes where a user's would, to the focused control, and to the window itself
            // if nothing has the focus.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &w, QKeySequence(step.mid(4))[0].key());
        } else {
            QVERIFY2(ClickMenuPath(w, step.split(QLatin1Char('|'))), qPrintable(step));
        }
        // Waits after every step but keeps only the latest messages. Taking them each time keeps
        // the steps apart, so two of them are not merged into one message.
        heard = f.Said();
    }
    // What the last step brought is said once.
    QVERIFY2(std::count_if(heard.begin(), heard.end(), [&](const QString& m) { return m.startsWith(said); }) == 1,
             qPrintable(heard.join(QLatin1Char('|'))));
}

void SpeechTest::exportSavedIsSaid()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ChooseTopic(w, QStringLiteral("Sine")));
    f.Said();
    QTemporaryDir folder;
    // The dialog is modal and holds up the menu click until it closes, so the handler that fills
    // it in has to be in place before the click.
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* dialog = static_cast<QFileDialog*>(modal);
                              dialog->setDirectory(folder.path());
                              // This is the name Qt gives the file name box in its own dialog. A
                              // native platform dialog has no such child, so the test needs the Qt
                              // one.
                              dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("sine.png");
                              // QFileDialog declares accept() protected while QDialog has it
                              // public. The call is virtual, so the file dialog's own handling
                              // still runs.
                              static_cast<QDialog*>(dialog)->accept();
                          }}});
    QVERIFY(ClickMenuPath(w, {"File", "Export Picture..."}));
    QCOMPARE(driver.handled, 1);
    QVERIFY(QFileInfo::exists(folder.filePath("sine.png")));
    QCOMPARE(f.Said(), QStringList{"Saved sine.png in " + QDir::toNativeSeparators(QFileInfo(folder.path()).absoluteFilePath())});
}

namespace {

// The controls of the window that take the focus while it is counted (the
// menus' popups aside).
class FocusCounter : public QObject {
public:
    // Installed on the application, the filter sees the events of every object, so no control has
    // to be registered. The window is held by reference and must outlive the counter.
    explicit FocusCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~FocusCounter() override { qApp->removeEventFilter(this); }
    QStringList taken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Objects that are not widgets give a null cast and are skipped. A popup is a window of
        // its own, so comparing windows leaves the menus out.
        if (event->type() == QEvent::FocusIn && widget && widget->window() == &window_)
            taken << widget->accessibleName();
        // Returning false passes the event on; the counter watches and must not change where the
        // focus goes.
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void SpeechTest::topicChoiceMovesTheFocusOnce_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The slot is the index of the coefficient box counted from zero, so a4 of the polynomial is 4
    // and c of the sine is 2.
    QTest::addColumn<int>("slot");
    QTest::newRow("Ellipse to Orbits, from a") << "Ellipse" << "Orbits" << 0;
    QTest::newRow("Polynomial to Sine, from a4") << "Polynomial" << "Sine" << 4;
    QTest::newRow("Sine to Ellipse, from c") << "Sine" << "Ellipse" << 2;
}

void SpeechTest::topicChoiceMovesTheFocusOnce()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, slot);
    SpeechFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ChooseTopic(w, from));
    QTest::mouseClick(w.panel.txtCoeff[slot], Qt::LeftButton);
    QVERIFY(w.panel.txtCoeff[slot]->hasFocus());
    f.Said();
    // Created after the click into the box, so that the focus given by the test itself is not
    // counted.
    FocusCounter counter(w);
    QVERIFY(ChooseTopic(w, to));
    // Waiting here also runs the event loop, so a focus change that comes late is counted before
    // the check below.
    const QStringList said = f.Said();
    // None is accepted as well as one, since the focus may stay where it was. On failure the names
    // show which controls it passed through.
    QVERIFY2(counter.taken.size() <= 1, qPrintable(counter.taken.join(QLatin1Char('|'))));
    // And the topic is said after it, once.
    QCOMPARE(said.size(), 1);
}

void SpeechTest::titleStripReadsItsReadoutsAsOneLine()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    auto* strip = static_cast<ui::TextSurface*>(w.titleTheory.picTitle);
    QTRY_COMPARE(strip->ReadText(), QStringLiteral("Eccentricity = 0.70, Foci = (-4.9, 0.0), (4.9, 0.0)"));
    QVERIFY(w.titleTheory.picTitle->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* access = Accessible(w.titleTheory.picTitle);
    QCOMPARE(access->role(), QAccessible::EditableText);
    // An end of -1 stands for the end of the text here, so this asks for the whole line.
    QCOMPARE(access->textInterface()->text(0, -1), strip->ReadText());
}

void SpeechTest::replotIsAPushButton()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    QAccessibleInterface* replot = Accessible(w.panel.picReplot);
    QCOMPARE(replot->role(), QAccessible::Button);
    QCOMPARE(replot->text(QAccessible::Name), QStringLiteral("Replot"));
    QAccessibleActionInterface* actions = replot->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Setting the text does not press Replot; the changed coefficient reaches the equation through
    // the action below.
    w.panel.txtCoeff[0]->setText(QStringLiteral("3"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Compared without waiting, so the press must have replotted by the time doAction() returns.
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 3.Sin(x)"));
}

void SpeechTest::lightsArePartOfTheirCheckBoxes()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    QAccessibleInterface* client = Accessible(w.Client());
    QList<QObject*> children;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        QVERIFY(child);
        // child() and indexOfChild() have to agree both ways, because a screen reader uses them
        // together to find its way among the controls.
        QCOMPARE(client->indexOfChild(child), i);
        children << child->object();
    }
    QVERIFY(children.contains(w.panel.chkClear));
    QVERIFY(children.contains(w.panel.chkPlot));
    QVERIFY(children.contains(w.panel.picReplot));
    // A light shows the state its check box already reports. As a child of its own it would be met
    // as a second, separate control.
    QVERIFY(!children.contains(w.panel.picClrLite));
    QVERIFY(!children.contains(w.panel.picPlotLite));
    // Over a light, the screen reader finds its check box.
    const QPoint light = w.panel.picPlotLite->mapToGlobal(w.panel.picPlotLite->rect().center());
    // childAt() takes screen coordinates, which is why the centre of the light is mapped to global
    // above.
    QAccessibleInterface* at = client->childAt(light.x(), light.y());
    QVERIFY(at);
    QCOMPARE(at->object(), w.panel.chkPlot);
}

void SpeechTest::coefficientNamesAreWhatTheSlotShows()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    QCOMPARE(w.panel.txtCoeff[0]->accessibleName(), QStringLiteral("Coefficient a"));
    // The box's name tells which coefficient it is, while the bar's name also carries the current
    // value.
    QCOMPARE(w.panel.sclCoeff[0]->accessibleName(), QStringLiteral("a = 7"));
    QCOMPARE(w.panel.sclCoeff[1]->accessibleName(), QStringLiteral("b = 5"));
    // Typing into the box is what the bar's name says at once.
    QTest::keyClicks(w.panel.txtCoeff[0], QStringLiteral(".5"));
    // The typed characters follow the 7 already in the box, and the name changes without a replot.
    QCOMPARE(w.panel.sclCoeff[0]->accessibleName(), QStringLiteral("a = 7.5"));
    // An unused slot goes by its number.
    QCOMPARE(w.panel.txtCoeff[4]->accessibleName(), QStringLiteral("Coefficient 5"));
}

void SpeechTest::choosingATopicSaysWhatDescribesIt_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("said");
    QTest::newRow("Sine") << "Sine"
                          << "Trig. - Sine. y equals a sine of the quantity b x plus c. y equals 5 sine of x";
    QTest::newRow("Ellipse") << "Ellipse" << kEllipseSaid;
    QTest::newRow("Converging Lines") << "LinA"
                                      << "Line: Point-Slope Form. y minus y 1 equals m times the quantity x minus x 1. "
                                         "y equals m x";
    // The blank at the end is a mark for the test: such a row is compared by its beginning only.
    QTest::newRow("Orbits") << "Orbits"
                            << "Orbits. ";
}

void SpeechTest::choosingATopicSaysWhatDescribesIt()
{
    QFETCH(QString, topic);
    QFETCH(QString, said);
    SpeechFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ChooseTopic(w, topic));
    const QStringList messages = f.Said();
    QCOMPARE(messages.size(), 1);
    if (said.endsWith(QLatin1Char(' '))) {
        // The orbit's readouts depend on the moment it shows.
        QVERIFY2(messages[0].startsWith(said) && messages[0].contains(QStringLiteral("eccentricity ")),
                 qPrintable(messages[0]));
    } else {
        QCOMPARE(messages[0], said);
    }
    // The equation labels keep their printed texts as their names; their
    // descriptions are the equations said.
    for (ui::Label* label : {w.strip.lblEquationForm, w.strip.lblFnResult}) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), label->Caption());
        QVERIFY(!label->Caption().isEmpty());
        // Ties the two channels together: the description a screen reader reads from a label must
        // be worded as in the message.
        QVERIFY2(messages[0].contains(access->text(QAccessible::Description)), qPrintable(label->Caption()));
        QVERIFY(!access->text(QAccessible::Description).contains(QLatin1Char('=')));
    }
    // Chosen again, nothing about it changed: nothing more is said.
    QVERIFY(ChooseTopic(w, topic));
    // The orbit is left out because its readouts may have moved on between the two choices, which
    // would be a real change.
    if (topic != QLatin1String("Orbits"))
        QCOMPARE(f.Said(), QStringList());
}

void SpeechTest::replotSaysOnlyWhatChanged()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    QCOMPARE(f.Said(), QStringList{kEllipseSaid});
    // An empty list types nothing and only replots.
    TypeAndReplot(w, {});
    QCOMPARE(f.Said(), QStringList{"Replot: nothing changed"});
    TypeAndReplot(w, {QStringLiteral("5")});
    // With a = 5 both squares are 25, so the foci fall together at 0, 0 and the eccentricity is 0.
    // The title and the general form stay the same and are not repeated.
    QCOMPARE(f.Said(), QStringList{"x squared over 25 plus y squared over 25 equals 1. eccentricity 0, foci at 0, 0 and "
                                   "0, 0"});
}

void SpeechTest::tenScrollStepsAreSaidOnceAtTheirEnd()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    QTest::mouseClick(w.panel.picPlotLite, Qt::LeftButton);
    QCOMPARE(w.panel.chkPlot->Value(), 1);
    f.Said();
    w.panel.sclCoeff[0]->setFocus(Qt::TabFocusReason);
    const int before = w.panel.sclCoeff[0]->value();
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(w.panel.sclCoeff[0], Qt::Key_Right);
        // A fifth of the settling time never leaves the speaker the quiet it waits for, although
        // the ten steps together last about twice that time. Longer pauses would let it speak in
        // between.
        QTest::qWait(speech::Speaker::kSettleMs / 5);
    }
    // Only the distance is checked, so the test does not depend on which way the bar counts.
    QCOMPARE(std::abs(w.panel.sclCoeff[0]->value() - before), 10);
    const QStringList said = f.Said();
    QCOMPARE(said.size(), 1);
    // Read from the box after the scrolling, so the expected message carries the final value and
    // not one passed on the way.
    const QString a = w.panel.txtCoeff[0]->text();
    QVERIFY2(said[0].startsWith(QStringLiteral("a equals ") + a + QStringLiteral(". ") +
                                speech::SpokenMaths(w.strip.lblFnResult->Caption())),
             qPrintable(said[0]));
    // A bar set by a topic's set-up says nothing of its own.
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnCircle});
    QVERIFY(!f.Said().join(QLatin1Char('|')).contains(QStringLiteral("a equals ")));
}

void SpeechTest::endlessChangesAreSaidNowAndThen()
{
    // An animation replots without pause: its state is said now and then,
    // not only when it stops.
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    f.Said();
    QElapsedTimer clock;
    clock.start();
    // Runs two settling times beyond the longest wait, so that the limit surely expires while
    // changes are still coming.
    for (int k = 0; clock.elapsed() < speech::Speaker::kLongestWaitMs + 2 * speech::Speaker::kSettleMs; ++k) {
        // Gives a new value every round, 4, 4.1, 4.2 and so on, because an unchanged replot would
        // be news of another kind.
        TypeAndReplot(w, {QString::number(4 + 0.1 * k)});
        QTest::qWait(speech::Speaker::kSettleMs / 4);
    }
    // Said once while the changes went on, and once more when they stopped.
    QVERIFY(f.spoken.count() >= 1);
    // Nothing has emptied the spy since before the loop, so this list holds the messages said
    // during the changes together with the closing one.
    QVERIFY(f.Said().size() >= 2);
}

void SpeechTest::zoomIsSaid()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ClickMenuPath(w, {QStringLiteral("View"), QStringLiteral("Zoom In")}));
    QCOMPARE(f.Said(), QStringList{"Zoom 2 times"});
    QVERIFY(ClickMenuPath(w, {QStringLiteral("View"), QStringLiteral("Zoom Out")}));
    // Zoom goes by factors of two, here 2, 1 and then 0.5, and only exactly 1 takes the singular.
    QCOMPARE(f.Said(), QStringList{"Zoom 1 time"});
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QCOMPARE(f.Said(), QStringList{"Zoom 0.5 times"});
}

void SpeechTest::pointerReadoutAtMostAFewTimesASecond()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    f.Said();
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < 40; ++k) {
        // Forty moves, 25 ms apart, take at least a second and bring the pointer from x = 20 to x
        // = 332, far more changes than may be said.
        QTest::mouseMove(w.plotArea.picPlot, QPoint(20 + 8 * k, 100));
        QTest::qWait(25);
    }
    const double seconds = clock.elapsed() / 1000.0;
    const QStringList said = f.Said();
    QVERIFY(!said.isEmpty());
    // The bound uses the time really taken, since a slow machine stretches the waits. The 2 allows
    // for a message at each end: at an interval of 250 ms, 1.2 seconds would give 4.8 + 2, so at
    // most 6 messages.
    QVERIFY2(said.size() <= seconds * 1000.0 / speech::Speaker::kReadoutMs + 2, qPrintable(said.join('|')));
    // Readouts in between may be dropped, but the last must match where the pointer came to rest.
    QCOMPARE(said.last(), speech::SpokenMaths(w.plotArea.lblCoord->Caption()));
    QVERIFY(said.last().startsWith(QStringLiteral("x equals ")));
    // A trace's readout, shown over the pointer's, is what is said.
    w.plotArea.lblCoord->SetOverlayCaption(QStringLiteral("Maximum (90, 5.0)"));
    QCOMPARE(f.Said(), QStringList{"maximum at 90, 5"});
}

void SpeechTest::theoryScrollSaysTheNewFirstLine()
{
    SpeechFixture f;
    FunctionWindow& w = f.w();
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse});
    f.Said();
    // A new first line is said while the bar has the focus; the end of this test makes the same
    // kind of scroll with the focus elsewhere.
    w.titleTheory.sclTheory->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.titleTheory.sclTheory, Qt::Key_Down);
    QCOMPARE(w.titleTheory.sclTheory->value(), 1);
    QCOMPARE(f.Said(), QStringList{TheoryFirstLine(w)});
    QVERIFY(TheoryFirstLine(w).startsWith(QStringLiteral("radius along the X axis")));
    // A scroll while the student is elsewhere is not news.
    w.panel.txtCoeff[0]->setFocus(Qt::TabFocusReason);
    w.titleTheory.sclTheory->setValue(2);
    QCOMPARE(f.Said(), QStringList());
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(SpeechTest)
#include "test_speech.moc"
