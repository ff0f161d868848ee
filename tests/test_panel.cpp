#include "TestSupport.h"
#include "panel/CoefficientPanel.h"

#include <QtTest>

namespace {

// Chooses Sine through its menus, as a user does.
void ChooseSine(FunctionWindow& w)
{
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
}

} // namespace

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
    QTest::newRow("phase in degrees") << "Sine" << "Sinusoid" << 2 << -300 << "" << "" << "-600";
    QTest::newRow("slot 2 outside the trig group") << "Polynomial" << "Polynomial" << 2 << 25 << "" << ""
                                                   << "2.5";
    QTest::newRow("globe copies slot 0 into 1") << "Globe" << "Examples" << 0 << 25 << "2.5" << "2.5" << "";
    QTest::newRow("globe slot 1 alone") << "Globe" << "Examples" << 1 << 25 << "" << "2.5" << "";
    QTest::newRow("parabola hundredths") << "Parabola" << "Conic" << 0 << 25 << "0.25" << "" << "";
    QTest::newRow("mirror") << "Mirror" << "Examples" << 0 << 25 << "0.005" << "" << "";
    QTest::newRow("mirror slot 1 ordinary") << "Mirror" << "Examples" << 1 << 25 << "" << "2.5" << "";
}

void PanelTest::scrollValueBecomesText()
{
    QFETCH(QString, topic);
    QFETCH(QString, group);
    QFETCH(int, slot);
    QFETCH(int, value);
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.currentTopic = topic;
    w.currentGroup = group;
    w.panel.sclCoeff[slot]->setValue(value);
    QCOMPARE(w.lastSlotChanged, slot);
    QTEST(w.panel.txtCoeff[0]->text(), "text0");
    QTEST(w.panel.txtCoeff[1]->text(), "text1");
    QTEST(w.panel.txtCoeff[2]->text(), "text2");
}

void PanelTest::sameValueRunsNoHandling()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.panel.sclCoeff[3]->setValue(40);
    QCOMPARE(w.panel.txtCoeff[3]->text(), QStringLiteral("4"));
    w.panel.txtCoeff[3]->setText(QStringLiteral("typed"));
    w.lastSlotChanged = 0;
    w.panel.sclCoeff[3]->setValue(40);
    QCOMPARE(w.panel.txtCoeff[3]->text(), QStringLiteral("typed"));
    QCOMPARE(w.lastSlotChanged, 0);
}

void PanelTest::draggedThumbReportsOnceOnRelease()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    QSignalSpy changes(w.panel.sclCoeff[0], &ui::ScrollBar::Changed);
    w.panel.sclCoeff[0]->setSliderDown(true);
    for (int position : {10, 50, 120, 77})
        w.panel.sclCoeff[0]->setSliderPosition(position);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QString());
    w.panel.sclCoeff[0]->setSliderDown(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("7.7"));
}

void PanelTest::plotOnChangeReplots()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ChooseSine(w);
    w.panel.chkPlot->click();
    QCOMPARE(w.panel.chkPlot->Value(), 1);
    f.plot.Reset();
    w.panel.sclCoeff[0]->setValue(60);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("6"));
    QCOMPARE(f.plot.clears, 1); // the replot cleared the grid once
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 6.Sin(x)"));
    // Plot On Change off: the text follows, the picture does not.
    w.panel.chkPlot->click();
    f.plot.Reset();
    w.panel.sclCoeff[0]->setValue(70);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("7"));
    QCOMPARE(f.plot.clears, 0);
    QVERIFY(f.plot.lines.empty());
}

void PanelTest::openedMenuSuppressesUntilFocus()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ChooseSine(w);
    w.panel.chkPlot->click();
    w.panel.sclCoeff[0]->setFocus();
    // The Function menu opened and closed without a choice.
    Choose({w.menus.mnSelectFunction});
    QCOMPARE(w.replotSuppressed, 1);
    f.plot.Reset();
    QTest::mouseClick(w.panel.sclCoeff[0], Qt::LeftButton, {}, QPoint(w.panel.sclCoeff[0]->width() - 5, 8));
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("5.1"));
    QVERIFY(f.plot.lines.empty());
    // Taking hold of another scroll bar lifts the suppression.
    QTest::mouseClick(w.panel.sclCoeff[1], Qt::LeftButton, {}, QPoint(w.panel.sclCoeff[1]->width() - 5, 8));
    QCOMPARE(w.replotSuppressed, 0);
    QCOMPARE(w.panel.txtCoeff[1]->text(), QStringLiteral("1.1"));
    QVERIFY(!f.plot.lines.empty());
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 5.1.Sin(1.1x)"));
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
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.show();
    ui::CheckBox* box = clearOption ? w.panel.chkClear : w.panel.chkPlot;
    ui::Light* light = clearOption ? w.panel.picClrLite : w.panel.picPlotLite;
    const int start = box->Value();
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
    QVERIFY(w.Client()->childAt(light->geometry().center()) == light);
}

