#include "app/Topics.h"

#include "app/FunctionWindow.h"
#include "functions/Catalogue.h"

const std::array<PlotTopic, 25>& PlotTopics()
{
    static const std::array<PlotTopic, 25> topics{{
        {"LinA", nullptr},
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
        {"Globe", nullptr},
        {"Hyperbola1", nullptr},
        {"Sine1", nullptr},
        {"Mirror", nullptr},
        {"Combo1", nullptr},
        {"Orbits", nullptr},
        {"Orbits1", nullptr},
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
