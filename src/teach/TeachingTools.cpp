#include "teach/TeachingTools.h"

#include "app/FunctionWindow.h"
#include "panel/CoefficientPanel.h"
#include "ui/InputWatch.h"
#include "ui/Keyboard.h"
#include "ui/Window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>

namespace teach {

QString SlotName(const FunctionWindow& w, int slot)
{
    const QString name = slot >= 0 && slot < FunctionWindow::kSlots ? w.panel.coefficientNames[slot] : QString();
    return name.isEmpty() ? QStringLiteral("Slot %1").arg(slot + 1) : name;
}

TeachingTools::TeachingTools(FunctionWindow& w) : QObject(&w), animator(w, this), tracer(w, this), w_(w)
{
    setObjectName(QStringLiteral("teachingTools"));
    ui::MenuEntry* view = w.menus.mnView;
    view->AddSeparator();
    mnAnimate = view->AddSubmenu(QStringLiteral("Animate"));
    mnAnimate->AddSeparator();
    mnStopAnimation = mnAnimate->AddItem(QStringLiteral("Stop Animation"));
    mnStopAnimation->OnClick([this] { animator.Stop(); });
    ShowToggleKey(mnStopAnimation);
    // Their keys change the speed without a menu, and like the entries
    // leave a running animation running.
    mnFaster = mnAnimate->AddItem(QStringLiteral("Faster"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)});
    mnFaster->OnClick([this] {
        animator.Faster();
        RefreshSpeedEntries();
    });
    mnSlower = mnAnimate->AddItem(QStringLiteral("Slower"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)});
    mnSlower->OnClick([this] {
        animator.Slower();
        RefreshSpeedEntries();
    });
    mnAnimate->AlsoOnOpen([this] { RefreshAnimateMenu(); });
    RefreshAnimateMenu();

    mnTrace = view->AddItem(QStringLiteral("Trace"), {QKeySequence(Qt::Key_T)});
    mnTrace->SetChecked(false);
    mnTrace->OnClick([this] { SetTrace(!tracer.On()); });
    view->AlsoOnOpen([this] { RefreshTraceEntry(); });
    RefreshTraceEntry();

    // What stops the animation: a click anywhere, a key other than its own,
    // a menu choice other than its own entries.
    watch_ = new ui::InputWatch(this);
    watch_->OnPress([this] { animator.Stop(); });
    watch_->OnKeyOffered([this](QKeyCombination key) {
        if (!KeepsAnimation(key))
            animator.Stop();
        // The curve on show may have come without a menu (the command
        // line): Trace's key is made to match it before it is looked up.
        if (key == QKeyCombination(Qt::Key_T)) {
            RefreshTraceEntry();
            // Its entry is greyed and the key does nothing: the student
            // hears why (a T typed into a box is a letter, not the key).
            if (!tracer.Available() && !qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                tracer.SetOn(true);
        }
    });
    watch_->OnKey([this](QKeyCombination key, bool repeated, QObject* focus) { return OnKey(key, repeated, focus); });
    w.OnMenuChoice([this](ui::MenuEntry* entry) {
        if (!OwnEntry(entry))
            animator.Stop();
        // A menu choice may have put an example on show, or another curve.
        if (!tracer.Available())
            tracer.SetOn(false);
        tracer.Revalidate();
        RefreshTraceEntry();
    });
}

bool TeachingTools::KeepsAnimation(QKeyCombination key) const
{
    // Its own keys, and those that open and work the menus, where Faster
    // and Slower are chosen.
    const QKeySequence typed(key);
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Space) || mnFaster->Action()->shortcuts().contains(typed) ||
        mnSlower->Action()->shortcuts().contains(typed))
        return true;
    return ui::IsMenuKey(&w_, key) || qobject_cast<QMenuBar*>(QApplication::focusWidget());
}

void TeachingTools::ShowToggleKey(ui::MenuEntry* entry)
{
    // Shown beside the entry, but Ctrl+Space is read where the focus is
    // (it animates the slot with the focus): bound to the menu alone, and
    // never chosen through it.
    entry->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    entry->Action()->setShortcutContext(Qt::WidgetShortcut);
}

