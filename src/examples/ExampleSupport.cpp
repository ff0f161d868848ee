/*
 * Puts the window's axis labels and clear option into the state several example pictures need
 * before drawing.
 */
#include "examples/ExampleSupport.h"

#include "app/FunctionWindow.h"
#include "panel/CoefficientPanel.h"

namespace examples {

void HideAxisLabels(FunctionWindow& w)
{
    for (ui::Label* label : {w.plotArea.lblPlusY, w.plotArea.lblMinusX, w.plotArea.lblPlusX, w.plotArea.lblMinusY})
        label->hide();
}

void SwitchClearBeforePlotOn(FunctionWindow& w)
{
    // Set before the call below, so the click handling runs with the box already on.
    w.panel.chkClear->SetValue(1);
    OnOptionClick(w.panel, PlotOption::ClearBeforePlot);
}

} // namespace examples
