#include "keys/KeyboardUse.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "app/PlotView.h"
#include "panel/CoefficientPanel.h"
#include "ui/Keyboard.h"

#include <QAction>
#include <QKeyEvent>

#include <vector>

namespace keys {

namespace {

// A text box takes the keys it edits with before any shortcut can see them
// (on X11 Ctrl+E moves to the end of the line): a key bound to one of the
// window's entries is the entry's there too. What is typed stays the box's.
class WindowKeysFirst : public QObject {
public:
    WindowKeysFirst(FunctionWindow& w, QObject* owner) : QObject(owner), w_(w) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        if ((held == Qt::NoModifier && !functionKey) || !Bound(key->keyCombination()))
            return false;
        event->ignore();
        return true;
    }

private:
    bool Bound(QKeyCombination key) const
    {
        const QKeySequence typed(key);
        for (const QAction* action : w_.findChildren<QAction*>())
            if (action->isEnabled() && action->shortcuts().contains(typed))
                return true;
        return false;
    }

    FunctionWindow& w_;
};

void PressReplot(FunctionWindow& w)
{
    OnReplotPress(w.panel);
    OnReplotRelease(w);
}

} // namespace

void AddKeyboardUse(FunctionWindow& w)
{
    ui::GiveMenusMnemonics(&w);

    // The typed function's box and its Degrees option (while shown), each
    // coefficient's box and then its bar, the Replot button, the two
    // options, the title strip and the theory text, then the theory text's bar.
    std::vector<QWidget*> order{w.strip.txtOwnFunction, w.strip.chkDegrees};
    for (int i = 0; i < FunctionWindow::kSlots; ++i) {
        order.push_back(w.panel.txtCoeff[i]);
        order.push_back(w.panel.sclCoeff[i]);
    }
    order.insert(order.end(), {w.panel.picReplot, w.panel.chkClear, w.panel.chkPlot, w.titleTheory.picTitle,
                               w.titleTheory.picText, w.titleTheory.sclTheory});
    for (std::size_t k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);

    ui::PressWithKeys(w.panel.picReplot, {[&w] { OnReplotPress(w.panel); }, [&w] { OnReplotRelease(w); },
                                          [&w] { DrawReplotButton(w.panel, ReplotFace::Raised); }});
    ui::ShowFocusMark(w.panel.picReplot);
    auto* keysFirst = new WindowKeysFirst(w, &w);
    for (int i = 0; i < FunctionWindow::kSlots; ++i) {
        ui::ShowFocusMark(w.panel.sclCoeff[i]);
        w.panel.txtCoeff[i]->installEventFilter(keysFirst);
        QObject::connect(w.panel.txtCoeff[i], &ui::TextBox::returnPressed, &w, [&w] { PressReplot(w); });
        QObject::connect(w.panel.txtCoeff[i], &ui::TextBox::textChanged, &w,
                         [&w, i] { DescribeCoefficientValue(w.panel, i); });
    }
    ui::ShowFocusMark(w.titleTheory.sclTheory);
    ui::ShowFocusMark(w.titleTheory.picTitle);
    ui::ShowFocusMark(w.titleTheory.picText);

    // One notch over the plot area zooms once; over the theory text it
    // scrolls a line, as an arrow of its bar does.
    ui::OnWheelNotches(w.plotArea.picPlot, [&w](int notch) { notch > 0 ? ZoomIn(w) : ZoomOut(w); });
    ui::OnWheelNotches(w.titleTheory.picText, [&w](int notch) {
        w.titleTheory.sclTheory->triggerAction(notch > 0 ? ui::ScrollBar::SliderSingleStepSub
                                                         : ui::ScrollBar::SliderSingleStepAdd);
    });
}

} // namespace keys