void TeachingTools::RefreshSpeedEntries()
{
    mnFaster->SetEnabled(animator.SweepSeconds() > Animator::kFastestSweepSeconds);
    mnSlower->SetEnabled(animator.SweepSeconds() < Animator::kSlowestSweepSeconds);
}

bool TeachingTools::OwnEntry(const ui::MenuEntry* entry) const
{
    return std::find(mnAnimateSlots.begin(), mnAnimateSlots.end(), entry) != mnAnimateSlots.end() ||
           entry == mnStopAnimation || entry == mnFaster || entry == mnSlower;
}

void TeachingTools::RefreshAnimateMenu()
{
    // Only the slots in use have an entry, so that no hidden entry is
    // there for a screen reader to find.
    for (ui::MenuEntry* entry : mnAnimateSlots)
        mnAnimate->RemoveItem(entry);
    mnAnimateSlots.clear();
    for (int i = 0; i < FunctionWindow::kSlots; ++i) {
        if (!SlotInUse(w_.panel, i))
            continue;
        ui::MenuEntry* entry = mnAnimate->InsertItem(SlotName(w_, i), static_cast<int>(mnAnimateSlots.size()));
        entry->OnClick([this, i] { animator.Start(i); });
        ShowToggleKey(entry);
        mnAnimateSlots.push_back(entry);
    }
    mnStopAnimation->SetEnabled(animator.Running());
    RefreshSpeedEntries();
}

void TeachingTools::SetTrace(bool on)
{
    tracer.SetOn(on);
    RefreshTraceEntry();
}

void TeachingTools::RefreshTraceEntry()
{
    mnTrace->SetEnabled(tracer.Available());
    mnTrace->SetChecked(tracer.On());
}

void TeachingTools::ToggleAnimation(QObject* focus)
{
    if (animator.Running()) {
        animator.Stop();
        return;
    }
    // The slot whose text box or scroll bar has the focus; otherwise the
    // slot changed last, or the first one in use.
    int slot = -1;
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        if (focus == w_.panel.txtCoeff[i] || focus == w_.panel.sclCoeff[i])
            slot = i;
    if (slot < 0 && SlotInUse(w_.panel, w_.lastSlotChanged))
        slot = w_.lastSlotChanged;
    for (int i = 0; i < FunctionWindow::kSlots && slot < 0; ++i)
        if (SlotInUse(w_.panel, i))
            slot = i;
    animator.Start(slot);
}

bool TeachingTools::OnKey(QKeyCombination key, bool repeated, QObject* focus)
{
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Space)) {
        if (!repeated)
            ToggleAnimation(focus);
        return true;
    }
    // Any other key stops the animation and goes on to do what it does
    // (Esc among them).
    if (!KeepsAnimation(key))
        animator.Stop();
    if (!tracer.On() || focus != w_.plotArea.picPlot)
        return false;
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Left:
        tracer.Step(-1);
        return true;
    case Qt::Key_Right:
        tracer.Step(1);
        return true;
    case Qt::Key_Up:
        tracer.SwitchBranch(-1);
        return true;
    case Qt::Key_Down:
        tracer.SwitchBranch(1);
        return true;
    case Qt::Key_PageDown:
        tracer.Jump(1);
        return true;
    case Qt::Key_PageUp:
        tracer.Jump(-1);
        return true;
    default:
        return false;
    }
}

void AddTeachingTools(FunctionWindow& w)
{
    if (!TeachingToolsOf(w))
        new TeachingTools(w);
}

TeachingTools* TeachingToolsOf(FunctionWindow& w)
{
    return w.findChild<TeachingTools*>(QStringLiteral("teachingTools"), Qt::FindDirectChildrenOnly);
}

const TeachingTools* TeachingToolsOf(const FunctionWindow& w)
{
    return w.findChild<const TeachingTools*>(QStringLiteral("teachingTools"), Qt::FindDirectChildrenOnly);
}

} // namespace teach
