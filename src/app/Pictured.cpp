// What the picture on show was plotted from, noted after each plot; kept
// apart from the registry it is called from and from the window's reading
// of it, so that the registry calls nothing back.
#include "app/FunctionWindow.h"

void FunctionWindow::NotePictured()
{
    picturedTopic_ = currentTopic;
    for (int i = 0; i < kSlots; ++i) {
        picturedValues_[i] = model::SlotValueOf(panel.txtCoeff[i]->text());
        picturedSlots_[i].text = panel.txtCoeff[i]->text();
        picturedSlots_[i].value = picturedValues_[i];
        picturedSlots_[i].position = panel.sclCoeff[i]->value();
    }
    NoteChange();
}

void FunctionWindow::NoteChange()
{
    changeTimer_.start();
}
