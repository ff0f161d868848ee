#include "classroom/History.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "classroom/LessonRoom.h"
#include "panel/CoefficientPanel.h"
#include "speech/Speech.h"
#include "teach/TeachingTools.h"
#include "ui/Keyboard.h"
#include "ui/Window.h"

#include <QAction>

namespace classroom {

namespace {

// The set-up as it is kept: the slots as plotted (what was typed since is
// not on show), still.
model::Session Kept(const FunctionWindow& w, const model::Session& session)
{
    model::Session kept = session;
    for (int i = 0; i < model::kSlots; ++i) {
        const model::Slot& plotted = w.PicturedSlots()[static_cast<std::size_t>(i)];
        kept.coefficients[i].text = plotted.text;
        kept.coefficients[i].value = plotted.value;
        kept.coefficients[i].position = plotted.position;
    }
    kept.animation.running = false;
    return kept;
}

// What the screen reader is told a set-up is: its topic and the slots in
// use ("Sine, a = 2, b = 1").
QString Said(const model::Session& session)
{
    const TopicEntry* topic = FindTopic(session.topic);
    QStringList parts;
    parts << (topic && topic->caption ? QString::fromLatin1(topic->caption) : session.topic);
    if (topic && (topic->kind == TopicKind::Function || topic->kind == TopicKind::Example))
        for (const model::Slot& slot : session.coefficients)
            if (slot.inUse && !slot.name.isEmpty())
                parts << QStringLiteral("%1 = %2").arg(slot.name, slot.text.trimmed());
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool SameSetUp(const model::Session& a, const model::Session& b)
{
    if (a.topic != b.topic || a.plotted != b.plotted || a.zoom != b.zoom || a.clearBeforePlot != b.clearBeforePlot ||
        a.plotOnChange != b.plotOnChange || a.kept != b.kept || a.function != b.function || a.degrees != b.degrees)
        return false;
    for (int i = 0; i < model::kSlots; ++i) {
        const model::Slot& x = a.coefficients[i];
        const model::Slot& y = b.coefficients[i];
        if (x.inUse != y.inUse || (x.inUse && x.text != y.text))
            return false;
    }
    return true;
}

void ShowAfresh(FunctionWindow& w, const model::Session& session)
{
    model::Session shown = StepSession(session, w.CurrentSession());
    shown.clearBeforePlot = true;
    w.ShowSession(shown);
    if (!session.clearBeforePlot)
        OnOptionLightClick(w.panel, PlotOption::ClearBeforePlot);
}

History::History(FunctionWindow& w) : QObject(&w), w_(w)
{
    setObjectName(QStringLiteral("history"));
    connect(&w, &FunctionWindow::SessionChanged, this, &History::Changed);
    if (teach::TeachingTools* tools = teach::TeachingToolsOf(w))
        connect(&tools->animator, &teach::Animator::Started, this, [this] { animating_ = false; });
}

void History::Changed(const model::Session& session)
{
    if (showing_ || session.topic.isEmpty())
        return;
    model::Session kept = Kept(w_, session);
    if (at_ >= 0 && SameSetUp(kept, shown_)) {
        UpdateEntries();
        return;
    }
    shown_ = kept;
    if (session.animation.running && animating_ && at_ >= 0) {
        // The frames of one animation are one change: the last one stays.
        steps_[static_cast<std::size_t>(at_)] = std::move(kept);
        UpdateEntries();
        return;
    }
    animating_ = session.animation.running;
    // A change made after going back takes the place of what was undone.
    steps_.erase(steps_.begin() + (at_ + 1), steps_.end());
    steps_.push_back(std::move(kept));
    if (static_cast<int>(steps_.size()) > kDeepest)
        steps_.pop_front();
    at_ = static_cast<int>(steps_.size()) - 1;
    UpdateEntries();
}

void History::Show(int step, const QString& doing)
{
    at_ = step;
    animating_ = false;
    model::Session session = steps_[static_cast<std::size_t>(step)];
    // Trace stays as it is: it is not part of a set-up.
    if (const teach::TeachingTools* tools = teach::TeachingToolsOf(w_))
        session.traceOn = tools->tracer.On();
    showing_ = true;
    ShowAfresh(w_, session);
    w_.SettleChange();
    showing_ = false;
    shown_ = Kept(w_, w_.CurrentSession());
    UpdateEntries();
    speech::Announce(w_, doing + QStringLiteral(": ") + Said(steps_[static_cast<std::size_t>(step)]));
}

void History::Undo()
{
    // A change made just before is one to go back from.
    w_.SettleChange();
    if (CanUndo())
        Show(at_ - 1, QStringLiteral("Undo"));
}

void History::Redo()
{
    w_.SettleChange();
    if (CanRedo())
        Show(at_ + 1, QStringLiteral("Redo"));
}

bool History::CanReset() const
{
    const TopicEntry* topic = FindTopic(w_.currentTopic);
    return topic && topic->kind == TopicKind::Function && topic->plot;
}

void History::ResetCoefficients()
{
    if (!CanReset())
        return;
    const QString topic = w_.currentTopic;
    // As when the topic is first chosen: its set-up writes its own texts
    // and scroll bars, and nothing replots on the way.
    w_.CoeffsInitialised(topic) = 0;
    w_.replotSuppressed = 1;
    RunPlotTopic(w_, topic);
    speech::Announce(w_, QStringLiteral("Coefficients reset: ") + Said(w_.CurrentSession()));
}

void History::Forget()
{
    steps_.clear();
    at_ = -1;
    animating_ = false;
    UpdateEntries();
    // The set-up on show once the lesson's first step is shown is the first.
    w_.NoteChange();
}

void History::UpdateEntries()
{
    for (const auto& [entry, enabled] :
         {std::pair{undo_, CanUndo()}, std::pair{redo_, CanRedo()}, std::pair{reset_, CanReset()}})
        if (entry && entry->Action()->isEnabled() != enabled)
            entry->SetEnabled(enabled);
}

History& HistoryOf(FunctionWindow& w)
{
    if (auto* history = w.findChild<History*>(QStringLiteral("history"), Qt::FindDirectChildrenOnly))
        return *history;
    return *new History(w);
}

void AddEditMenu(FunctionWindow& w)
{
    History& history = HistoryOf(w);
    ui::MenuEntry* menu = w.AddMenu(QStringLiteral("Edit"));
    // E opens Examples, as it always has.
    ui::KeepMnemonic(menu->Action(), 1);
    history.undo_ = menu->AddItem(QStringLiteral("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    history.undo_->OnClick([&history] { history.Undo(); });
    history.redo_ = menu->AddItem(QStringLiteral("Redo"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                            QKeySequence(Qt::CTRL | Qt::Key_Y)});
    history.redo_->OnClick([&history] { history.Redo(); });
    menu->AddSeparator();
    history.reset_ = menu->AddItem(QStringLiteral("Reset Coefficients"));
    history.reset_->OnClick([&history] { history.ResetCoefficients(); });
    menu->AlsoOnOpen([&w, &history] {
        w.SettleChange();
        history.UpdateEntries();
    });
    history.UpdateEntries();
    QObject::connect(&RoomOf(w), &LessonRoom::Begun, &history, &History::Forget);
}

} // namespace classroom
