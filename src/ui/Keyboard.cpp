#include "ui/Keyboard.h"

#include "ui/Surface.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

// QMenu shows an entry's shortcut after a tab in the text it draws.
QString CaptionPart(const QString& text)
{
    return text.section(QLatin1Char('\t'), 0, 0);
}

QList<QAction*> ChoosableActions(const QWidget* menu)
{
    QList<QAction*> actions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible() && !action->text().isEmpty())
            actions.append(action);
    return actions;
}

QStringList CaptionsOf(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        captions.append(CaptionPart(action->text()));
    return captions;
}

const char* const kKeptMnemonic = "keptMnemonic";

std::vector<int> PositionsOf(const QList<QAction*>& actions, const QStringList& captions)
{
    std::vector<int> kept;
    for (const QAction* action : actions) {
        const QVariant position = action->property(kKeptMnemonic);
        kept.push_back(position.isValid() ? position.toInt() : -1);
    }
    return MnemonicPositions(captions, kept);
}

// The entry of a menu (or a menu bar) that a typed letter chooses.
QAction* ActionForLetter(const QWidget* menu, QChar letter)
{
    const QList<QAction*> actions = ChoosableActions(menu);
    const QStringList captions = CaptionsOf(actions);
    const std::vector<int> positions = PositionsOf(actions, captions);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const int at = positions[static_cast<std::size_t>(i)];
        if (at >= 0 && captions[i][at].toLower() == letter.toLower())
            return actions[i];
    }
    return nullptr;
}

// The text a style draws for an entry, with its letter marked the way the
// style underlines it; the caption itself stays as it is.
QString MarkedText(const QWidget* menu, const QString& text)
{
    const QString caption = CaptionPart(text);
    const QList<QAction*> actions = ChoosableActions(menu);
    const QStringList captions = CaptionsOf(actions);
    const qsizetype index = captions.indexOf(caption);
    const int at = index < 0 ? -1 : PositionsOf(actions, captions)[static_cast<std::size_t>(index)];
    QString marked;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == at)
            marked += QLatin1Char('&');
        marked += text[i];
        if (text[i] == QLatin1Char('&'))
            marked += QLatin1Char('&'); // a literal ampersand
    }
    return marked;
}

// The menus' own style: the application's, with the entries' letters
// underlined while the keyboard works the menus.
class MnemonicStyle : public QProxyStyle {
public:
    explicit MnemonicStyle(QStyle* base) : QProxyStyle(base) {}
    void SetUnderlined(bool underlined) { underlined_ = underlined; }
    bool Underlined() const { return underlined_; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_UnderlineShortcut)
            return underlined_ ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item && widget && (element == CE_MenuItem || element == CE_MenuBarItem)) {
            QStyleOptionMenuItem marked = *item;
            marked.text = MarkedText(widget, item->text);
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    bool underlined_ = false;
};

bool IsLetterKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers other = key.modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier);
    return other == Qt::NoModifier && key.text().size() == 1 && key.text()[0].isLetterOrNumber();
}

void SendKey(QWidget* receiver, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
}

