// The window worked from the keyboard and the wheel: menu letters and F10,
// the Tab order, Replot and the options pressed with keys, unused slots,
// focus marks, the wheel rules and what a screen reader hears about a
// coefficient's scroll bar. Real key and wheel events on a shown window.
#include "TestSupport.h"
#include "ui/Keyboard.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QtTest>

namespace {

void ShowAndActivate(FunctionWindow& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A key typed where the keyboard's input goes: the open menu, else the
// focused control.
void Type(FunctionWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, modifiers);
}

QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// One wheel notch (or a part of one) over a control, away from the user when
// positive.
void Wheel(QWidget* control, int eighths)
{
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

bool SameImage(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The Tab order from the focused control on, as far as it goes before
// coming back.
QList<QWidget*> TabWalk(FunctionWindow& w, int steps)
{
    QList<QWidget*> walk;
    for (int k = 0; k < steps; ++k) {
        Type(w, Qt::Key_Tab);
        walk.append(QApplication::focusWidget());
    }
    return walk;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void mnemonicLetters_data();
    void mnemonicLetters();
    void everyMenuEntryHasItsOwnLetter();
    void altLetterOpensMenus_data();
    void altLetterOpensMenus();
    void lettersChooseEntries();
    void f10OpensTheFirstMenu();
    void captionsAndAccessibleNamesUnchanged();
    void lettersUnderlinedOnlyWhileTheKeyboardWorksTheMenus();
    void tabOrder();
    void unusedSlotsAreUnavailable();
    void replotPressedWithKeys_data();
    void replotPressedWithKeys();
    void enterInATextBoxPressesReplot();
    void optionsToggleWithSpace();
    void focusMarks();
    void wheelOverTheTheoryBox();
    void wheelOverACoefficientScrollBar();
    void wheelOverThePlotArea();
    void scrollBarDescriptionSaysTheValue();
    void keyboardOnlyWalk();
};

void KeyboardTest::mnemonicLetters_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("letters"); // the chosen letters, '-' for none
    QTest::newRow("menu bar") << QStringList{"File", "Function", "View", "Examples", "Help"} << "FuVEH";
    QTest::newRow("word starts first") << QStringList{"Clear Before Plot", "Plot On Change", "Replot"} << "CPR";
    QTest::newRow("inner letter when the words' are taken")
        << QStringList{"Sine", "Cosine", "Tangent", "Cosecant", "Secant", "Cotangent"} << "SCToea";
    QTest::newRow("case does not matter") << QStringList{"a", "A", "b"} << "a-b";
    QTest::newRow("nothing left") << QStringList{"ab", "ba", "ab"} << "ab-";
    QTest::newRow("signs are skipped") << QStringList{"Exp/Log", "+X"} << "EX";
}

void KeyboardTest::mnemonicLetters()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, letters);
    const std::vector<int> positions = ui::MnemonicPositions(captions);
    QCOMPARE(int(positions.size()), captions.size());
    QString chosen;
    for (int i = 0; i < captions.size(); ++i)
        chosen += positions[i] < 0 ? QChar('-') : captions[i][positions[i]];
    QCOMPARE(chosen, letters);
}

void KeyboardTest::everyMenuEntryHasItsOwnLetter()
{
    WindowFixture f;
    std::function<void(QWidget*)> check = [&](QWidget* menu) {
        QStringList captions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                captions << action->text();
        const std::vector<int> positions = ui::MnemonicPositions(captions);
        QSet<QChar> used;
        for (int i = 0; i < captions.size(); ++i)
            if (positions[i] >= 0)
                used.insert(captions[i][positions[i]].toLower());
        // An entry goes without a letter only when every one it could have
        // is taken ("250%" among the other sizes).
        for (int i = 0; i < captions.size(); ++i) {
            if (positions[i] >= 0)
                continue;
            for (QChar c : captions[i])
                QVERIFY2(!c.isLetterOrNumber() || used.contains(c.toLower()),
                         qPrintable(captions.join(QStringLiteral(", "))));
        }
        for (QAction* action : menu->actions())
            if (action->menu())
                check(action->menu());
    };
    check(f.w().menuBar());
}

void KeyboardTest::altLetterOpensMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "File";
    QTest::newRow("Alt+L") << int(Qt::Key_L) << "Lesson";
    QTest::newRow("Alt+U") << int(Qt::Key_U) << "Function";
    QTest::newRow("Alt+V") << int(Qt::Key_V) << "View";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "Examples";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "Help";
}

