#include "keys/KeyboardUse.h"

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
    explicit WindowKeysFirst(ui::Window& w) : QObject(&w), w_(w) {}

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

    ui::Window& w_;
};

} // namespace

void AddKeyboardUse(const KeyboardParts& on, const WindowActions& actions)
{
    ui::Window& w = on.window;
    parts::PanelPart& panel = on.panel;
    parts::TitleTheoryPart& titleTheory = on.titleTheory;
    ui::GiveMenusMnemonics(&w);

    // The typed function's box and its Degrees option (while shown), each
    // coefficient's box and then its bar, the Replot button, the two
    // options, the title strip and the theory text, then the theory text's bar.
    std::vector<QWidget*> order{on.strip.txtOwnFunction, on.strip.chkDegrees};
    for (int i = 0; i < parts::kSlots; ++i) {
        order.push_back(panel.txtCoeff[i]);
        order.push_back(panel.sclCoeff[i]);
    }
    order.insert(order.end(), {panel.picReplot, panel.chkClear, panel.chkPlot, titleTheory.picTitle,
                               titleTheory.picText, titleTheory.sclTheory});
    for (std::size_t k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);

    ui::PressWithKeys(panel.picReplot, {[&panel] { OnReplotPress(panel); }, actions.releaseReplot,
                                        [&panel] { DrawReplotButton(panel, ReplotFace::Raised); }});
    ui::ShowFocusMark(panel.picReplot);
    auto* keysFirst = new WindowKeysFirst(w);
    for (int i = 0; i < parts::kSlots; ++i) {
        ui::ShowFocusMark(panel.sclCoeff[i]);
        panel.txtCoeff[i]->installEventFilter(keysFirst);
        QObject::connect(panel.txtCoeff[i], &ui::TextBox::returnPressed, &w, [&panel, actions] {
            OnReplotPress(panel);
            actions.releaseReplot();
        });
        QObject::connect(panel.txtCoeff[i], &ui::TextBox::textChanged, &w,
                         [&panel, i] { DescribeCoefficientValue(panel, i); });
    }
    ui::ShowFocusMark(titleTheory.sclTheory);
    ui::ShowFocusMark(titleTheory.picTitle);
    ui::ShowFocusMark(titleTheory.picText);

    // One notch over the plot area zooms once; over the theory text it
    // scrolls a line, as an arrow of its bar does.
    ui::OnWheelNotches(on.plotArea.picPlot,
                       [actions](int notch) { notch > 0 ? actions.zoomIn() : actions.zoomOut(); });
    ui::OnWheelNotches(titleTheory.picText, [&titleTheory](int notch) {
        titleTheory.sclTheory->triggerAction(notch > 0 ? ui::ScrollBar::SliderSingleStepSub
                                                       : ui::ScrollBar::SliderSingleStepAdd);
    });
}

} // namespace keys
