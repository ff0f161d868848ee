// The pointer's readout over the plot area, in the units of the topic on
// show: declared with the rest of the plot area's window side.
#include "app/FunctionWindow.h"
#include "app/PlotView.h"
#include "app/Topics.h"
#include "own/OwnFunction.h"
#include "plot/Readout.h"

#include <string_view>

bool TrigonometricFunctionOnShow(const FunctionWindow& w)
{
    // What the plot area shows: a help page or a submenu heading read in
    // between leaves the curve (and its scale legend) in place. An
    // exponential or logarithmic plot after a trigonometric one is no
    // trigonometric function, although the menu group is still theirs.
    const TopicEntry* topic = FindTopic(w.PlottedTopic());
    // A typed function's axis is an angle while it is read in degrees.
    if (topic && topic->key == std::string_view(own::kTopic))
        return w.ownFunction.degrees;
    return topic && topic->angleAxis;
}

void OnPlotMouseMove(FunctionWindow& w, QPointF position)
{
    ShowPointerReadout(w.plotArea, w.Client()->ContentScale(), TrigonometricFunctionOnShow(w), position);
}