void PanelTest::replotButtonFaces()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    DrawRecorder button;
    w.panel.picReplot->SetObserver(&button);
    DrawReplotButton(w, ReplotFace::Pressed);
    QCOMPARE(button.clears, 1);
    QCOMPARE(int(button.texts.size()), 3);
    const QPointF pressedAt[] = {{1, 1}, {3, 3}, {2, 2}};
    const QColor pressedColour[] = {QColor(127, 127, 127), QColor(255, 255, 255), QColor(0, 0, 127)};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(button.texts[k].text, QStringLiteral("Replot"));
        QCOMPARE(button.texts[k].at, pressedAt[k]);
        QCOMPARE(button.texts[k].colour, pressedColour[k]);
    }
    DrawReplotButton(w, ReplotFace::Raised);
    const QPointF raisedAt[] = {{0, 0}, {2, 2}, {1, 1}};
    const QColor raisedColour[] = {QColor(255, 255, 255), QColor(127, 127, 127), QColor(0, 0, 127)};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(button.texts[k].at, raisedAt[k]);
        QCOMPARE(button.texts[k].colour, raisedColour[k]);
    }
    QCOMPARE(PrintedText(w.panel.picReplot), QStringLiteral("Replot"));
    w.panel.picReplot->SetObserver(nullptr);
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
    WindowFixture f;
    FunctionWindow& w = f.w();
    w.show();
    ChooseSine(w);
    w.panel.txtCoeff[0]->setText(QStringLiteral("3"));
    // Replot runs whatever the suppression and Plot On Change say.
    w.replotSuppressed = 1;
    DrawRecorder face;
    w.panel.picReplot->SetObserver(&face);
    QTest::mousePress(w.panel.picReplot, button, {}, QPoint(20, 10));
    QCOMPARE(face.texts.back().at, QPointF(2, 2)); // pressed
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 5.Sin(x)"));
    // Released away from the button: the press began on it, so it counts.
    QTest::mouseRelease(w.panel.picReplot, button, {}, QPoint(200, 100));
    QCOMPARE(face.texts.back().at, QPointF(1, 1)); // raised again
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 3.Sin(x)"));
    QCOMPARE(w.replotSuppressed, 0);
    w.panel.picReplot->SetObserver(nullptr);
}

void PanelTest::typedTextIsReadAtTheNextPlot_data()
{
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
    WindowFixture f;
    FunctionWindow& w = f.w();
    ChooseSine(w);
    w.panel.txtCoeff[0]->setText(typed);
    OnReplotRelease(w);
    QTEST(w.strip.lblFnResult->Caption(), "result");
}

void PanelTest::resetEmptiesTheSlots()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    for (int i = 0; i < 5; ++i) {
        PrintCoefficientName(w, i, QStringLiteral("a%1 =").arg(i), true);
        w.panel.sclCoeff[i]->setValue(10 * i + 5);
        w.panel.sclCoeff[i]->show();
    }
    w.panel.sclCoeff[0]->setMinimum(0);
    w.plotArea.picPlot->DrawLine(QPointF(0, 0), QPointF(50, 50), QColor(0, 255, 255));
    for (int option : {1, 0}) {
        w.panel.chkClear->SetValue(option);
        f.plot.Reset();
        ResetCoefficientSlots(w);
        QCOMPARE(f.plot.clears, option); // only clear: no grid is drawn
        QVERIFY(f.plot.lines.empty());
    }
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.panel.txtCoeff[i]->text(), QString());
        QVERIFY(!w.panel.txtCoeff[i]->isHidden());
        QVERIFY(w.panel.sclCoeff[i]->isHidden());
        QCOMPARE(w.panel.sclCoeff[i]->value(), 10 * i + 5); // values are left as they are
        QCOMPARE(PrintedText(w.panel.picCoeff[i]), QString());
    }
    QCOMPARE(w.panel.sclCoeff[0]->minimum(), -300);
    QCOMPARE(PrintedText(w.titleTheory.picTitle), QStringLiteral(" Orrindale"));
    // A combined picture clears the plot area whatever the option says.
    w.combinedDrawing = 1;
    f.plot.Reset();
    ResetCoefficientSlots(w);
    QCOMPARE(f.plot.clears, 1);
}

QTEST_MAIN(PanelTest)
#include "test_panel.moc"