// The keyboard side of a window's menus.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QMainWindow* window)
        : QObject(window), window_(window),
          style_(new MnemonicStyle(QStyleFactory::create(QApplication::style()->name())))
    {
        style_->setParent(this);
        GiveStyle(window_->menuBar());
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // While a menu is open its letters are its own: a shortcut bound
            // to a bare letter elsewhere must not take one from it.
            if (qobject_cast<QMenu*>(widget) && Ours(widget) && IsLetterKey(*static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            return KeyPressed(widget, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            Underline(false);
            break;
        case QEvent::Hide:
            if (qobject_cast<QMenu*>(widget) && Ours(widget))
                QTimer::singleShot(0, this, [this] {
                    if (!QApplication::activePopupWidget() && !window_->menuBar()->hasFocus())
                        Underline(false);
                });
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window, its menu bar, or one of the menus under it.
    bool Ours(const QWidget* widget) const
    {
        for (const QWidget* w = widget; w; w = w->parentWidget())
            if (w == window_)
                return true;
        return false;
    }

    bool KeyPressed(QWidget* widget, const QKeyEvent& key)
    {
        if (!Ours(widget))
            return false;
        QMenuBar* bar = window_->menuBar();
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (!IsLetterKey(key)) {
                Underline(true);
                return false;
            }
            QAction* action = ActionForLetter(menu, key.text()[0]);
            if (!action && key.modifiers() == Qt::AltModifier) {
                // Alt with a title's letter moves to that menu.
                if (QAction* title = ActionForLetter(bar, key.text()[0])) {
                    Open(title);
                    return true;
                }
            }
            // A letter that names no entry is the menu's all the same: left
            // to the menu, it hands it on to the menu bar, and there it goes
            // through the shortcuts once more, where a bare letter's (T for
            // Trace) takes it unless a text box has the focus behind the menu.
            if (!action)
                return true;
            Underline(true);
            // As if the entry were picked with the arrows and Return: a
            // submenu opens with its first entry ready, an item is chosen.
            menu->setActiveAction(action);
            SendKey(menu, Qt::Key_Return);
            return true;
        }
        if (widget->window() != window_)
            return false;
        const bool alt = key.modifiers() == Qt::AltModifier;
        const bool barHasKeyboard = widget == bar && key.modifiers() == Qt::NoModifier;
        if ((alt || barHasKeyboard) && IsLetterKey(key)) {
            QAction* title = ActionForLetter(bar, key.text()[0]);
            if (!title)
                return false;
            Open(title);
            return true;
        }
        if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier) {
            const QList<QAction*> titles = ChoosableActions(bar);
            if (titles.isEmpty())
                return false;
            Open(titles.first());
            return true;
        }
        return false;
    }

    // Opens a menu of the bar with its first entry ready, as the keyboard
    // does.
    void Open(QAction* title)
    {
        Underline(true);
        window_->menuBar()->setActiveAction(title);
        if (QMenu* menu = title->menu(); menu && menu->isVisible())
            SendKey(menu, Qt::Key_Down);
    }

    void GiveStyle(QWidget* menu)
    {
        // A widget's own style brings the style's palette; keep the one it
        // had, so that the menus look as before.
        const QPalette palette = menu->palette();
        menu->setStyle(style_);
        menu->setPalette(palette);
        for (QAction* action : menu->actions())
            if (action->menu())
                GiveStyle(action->menu());
    }

    void Underline(bool underlined)
    {
        if (style_->Underlined() == underlined)
            return;
        style_->SetUnderlined(underlined);
        window_->menuBar()->update();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->update();
    }

    QMainWindow* window_;
    MnemonicStyle* style_;
};

// The mark shows while the keyboard works the control: from a focus given by
// Tab, Backtab or a shortcut, or from the first key pressed in it. A click
// alone leaves the control looking as it always did.
class FocusMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                keyboard_ = true;
            else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                     reason != Qt::MenuBarFocusReason)
                keyboard_ = false;
            control->update();
            return false;
        }
        case QEvent::FocusOut:
            control->update();
            return false;
        case QEvent::KeyPress:
            if (!keyboard_) {
                keyboard_ = true;
                control->update();
            }
            return false;
        case QEvent::Paint:
            if (!control->hasFocus() || !keyboard_)
                return false;
            // The control paints itself first; the mark goes on top and is
            // never part of what the control keeps.
            static_cast<QObject*>(control)->event(event);
            {
                // Dark on a light control, light on a dark one (the theory
                // text's navy), so the mark shows on either.
                const auto* surface = qobject_cast<const Surface*>(control);
                const QColor ground =
                    surface ? surface->ShownBackColor() : control->palette().color(control->backgroundRole());
                QPainter painter(control);
                painter.setPen(QPen(ground.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
                painter.drawRect(control->rect().adjusted(1, 1, -2, -2));
            }
            return true;
        default:
            return false;
        }
    }

private:
    bool keyboard_ = false;
};

class KeyButton : public QObject {
public:
    KeyButton(QWidget* control, KeyPress handlers) : QObject(control), handlers_(std::move(handlers)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (!Presses(key))
                return false;
            if (!key.isAutoRepeat() && pressedBy_ == 0) {
                pressedBy_ = key.key();
                handlers_.press();
            }
            return true;
        }
        case QEvent::KeyRelease: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (!Presses(key))
                return false;
            if (!key.isAutoRepeat() && key.key() == pressedBy_) {
                pressedBy_ = 0;
                handlers_.release();
            }
            return true;
        }
        case QEvent::FocusOut:
            if (pressedBy_ != 0) {
                pressedBy_ = 0;
                handlers_.cancel();
            }
            return false;
        default:
            return false;
        }
    }

