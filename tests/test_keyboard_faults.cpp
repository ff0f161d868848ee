// Faults a student meets in the first minutes: a menu closing hands the focus
// back to a scroll bar, the coordinate readout, theory lines under the scroll
// bar, and the arrow keys on a coefficient scroll bar.
#include "Driver.h"
#include "TestSupport.h"
#include "display/DisplaySize.h"
#include "theory/TheoryTexts.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

void ChooseSine(Driver& user)
{
    QVERIFY(user.Choose(QStringLiteral("Sine")));
}

void ShowAndActivate(FunctionWindow& w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

QPoint RightArrow(QWidget* bar)
{
    return QPoint(bar->width() - 5, bar->height() / 2);
}

// Opens a menu of the menu bar with the mouse, as a real popup.
void OpenByMouse(FunctionWindow& w, ui::MenuEntry* title)
{
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title->Action()).center());
    QTRY_VERIFY(title->Menu()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(title->Menu()));
}

// Chooses an entry of an open menu with the mouse.
void ClickEntry(ui::MenuEntry* menu, ui::MenuEntry* entry)
{
    QMenu* popup = menu->Menu();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry->Action()).center());
    QTRY_VERIFY(!popup->isVisible());
}

// Sine on show, Plot On Change on, and the first scroll bar given the focus
// by a click on its right arrow (a = 5.1).
void SineWithFirstBarFocused(Driver& user)
{
    FunctionWindow& w = user.w();
    ShowAndActivate(w);
    ChooseSine(user);
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    QTest::mouseClick(user.Bar(0), Qt::LeftButton, {}, RightArrow(user.Bar(0)));
    QVERIFY(user.Bar(0)->hasFocus());
    QCOMPARE(w.replotSuppressed, 0);
}

// The Function menu opened as a popup by the mouse and left with Escape.
void LeaveFunctionMenuWithEscape(FunctionWindow& w)
{
    OpenByMouse(w, w.menus.mnSelectFunction);
    QCOMPARE(w.replotSuppressed, 1);
    QTest::keyClick(w.menus.mnSelectFunction->Menu(), Qt::Key_Escape);
    QTRY_VERIFY(!w.menus.mnSelectFunction->Menu()->isVisible());
}

struct Counts {
    int clears;
    std::size_t lines;
};

// Globe chosen while the first scroll bar has the focus and Plot On Change
// is on, either through real popups or through the entries' handlers.
Counts GlobeAfterFocus(bool realPopups)
{
    Driver user;
    FunctionWindow& w = user.w();
    SineWithFirstBarFocused(user);
    user.plot.Reset();
    if (realPopups) {
        OpenByMouse(w, w.menus.mnExamples);
        ClickEntry(w.menus.mnExamples, w.menus.mnGlobe);
    } else {
        Choose({w.menus.mnExamples, w.menus.mnGlobe});
    }
    return {user.plot.clears, user.plot.lines.size()};
}

} // namespace

class KeyboardFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void menuClosedWithEscapeKeepsReplotSuppressed();
    void menuBarLeftWithEscapeKeepsReplotSuppressed();
    void otherScrollBarAfterMenuLiftsTheSuppression();
    void topicChosenFromAnOpenMenuDrawsOnce();
    void windowActivationKeepsReplotSuppressed();
    void readoutStaysInsideThePlotArea_data();
    void readoutStaysInsideThePlotArea();
    void theoryLinesFitLeftOfTheScrollBar_data();
    void theoryLinesFitLeftOfTheScrollBar();
    void arrowKeysMoveTheScrollBar_data();
    void arrowKeysMoveTheScrollBar();
    void theoryScrollBarKeys();
};