void KeyboardTest::altLetterOpensMenus()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Type(w, Qt::Key(key), Qt::AltModifier);
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    // Opened as the keyboard opens it: the first entry is ready.
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction(), menu->actions().first());
    Type(w, Qt::Key_Escape);
    Type(w, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void KeyboardTest::lettersChooseEntries()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    // Help, then "Setting Coefficients" by its letter.
    Type(w, Qt::Key_H, Qt::AltModifier);
    Type(w, Qt::Key_S);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.currentTopic, QStringLiteral("SetCoeff"));
    // Function, Conic (a submenu opens), Ellipse.
    Type(w, Qt::Key_U, Qt::AltModifier);
    Type(w, Qt::Key_C);
    QMenu* conic = OpenMenu();
    QVERIFY(conic);
    QCOMPARE(conic, w.menus.mnConic->Menu());
    Type(w, Qt::Key_E);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.currentTopic, QStringLiteral("Ellipse"));
    QVERIFY(!f.plot.lines.empty());
    // From an open menu, Alt with another title's letter moves there.
    Type(w, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(OpenMenu(), w.menus.mnFile->Menu());
    Type(w, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(OpenMenu(), w.menus.mnView->Menu());
    Type(w, Qt::Key_Z); // Zoom In
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.zoomFactor, 0.5);
}

void KeyboardTest::f10OpensTheFirstMenu()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Type(w, Qt::Key_F10);
    QCOMPARE(OpenMenu(), w.menus.mnFile->Menu());
    // The arrows go on along the menu bar, through Edit to Function.
    Type(w, Qt::Key_Right);
    QTRY_VERIFY(OpenMenu() && OpenMenu()->title() == QStringLiteral("Edit"));
    Type(w, Qt::Key_Right);
    QTRY_COMPARE(OpenMenu(), w.menus.mnSelectFunction->Menu());
    Type(w, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(w.menuBar()->hasFocus());
}

void KeyboardTest::captionsAndAccessibleNamesUnchanged()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    std::function<void(QWidget*)> check = [&](QWidget* menu) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(face);
        for (int i = 0; i < face->childCount(); ++i) {
            const QString name = face->child(i)->text(QAccessible::Name);
            QVERIFY2(!name.contains(QLatin1Char('&')), qPrintable(name));
        }
        for (QAction* action : menu->actions()) {
            QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(action->text()));
            if (action->menu())
                check(action->menu());
        }
    };
    check(w.menuBar());
    QCOMPARE(w.menus.mnSelectFunction->Caption(), QStringLiteral("Function"));
    QCOMPARE(w.menus.mnSlopeIntercept->Caption(), QStringLiteral("Slope Y-Intercept Form"));
}

void KeyboardTest::lettersUnderlinedOnlyWhileTheKeyboardWorksTheMenus()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    const QImage atRest = w.menuBar()->grab().toImage();
    // Opened by the mouse: the bar looks as it always did.
    QTest::mouseClick(w.menuBar(), Qt::LeftButton, {}, w.menuBar()->actionGeometry(w.menus.mnHelp->Action()).center());
    QTRY_VERIFY(w.menus.mnHelp->Menu()->isVisible());
    const QImage helpByMouse = w.menus.mnHelp->Menu()->grab().toImage();
    w.menus.mnHelp->Menu()->hide();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Opened by the keyboard: the letters are underlined, in the bar and in
    // the menu.
    Type(w, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(w.menus.mnHelp->Menu()->isVisible());
    w.menus.mnHelp->Menu()->setActiveAction(nullptr);
    const QImage helpByKeys = w.menus.mnHelp->Menu()->grab().toImage();
    const QImage barByKeys = w.menuBar()->grab().toImage();
    QVERIFY(!SameImage(helpByKeys, helpByMouse));
    QVERIFY(!SameImage(barByKeys, atRest));
    Type(w, Qt::Key_Escape);
    Type(w, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // A click anywhere puts the bar back as it was.
    QTest::mouseClick(w.plotArea.picPlot, Qt::LeftButton);
    QTRY_VERIFY(SameImage(w.menuBar()->grab().toImage(), atRest));
}

void KeyboardTest::tabOrder()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    w.panel.txtCoeff[0]->setFocus(Qt::OtherFocusReason);
    // Sine uses three slots: each box and its bar, then Replot, the two
    // options, the title strip, the theory text and its bar; the unused slots
    // are skipped.
    const QList<QWidget*> expected{w.panel.sclCoeff[0],   w.panel.txtCoeff[1],     w.panel.sclCoeff[1],
                                   w.panel.txtCoeff[2],   w.panel.sclCoeff[2],     w.panel.picReplot,
                                   w.panel.chkClear,      w.panel.chkPlot,         w.titleTheory.picTitle,
                                   w.titleTheory.picText, w.titleTheory.sclTheory, w.panel.txtCoeff[0]};
    QCOMPARE(TabWalk(w, int(expected.size())), expected);
    // Backtab walks back.
    Type(w, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.titleTheory.sclTheory));
}

