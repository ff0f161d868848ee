#pragma once

// How a user reaches each plot topic through the menus, for the tests that
// walk the whole dispatcher table.

#include "TestSupport.h"

#include <QtTest>

#include <vector>

// The menu entries a user opens and chooses, in order, to plot a topic;
// empty for a key the menus do not lead to.
inline std::vector<ui::MenuEntry*> MenuPathOf(FunctionWindow& w, const QString& topic)
{
    const struct {
        const char* key;
        std::vector<ui::MenuEntry*> path;
    } paths[] = {
        {"Sine", {w.mnSelectFunction, w.mnSinusoid, w.mnSine}},
        {"Cosine", {w.mnSelectFunction, w.mnSinusoid, w.mnCosine}},
        {"Tangent", {w.mnSelectFunction, w.mnSinusoid, w.mnTangent}},
        {"Cosecant", {w.mnSelectFunction, w.mnSinusoid, w.mnCosecant}},
        {"Secant", {w.mnSelectFunction, w.mnSinusoid, w.mnSecant}},
        {"Cotangent", {w.mnSelectFunction, w.mnSinusoid, w.mnCotangent}},
        {"Circle", {w.mnSelectFunction, w.mnConic, w.mnCircle}},
        {"Ellipse", {w.mnSelectFunction, w.mnConic, w.mnEllipse}},
        {"Parabola", {w.mnSelectFunction, w.mnConic, w.mnParabola}},
        {"Hyperbola", {w.mnSelectFunction, w.mnConic, w.mnHyperbola}},
        {"Polynomial", {w.mnSelectFunction, w.mnPolynomial}},
        {"LinePS", {w.mnSelectFunction, w.mnLine, w.mnPointSlope}},
        {"LineSYI", {w.mnSelectFunction, w.mnLine, w.mnSlopeIntercept}},
        {"LineTP", {w.mnSelectFunction, w.mnLine, w.mnTwoPoint}},
        {"LineSegment", {w.mnSelectFunction, w.mnLine, w.mnSegment}},
        {"Exponential", {w.mnSelectFunction, w.mnExpLog, w.mnExp}},
        {"Logarithmic", {w.mnSelectFunction, w.mnExpLog, w.mnLog}},
        {"OwnFunction", {w.mnSelectFunction, w.mnOwnFunction}},
        {"LinA", {w.mnExamples, w.mnLinA}},
        {"Hyperbola1", {w.mnExamples, w.mnHyperbola1}},
        {"Sine1", {w.mnExamples, w.mnSine1}},
        {"Globe", {w.mnExamples, w.mnGlobe}},
        {"Mirror", {w.mnExamples, w.mnMirror}},
        {"Combo1", {w.mnExamples, w.mnCombo1}},
        {"Orbits", {w.mnExamples, w.mnOrbits}},
        // The hyperbolic figure: Orbits, then the theory text scrolled down
        // to its third line (ChooseTopic does the scrolling).
        {"Orbits1", {w.mnExamples, w.mnOrbits}},
    };
    for (const auto& entry : paths)
        if (topic == QLatin1String(entry.key))
            return entry.path;
    return {};
}

// Chooses a topic as a user does; false when no menu leads to it.
inline bool ChooseTopic(FunctionWindow& w, const QString& topic)
{
    const std::vector<ui::MenuEntry*> path = MenuPathOf(w, topic);
    if (path.empty())
        return false;
    for (ui::MenuEntry* entry : path)
        entry->Click();
    if (topic == QLatin1String("Orbits1")) {
        // Two arrow steps down the theory text: the step from 1 to 2 switches
        // the figure.
        QTest::keyClick(w.sclTheory, Qt::Key_Down);
        QTest::keyClick(w.sclTheory, Qt::Key_Down);
    }
    return true;
}

// A real press and release of the Replot button.
inline void PressReplot(FunctionWindow& w)
{
    QTest::mousePress(w.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseRelease(w.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
}

// Brings the zoom factor from 1 to the given one through the View menu.
inline void ZoomTo(FunctionWindow& w, double zoom)
{
    // Four steps reach every factor from any other.
    for (int step = 0; step < 4 && w.zoomFactor < zoom; ++step)
        Choose({w.mnView, w.mnZoomOut});
    for (int step = 0; step < 4 && w.zoomFactor > zoom; ++step)
        Choose({w.mnView, w.mnZoomIn});
}
