// Keys that must reach their entries wherever the user is: the letters of an
// open menu before any shortcut, every menu shortcut from every place the
// focus can be, and the animation's speed changed while it runs. Real key
// events on a shown window, menus open as real popups, on a private X
// server where one can be started.
#include "Driver.h"
#include "ui/Keyboard.h"

#include <QAccessible>
#include <QClipboard>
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

// "Alt+U, Return, T": a key with its modifiers, one after the other.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
using Strokes = QList<Stroke>;

// Sine plotted, chosen through the menus.
void ShowSine(Driver& d)
{
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    QCOMPARE(d.Session().topic, QStringLiteral("Sine"));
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
void AnimateSine(Driver& d)
{
    ShowSine(d);
    QTest::mouseClick(d.Bar(0), Qt::LeftButton, {}, QPoint(d.Bar(0)->width() / 2, 4));
    QVERIFY(d.Bar(0)->hasFocus());
    Type(d.w(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(d.Session().animation.running);
}

// The places the focus can be, reached as a user reaches them: Tab from
// the first text box (clicked), or Trace for the plot area.
QWidget* PlaceFocus(Driver& d, const QString& place)
{
    FunctionWindow& w = d.w();
    QTest::mouseClick(d.Box(0), Qt::LeftButton);
    if (place == QLatin1String("plot area")) {
        Type(w, Qt::Key_Tab);
        Type(w, Qt::Key_T);
        return d.PlotArea();
    }
    const struct {
        const char* name;
        QWidget* control;
    } places[] = {{"text box", d.Box(0)},
                  {"scroll bar", d.Bar(0)},
                  {"Replot", d.ReplotButton()},
                  {"Clear Before Plot", d.Option(Tick::ClearBeforePlot)},
                  {"Plot On Change", d.Option(Tick::PlotOnChange)},
                  {"title strip", d.TitleStrip()},
                  {"theory text", d.TheoryText()}};
    for (const auto& [name, control] : places)
        if (place == QLatin1String(name)) {
            for (int i = 0; i < 20 && QApplication::focusWidget() != control; ++i)
                Type(w, Qt::Key_Tab);
            return control;
        }
    return nullptr;
}

// Types a key; a dialog it opens is seen and closed (cancelled) from inside
// its own loop, and its class name returned.
QString TypeClosingDialogs(FunctionWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString dialog;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog = QLatin1String(modal->metaObject()->className());
            modal->reject();
        }
    });
    closer.start();
    Type(w, key, modifiers);
    const bool closed = QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
    return closed ? dialog : QStringLiteral("a dialog left open");
}