void KeyboardTest::unusedSlotsAreUnavailable()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    auto unavailable = [](QWidget* box) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        return face && face->state().disabled;
    };
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        QVERIFY(unavailable(w.panel.txtCoeff[i]));
    // Sine names three slots; Polynomial all five; Sine again three.
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        QCOMPARE(unavailable(w.panel.txtCoeff[i]), i >= 3);
    Choose({w.menus.mnSelectFunction, w.menus.mnPolynomial});
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        QVERIFY(!unavailable(w.panel.txtCoeff[i]));
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    QVERIFY(unavailable(w.panel.txtCoeff[3]) && unavailable(w.panel.txtCoeff[4]));
}

void KeyboardTest::replotPressedWithKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void KeyboardTest::replotPressedWithKeys()
{
    QFETCH(int, key);
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    const QImage raised = w.panel.picReplot->Image();
    QTest::mousePress(w.panel.picReplot, Qt::LeftButton);
    const QImage pressed = w.panel.picReplot->Image();
    QTest::mouseRelease(w.panel.picReplot, Qt::LeftButton);
    QVERIFY(!SameImage(raised, pressed));
    w.panel.picReplot->setFocus(Qt::TabFocusReason);
    f.plot.Reset();
    w.panel.txtCoeff[0]->setText(QStringLiteral("2"));
    // The pressed face while the key is down, held down by its repeats too;
    // the replot on release.
    QTest::keyPress(w.panel.picReplot, Qt::Key(key));
    QVERIFY(SameImage(w.panel.picReplot->Image(), pressed));
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w.panel.picReplot, &repeat);
    QCOMPARE(f.plot.clears, 0);
    QTest::keyRelease(w.panel.picReplot, Qt::Key(key));
    QVERIFY(SameImage(w.panel.picReplot->Image(), raised));
    QCOMPARE(f.plot.clears, 1);
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 2.Sin(x)"));
    // Tab away while the key is down: the button comes up, nothing replots.
    QTest::keyPress(w.panel.picReplot, Qt::Key(key));
    Type(w, Qt::Key_Tab);
    QVERIFY(SameImage(w.panel.picReplot->Image(), raised));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(f.plot.clears, 1);
}

void KeyboardTest::enterInATextBoxPressesReplot()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    w.panel.txtCoeff[1]->setFocus(Qt::TabFocusReason);
    w.panel.txtCoeff[1]->selectAll();
    QTest::keyClicks(w.panel.txtCoeff[1], QStringLiteral("2"));
    f.plot.Reset();
    QTest::keyClick(w.panel.txtCoeff[1], Qt::Key_Return);
    QCOMPARE(f.plot.clears, 1);
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 5.Sin(2x)"));
    QVERIFY(w.panel.txtCoeff[1]->hasFocus());
}

void KeyboardTest::optionsToggleWithSpace()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    const QColor on(255, 0, 0);
    const QColor off(0, 0, 0);
    struct Option {
        ui::CheckBox* box;
        ui::Light* light;
    };
    for (const Option& option :
         {Option{w.panel.chkClear, w.panel.picClrLite}, Option{w.panel.chkPlot, w.panel.picPlotLite}}) {
        option.box->setFocus(Qt::TabFocusReason);
        const int before = option.box->Value();
        QTest::keyClick(option.box, Qt::Key_Space);
        QCOMPARE(option.box->Value(), 1 - before);
        QCOMPARE(option.light->Colour(), option.box->Value() == 1 ? on : off);
        QTest::keyClick(option.box, Qt::Key_Space);
        QCOMPARE(option.box->Value(), before);
        QCOMPARE(option.light->Colour(), before == 1 ? on : off);
    }
}

