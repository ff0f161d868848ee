/*
 * Drives the coefficient panel of a live window with scroll bars, typed text, menus and mouse
 * clicks, and checks where each action ends up: in a text box, in the result line or in recorded
 * drawing. A scroll value becomes text first, and a plot then reads the texts, so a text can be
 * newer than the picture. Each test builds its own Driver and thus shares no window state with the
 * others. The plot recorder adds up its counts, so tests call Reset just before the action they
 * measure.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"

#include <QtTest>

namespace {

// Chooses Sine through its menus, as a user does.
void ChooseSine(Driver& user)
{
    // QVERIFY returns from this helper alone, so a failed choice is recorded while the calling
    // test carries on.
    QVERIFY(user.Choose(QStringLiteral("Sine")));
}

} // namespace

// QtTest runs the private slots. One ending in _data is no test itself but fills the table for the
// slot whose name it extends, so the two names must change together.
class PanelTest : public QObject {
    Q_OBJECT
private slots:
    void scrollValueBecomesText_data();
    void scrollValueBecomesText();
    void sameValueRunsNoHandling();
    void draggedThumbReportsOnceOnRelease();
    void plotOnChangeReplots();
    void openedMenuSuppressesUntilFocus();
    void optionsToggleByLightOrCaption_data();
    void optionsToggleByLightOrCaption();
    void replotButtonFaces();
    void replotButtonReplotsOnAnyButtonRelease_data();
    void replotButtonReplotsOnAnyButtonRelease();
    void typedTextIsReadAtTheNextPlot_data();
    void typedTextIsReadAtTheNextPlot();
    void resetEmptiesTheSlots();
};

// The texts are what the three boxes hold after one bar has moved. The usual scale is tenths, so
// 25 gives 2.5; the other rows pin the exceptions by topic, group and slot.
void PanelTest::scrollValueBecomesText_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text0");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::newRow("minimum") << "Sine" << "Sinusoid" << 0 << -300 << "-30" << "" << "";
    QTest::newRow("tenth") << "Sine" << "Sinusoid" << 0 << 3 << "0.3" << "" << "";
    // In the Sinusoid group slot 2 doubles the value instead of dividing it by ten: -300 becomes
    // -600.
    QTest::newRow("phase in degrees") << "Sine" << "Sinusoid" << 2 << -300 << "" << "" << "-600";
    QTest::newRow("slot 2 outside the trig group") << "Polynomial" << "Polynomial" << 2 << 25 << "" << ""
                                                   << "2.5";
    // The copy goes one way. Slot 0 also writes box 1, while the next row shows slot 1 leaving box
    // 0 empty.
    QTest::newRow("globe copies slot 0 into 1") << "Globe" << "Examples" << 0 << 25 << "2.5" << "2.5" << "";
    QTest::newRow("globe slot 1 alone") << "Globe" << "Examples" << 1 << 25 << "" << "2.5" << "";
    QTest::newRow("parabola hundredths") << "Parabola" << "Conic" << 0 << 25 << "0.25" << "" << "";
    // Slot 0 of this topic divides by 5000, so 25 gives 0.005; its slot 1 stays with tenths.
    QTest::newRow("mirror") << "Mirror" << "Examples" << 0 << 25 << "0.005" << "" << "";
    QTest::newRow("mirror slot 1 ordinary") << "Mirror" << "Examples" << 1 << 25 << "" << "2.5" << "";
}

void PanelTest::scrollValueBecomesText()
{
    QFETCH(QString, topic);
    QFETCH(QString, group);
    QFETCH(int, slot);
    QFETCH(int, value);
    Driver user;
    FunctionWindow& w = user.w();
    // Setting the two fields directly selects the scaling rule without running the topic, so no
    // defaults fill the boxes and an untouched slot stays empty.
    w.currentTopic = topic;
    w.currentGroup = group;
    user.Bar(slot)->setValue(value);
    QCOMPARE(w.lastSlotChanged, slot);
    QTEST(user.Box(0)->text(), "text0");
    QTEST(user.Box(1)->text(), "text1");
    QTEST(user.Box(2)->text(), "text2");
}

void PanelTest::sameValueRunsNoHandling()
{
    Driver user;
    FunctionWindow& w = user.w();
    user.Bar(3)->setValue(40);
    QCOMPARE(user.Box(3)->text(), QStringLiteral("4"));
    user.Box(3)->setText(QStringLiteral("typed"));
    // Handling bar 3 would write 3 here, so a 0 that survives shows that the second setValue ran
    // nothing. The typed text is the second witness, since handling would overwrite it with 4.
    w.lastSlotChanged = 0;
    user.Bar(3)->setValue(40);
    QCOMPARE(user.Box(3)->text(), QStringLiteral("typed"));
    QCOMPARE(w.lastSlotChanged, 0);
}

void PanelTest::draggedThumbReportsOnceOnRelease()
{
    Driver user;
    QSignalSpy changes(user.Bar(0), &ui::ScrollBar::Changed);
    user.Bar(0)->setSliderDown(true);
    // The moves go up and then back, so the final 77 differs from the largest position, 120. Only
    // the position at release may count, and in tenths it reads 7.7.
    for (int position : {10, 50, 120, 77})
        user.Bar(0)->setSliderPosition(position);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(user.Box(0)->text(), QString());
    user.Bar(0)->setSliderDown(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("7.7"));
}

void PanelTest::plotOnChangeReplots()
{
    Driver user;
    ChooseSine(user);
    user.Toggle(Tick::PlotOnChange);
    QCOMPARE(user.Option(Tick::PlotOnChange)->Value(), 1);
    // Choosing the topic has already drawn, so the recorder is emptied to let the single clear
    // below belong to the scroll alone.
    user.plot.Reset();
    user.Bar(0)->setValue(60);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("6"));
    QCOMPARE(user.plot.clears, 1); // the replot cleared the grid once
    QCOMPARE(user.Result(), QStringLiteral("y = 6.Sin(x)"));
    // Plot On Change off: the text follows, the picture does not.
    user.Toggle(Tick::PlotOnChange);
    user.plot.Reset();
    user.Bar(0)->setValue(70);
    QCOMPARE(user.Box(0)->text(), QStringLiteral("7"));
    QCOMPARE(user.plot.clears, 0);
    QVERIFY(user.plot.lines.empty());
}

void PanelTest::openedMenuSuppressesUntilFocus()
{
    Driver user;
    FunctionWindow& w = user.w();
    w.activateWindow();
    // Keyboard focus reaches a widget only in an active window, and the end of this test depends
    // on a focus change.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ChooseSine(user);
    user.Toggle(Tick::PlotOnChange);
    // Bar 0 holds the focus before the menu opens, so the later click on it brings no change of
    // focus and leaves the suppression in place.
    user.Bar(0)->setFocus();
    // The Function menu opened and closed without a choice.
    Choose({w.menus.mnSelectFunction});
    QCOMPARE(w.replotSuppressed, 1);
    user.plot.Reset();
    // A click near the right end steps the bar up by one. Sine starts slot 0 at 5, so the text
    // moves to 5.1 although the plot is held back.
    QTest::mouseClick(user.Bar(0), Qt::LeftButton, {}, QPoint(user.Bar(0)->width() - 5, 8));
    QCOMPARE(user.Box(0)->text(), QStringLiteral("5.1"));
    QVERIFY(user.plot.lines.empty());
    // Taking hold of another scroll bar lifts the suppression.
    QTest::mouseClick(user.Bar(1), Qt::LeftButton, {}, QPoint(user.Bar(1)->width() - 5, 8));
    QCOMPARE(w.replotSuppressed, 0);
    QCOMPARE(user.Box(1)->text(), QStringLiteral("1.1"));
    QVERIFY(!user.plot.lines.empty());
    // The plot reads both boxes, so the 5.1 set during the suppression appears together with the
    // new 1.1.
    QCOMPARE(user.Result(), QStringLiteral("y = 5.1.Sin(1.1x)"));
}

void PanelTest::optionsToggleByLightOrCaption_data()
{
    QTest::addColumn<bool>("clearOption");
    QTest::addColumn<bool>("onLight");
    QTest::newRow("clear, caption") << true << false;
    QTest::newRow("clear, light") << true << true;
    QTest::newRow("plot, caption") << false << false;
    QTest::newRow("plot, light") << false << true;
}

void PanelTest::optionsToggleByLightOrCaption()
{
    QFETCH(bool, clearOption);
    QFETCH(bool, onLight);
    Driver user;
    FunctionWindow& w = user.w();
    ui::CheckBox* box = clearOption ? user.Option(Tick::ClearBeforePlot) : user.Option(Tick::PlotOnChange);
    ui::Light* light = clearOption ? user.Light(Tick::ClearBeforePlot) : user.Light(Tick::PlotOnChange);
    // The checks are relative to the starting state, so the test holds whether an option starts on
    // or off.
    const int start = box->Value();
    // Both points are in the clicked widget's own coordinates; x = 60 on the check box lies past
    // the light, on the caption.
    auto click = [&] {
        if (onLight)
            QTest::mouseClick(light, Qt::LeftButton, {}, QPoint(8, 8));
        else
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(60, 8));
    };
    click();
    QCOMPARE(box->Value(), 1 - start);
    QCOMPARE(light->Colour(), box->Value() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    click();
    QCOMPARE(box->Value(), start);
    QCOMPARE(light->Colour(), start ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // The light covers the check box's own square.
    QCOMPARE(light->geometry().topLeft(), box->geometry().topLeft());
    QVERIFY(light->geometry().intersects(box->geometry()));
    // childAt returns the topmost child, so this fails if the check box is stacked above its
    // light.
    QVERIFY(w.Client()->childAt(light->geometry().center()) == light);
}

void PanelTest::replotButtonFaces()
{
    Driver user;
    FunctionWindow& w = user.w();
    DrawRecorder button;
    user.ReplotButton()->SetObserver(&button);
    DrawReplotButton(w.panel, ReplotFace::Pressed);
    QCOMPARE(button.clears, 1);
    QCOMPARE(int(button.texts.size()), 3);
    // The word is printed three times, two offset edges and then the blue face, which comes last
    // so that it lies on top. Pressing swaps the grey and white edges and shifts each copy by one
    // pixel.
    const QPointF pressedAt[] = {{1, 1}, {3, 3}, {2, 2}};
    const QColor pressedColour[] = {QColor(127, 127, 127), QColor(255, 255, 255), QColor(0, 0, 127)};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(button.texts[k].text, QStringLiteral("Replot"));
        QCOMPARE(button.texts[k].at, pressedAt[k]);
        QCOMPARE(button.texts[k].colour, pressedColour[k]);
    }
    DrawReplotButton(w.panel, ReplotFace::Raised);
    const QPointF raisedAt[] = {{0, 0}, {2, 2}, {1, 1}};
    const QColor raisedColour[] = {QColor(255, 255, 255), QColor(127, 127, 127), QColor(0, 0, 127)};
    for (int k = 0; k < 3; ++k) {
        // The indices start at 0 again, which holds only because the clear of the second drawing
        // drops the first three texts.
        QCOMPARE(button.texts[k].at, raisedAt[k]);
        QCOMPARE(button.texts[k].colour, raisedColour[k]);
    }
    QCOMPARE(PrintedText(user.ReplotButton()), QStringLiteral("Replot"));
    // The recorder is declared after the Driver and destroyed before it, so it must be detached
    // while the button still exists.
    user.ReplotButton()->SetObserver(nullptr);
}

void PanelTest::replotButtonReplotsOnAnyButtonRelease_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void PanelTest::replotButtonReplotsOnAnyButtonRelease()
{
    QFETCH(Qt::MouseButton, button);
    Driver user;
    FunctionWindow& w = user.w();
    ChooseSine(user);
    // Typing alone does not plot, which is why the result still reads 5 after the press and turns
    // to 3 on release.
    user.Type(0, QStringLiteral("3"));
    // Replot runs whatever the suppression and Plot On Change say.
    w.replotSuppressed = 1;
    DrawRecorder face;
    user.ReplotButton()->SetObserver(&face);
    QTest::mousePress(user.ReplotButton(), button, {}, QPoint(20, 10));
    // The last text recorded is the blue face, whose position tells the two states apart.
    QCOMPARE(face.texts.back().at, QPointF(2, 2)); // pressed
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
    // Released away from the button: the press began on it, so it counts.
    QTest::mouseRelease(user.ReplotButton(), button, {}, QPoint(200, 100));
    QCOMPARE(face.texts.back().at, QPointF(1, 1)); // raised again
    QCOMPARE(user.Result(), QStringLiteral("y = 3.Sin(x)"));
    QCOMPARE(w.replotSuppressed, 0);
    user.ReplotButton()->SetObserver(nullptr);
}

void PanelTest::typedTextIsReadAtTheNextPlot_data()
{
    // A text counts up to the first character that cannot continue a number, so "1,5" is read as
    // 1. No number, or one beyond the double range such as 1e400, reads as 0, and the sine then
    // collapses to "y = 0".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("trailing letters") << "2.5abc" << "y = 2.5.Sin(x)";
    QTest::newRow("no number") << "abc" << "y = 0";
    QTest::newRow("empty") << "" << "y = 0";
    QTest::newRow("leading blank") << " 3" << "y = 3.Sin(x)";
    QTest::newRow("comma") << "1,5" << "y = 1.Sin(x)";
    QTest::newRow("out of range") << "1e400" << "y = 0";
}

void PanelTest::typedTextIsReadAtTheNextPlot()
{
    QFETCH(QString, typed);
    Driver user;
    ChooseSine(user);
    user.Type(0, typed);
    user.Replot();
    QTEST(user.Result(), "result");
}

void PanelTest::resetEmptiesTheSlots()
{
    Driver user;
    FunctionWindow& w = user.w();
    // Gives each slot something to lose: a name, a shown bar and a value, 5 to 45 in steps of 10.
    for (int i = 0; i < 5; ++i) {
        PrintCoefficientName(w.panel, i, QStringLiteral("a%1 =").arg(i), true);
        user.Bar(i)->setValue(10 * i + 5);
        user.Bar(i)->show();
    }
    // Moves the minimum off -300 so that its return is visible. Bar 0 stands at 5, so the new
    // limit does not alter its value.
    user.Bar(0)->setMinimum(0);
    user.PlotArea()->DrawLine(QPointF(0, 0), QPointF(50, 50), QColor(0, 255, 255));
    // The option ends at 0, so the clear checked at the end can come only from combinedDrawing.
    for (int option : {1, 0}) {
        user.Option(Tick::ClearBeforePlot)->SetValue(option);
        user.plot.Reset();
        ResetCoefficientSlots(w);
        QCOMPARE(user.plot.clears, option); // only clear: no grid is drawn
        QVERIFY(user.plot.lines.empty());
    }
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(user.Box(i)->text(), QString());
        QVERIFY(!user.Box(i)->isHidden());
        // isHidden reports an explicit hide, whether or not the window itself is on screen.
        QVERIFY(user.Bar(i)->isHidden());
        QCOMPARE(user.Bar(i)->value(), 10 * i + 5); // values are left as they are
        QCOMPARE(PrintedText(user.SlotName(i)), QString());
    }
    QCOMPARE(user.Bar(0)->minimum(), -300);
    QCOMPARE(PrintedText(user.TitleStrip()), QStringLiteral(" Orrindale"));
    // A combined picture clears the plot area whatever the option says.
    w.combinedDrawing = 1;
    user.plot.Reset();
    ResetCoefficientSlots(w);
    QCOMPARE(user.plot.clears, 1);
}

// Supplies main with an application object. The moc include after it is needed because a Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(PanelTest)
#include "test_panel.moc"
