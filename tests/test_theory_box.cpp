/*
 * Tests the scrollable theory box of the function window: which lines of a text are printed at a
 * scroll position, and when that position is kept, clamped or set back to 0. A test brings the
 * window into a state through the scroll bar, the menus or PrintTheoryText, while a recorder
 * attached to the box collects what is drawn. The recorded runs are mapped back to line numbers of
 * the stored text, so expectations can be written as line numbers. Where a single step is
 * measured, the recorder is reset just before it so that earlier prints do not count.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "theory/TheoryBox.h"
#include "theory/TheoryTexts.h"

#include <QtTest>

namespace {

QString LineText(const theory::Line& line)
{
    QString text;
    for (const theory::Run& run : line.runs)
        text += run.text;
    return text;
}

// The first lines that the box shows, as printed from its top.
struct TheoryFixture : Driver {
    TheoryFixture() { TheoryText()->SetObserver(&box); }
    // The box member is destroyed before the Driver base, so the observer has to be detached here,
    // while both the recorder and the widget still exist.
    ~TheoryFixture() { TheoryText()->SetObserver(nullptr); }
    // The line numbers (1-based) of `key` printed at or below the top, in order.
    QList<int> ShownLines(const QString& key) const
    {
        // The key must be in the text table, because the pointer is used without a check.
        const theory::Text* text = theory::FindText(key);
        QList<int> shown;
        for (const auto& printed : box.texts) {
            for (int k = 0; k < int(text->lines.size()); ++k)
                if (LineText(text->lines[k]).startsWith(printed.text) && printed.at.x() == 0) {
                    shown << k + 1;
                    break;
                }
        }
        return shown;
    }
    // Gives -1 when nothing was printed, which no real top margin can be mistaken for.
    double TopOfFirstLine() const { return box.texts.empty() ? -1 : box.texts.front().at.y(); }
    DrawRecorder box;
};

// Both ends are included: Range(4, 22) has 19 entries. A start above the end gives an empty list.
QList<int> Range(int from, int to)
{
    QList<int> r;
    for (int k = from; k <= to; ++k)
        r << k;
    return r;
}

} // namespace

// Each test builds its own TheoryFixture, for data-driven tests once per row, so topic, position
// and recorded prints do not carry over.
class TheoryBoxTest : public QObject {
    Q_OBJECT
private slots:
    void positionTakesLinesOffTheTop_data();
    void positionTakesLinesOffTheTop();
    void arrowAndTroughSteps();
    void enterTopicResetsBeforeTheNewText();
    void submenuTitleKeepsThePosition();
    void shorterTextClampsThePosition();
    void boldRunsOfTheTangent();
    void sharedTexts();
    void helpEntries_data();
    void helpEntries();
    void helpAndExamplesMenusResetThePosition();
    void helpKeepsTheFunctionsCoefficients();
    void unknownKeyLeavesTheBox();
    void shownLinesAreExposedToAssistiveTechnology();
};

void TheoryBoxTest::positionTakesLinesOffTheTop_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("sine from the top") << "Sine" << 0 << Range(1, 11);
    QTest::newRow("sine at N - 1") << "Sine" << 10 << QList<int>{11};
    QTest::newRow("sine at N") << "Sine" << 11 << QList<int>{};
    QTest::newRow("parabola at 3") << "Parabola" << 3 << Range(4, 22);
}

void TheoryBoxTest::positionTakesLinesOffTheTop()
{
    QFETCH(QString, key);
    QFETCH(int, position);
    TheoryFixture f;
    f.w().currentTopic = key;
    PrintTheoryText(f.w().titleTheory, key); // sets the maximum to the text's line count
    f.TheoryBar()->setValue(position);
    // Drops everything recorded while the text was set up and the bar was moved, so that the next
    // print is measured alone.
    f.box.Reset();
    PrintTheoryText(f.w().titleTheory, key);
    QTEST(f.ShownLines(key), "lines");
    // The maximum is the line count N, not N - 1, so the bar can be moved until the box is empty.
    QCOMPARE(f.TheoryBar()->maximum(), int(theory::FindText(key)->lines.size()));
    // At position N there is no first line to measure. Otherwise the top line sits at 4, whatever
    // its number in the text.
    if (!f.box.texts.empty())
        QCOMPARE(f.TopOfFirstLine(), 4.0);
}

void TheoryBoxTest::arrowAndTroughSteps()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    // Topic and text are set directly instead of through the menus, so that no menu reset of the
    // position enters the step count.
    w.currentTopic = QStringLiteral("Parabola");
    PrintTheoryText(w.titleTheory, w.currentTopic);
    f.box.Reset();
    // One click on the lower arrow takes one line off the top ...
    QTest::mouseClick(f.TheoryBar(), Qt::LeftButton, {}, QPoint(8, f.TheoryBar()->height() - 4));
    QCOMPARE(f.TheoryBar()->value(), 1);
    QCOMPARE(w.theoryPagePrevious, 1);
    QCOMPARE(f.ShownLines(w.currentTopic).first(), 2);
    // ... one click in the trough three.
    f.box.Reset();
    QTest::mouseClick(f.TheoryBar(), Qt::LeftButton, {}, QPoint(8, f.TheoryBar()->height() - 22));
    QCOMPARE(f.TheoryBar()->value(), 4);
    QCOMPARE(f.ShownLines(w.currentTopic).first(), 5);
}

void TheoryBoxTest::enterTopicResetsBeforeTheNewText()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    w.currentTopic = QStringLiteral("Parabola");
    PrintTheoryText(w.titleTheory, w.currentTopic);
    f.TheoryBar()->setValue(20);
    // Opens the submenu that holds Cosine. This alone does not bring the position back to 0, so
    // the reset checked below comes from choosing Cosine.
    QVERIFY(f.Choose(QStringLiteral("Sinusoid")));
    f.box.Reset();
    QVERIFY(f.Choose(QStringLiteral("Cosine")));
    QCOMPARE(f.TheoryBar()->value(), 0);
    QCOMPARE(f.ShownLines(QStringLiteral("Cosine")).first(), 1);
    QCOMPARE(f.TheoryBar()->maximum(), 10);
}

void TheoryBoxTest::submenuTitleKeepsThePosition()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    w.currentTopic = QStringLiteral("Parabola");
    PrintTheoryText(w.titleTheory, w.currentTopic);
    f.TheoryBar()->setValue(10);
    f.box.Reset();
    QVERIFY(f.Choose(QStringLiteral("Sinusoid")));
    QCOMPARE(f.TheoryBar()->value(), 10);
    QCOMPARE(f.ShownLines(QStringLiteral("Sinusoid")), (QList<int>{11, 12, 13}));
}

void TheoryBoxTest::shorterTextClampsThePosition()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    w.currentTopic = QStringLiteral("Parabola");
    PrintTheoryText(w.titleTheory, w.currentTopic);
    f.TheoryBar()->setValue(20);
    QVERIFY(f.Choose(QStringLiteral("Line")));
    // Line has 5 lines, so the position 20 is cut to the new maximum 5. That takes all five lines
    // off and leaves the box empty.
    QCOMPARE(f.TheoryBar()->maximum(), 5);
    QCOMPARE(f.TheoryBar()->value(), 5);
    QVERIFY(PrintedText(f.TheoryText()).isEmpty());
    // Scrolling up brings the last line back.
    f.TheoryBar()->setValue(4);
    QCOMPARE(f.ShownLines(QStringLiteral("Line")).last(), 5);
}

void TheoryBoxTest::boldRunsOfTheTangent()
{
    TheoryFixture f;
    QVERIFY(f.Choose(QStringLiteral("Tangent")));
    QStringList bold;
    QList<double> boldTops;
    for (const auto& printed : f.box.texts)
        if (printed.bold) {
            bold << printed.text;
            boldTops << printed.at.y();
        }
    // Printing goes over the box's edge; only the layout of the runs counts here.
    QCOMPARE(bold, (QStringList{"a ", "a ", "b "}));
    const double lineHeight = f.TheoryText()->TextLineHeight();
    QCOMPARE(boldTops, (QList<double>{4 + 2 * lineHeight, 4 + 4 * lineHeight, 4 + 5 * lineHeight}));
    f.box.Reset();
    f.TheoryBar()->setValue(3);
    bold.clear();
    for (const auto& printed : f.box.texts)
        if (printed.bold)
            bold << printed.text;
    QCOMPARE(bold, (QStringList{"a ", "b "}));
}

void TheoryBoxTest::sharedTexts()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    PrintTheoryText(w.titleTheory, QStringLiteral("Exponential"));
    const QString exponential = PrintedText(f.TheoryText());
    PrintTheoryText(w.titleTheory, QStringLiteral("Logarithmic"));
    QCOMPARE(PrintedText(f.TheoryText()), exponential);
    PrintTheoryText(w.titleTheory, QStringLiteral("Orbits"));
    const QString orbits = PrintedText(f.TheoryText());
    PrintTheoryText(w.titleTheory, QStringLiteral("Orbits1"));
    QCOMPARE(PrintedText(f.TheoryText()), orbits);
    // Guards the two comparisons above: if nothing were printed at all, they would hold for empty
    // strings, but this one would fail.
    QVERIFY(orbits != exponential);
}

void TheoryBoxTest::helpEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text"); // the theory text it shows
    QTest::addColumn<int>("scrolled"); // its first line printed one line down; 0: that line is blank
    QTest::newRow("Theory") << "Theory" << "Theory" << "Theory" << 2;
    QTest::newRow("Setting Coefficients") << "Setting Coefficients" << "SetCoeff" << "SetCoeff" << 2;
    QTest::newRow("Clear Before Plot") << "Clear Before Plot" << "ClrBefPlot" << "ClrBefPlot" << 2;
    QTest::newRow("Plot On Change") << "Plot On Change" << "PlotOnChg" << "PlotOnChg" << 2;
    // The second line of Replot is blank and leaves no record, so ShownLines is empty and value(0)
    // falls back to 0.
    QTest::newRow("Replot") << "Replot" << "Replot" << "Replot" << 0;
    QTest::newRow("Equation Form and Result") << "Equation Form and Result" << "EqnFormRes" << "EqnFormRes" << 2;
    // The one row where topic and text differ: the window's topic is OwnFunctionHelp, while the
    // lines come from the OwnFunction text.
    QTest::newRow("Own Function") << "Own Function" << "OwnFunctionHelp" << "OwnFunction" << 2;
}

void TheoryBoxTest::helpEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, scrolled);
    TheoryFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    QVERIFY(f.Menu({"Help", entry}));
    QCOMPARE(w.currentTopic, key);
    const theory::Text* shown = theory::FindText(text);
    QVERIFY(shown);
    QCOMPARE(f.TheoryBar()->maximum(), int(shown->lines.size()));
    QCOMPARE(f.ShownLines(text).first(), 1);
    // Scrolled, it goes on with the same text.
    f.box.Reset();
    f.TheoryBar()->setValue(1);
    QCOMPARE(f.ShownLines(text).value(0), scrolled);
    // A help topic has no picture: Replot and the dispatcher draw nothing.
    f.plot.Reset();
    f.Replot();
    QVERIFY(f.plot.lines.empty());
}

void TheoryBoxTest::helpAndExamplesMenusResetThePosition()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(f.Choose(QStringLiteral("Replot")));
    QCOMPARE(f.TheoryBar()->maximum(), 2);
    // Replot has two lines and the second is blank, so both positions leave nothing to read.
    for (int position : {1, 2}) {
        f.TheoryBar()->setValue(position);
        QVERIFY(PrintedText(f.TheoryText()).isEmpty());
    }
    f.box.Reset();
    Choose({f.w().menus.mnHelp});
    QCOMPARE(f.TheoryBar()->value(), 0);
    // One entry for a text of two lines, since the blank line is not recorded.
    QCOMPARE(f.ShownLines(QStringLiteral("Replot")), QList<int>{1});
    f.TheoryBar()->setValue(2);
    Choose({f.w().menus.mnExamples});
    QCOMPARE(f.TheoryBar()->value(), 0);
    // The remembered position has to follow the reset, not just the bar's value.
    QCOMPARE(w.theoryPagePrevious, 0);
    // Already at 0: opening the menu again prints nothing.
    f.box.Reset();
    Choose({f.w().menus.mnHelp});
    QVERIFY(f.box.texts.empty());
}

void TheoryBoxTest::helpKeepsTheFunctionsCoefficients()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(f.Choose(QStringLiteral("Sine")));
    f.Type(0, QStringLiteral("7"));
    f.TheoryBar()->setValue(2);
    QVERIFY(f.Choose(QStringLiteral("SetCoeff")));
    // Sine still counts as initialised after the detour through a help topic; its typed
    // coefficient therefore survives the return.
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Sine")), 1);
    // Back to the function: its value stays and, since the position was not
    // 0, the reset of the position brings the Sine text back.
    f.TheoryBar()->setValue(1);
    f.box.Reset();
    QVERIFY(f.Choose(QStringLiteral("Sine")));
    QCOMPARE(f.Box(0)->text(), QStringLiteral("7"));
    QCOMPARE(f.Result(), QStringLiteral("y = 7.Sin(x)"));
    QCOMPARE(w.currentTopic, QStringLiteral("Sine"));
    QCOMPARE(f.ShownLines(QStringLiteral("Sine")).first(), 1);
}

void TheoryBoxTest::unknownKeyLeavesTheBox()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    PrintTheoryText(w.titleTheory, QStringLiteral("Sine"));
    const QString before = PrintedText(f.TheoryText());
    f.box.Reset();
    // Differs from a known key by case alone, and the lookup is case-sensitive.
    PrintTheoryText(w.titleTheory, QStringLiteral("sine"));
    QVERIFY(f.box.texts.empty());
    // No clear and no print: the key has to be rejected before the box is touched. The old text is
    // read from the widget, as the recorder was just reset.
    QCOMPARE(f.box.clears, 0);
    QCOMPARE(PrintedText(f.TheoryText()), before);
    QCOMPARE(f.TheoryBar()->maximum(), 11);
}

void TheoryBoxTest::shownLinesAreExposedToAssistiveTechnology()
{
    TheoryFixture f;
    FunctionWindow& w = f.w();
    PrintTheoryText(w.titleTheory, QStringLiteral("Sine"));
    const theory::Text* sine = theory::FindText(QStringLiteral("Sine"));
    const QString described = PrintedText(f.TheoryText());
    // The box shows four and a half lines; the rest is clipped and not read out.
    QVERIFY(described.contains(LineText(sine->lines[0])));
    // Index 4 is the fifth line, which is half visible and still counts as shown. Index 6 is
    // wholly below the edge.
    QVERIFY(described.contains(LineText(sine->lines[4])));
    QVERIFY(!described.contains(LineText(sine->lines[6])));
}

// The tests click widgets and open menus, so they need a full GUI application object.
QTEST_MAIN(TheoryBoxTest)
#include "test_theory_box.moc"