void KeyboardTest::focusMarks()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.panel.sclCoeff[0], w.panel.picReplot, w.titleTheory.sclTheory,
                                         w.panel.chkPlot, w.titleTheory.picTitle, w.titleTheory.picText}) {
        w.plotArea.lblFn->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        const QImage focused = control->grab().toImage();
        QVERIFY2(!SameImage(focused, unfocused), control->metaObject()->className());
    }
    // On the theory text's navy the mark is light, so that it shows.
    w.plotArea.lblFn->setFocus(Qt::OtherFocusReason);
    const QImage plain = w.titleTheory.picText->grab().toImage();
    w.titleTheory.picText->setFocus(Qt::TabFocusReason);
    const QImage marked = w.titleTheory.picText->grab().toImage();
    int changed = 0;
    int light = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                light += qGray(marked.pixel(x, y)) >= 128 ? 1 : 0;
            }
    QVERIFY(changed > 0);
    QCOMPARE(light, changed);
    // A click alone gives the focus without the mark; the first key shows it.
    w.plotArea.lblFn->setFocus(Qt::OtherFocusReason);
    const QImage before = w.panel.sclCoeff[1]->grab().toImage();
    QTest::mouseClick(w.panel.sclCoeff[1], Qt::LeftButton, {}, QPoint(w.panel.sclCoeff[1]->width() / 2, 3));
    QVERIFY(w.panel.sclCoeff[1]->hasFocus());
    const QImage clicked = w.panel.sclCoeff[1]->grab().toImage();
    QTest::keyClick(w.panel.sclCoeff[1], Qt::Key_Right);
    QTest::keyClick(w.panel.sclCoeff[1], Qt::Key_Left);
    QVERIFY(!SameImage(w.panel.sclCoeff[1]->grab().toImage(), clicked));
    w.plotArea.lblFn->setFocus(Qt::OtherFocusReason);
    QVERIFY(SameImage(w.panel.sclCoeff[1]->grab().toImage(), before) || !w.panel.sclCoeff[1]->hasFocus());
    // The mark is never part of the Replot button's picture.
    w.panel.picReplot->setFocus(Qt::TabFocusReason);
    const QImage kept = w.panel.picReplot->Image();
    w.plotArea.lblFn->setFocus(Qt::OtherFocusReason);
    QVERIFY(SameImage(w.panel.picReplot->Image(), kept));
}

void KeyboardTest::wheelOverTheTheoryBox()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnExamples, w.menus.mnOrbits});
    QCOMPARE(w.titleTheory.sclTheory->value(), 0);
    // One notch towards the user, one line down; half notches add up.
    Wheel(w.titleTheory.picText, -120);
    QCOMPARE(w.titleTheory.sclTheory->value(), 1);
    Wheel(w.titleTheory.picText, -60);
    QCOMPARE(w.titleTheory.sclTheory->value(), 1);
    f.plot.Reset();
    // Line 2 switches the Orbits figure, by wheel as by the bar's arrow.
    Wheel(w.titleTheory.picText, -60);
    QCOMPARE(w.titleTheory.sclTheory->value(), 2);
    QVERIFY(f.plot.clears >= 1);
    Wheel(w.titleTheory.picText, 120);
    QCOMPARE(w.titleTheory.sclTheory->value(), 1);
    // Over the bar itself, one line a notch too.
    Wheel(w.titleTheory.sclTheory, -120);
    QCOMPARE(w.titleTheory.sclTheory->value(), 2);
}

void KeyboardTest::wheelOverACoefficientScrollBar()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    QTest::mouseClick(w.panel.picPlotLite, Qt::LeftButton);
    f.plot.Reset();
    Wheel(w.panel.sclCoeff[0], 120);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("5.1"));
    QCOMPARE(f.plot.clears, 1);
    Wheel(w.panel.sclCoeff[0], -240);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("4.9"));
    // A runaway device moves a few steps, not a thousand.
    Wheel(w.panel.sclCoeff[0], 120 * 1000);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("5.7"));
}

