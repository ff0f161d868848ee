#include "examples/ExampleSupport.h"

#include "app/FunctionWindow.h"
#include "panel/CoefficientPanel.h"

namespace examples {

void HideAxisLabels(FunctionWindow& w)
{
    for (ui::Label* label : {w.lblPlusY, w.lblMinusX, w.lblPlusX, w.lblMinusY})
        label->hide();
}

void SwitchClearBeforePlotOn(FunctionWindow& w)
{
    w.chkClear->SetValue(1);
    OnOptionClick(w, PlotOption::ClearBeforePlot);
}

} // namespace examples
