#pragma once

#include "teach/Animation.h"
#include "teach/Trace.h"

#include <QKeyCombination>
#include <QObject>

#include <vector>

class FunctionWindow;

namespace ui {
class InputWatch;
class MenuEntry;
} // namespace ui

namespace teach {

// The animation of a coefficient and the trace of the curve, with their
// entries at the end of the View menu: "Animate" (one entry per slot in
// use, "Stop Animation", "Faster", "Slower") and "Trace". Ctrl+Space starts
// or stops the animation of the slot with the focus, Ctrl+Shift+Up and
// Ctrl+Shift+Down make it faster and slower; T turns Trace on and
// off, and while it is on (with the plot area focused) Left/Right, Up/Down
// and Page Down/Page Up move the marker.
class TeachingTools : public QObject {
    Q_OBJECT
public:
    explicit TeachingTools(FunctionWindow& w);

    Animator animator;
    Tracer tracer;

    ui::MenuEntry* mnAnimate = nullptr;
    // One entry per slot in use, made anew each time the submenu opens.
    std::vector<ui::MenuEntry*> mnAnimateSlots;
    ui::MenuEntry* mnStopAnimation = nullptr;
    ui::MenuEntry* mnFaster = nullptr;
    ui::MenuEntry* mnSlower = nullptr;
    ui::MenuEntry* mnTrace = nullptr;

    // Trace on or off (where a catalogue function is on show), its entry's
    // check mark with it.
    void SetTrace(bool on);

private:
    void RefreshAnimateMenu();
    void RefreshTraceEntry();
    void RefreshSpeedEntries();
    static void ShowToggleKey(ui::MenuEntry* entry);
    bool KeepsAnimation(QKeyCombination key) const;
    void ToggleAnimation(QObject* focus);
    bool OwnEntry(const ui::MenuEntry* entry) const;
    bool OnKey(QKeyCombination key, bool repeated, QObject* focus);

    FunctionWindow& w_;
    ui::InputWatch* watch_ = nullptr;
};

// Adds the teaching tools to the window (once, from the menu set-up).
void AddTeachingTools(FunctionWindow& w);

// The window's teaching tools, or nullptr before they are added.
TeachingTools* TeachingToolsOf(FunctionWindow& w);
const TeachingTools* TeachingToolsOf(const FunctionWindow& w);

// The name of a slot as its name box shows it ("a", "x1"), or "Slot N" when
// the box is empty.
QString SlotName(const FunctionWindow& w, int slot);

} // namespace teach
