// Keys that must reach their entries wherever the user is: the letters of an
// open menu before any shortcut, every menu shortcut from every place the
// focus can be, and the animation's speed changed while it runs. Real key
// events on a shown window, menus open as real popups.
#include "TestSupport.h"
#include "teach/TeachingTools.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// A key typed where the keyboard's input goes: the open menu, else the
// focused control.
void Type(FunctionWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, modifiers);
}

teach::TeachingTools& Tools(FunctionWindow& w)
{
    return *teach::TeachingToolsOf(w);
}

// "Alt+U, Return, T": a key with its modifiers, one after the other.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
using Strokes = QList<Stroke>;

// The window shown and active with Sine plotted, chosen through the menus.
void ShowSine(FunctionWindow& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Choose({w.mnSelectFunction, w.mnSinusoid, w.mnSine});
    QCOMPARE(w.currentTopic, QStringLiteral("Sine"));
}

} // namespace

Q_DECLARE_METATYPE(Stroke)

class MenuKeysTest : public QObject {
    Q_OBJECT
private slots:
    void lettersOfAnOpenMenuWin_data();
    void lettersOfAnOpenMenuWin();
};

void MenuKeysTest::lettersOfAnOpenMenuWin_data()
{
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("openMenu"); // the menu open at the end, or none
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("trace");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Alt+U, T opens Trigonometric")
        << Strokes{{Qt::Key_U, Qt::AltModifier}, {Qt::Key_T, none}} << "Trigonometric"
        << "Sinusoid" << false;
    QTest::newRow("Alt+U, Return, T chooses Tangent")
        << Strokes{{Qt::Key_U, Qt::AltModifier}, {Qt::Key_Return, none}, {Qt::Key_T, none}} << ""
        << "Tangent" << false;
    QTest::newRow("Alt+U, Shift+T opens Trigonometric")
        << Strokes{{Qt::Key_U, Qt::AltModifier}, {Qt::Key_T, Qt::ShiftModifier}} << "Trigonometric"
        << "Sinusoid" << false;
    QTest::newRow("Alt+V, T turns Trace on and closes the menu")
        << Strokes{{Qt::Key_V, Qt::AltModifier}, {Qt::Key_T, none}} << ""
        << "Sine" << true;
    // A letter that chooses nothing in the open menu is the menu's too.
    QTest::newRow("Alt+E, T does nothing") << Strokes{{Qt::Key_E, Qt::AltModifier}, {Qt::Key_T, none}} << "Examples"
                                           << "Sine" << false;
    // The same after Sine was chosen by keys, with Trace on, and after
    // the View menu was opened and left.
    QTest::newRow("Sine by keys, then Alt+U, T") << Strokes{{Qt::Key_U, Qt::AltModifier},
                                                            {Qt::Key_Return, none},
                                                            {Qt::Key_Return, none},
                                                            {Qt::Key_U, Qt::AltModifier},
                                                            {Qt::Key_T, none}}
                                                 << "Trigonometric"
                                                 << "Sinusoid" << false;
    QTest::newRow("T, Alt+U, T") << Strokes{{Qt::Key_T, none}, {Qt::Key_U, Qt::AltModifier}, {Qt::Key_T, none}}
                                 << "Trigonometric"
                                 << "Sinusoid" << true;
    QTest::newRow("View opened and left, then Alt+U, T") << Strokes{{Qt::Key_V, Qt::AltModifier},
                                                                    {Qt::Key_Escape, none},
                                                                    {Qt::Key_Escape, none},
                                                                    {Qt::Key_U, Qt::AltModifier},
                                                                    {Qt::Key_T, none}}
                                                         << "Trigonometric"
                                                         << "Sinusoid" << false;
    // With no menu open, T is Trace's key.
    QTest::newRow("T alone turns Trace on") << Strokes{{Qt::Key_T, none}} << ""
                                            << "Sine" << true;
}

void MenuKeysTest::lettersOfAnOpenMenuWin()
{
    QFETCH(Strokes, strokes);
    QFETCH(QString, openMenu);
    QFETCH(QString, topic);
    QFETCH(bool, trace);
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowSine(w);
    for (const Stroke& s : strokes)
        Type(w, s.key, s.modifiers);
    if (openMenu.isEmpty()) {
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->title(), openMenu);
    }
    QCOMPARE(w.currentTopic, topic);
    QCOMPARE(Tools(w).tracer.On(), trace);
    QCOMPARE(Tools(w).mnTrace->Checked(), trace);
    while (QApplication::activePopupWidget())
        Type(w, Qt::Key_Escape);
}

QTEST_MAIN(MenuKeysTest)
#include "test_menu_keys.moc"