void KeyboardTest::wheelOverThePlotArea()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    Wheel(w.plotArea.picPlot, 120);
    QCOMPARE(w.zoomFactor, 0.5);
    Wheel(w.plotArea.picPlot, -120);
    Wheel(w.plotArea.picPlot, -120);
    QCOMPARE(w.zoomFactor, 2.0);
    Wheel(w.plotArea.picPlot, 120);
    QCOMPARE(w.zoomFactor, 1.0);
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 5.Sin(x)"));
}

void KeyboardTest::scrollBarDescriptionSaysTheValue()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    Choose({w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine});
    QCOMPARE(w.panel.sclCoeff[0]->accessibleDescription(), QStringLiteral("a = 5"));
    QCOMPARE(w.panel.sclCoeff[2]->accessibleDescription(), QStringLiteral("c = 0"));
    QCOMPARE(w.panel.sclCoeff[3]->accessibleDescription(), QString());
    // The value is the coefficient, as its box shows it, not the position.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.panel.sclCoeff[0]);
    QVERIFY(face && face->valueInterface());
    QCOMPARE(face->valueInterface()->currentValue().toDouble(), 5.0);
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("a = 5"));
    // Kept current: by the bar, by typing, by a new topic.
    w.panel.sclCoeff[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.panel.sclCoeff[0], Qt::Key_Right);
    QCOMPARE(w.panel.sclCoeff[0]->accessibleDescription(), QStringLiteral("a = 5.1"));
    w.panel.txtCoeff[0]->setFocus(Qt::TabFocusReason);
    w.panel.txtCoeff[0]->selectAll();
    QTest::keyClicks(w.panel.txtCoeff[0], QStringLiteral("-2.5"));
    QCOMPARE(w.panel.sclCoeff[0]->accessibleDescription(), QStringLiteral("a = -2.5"));
    Choose({w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnCircle});
    QCOMPARE(w.panel.sclCoeff[0]->accessibleDescription(),
             QStringLiteral("%1 %2").arg(PrintedText(w.panel.picCoeff[0]), w.panel.txtCoeff[0]->text()));
}

void KeyboardTest::keyboardOnlyWalk()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowAndActivate(w);
    // Alt+F opens File; Alt+U moves to the Function menu.
    Type(w, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(OpenMenu(), w.menus.mnFile->Menu());
    Type(w, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(OpenMenu(), w.menus.mnSelectFunction->Menu());
    // T for Trigonometric, S for Sine.
    Type(w, Qt::Key_T);
    QCOMPARE(OpenMenu(), w.menus.mnSinusoid->Menu());
    Type(w, Qt::Key_S);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 5.Sin(x)"));
    // Tab to the first text box.
    for (int k = 0; k < 12 && QApplication::focusWidget() != w.panel.txtCoeff[0]; ++k)
        Type(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.panel.txtCoeff[0]));
    // Type 3; Enter replots.
    Type(w, Qt::Key_A, Qt::ControlModifier);
    Type(w, Qt::Key_3);
    f.plot.Reset();
    Type(w, Qt::Key_Return);
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 3.Sin(x)"));
    QCOMPARE(f.plot.clears, 1);
    // Tab to its scroll bar; Right raises it.
    Type(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.panel.sclCoeff[0]));
    const int position = w.panel.sclCoeff[0]->value();
    Type(w, Qt::Key_Right);
    QCOMPARE(w.panel.sclCoeff[0]->value(), position + 1);
    QCOMPARE(w.panel.txtCoeff[0]->text(), QStringLiteral("5.1"));
    // Tab to Replot; Space replots.
    for (int k = 0; k < 8 && QApplication::focusWidget() != w.panel.picReplot; ++k)
        Type(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.panel.picReplot));
    f.plot.Reset();
    Type(w, Qt::Key_Space);
    QCOMPARE(f.plot.clears, 1);
    QCOMPARE(w.strip.lblFnResult->Caption(), QStringLiteral("y = 5.1.Sin(x)"));
    // Tab to Plot On Change; Space toggles it.
    Type(w, Qt::Key_Tab);
    Type(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.panel.chkPlot));
    QCOMPARE(w.panel.chkPlot->Value(), 0);
    Type(w, Qt::Key_Space);
    QCOMPARE(w.panel.chkPlot->Value(), 1);
    QCOMPARE(w.panel.picPlotLite->Colour(), QColor(255, 0, 0));
}

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
