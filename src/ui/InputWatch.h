#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>

namespace ui {

// Watches what the user does anywhere in the program while it lives, before
// any control sees it: a press of a mouse button (except in a menu or on
// the menu bar, where it only opens or closes a menu), and a key press other
// than a lone modifier. A key handler that returns true takes the key;
// otherwise it goes on as if nothing had watched it.
class InputWatch : public QObject {
    Q_OBJECT
public:
    explicit InputWatch(QObject* owner);
    ~InputWatch() override;

    void OnPress(std::function<void()> handler) { onPress_ = std::move(handler); }
    // focus: the control the key goes to.
    void OnKey(std::function<bool(QKeyCombination key, bool repeated, QObject* focus)> handler)
    {
        onKey_ = std::move(handler);
    }

    // Every key (shortcuts of menu entries included) as it is offered to the
    // control with the focus, before anything uses it; it cannot be taken.
    void OnKeyOffered(std::function<void(QKeyCombination key)> handler) { onShortcut_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onPress_;
    std::function<bool(QKeyCombination, bool, QObject*)> onKey_;
    std::function<void(QKeyCombination)> onShortcut_;
};

// The display's frame period in milliseconds (16 on a 60 Hz screen).
int FramePeriodMs();

} // namespace ui
