// The window's side of a session: reading it off the controls, and showing
// one through the same procedures a user's clicks and keys run.
#include "app/FunctionWindow.h"

#include "app/PanelView.h"
#include "app/PlotView.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "kept/KeptCurves.h"
#include "panel/CoefficientPanel.h"
#include "teach/TeachingTools.h"

#include <cmath>

model::PictureTexts FunctionWindow::PictureTexts() const
{
    model::Session shown;
    shown.function = ownFunction.text;
    shown.degrees = ownFunction.degrees;
    return TopicTexts(picturedTopic_, picturedValues_, shown);
}

model::Session FunctionWindow::CurrentSession() const
{
    model::Session s;
    s.topic = currentTopic;
    s.plotted = PlottedTopic();
    for (int i = 0; i < kSlots; ++i) {
        model::Slot& slot = s.coefficients[i];
        slot.name = panel.coefficientNames[i];
        slot.text = panel.txtCoeff[i]->text();
        slot.value = model::SlotValueOf(slot.text);
        slot.position = panel.sclCoeff[i]->value();
        slot.inUse = SlotInUse(panel, i);
    }
    s.zoom = zoomFactor;
    s.clearBeforePlot = panel.chkClear->Value() == 1;
    s.plotOnChange = panel.chkPlot->Value() == 1;
    if (const display::DisplaySize* size = display::Of(*this)) {
        s.displayPercent = size->Percent();
        s.fullScreen = size->FullScreen();
    }
    if (const teach::TeachingTools* tools = teach::TeachingToolsOf(*this)) {
        s.traceOn = tools->tracer.On();
        s.animation.running = tools->animator.Running();
        s.animation.slot = tools->animator.Slot();
        s.animation.sweepSeconds = tools->animator.SweepSeconds();
    }
    s.theoryLine = titleTheory.sclTheory->value();
    s.lastSlotMoved = lastSlotChanged;
    if (const kept::KeptCurves* kept = kept::KeptOf(*this))
        s.kept = kept->Curves();
    s.function = ownFunction.text;
    s.degrees = ownFunction.degrees;
    return s;
}

namespace {

void SetOption(FunctionWindow& w, PlotOption option, bool on)
{
    const ui::CheckBox* box = option == PlotOption::ClearBeforePlot ? w.panel.chkClear : w.panel.chkPlot;
    if ((box->Value() == 1) != on)
        OnOptionLightClick(w.panel, option);
}

} // namespace

bool FunctionWindow::ChooseTopic(const QString& key)
{
    const auto path = menuPaths_.constFind(key);
    if (path == menuPaths_.constEnd())
        return false;
    for (ui::MenuEntry* entry : *path)
        entry->Click();
    return true;
}

void FunctionWindow::ShowSession(const model::Session& s)
{
    SetOption(*this, PlotOption::ClearBeforePlot, s.clearBeforePlot);

    if (display::DisplaySize* size = display::Of(*this)) {
        if (size->FullScreen() != s.fullScreen)
            size->SetFullScreen(s.fullScreen);
        if (!s.fullScreen && std::abs(size->Percent() - s.displayPercent) > 0.005)
            size->ShowAt(static_cast<int>(std::lround(s.displayPercent)));
    }

    // Before the topic is plotted, which draws them under its curve.
    if (kept::KeptCurves* kept = kept::KeptOf(*this))
        kept->SetCurves(s.kept);

    // A help text or a submenu's title is read over the picture of the
    // topic plotted before it: that one is chosen and replotted first.
    const bool over = !s.plotted.isEmpty() && s.plotted != s.topic;
    // A topic already set up keeps, when chosen again, the text its
    // submenu's title printed on the way; it is set up afresh instead, as
    // when it was first shown (the slots are written from the session next).
    const QString chosen = over ? s.plotted : s.topic;
    if (PlotTopicIndex(chosen) >= 0)
        CoeffsInitialised(chosen) = 0;
    own::ShowTypedFunction(*this, s.function, s.degrees);
    ChooseTopic(chosen);

    // The scroll bars first, as they write their texts; then the texts as
    // typed. Nothing replots in between.
    replotSuppressed = 1;
    for (int i = 0; i < kSlots; ++i) {
        if (!SlotInUse(panel, i))
            continue;
        panel.sclCoeff[i]->setValue(s.coefficients[i].position);
        panel.txtCoeff[i]->setText(s.coefficients[i].text);
    }
    lastSlotChanged = s.lastSlotMoved;

    while (zoomFactor < s.zoom && CanZoomOut(*this))
        ZoomOut(*this);
    while (zoomFactor > s.zoom && CanZoomIn(*this))
        ZoomIn(*this);
    OnReplotPress(panel);
    OnReplotRelease(*this);
    if (over)
        ChooseTopic(s.topic);

    // Line by line, as the scroll bar's arrows go: the Orbits example
    // switches its figure on the way past its second line.
    const int line = std::clamp(s.theoryLine, titleTheory.sclTheory->minimum(), titleTheory.sclTheory->maximum());
    while (titleTheory.sclTheory->value() != line)
        titleTheory.sclTheory->setValue(titleTheory.sclTheory->value() +
                                        (titleTheory.sclTheory->value() < line ? 1 : -1));

    SetOption(*this, PlotOption::PlotOnChange, s.plotOnChange);

    if (teach::TeachingTools* tools = teach::TeachingToolsOf(*this)) {
        if (tools->tracer.On() != s.traceOn)
            tools->SetTrace(s.traceOn);
        tools->animator.SetSweepSeconds(s.animation.sweepSeconds);
        if (s.animation.running)
            tools->animator.Start(s.animation.slot);
        else
            tools->animator.Stop();
    }
}

// A change noted is told with the session it leaves on show, which is read
// here, off the controls: the picture's notes call nothing that reads them.
void FunctionWindow::SettleChange()
{
    if (!changeTimer_.isActive())
        return;
    changeTimer_.stop();
    emit SessionChanged(CurrentSession());
}
