#include "examples/ExampleSupport.h"

#include "app/FunctionWindow.h"
#include "panel/CoefficientPanel.h"

namespace examples {

void HideAxisLabels(FunctionWindow& w)
{
    for (ui::Label* label : {w.Label3, w.Label4, w.Label5, w.Label6})
        label->hide();
}

void SwitchClearBeforePlotOn(FunctionWindow& w)
{
    w.chkClear->SetValue(1);
    OnOptionClick(w, PlotOption::ClearBeforePlot);
}

} // namespace examples
