#include "app/Topics.h"

#include "app/FunctionWindow.h"
#include "examples/Examples.h"
#include "functions/Catalogue.h"

const std::array<PlotTopic, 25>& PlotTopics()
{
    static const std::array<PlotTopic, 25> topics{{
        {"LinA", PlotConvergingLines},
        {"Sine", PlotSine},
        {"Cosine", PlotCosine},
        {"Tangent", PlotTangent},
        {"Cosecant", PlotCosecant},
        {"Secant", PlotSecant},
        {"Cotangent", PlotCotangent},
        {"Circle", PlotCircle},
        {"Ellipse", PlotEllipse},
        {"Hyperbola", PlotHyperbola},
        {"Parabola", PlotParabola},
        {"Polynomial", PlotPolynomial},
        {"LineSYI", PlotLineSlopeIntercept},
        {"LinePS", PlotLinePointSlope},
        {"LineTP", PlotLineTwoPoint},
        {"LineSegment", PlotLineSegment},
        {"Globe", PlotGlobe},
        {"Hyperbola1", PlotHyperbolae},
        {"Sine1", PlotCylinder},
        {"Mirror", PlotMirror},
        {"Combo1", PlotPlanetX},
        {"Orbits", PlotOrbits},
        {"Orbits1", PlotOrbits},
        {"Exponential", PlotExponential},
        {"Logarithmic", PlotLogarithmic},
    }};
    return topics;
}

int PlotTopicIndex(const QString& key)
{
    const auto& topics = PlotTopics();
    for (int i = 0; i < static_cast<int>(topics.size()); ++i)
        if (key == QLatin1String(topics[i].key))
            return i;
    return -1;
}

void RunPlotTopic(FunctionWindow& w, const QString& key)
{
    const int index = PlotTopicIndex(key);
    if (index >= 0 && PlotTopics()[index].plot)
        PlotTopics()[index].plot(w);
}

void ReplotCurrentTopic(FunctionWindow& w) { RunPlotTopic(w, w.currentTopic); }
