#pragma once

#include "model/Session.h"

#include <QObject>
#include <QString>

#include <deque>

class FunctionWindow;

namespace ui {
class MenuEntry;
}

namespace classroom {

// The set-ups a window showed, to go back and forth through (Edit > Undo,
// Redo): the topic, the coefficients as plotted, the zoom, the options, the
// kept curves and the typed function with its Degrees option. Each is the
// session the window told after a change; an animation's frames are one
// set-up, the one it ended on. Text typed into a box is not a set-up until
// it is plotted. Going back shows a set-up as a lesson step is shown, at the
// display size on show, with Trace as it is.
class History : public QObject {
    Q_OBJECT
public:
    // How far back it goes: the oldest set-up is let go past this.
    static constexpr int kDeepest = 200;

    explicit History(FunctionWindow& w);

    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ >= 0 && at_ + 1 < static_cast<int>(steps_.size()); }
    int Depth() const { return static_cast<int>(steps_.size()); }
    void Undo();
    void Redo();
    // The topic's own coefficients back, replotted: a change like any other.
    void ResetCoefficients();
    // A function of the catalogue (or the typed one) is on show.
    bool CanReset() const;
    // Forgets every set-up: the one on show next is the first (a lesson
    // begun or opened).
    void Forget();

private:
    void Changed(const model::Session& session);
    void Show(int step, const QString& doing);
    void UpdateEntries();

    FunctionWindow& w_;
    std::deque<model::Session> steps_;
    int at_ = -1;
    // The set-up on show as last told or shown, which a change is told from.
    model::Session shown_;
    // The set-up at the top came from the animation still running.
    bool animating_ = false;
    bool showing_ = false;

    friend void AddEditMenu(FunctionWindow& w);
    ui::MenuEntry* undo_ = nullptr;
    ui::MenuEntry* redo_ = nullptr;
    ui::MenuEntry* reset_ = nullptr;
};

// The history of a window, made when first asked for.
History& HistoryOf(FunctionWindow& w);

// Adds the "Edit" menu (its letter D, as E is Examples'): "Undo" (Ctrl+Z),
// "Redo" (Ctrl+Shift+Z, Ctrl+Y), "Reset Coefficients".
void AddEditMenu(FunctionWindow& w);

// What a set-up is, without what is not undone (the display size, Trace,
// an animation running, where the theory text is scrolled): two sessions
// with the same set-up show the same picture.
bool SameSetUp(const model::Session& a, const model::Session& b);

// Shows a session afresh, as a lesson step is shown: drawn with Clear
// Before Plot on, then the option as the session has it; at the display
// size on show.
void ShowAfresh(FunctionWindow& w, const model::Session& session);

} // namespace classroom