void KeyboardFaultsTest::menuClosedWithEscapeKeepsReplotSuppressed()
{
    Driver user;
    FunctionWindow& w = user.w();
    SineWithFirstBarFocused(user);
    // The focus comes back to the bar, which the user did not give it.
    LeaveFunctionMenuWithEscape(w);
    // Escape leaves the menu bar ready for the keyboard; a second one gives
    // the focus back.
    QTest::keyClick(w.menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(user.Bar(0)->hasFocus());
    QCOMPARE(w.replotSuppressed, 1);
    user.plot.Reset();
    QTest::mouseClick(user.Bar(0), Qt::LeftButton, {}, RightArrow(user.Bar(0)));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5.2"));
    QCOMPARE(user.plot.clears, 0);
    QVERIFY(user.plot.lines.empty());
}

void KeyboardFaultsTest::menuBarLeftWithEscapeKeepsReplotSuppressed()
{
    Driver user;
    FunctionWindow& w = user.w();
    SineWithFirstBarFocused(user);
    LeaveFunctionMenuWithEscape(w);
    // The menu bar still holds the keyboard; a click on the bar's arrow
    // takes it back without the bar ever having lost the user's focus.
    user.plot.Reset();
    QTest::mouseClick(user.Bar(0), Qt::LeftButton, {}, RightArrow(user.Bar(0)));
    QVERIFY(user.Bar(0)->hasFocus());
    QCOMPARE(w.replotSuppressed, 1);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5.2"));
    QVERIFY(user.plot.lines.empty());
}

void KeyboardFaultsTest::otherScrollBarAfterMenuLiftsTheSuppression()
{
    Driver user;
    FunctionWindow& w = user.w();
    SineWithFirstBarFocused(user);
    LeaveFunctionMenuWithEscape(w);
    // Taking hold of another bar is a focus the user gives.
    user.plot.Reset();
    QTest::mouseClick(user.Bar(1), Qt::LeftButton, {}, RightArrow(user.Bar(1)));
    QCOMPARE(w.replotSuppressed, 0);
    QVERIFY(!user.plot.lines.empty());
    // And back to the first bar: the user moved the focus again.
    QTest::mouseClick(user.Bar(0), Qt::LeftButton, {}, RightArrow(user.Bar(0)));
    QCOMPARE(w.replotSuppressed, 0);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5.2"));
}

void KeyboardFaultsTest::topicChosenFromAnOpenMenuDrawsOnce()
{
    const Counts handlers = GlobeAfterFocus(false);
    const Counts popups = GlobeAfterFocus(true);
    QCOMPARE(handlers.clears, 3);
    QCOMPARE(handlers.lines, std::size_t(2508));
    QCOMPARE(popups.clears, handlers.clears);
    QCOMPARE(popups.lines, handlers.lines);
}

void KeyboardFaultsTest::windowActivationKeepsReplotSuppressed()
{
    Driver user;
    FunctionWindow& w = user.w();
    SineWithFirstBarFocused(user);
    Choose({w.menus.mnSelectFunction});
    QCOMPARE(w.replotSuppressed, 1);
    // Another window takes the keyboard and gives it back.
    QWidget other;
    other.setGeometry(700, 0, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(user.Bar(0)->hasFocus());
    QCOMPARE(w.replotSuppressed, 1);
}

void KeyboardFaultsTest::readoutStaysInsideThePlotArea_data()
{
    QTest::addColumn<int>("zoomOuts"); // from the widest range inwards
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<int>("percent"); // the display size
    for (int outs = 0; outs <= 4; ++outs)
        for (bool degrees : {false, true})
            QTest::addRow("zoom %g %s", 0.25 * (1 << outs), degrees ? "degrees" : "tenths") << outs << degrees << 100;
    // The place follows the size the window is shown at.
    for (int percent : {150, 200})
        QTest::addRow("zoom 4 degrees at %d%%", percent) << 0 << true << percent;
}

void KeyboardFaultsTest::readoutStaysInsideThePlotArea()
{
    QFETCH(int, zoomOuts);
    QFETCH(bool, degrees);
    QFETCH(int, percent);
    WindowFixture f;
    FunctionWindow& w = f.w();
    display::Start(w, std::nullopt);
    display::Of(w)->ShowAt(percent);
    const double scale = percent / 100.0;
    auto at = [scale](int design) { return static_cast<int>(std::lround(design * scale)); };
    Choose({w.menus.mnView, w.menus.mnZoomIn});
    Choose({w.menus.mnView, w.menus.mnZoomIn});
    for (int k = 0; k < zoomOuts; ++k)
        Choose({w.menus.mnView, w.menus.mnZoomOut});
    if (degrees)
        Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.plotArea.picPlot->rect();
    int widest = 0;
    for (int x = 0; x < area.width(); x += 7) {
        for (int y : {0, 1, area.height() / 2, area.height() - 1}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w.plotArea.picPlot->mapToGlobal(QPointF(x, y)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w.plotArea.picPlot, &move);
            const QRect label = w.plotArea.lblCoord->geometry();
            const QString where = w.plotArea.lblCoord->Caption();
            QVERIFY2(label.left() >= 0 && label.left() + label.width() <= at(358), qPrintable(where));
            QCOMPARE(label.top(), at(220));
            QVERIFY2(label.bottom() <= area.bottom(), qPrintable(where));
            // The label shows all of its text.
            const int needed = w.plotArea.lblCoord->fontMetrics().horizontalAdvance(w.plotArea.lblCoord->text());
            QVERIFY2(label.width() >= needed, qPrintable(where));
            if (at(306) + label.width() <= at(358))
                QCOMPARE(label.left(), at(306));
            else
                QCOMPARE(label.left() + label.width(), at(358));
            widest = std::max(widest, label.width());
        }
    }
    // The widest texts did come up: far wider than the 52 pixels right of 306.
    QVERIFY(widest > 80 * scale);
}

void KeyboardFaultsTest::theoryLinesFitLeftOfTheScrollBar_data()
{
    QTest::addColumn<QString>("key");
    for (const theory::Text& text : theory::AllTexts())
        QTest::newRow(qPrintable(text.key)) << text.key;
}

void KeyboardFaultsTest::theoryLinesFitLeftOfTheScrollBar()
{
    QFETCH(QString, key);
    Driver user;
    // The font the box prints with, in regular and bold; both must be the
    // installed faces, or the widths say nothing.
    QFont regular = user.TheoryText()->TextFont();
    QFont bold = regular;
    bold.setBold(true);
    QCOMPARE(regular.pixelSize(), 13);
    const int limit = user.TheoryBar()->x() - 2;
    const theory::Text* text = theory::FindText(key);
    QVERIFY(text);
    for (std::size_t k = 0; k < text->lines.size(); ++k) {
        double width = 0.0;
        for (const theory::Run& run : text->lines[k].runs) {
            const QFontMetricsF metrics(run.bold ? bold : regular);
            for (QChar c : run.text)
                QVERIFY(metrics.inFont(c));
            width += metrics.horizontalAdvance(run.text);
        }
        QVERIFY2(width <= limit, qPrintable(QStringLiteral("line %1 is %2 pixels wide").arg(k + 1).arg(width)));
    }
}

void KeyboardFaultsTest::arrowKeysMoveTheScrollBar_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Right") << int(Qt::Key_Right) << "5.1";
    QTest::newRow("Up") << int(Qt::Key_Up) << "5.1";
    QTest::newRow("Left") << int(Qt::Key_Left) << "4.9";
    QTest::newRow("Down") << int(Qt::Key_Down) << "4.9";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << "6";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << "4";
    QTest::newRow("Home") << int(Qt::Key_Home) << "-30";
    QTest::newRow("End") << int(Qt::Key_End) << "30";
}

void KeyboardFaultsTest::arrowKeysMoveTheScrollBar()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    Driver user;
    FunctionWindow& w = user.w();
    ShowAndActivate(w);
    ChooseSine(user);
    QTest::mouseClick(user.Light(Tick::PlotOnChange), Qt::LeftButton);
    ui::ScrollBar* bar = user.Bar(0);
    bar->setFocus(Qt::TabFocusReason);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5"));
    user.plot.Reset();
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(user.Box(0)->text(), text);
    // Through the change handling of the arrows: Plot On Change replots.
    QCOMPARE(user.plot.clears, 1);
    QCOMPARE(user.Result(), QStringLiteral("y = %1.Sin(x)").arg(text));
}

void KeyboardFaultsTest::theoryScrollBarKeys()
{
    Driver user;
    FunctionWindow& w = user.w();
    ShowAndActivate(w);
    QVERIFY(user.Choose(QStringLiteral("Conic")));
    ui::ScrollBar* bar = user.TheoryBar();
    bar->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        int value;
    } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_PageDown, 4}, {Qt::Key_Up, 3},
                 {Qt::Key_End, 13}, {Qt::Key_PageUp, 10},  {Qt::Key_Home, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(bar, step.key);
        QCOMPARE(bar->value(), step.value);
    }
}

QTEST_MAIN(KeyboardFaultsTest)
#include "test_keyboard_faults.moc"
