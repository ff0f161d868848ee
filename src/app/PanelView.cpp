/*
 * Carries what happens in the coefficient panel to the rest of the window: a set-up empties the
 * slots and clears the drawing surfaces, while a scroll writes its slot's text before it replots,
 * and replots only with Plot On Change on and replotSuppressed at 0.
 */
#include "app/PanelView.h"

#include "app/FunctionWindow.h"
#include "app/TitleStrip.h"
#include "app/Topics.h"
#include "panel/CoefficientPanel.h"
#include "speech/Speech.h"

void ResetCoefficientSlots(FunctionWindow& w)
{
    EmptyCoefficientSlots(w.panel, w.focusWidget());
    if (w.panel.chkClear->Value() == 1 || w.combinedDrawing == 1)
        w.plotArea.picPlot->Clear();
    w.titleTheory.picTitle->Clear();
    PrintTitle(w);
}

void OnCoefficientScrollChange(FunctionWindow& w, int slot)
{
    w.lastSlotChanged = slot;
    const TopicEntry* topic = FindTopic(w.currentTopic);
    WriteScrolledCoefficient(w.panel, slot, topic ? topic->firstBarAlsoWrites : -1);
    if (w.panel.chkPlot->Value() == 1 && w.replotSuppressed == 0)
        ReplotCurrentTopic(w);
}

// Ends the suppression that ShowSession leaves at 1 while it sets the scroll bars itself.
void OnCoefficientScrollFocus(FunctionWindow& w, int) { w.replotSuppressed = 0; }

void OnReplotRelease(FunctionWindow& w)
{
    DrawReplotButton(w.panel, ReplotFace::Raised);
    speech::ReplotAsked(w);
    ReplotCurrentTopic(w);
}