private:
    static bool Presses(const QKeyEvent& key)
    {
        const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        return plain && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
    }

    KeyPress handlers_;
    int pressedBy_ = 0; // the key holding the control down
};

class WheelSteps : public QObject {
public:
    WheelSteps(QWidget* control, std::function<void(int)> step) : QObject(control), step_(std::move(step)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const int notches = WheelNotches(*static_cast<QWheelEvent*>(event), rest_);
        for (int k = 0; k < std::abs(notches); ++k)
            step_(notches > 0 ? 1 : -1);
        event->accept();
        return true;
    }

private:
    std::function<void(int)> step_;
    int rest_ = 0;
};

} // namespace

std::vector<int> MnemonicPositions(const QStringList& captions, const std::vector<int>& kept)
{
    std::vector<int> positions(static_cast<std::size_t>(captions.size()), -1);
    QSet<QChar> taken;
    for (qsizetype i = 0; i < captions.size() && i < static_cast<qsizetype>(kept.size()); ++i) {
        const int at = kept[static_cast<std::size_t>(i)];
        if (at < 0 || at >= captions[i].size() || !captions[i][at].isLetterOrNumber() ||
            taken.contains(captions[i][at].toLower()))
            continue;
        taken.insert(captions[i][at].toLower());
        positions[static_cast<std::size_t>(i)] = at;
    }
    // First every caption that can have a word's first letter, then any
    // letter for the rest.
    for (bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < captions.size(); ++i) {
            int& position = positions[static_cast<std::size_t>(i)];
            const QString& caption = captions[i];
            for (qsizetype p = 0; position < 0 && p < caption.size(); ++p) {
                const QChar c = caption[p];
                const bool wordStart = p == 0 || !caption[p - 1].isLetterOrNumber();
                if (!c.isLetterOrNumber() || (wordStartsOnly && !wordStart) || taken.contains(c.toLower()))
                    continue;
                taken.insert(c.toLower());
                position = static_cast<int>(p);
            }
        }
    }
    return positions;
}

void KeepMnemonic(QAction* action, int position)
{
    action->setProperty(kKeptMnemonic, position);
}

bool IsMenuKey(const QMainWindow* window, QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F10 && modifiers == Qt::NoModifier)
        return true;
    const int k = key.key();
    const bool letter = (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
    return modifiers == Qt::AltModifier && letter && window->menuBar() &&
           ActionForLetter(window->menuBar(), QChar(k)) != nullptr;
}

void GiveMenusMnemonics(QMainWindow* window)
{
    new MenuKeys(window);
}

void ShowFocusMark(QWidget* control)
{
    control->installEventFilter(new FocusMark(control));
}

void PressWithKeys(QWidget* control, KeyPress handlers)
{
    control->setFocusPolicy(Qt::TabFocus);
    control->installEventFilter(new KeyButton(control, std::move(handlers)));
}

int WheelNotches(const QWheelEvent& event, int& rest)
{
    // A notch is 120 eighths of a degree; a runaway device is held to a few
    // notches an event.
    constexpr int kMostNotches = 8;
    const QPoint delta = event.angleDelta();
    int eighths = delta.y() != 0 ? delta.y() : delta.x();
    if (event.inverted())
        eighths = -eighths;
    eighths = std::clamp(eighths, -kMostNotches * QWheelEvent::DefaultDeltasPerStep,
                         kMostNotches * QWheelEvent::DefaultDeltasPerStep);
    rest += eighths;
    const int notches = std::clamp(rest / QWheelEvent::DefaultDeltasPerStep, -kMostNotches, kMostNotches);
    rest -= notches * QWheelEvent::DefaultDeltasPerStep;
    rest = std::clamp(rest, -QWheelEvent::DefaultDeltasPerStep + 1, QWheelEvent::DefaultDeltasPerStep - 1);
    return notches;
}

void OnWheelNotches(QWidget* control, std::function<void(int)> step)
{
    control->installEventFilter(new WheelSteps(control, std::move(step)));
}

} // namespace ui
