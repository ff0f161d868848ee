/*
 * Checks the main window against fixed expectations: where its controls sit, which menu captions
 * it has, how it starts, how its frames and caption are painted, and how its topics are
 * dispatched. Tests that need a window build a Driver of their own and read the window through it,
 * so topic, group and flags do not carry over from one test to the next. Menu entries are chosen
 * through the Driver or by their path of entries, and the lines recorded by the Driver's plot tell
 * whether anything was drawn. Two tests run the real event loop and judge by its exit code whether
 * the program ended.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "app/Topics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The menu tree as captions, one entry per line, submenus indented.
void DescribeMenu(const QList<QAction*>& actions, int depth, QStringList& out)
{
    // Depth first, a submenu's entries straight after its own caption, so the list reads from top
    // to bottom as the open tree would. Two spaces are added per level: Sine, at depth 2 under
    // Function and Trigonometric, comes out with four spaces before it.
    for (QAction* action : actions) {
        const QString indent(depth * 2, QLatin1Char(' '));
        out << indent + (action->isSeparator() ? QStringLiteral("---") : action->text());
        // menu() is null for a plain entry, which ends the recursion there.
        if (action->menu())
            DescribeMenu(action->menu()->actions(), depth + 1, out);
    }
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name without the ending, which
// then runs once per row, so the two names must be changed together.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheClientArea_data();
    void layoutOfTheClientArea();
    void menuTreeCaptions();
    void startUpState();
    void framesAroundPlotAndTheory();
    void captionClock_data();
    void captionClock();
    void clockTimer();
    void aboutBox();
    void replotDispatcherIsExact();
    void submenuTitlesSetTopicAndGroup();
    void functionMenuSuppressesReplot();
    void everyControlHasAnAccessibleName();
    void exitEndsTheProgram();
    void closingTheWindowEndsTheProgram();
    void designFontsResolveToMetricCompatibleFaces();
};

void WindowTest::layoutOfTheClientArea_data()
{
    // The key under which layoutOfTheClientArea looks up the widget. A new row needs an entry of
    // the same name there.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    // Rectangles are x, y, width and height, measured from the parent's top left corner.
    QTest::newRow("picPlot") << "picPlot" << QRect(16, 16, 360, 240);
    QTest::newRow("lblGeneralForm") << "lblGeneralForm" << QRect(16, 280, 49, 17);
    QTest::newRow("lblEquationForm") << "lblEquationForm" << QRect(64, 280, 313, 17);
    QTest::newRow("lblResultHeading") << "lblResultHeading" << QRect(16, 296, 49, 17);
    QTest::newRow("lblFnResult") << "lblFnResult" << QRect(64, 296, 313, 17);
    QTest::newRow("lblCoefficientsHeading") << "lblCoefficientsHeading" << QRect(467, 16, 99, 20);
    // Five slots, 24 pixels apart: slot 4 has its name, box and bar at y = 48 + 24 * 4 = 144. The
    // brackets are only in the row's name for the test log; the lookup key is without them, as in
    // txtCoeff4.
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("picCoeff(%d)", i) << QStringLiteral("picCoeff%1").arg(i) << QRect(408, 48 + 24 * i, 32, 17);
        QTest::addRow("txtCoeff(%d)", i) << QStringLiteral("txtCoeff%1").arg(i) << QRect(440, 48 + 24 * i, 49, 19);
        QTest::addRow("sclCoeff(%d)", i) << QStringLiteral("sclCoeff%1").arg(i) << QRect(504, 48 + 24 * i, 97, 17);
    }
    QTest::newRow("picReplot") << "picReplot" << QRect(408, 216, 65, 25);
    QTest::newRow("chkClear") << "chkClear" << QRect(480, 208, 121, 17);
    // Same corner as chkClear: the light covers the first 17 pixels of the option's width.
    // picPlotLite lies on chkPlot in the same way.
    QTest::newRow("picClrLite") << "picClrLite" << QRect(480, 208, 17, 17);
    QTest::newRow("chkPlot") << "chkPlot" << QRect(480, 232, 129, 17);
    QTest::newRow("picPlotLite") << "picPlotLite" << QRect(480, 232, 17, 17);
    QTest::newRow("picTitle") << "picTitle" << QRect(400, 280, 209, 33);
    QTest::newRow("picText") << "picText" << QRect(8, 328, 609, 80);
    // Measured inside the theory box: 592 + 17 = 609 is the box's full width and 80 its full
    // height, so the bar fills the right-hand edge.
    QTest::newRow("sclTheory") << "sclTheory" << QRect(592, 0, 17, 80);
}

void WindowTest::layoutOfTheClientArea()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    Driver user;
    FunctionWindow& w = user.w();
    QHash<QString, QWidget*> controls{
        {"picPlot", user.PlotArea()},
        {"lblGeneralForm", w.strip.lblGeneralForm},
        {"lblEquationForm", user.Label(ShownText::GeneralForm)},
        {"lblResultHeading", w.strip.lblResultHeading},
        {"lblFnResult", user.Label(ShownText::Result)},
        {"lblCoefficientsHeading", w.panel.lblCoefficientsHeading},
        {"picReplot", user.ReplotButton()},
        {"chkClear", user.Option(Tick::ClearBeforePlot)},
        {"picClrLite", user.Light(Tick::ClearBeforePlot)},
        {"chkPlot", user.Option(Tick::PlotOnChange)},
        {"picPlotLite", user.Light(Tick::PlotOnChange)},
        {"picTitle", user.TitleStrip()},
        {"picText", user.TheoryText()},
        {"sclTheory", user.TheoryBar()},
    };
    for (int i = 0; i < 5; ++i) {
        // The same names as the data rows build, with the slot's number at the end.
        controls.insert(QStringLiteral("picCoeff%1").arg(i), user.SlotName(i));
        controls.insert(QStringLiteral("txtCoeff%1").arg(i), user.Box(i));
        controls.insert(QStringLiteral("sclCoeff%1").arg(i), user.Bar(i));
    }
    // Has to come before the lookups: operator[] on this hash would insert a null pointer for an
    // unknown name, and the next line would follow it.
    QVERIFY(controls.contains(control));
    QCOMPARE(controls[control]->geometry(), geometry);
    // Everything sits on the client area, except the theory scroll bar, which
    // lives inside the theory box.
    QCOMPARE(controls[control]->parentWidget(),
             control == "sclTheory" ? static_cast<QWidget*>(user.TheoryText()) : w.Client());
}

void WindowTest::menuTreeCaptions()
{
    Driver user;
    QStringList tree;
    // Starts with the menu bar's own actions at depth 0, so the top titles stand without indent.
    DescribeMenu(user.w().menuBar()->actions(), 0, tree);
    // The tree of a window with no topic chosen yet. That is why Animate begins with its
    // separator: the entry for a coefficient, such as the a that the undo tests pick after
    // choosing Sine, is not there.
    const QStringList expected{
        "File",
        "  Print",
        "  Print Preview...",
        "  Print With Options...",
        "  Export Picture...",
        "  Copy Picture",
        "  Export Handout...",
        "  ---",
        "  New Lesson",
        "  Open Lesson...",
        "  Save Lesson",
        "  Save Lesson As...",
        "  Recent Lessons",
        "  ---",
        "  Exit",
        "Edit",
        "  Undo",
        "  Redo",
        "  ---",
        "  Reset Coefficients",
        "Function",
        "  Trigonometric",
        "    Sine",
        "    Cosine",
        "    Tangent",
        "    Cosecant",
        "    Secant",
        "    Cotangent",
        "  Conic",
        "    Circle",
        "    Ellipse",
        "    Parabola",
        "    Hyperbola",
        "  Polynomial",
        "  Line",
        "    Point Slope Form",
        "    Slope Y-Intercept Form",
        "    Two Point Form",
        "    Line Segment",
        "  Exp/Log",
        "    Exponential",
        "    Logarithmic",
        "  Own Function",
        "View",
        "  Zoom In",
        "  Zoom Out",
        "  ---",
        "  Display Size",
        "    100%",
        "    125%",
        "    150%",
        "    200%",
        "    250%",
        "    300%",
        "    ---",
        "    Fit to Screen",
        "  Full Screen",
        "  ---",
        "  Animate",
        "    ---",
        "    Stop Animation",
        "    Faster",
        "    Slower",
        "  Trace",
        "  ---",
        "  Table of Values",
        "  ---",
        "  Keep Curve",
        "  Clear Kept Curves",
        "  Axis Numbers",
        "  ---",
        "  Theme",
        "    Classic",
        "    High Contrast",
        "    Dark",
        "    Projector",
        "  Line Width",
        "    1",
        "    2",
        "    3",
        "  ---",
        "  Play Curve",
        "Examples",
        "  Converging Lines",
        "  Hyperbolae",
        "  Cylinder",
        "  Globe",
        "  Parabolic Mirror",
        "  Planet X",
        "  Orbits",
        "Lesson",
        "  Add Step",
        "  Replace Step",
        "  Delete Step",
        "  ---",
        "  Next Step",
        "  Previous Step",
        "  ---",
        "  Step Notes...",
        "Help",
        "  Theory",
        "  Setting Coefficients",
        "  Clear Before Plot",
        "  Plot On Change",
        "  Replot",
        "  Equation Form and Result",
        "  Own Function",
        "  ---",
        "  About Orrindale",
    };
    // The whole list is compared, so an entry added, dropped, renamed or moved fails the test. A
    // change to the menus has to be made in the list above as well.
    QCOMPARE(tree, expected);
    // The keyboard shortcuts leave the captions as they are.
    QCOMPARE(user.w().menus.mnPrint->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(user.w().menus.mnExit->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // shortcuts() is asked because shortcut() would give the first key alone. The order counts
    // too: Plus is the primary one, and Equal is the same key without Shift on many keyboards.
    QCOMPARE(user.w().menus.mnZoomIn->Action()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    QCOMPARE(user.w().menus.mnZoomOut->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
}

void WindowTest::startUpState()
{
    Driver user;
    FunctionWindow& w = user.w();
    // The plain name stays until the clock's timer first fires; clockTimer watches it change.
    QCOMPARE(w.Caption(), QStringLiteral("Quillmark"));
    QCOMPARE(w.pos(), QPoint(0, 0));
    QCOMPARE(w.currentTopic, QString());
    QCOMPARE(w.currentGroup, QString());
    QCOMPARE(w.zoomFactor, 1.0);
    QCOMPARE(w.replotSuppressed, 0);
    QCOMPARE(w.combinedDrawing, 0);
    QCOMPARE(w.lastSlotChanged, 0);
    QCOMPARE(w.theoryPagePrevious, 0);
    for (int flag : w.coeffsInitialised)
        QCOMPARE(flag, 0);
    for (int i = 0; i < 5; ++i) {
        // isHidden() asks about the widget's own state, so the answer does not depend on whether
        // the window itself is on show. The bars start hidden, the boxes do not.
        QVERIFY(user.Bar(i)->isHidden());
        QVERIFY(!user.Box(i)->isHidden());
        QCOMPARE(user.Box(i)->text(), QString());
        QCOMPARE(user.Bar(i)->value(), 0);
        QCOMPARE(user.Bar(i)->minimum(), -300);
        QCOMPARE(user.Bar(i)->maximum(), 300);
        QCOMPARE(user.Bar(i)->singleStep(), 1);
        QCOMPARE(user.Bar(i)->pageStep(), 10);
        QCOMPARE(PrintedText(user.SlotName(i)), QString());
    }
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 1);
    // The light follows its option: red at value 1, black at value 0, as the pair below shows.
    QCOMPARE(user.Light(Tick::ClearBeforePlot)->Colour(), QColor(255, 0, 0));
    QCOMPARE(user.Option(Tick::PlotOnChange)->Value(), 0);
    QCOMPARE(user.Light(Tick::PlotOnChange)->Colour(), QColor(0, 0, 0));
    QCOMPARE(user.GeneralForm(), QString());
    QCOMPARE(user.Result(), QString());
    // At 96 dots per inch, 9.75 * 96 / 72 = 13 pixels.
    QCOMPARE(user.Label(ShownText::GeneralForm)->font().pixelSize(), 13); // 9.75 points
    QCOMPARE(user.TheoryText()->TextFont().pixelSize(), 13);
    QCOMPARE(PrintedText(user.TitleStrip()), QString());
    QCOMPARE(PrintedText(user.TheoryText()), QString());
    QCOMPARE(user.TheoryBar()->maximum(), 10);
    QCOMPARE(user.TheoryBar()->pageStep(), 3);
    QCOMPARE(PrintedText(user.ReplotButton()), QStringLiteral("Replot"));
    // In milliseconds, so once a minute, which is as fine as the caption's time goes.
    QCOMPARE(w.tmrDateTime.interval(), 60000);
    QVERIFY(w.tmrDateTime.isActive());
}

void WindowTest::framesAroundPlotAndTheory()
{
    Driver user;
    FunctionWindow& w = user.w();
    // Painted into an image with its child widgets, so what else is on the screen does not matter.
    const QImage client = w.Client()->grab().toImage();
    for (QWidget* control : {static_cast<QWidget*>(user.PlotArea()), static_cast<QWidget*>(user.TheoryText())}) {
        // QRect's right() and bottom() are the last pixels inside: the plot area, 360 wide from x
        // = 16, has right() = 375, so the pixel next to it is 376. Black above and to the left,
        // white below and to the right gives the sunken look. The offset of 5 keeps clear of the
        // corners, where the two colours meet.
        const QRect r = control->geometry();
        QCOMPARE(client.pixelColor(r.left() + 5, r.top() - 1), QColor(Qt::black));
        QCOMPARE(client.pixelColor(r.left() - 1, r.top() + 5), QColor(Qt::black));
        QCOMPARE(client.pixelColor(r.left() + 5, r.bottom() + 1), QColor(Qt::white));
        QCOMPARE(client.pixelColor(r.right() + 1, r.top() + 5), QColor(Qt::white));
    }
    // The etched frame around the plot area: grey outline, white one inside it.
    QCOMPARE(client.pixelColor(100, 8), QColor(128, 128, 128));
    QCOMPARE(client.pixelColor(100, 9), QColor(Qt::white));
    // A point inside the result label, which spans 64 to 376 across and 296 to 312 down. The label
    // is empty at the start, so the background grey shows.
    QCOMPARE(client.pixelColor(200, 300), QColor(192, 192, 192));
}

void WindowTest::captionClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("caption");
    // The rows hold the turns of the 12-hour clock: 0:05 is 12:05 AM, 12:30 is 12:30 PM and 23:59
    // is 11:59 PM. Day and hour have no leading zero, while the minutes keep two digits.
    QTest::newRow("afternoon") << QDateTime(QDate(1996, 3, 7), QTime(15, 5)) << "QUILLMARK    March 7, 1996    3:05 PM";
    QTest::newRow("after midnight") << QDateTime(QDate(2026, 12, 22), QTime(0, 5))
                                    << "QUILLMARK    December 22, 2026    12:05 AM";
    QTest::newRow("half past noon") << QDateTime(QDate(2027, 1, 1), QTime(12, 30))
                                    << "QUILLMARK    January 1, 2027    12:30 PM";
    QTest::newRow("before midnight") << QDateTime(QDate(2026, 9, 30), QTime(23, 59))
                                     << "QUILLMARK    September 30, 2026    11:59 PM";
    QTest::newRow("morning") << QDateTime(QDate(2026, 5, 1), QTime(9, 0)) << "QUILLMARK    May 1, 2026    9:00 AM";
}

void WindowTest::captionClock()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, caption);
    // A QLocale made without arguments is the current default, kept here to be put back at the
    // end. German is set in between to prove that month names and AM or PM stay English whatever
    // the user's locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(CaptionClockText(now), caption);
    QLocale::setDefault(previous);
}

void WindowTest::clockTimer()
{
    Driver user;
    // Same timer, shorter wait.
    user.w().tmrDateTime.setInterval(5);
    // Waits with the event loop running, without which the timer could not fire. A new interval on
    // a running timer takes effect at once, so it needs no restart.
    QTRY_VERIFY(user.w().Caption() != QStringLiteral("Quillmark"));
    QVERIFY(user.w().Caption().startsWith(QStringLiteral("QUILLMARK    ")));
    // The time is the real one here, so only the fixed parts are checked; captionClock compares
    // whole captions for given times.
    QVERIFY(user.w().Caption().endsWith(QStringLiteral("AM")) || user.w().Caption().endsWith(QStringLiteral("PM")));
}

void WindowTest::aboutBox()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Menu({QStringLiteral("Help"), QStringLiteral("About Orrindale")}));
    QVERIFY(w.about);
    QVERIFY(w.about->isVisible());
    // The box is modal, yet control comes back to the test while it is open, which is what lets
    // the lines below find its entries and click Close.
    QVERIFY(w.about->isModal());
    QCOMPARE(w.about->windowTitle(), QStringLiteral("About Orrindale"));
    QCOMPARE(w.about->size(), QSize(249, 125));
    auto* label = w.about->findChild<ui::Label*>(QStringLiteral("lblAboutText"));
    QVERIFY(label);
    // The carriage return is part of the comparison, so the version has to end the first line:
    // 1.10 would not pass as 1.1.
    QVERIFY(label->Caption().startsWith(QStringLiteral("Orrindale Version 1.1") + QChar(13)));
    // Found by object name and type together; findChild gives null when either differs, hence the
    // check before use.
    auto* close = w.about->findChild<ui::MenuEntry*>(QStringLiteral("mnCloseAbout"));
    QVERIFY(close);
    QCOMPARE(close->Caption(), QStringLiteral("Close"));
    close->Click();
    QVERIFY(!w.about->isVisible());
}

void WindowTest::replotDispatcherIsExact()
{
    Driver user;
    FunctionWindow& w = user.w();
    // Near misses: wrong case, a trailing space, nothing at all, a submenu's key and a caption
    // that is no topic. The topic is set directly, past the menus, so that only the dispatcher
    // decides. None may draw a line, and the unknown key must be left as it was.
    for (const char* key : {"sine", "Sine ", "", "Sinusoid", "Replot"}) {
        w.currentTopic = QString::fromLatin1(key);
        user.plot.Reset();
        user.Replot();
        QVERIFY2(user.plot.lines.empty(), key);
        QCOMPARE(w.currentTopic, QString::fromLatin1(key));
    }
    // The table holds the 26 topics in the dispatcher's order.
    const auto& topics = PlotTopics();
    // Spot checks from both ends and the middle of the table. Places count from 0, so with 26
    // topics the last is at 25 and Logarithmic, at 24, comes just before it.
    QCOMPARE(QLatin1String(topics.front().key), QLatin1String("LinA"));
    QCOMPARE(QLatin1String(topics[11].key), QLatin1String("Polynomial"));
    QCOMPARE(QLatin1String(topics[24].key), QLatin1String("Logarithmic"));
    QCOMPARE(QLatin1String(topics.back().key), QLatin1String("OwnFunction"));
    QCOMPARE(PlotTopicIndex(QStringLiteral("Orbits1")), 22);
}

void WindowTest::submenuTitlesSetTopicAndGroup()
{
    Driver user;
    FunctionWindow& w = user.w();
    struct Case {
        ui::MenuEntry* entry;
        const char* key;
    };
    // Choosing the title alone sets topic and group to the same key and fills the theory box, but
    // plots nothing. The plot is reset each time so that no earlier line is counted.
    for (const Case& c :
         {Case{w.menus.mnSinusoid, "Sinusoid"}, Case{w.menus.mnConic, "Conic"}, Case{w.menus.mnLine, "Line"}}) {
        user.plot.Reset();
        Choose({w.menus.mnSelectFunction, c.entry});
        QCOMPARE(w.currentTopic, QString::fromLatin1(c.key));
        QCOMPARE(w.currentGroup, QString::fromLatin1(c.key));
        QVERIFY(user.plot.lines.empty());
        QVERIFY(!PrintedText(user.TheoryText()).isEmpty());
    }
    // Opening Exp/Log does nothing by itself.
    Choose({w.menus.mnSelectFunction, w.menus.mnExpLog});
    // Line is left over from the last case of the loop, so that case has to stay last, or this
    // expectation must change with it.
    QCOMPARE(w.currentTopic, QStringLiteral("Line"));
}

void WindowTest::functionMenuSuppressesReplot()
{
    Driver user;
    FunctionWindow& w = user.w();
    Choose({w.menus.mnSelectFunction});
    QCOMPARE(w.replotSuppressed, 1);
    // Put back by hand, as otherwise the 1 left by the Function menu would hide an Examples menu
    // that sets nothing.
    w.replotSuppressed = 0;
    Choose({w.menus.mnExamples});
    QCOMPARE(w.replotSuppressed, 1);
}

void WindowTest::everyControlHasAnAccessibleName()
{
    Driver user;
    for (QWidget* widget : user.w().Client()->findChildren<QWidget*>()) {
        // A label with a caption is read out by that caption, so a name is asked only of an empty
        // one. The position is reported because such a label has no text to tell it by.
        if (qobject_cast<ui::Label*>(widget) && static_cast<ui::Label*>(widget)->Caption().isEmpty() &&
            widget->accessibleName().isEmpty())
            QFAIL(qPrintable(QStringLiteral("unnamed empty label at %1,%2")
                                 .arg(widget->x())
                                 .arg(widget->y())));
        // Widgets that are parts of a larger control may go by their parent's name. The parent
        // cannot be null, since all of these were found below the client area.
        if (!qobject_cast<ui::Label*>(widget))
            QVERIFY2(!widget->accessibleName().isEmpty() || !widget->parentWidget()->accessibleName().isEmpty(),
                     widget->metaObject()->className());
    }
}

void WindowTest::exitEndsTheProgram()
{
    Driver user;
    user.w().show();
    QSignalSpy quit(qApp, &QCoreApplication::aboutToQuit);
    // Queued, so that it runs once exec() below is turning; a quit asked for before the loop
    // starts would be lost.
    QTimer::singleShot(0, [&] { Choose({user.w().menus.mnFile, user.w().menus.mnExit}); });
    // Ends the loop if the menu entry does not. Its exit code of 1 then fails the comparison with
    // 0, where the test would otherwise hang.
    QTimer::singleShot(2000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!user.w().isVisible());
}

void WindowTest::closingTheWindowEndsTheProgram()
{
    Driver user;
    user.w().show();
    // Left open on purpose: closing the main window must end the loop with a second, modal window
    // on show, and take that one down too. Modality holds back the user's input, not a close()
    // called from code.
    QVERIFY(user.Menu({QStringLiteral("Help"), QStringLiteral("About Orrindale")}));
    QVERIFY(user.w().about->isVisible());
    QTimer::singleShot(0, [&] { user.w().close(); });
    QTimer::singleShot(2000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!user.w().about->isVisible());
}

void WindowTest::designFontsResolveToMetricCompatibleFaces()
{
    Driver user;
    FunctionWindow& w = user.w();
    struct Case {
        QFont font;
        const char* family;
    };
    for (const Case& c : {Case{user.Label(ShownText::Title)->font(), "Liberation Sans"},
                          Case{user.Label(ShownText::GeneralForm)->font(), "Liberation Sans"},
                          Case{user.PlotArea()->TextFont(), "Liberation Mono"},
                          Case{user.ReplotButton()->TextFont(), "Liberation Serif"}}) {
        // The QFont only repeats the family that was asked for; QFontInfo tells which face the
        // system really gave. The test therefore needs the Liberation fonts to be available where
        // it runs.
        QCOMPARE(QFontInfo(c.font).family(), QString::fromLatin1(c.family));
        // Boxes drawn for missing glyphs would still pass a look for dark pixels.
        QVERIFY(QFontMetrics(c.font).inFont(QChar(0x00B2)));
    }
    // pixelSize() is -1 for a font set in points, so these lines also hold the fonts to sizes in
    // pixels, which do not change with the screen's resolution.
    QCOMPARE(user.Label(ShownText::Title)->font().pixelSize(), 13);
    QCOMPARE(user.Label(ShownText::Scale)->font().pixelSize(), 11);
    QCOMPARE(w.panel.lblCoefficientsHeading->font().pixelSize(), 16);
    QCOMPARE(user.ReplotButton()->TextFont().pixelSize(), 18);
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in a
// .cpp, so its moc output has to be included after it.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