// What a shortcut did: the modal dialog it opened (closed again at once),
// or the state it changed.
QString Effect(Driver& d, double zoomBefore, bool wasTracing, const QString& dialog)
{
    if (!dialog.isEmpty())
        return dialog;
    const model::Session now = d.Session();
    if (now.zoom != zoomBefore)
        return QStringLiteral("zoom %1").arg(now.zoom);
    if (d.w().windowState() & Qt::WindowFullScreen)
        return QStringLiteral("full screen");
    if (!QGuiApplication::clipboard()->image().isNull())
        return QStringLiteral("picture copied");
    if (now.animation.sweepSeconds != model::Animation{}.sweepSeconds)
        return QStringLiteral("sweep %1 s").arg(now.animation.sweepSeconds);
    if (now.traceOn != wasTracing)
        return QStringLiteral("trace");
    if (!now.kept.empty())
        return QStringLiteral("curve kept");
    return QStringLiteral("nothing");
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
    void shortcutsFromEveryPlace_data();
    void shortcutsFromEveryPlace();
    void exportByKeyTwiceFromATextBox();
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
    Driver d;
    FunctionWindow& w = d.w();
    ShowSine(d);
    for (const Stroke& s : strokes)
        Type(w, s.key, s.modifiers);
    if (openMenu.isEmpty()) {
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->title(), openMenu);
    }
    QCOMPARE(d.Session().topic, topic);
    QCOMPARE(d.Session().traceOn, trace);
    QCOMPARE(d.Entry({QStringLiteral("View"), QStringLiteral("Trace")})->isChecked(), trace);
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
    Driver d;
    FunctionWindow& w = d.w();
    AnimateSine(d);
    if (entry.isEmpty()) {
        Type(w, Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        Type(w, Qt::Key_V, Qt::AltModifier);
        TypeLetterOf(w, QStringLiteral("Animate"));
        TypeLetterOf(w, entry);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(d.Session().animation.sweepSeconds, seconds);
    QVERIFY(d.Session().animation.running);
    // It goes on at the new speed.
    const int before = d.Bar(0)->value();
    QTRY_VERIFY(d.Bar(0)->value() != before);
    QVERIFY(d.Session().animation.running);
}

void MenuKeysTest::animateEntriesShowTheirKeys()
{
    Driver d;
    FunctionWindow& w = d.w();
    ShowSine(d);
    Type(w, Qt::Key_V, Qt::AltModifier);
    TypeLetterOf(w, QStringLiteral("Animate"));
    QMenu* animate = d.Entry({QStringLiteral("View"), QStringLiteral("Animate")})->menu();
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
    QTest::mouseClick(d.Bar(1), Qt::LeftButton, {}, QPoint(d.Bar(1)->width() / 2, 4));
    Type(w, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(d.Session().animation.running);
    QCOMPARE(d.Session().animation.slot, 1);
}

void MenuKeysTest::shortcutsFromEveryPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* effect;
    } shortcuts[] = {
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "QPrintDialog"},
        {"Ctrl+Shift+P", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "dialog"},
        {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, "QFileDialog"},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, "QFileDialog"},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "QFileDialog"},
        {"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "QFileDialog"},
        {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "picture copied"},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, "zoom 0.5"},
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, "zoom 0.5"},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, "zoom 2"},
        {"F11", Qt::Key_F11, Qt::NoModifier, "full screen"},
        {"Ctrl+Shift+Up", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "sweep 5 s"},
        {"Ctrl+Shift+Down", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "sweep 20 s"},
        {"T", Qt::Key_T, Qt::NoModifier, "trace"},
        {"Ctrl+Shift+K", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "curve kept"},
    };
    for (const char* place : {"text box", "scroll bar", "Replot", "Clear Before Plot", "Plot On Change", "title strip",
                              "theory text", "plot area"})
        for (const auto& s : shortcuts) {
            // A text box types its letters; Trace's own place is the plot area.
            if (s.key == Qt::Key_T && (QLatin1String(place) == QLatin1String("text box") ||
                                       QLatin1String(place) == QLatin1String("plot area")))
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1 from the %2").arg(QLatin1String(s.name), QLatin1String(place))))
                << QString::fromLatin1(place) << int(s.key) << int(s.modifiers) << QString::fromLatin1(s.effect);
        }
}

void MenuKeysTest::shortcutsFromEveryPlace()
{
    QFETCH(QString, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    Driver d;
    FunctionWindow& w = d.w();
    ShowSine(d);
    QWidget* control = PlaceFocus(d, place);
    QVERIFY(control);
    QCOMPARE(QApplication::focusWidget(), control);
    QGuiApplication::clipboard()->clear();
    const double zoom = d.Session().zoom;
    const bool tracing = d.Session().traceOn;
    const QString dialog = TypeClosingDialogs(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QString got = Effect(d, zoom, tracing, dialog);
    if (effect == QLatin1String("dialog") && got.endsWith(QLatin1String("Dialog")))
        got = effect;
    QCOMPARE(got, effect);
}

void MenuKeysTest::exportByKeyTwiceFromATextBox()
{
    Driver d;
    FunctionWindow& w = d.w();
    ShowSine(d);
    QTest::mouseClick(d.Box(1), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(TypeClosingDialogs(w, Qt::Key_E, Qt::ControlModifier), QStringLiteral("QFileDialog"));
        // The window active again (a desktop's window manager does that
        // when the dialog goes; a bare X server may leave no window
        // active), and the focus back in the box, for the next export.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Box(1)));
    }
}

// On a real X server where one can be started: there a text box reads
// Ctrl+E as an editing key.
int main(int argc, char* argv[])
{
    return ExecOnPrivateXServer<MenuKeysTest>(argc, argv, QStringLiteral("1280x1024x24"));
}
#include "test_menu_keys.moc"
