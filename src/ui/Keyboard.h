#pragma once

#include <QKeyCombination>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QWheelEvent;
class QWidget;

namespace ui {

// The letters that choose the entries of one menu from the keyboard: for each
// caption, the position of its letter in the caption, or -1 when no letter is
// left for it. No two captions share a letter (whatever its case); the first
// letter of a word is taken where one is free, else any letter or digit.
// A caption may keep a letter of its own (kept[i] its position, -1 for
// none): it has it before any other caption chooses.
std::vector<int> MnemonicPositions(const QStringList& captions, const std::vector<int>& kept = {});
// Gives a menu entry (or a menu's title) the letter at a position of its
// caption, whatever the entries before it take: for a menu that comes
// before one whose letter users already know.
void KeepMnemonic(QAction* action, int position);

// Keyboard access to a window's menus that leaves every caption as it is:
// Alt with a title's letter opens that menu, a letter chooses an entry of an
// open menu (or opens its submenu), F10 opens the first menu, and the letters
// are underlined while the keyboard works the menus. Entries added later are
// given letters as they come.
void GiveMenusMnemonics(QMainWindow* window);

// True for a key that opens one of the window's menus: Alt with a title's
// letter, or F10.
bool IsMenuKey(const QMainWindow* window, QKeyCombination key);

// A dotted mark drawn inside a control while it has the focus.
void ShowFocusMark(QWidget* control);

// A control that the keyboard presses like a button: it takes the focus by
// Tab (not by a click), Space, Enter or Return press it while held down and
// release it when let go, and losing the focus while pressed cancels.
struct KeyPress {
    std::function<void()> press;
    std::function<void()> release;
    std::function<void()> cancel;
};
void PressWithKeys(QWidget* control, KeyPress handlers);

// The whole notches an event turns the wheel, away from the user positive;
// rest keeps what falls short of a notch for the next event.
int WheelNotches(const QWheelEvent& event, int& rest);

// Calls step once a wheel notch over a control, with +1 for a notch away from
// the user and -1 for one towards; the wheel does nothing else there.
void OnWheelNotches(QWidget* control, std::function<void(int)> step);

} // namespace ui
