// Keys that must reach their entries wherever the user is: the letters of an
// open menu before any shortcut, every menu shortcut from every place the
// focus can be, and the animation's speed changed while it runs. Real key
// events on a shown window, menus open as real popups.
#include "TestSupport.h"
#include "teach/TeachingTools.h"
#include "ui/Keyboard.h"

#include <QAccessible>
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

// Types the underlined letter of an entry of the open menu.
void TypeLetterOf(FunctionWindow& w, const QString& caption)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible() && !action->text().isEmpty())
            captions << action->text();
    const qsizetype index = captions.indexOf(caption);
    QVERIFY2(index >= 0, qPrintable(caption));
    const int at = ui::MnemonicPositions(captions)[std::size_t(index)];
    QVERIFY(at >= 0);
    Type(w, Qt::Key(captions[index][at].toUpper().unicode()));
}

// Sine animated by Ctrl+Space from its first scroll bar, given the focus
// by a click on it.
void AnimateSine(FunctionWindow& w)
{
    ShowSine(w);
    QTest::mouseClick(w.sclCoeff[0], Qt::LeftButton, {}, QPoint(w.sclCoeff[0]->width() / 2, 4));
    QVERIFY(w.sclCoeff[0]->hasFocus());
    Type(w, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(teach::TeachingToolsOf(w)->animator.Running());
}

} // namespace

Q_DECLARE_METATYPE(Stroke)

class MenuKeysTest : public QObject {
    Q_OBJECT
private slots:
    void lettersOfAnOpenMenuWin_data();
    void lettersOfAnOpenMenuWin();
    void speedChangedWhileRunning_data();
    void speedChangedWhileRunning();
    void animateEntriesShowTheirKeys();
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

void MenuKeysTest::speedChangedWhileRunning_data()
{
    QTest::addColumn<QString>("entry"); // chosen from the menu by its letters, or none
    QTest::addColumn<int>("key");       // else this key with Ctrl+Shift
    QTest::addColumn<double>("seconds");
    QTest::newRow("View, Animate, Faster") << "Faster" << 0 << 5.0;
    QTest::newRow("View, Animate, Slower") << "Slower" << 0 << 20.0;
    QTest::newRow("Ctrl+Shift+Up") << "" << int(Qt::Key_Up) << 5.0;
    QTest::newRow("Ctrl+Shift+Down") << "" << int(Qt::Key_Down) << 20.0;
}

void MenuKeysTest::speedChangedWhileRunning()
{
    QFETCH(QString, entry);
    QFETCH(int, key);
    QFETCH(double, seconds);
    WindowFixture f;
    FunctionWindow& w = f.w();
    AnimateSine(w);
    if (entry.isEmpty()) {
        Type(w, Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        Type(w, Qt::Key_V, Qt::AltModifier);
        TypeLetterOf(w, QStringLiteral("Animate"));
        TypeLetterOf(w, entry);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(Tools(w).animator.SweepSeconds(), seconds);
    QVERIFY(Tools(w).animator.Running());
    // It goes on at the new speed.
    const int before = w.sclCoeff[0]->value();
    QTRY_VERIFY(w.sclCoeff[0]->value() != before);
    QVERIFY(Tools(w).animator.Running());
}

void MenuKeysTest::animateEntriesShowTheirKeys()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    ShowSine(w);
    Type(w, Qt::Key_V, Qt::AltModifier);
    TypeLetterOf(w, QStringLiteral("Animate"));
    QMenu* animate = Tools(w).mnAnimate->Menu();
    QTRY_COMPARE(QApplication::activePopupWidget(), animate);
    // As a screen reader reads the entries: each with the key beside it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(animate);
    QVERIFY(face);
    QStringList shown;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* item = face->child(i);
        if (!item->text(QAccessible::Name).isEmpty())
            shown << item->text(QAccessible::Name) + QLatin1Char(' ') + item->text(QAccessible::Accelerator);
    }
    QCOMPARE(shown, (QStringList{"a Ctrl+Space", "b Ctrl+Space", "c Ctrl+Space", "Stop Animation Ctrl+Space",
                                 "Faster Ctrl+Shift+Up", "Slower Ctrl+Shift+Down"}));
    while (QApplication::activePopupWidget())
        Type(w, Qt::Key_Escape);
    // The key is still read where the focus is, not by the menu.
    QTest::mouseClick(w.sclCoeff[1], Qt::LeftButton, {}, QPoint(w.sclCoeff[1]->width() / 2, 4));
    Type(w, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(Tools(w).animator.Running());
    QCOMPARE(Tools(w).animator.Slot(), 1);
}

QTEST_MAIN(MenuKeysTest)
#include "test_menu_keys.moc"
