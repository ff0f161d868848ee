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
        {"Sine", {w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSine}},
        {"Cosine", {w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnCosine}},
        {"Tangent", {w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnTangent}},
        {"Cosecant", {w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnCosecant}},
        {"Secant", {w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnSecant}},
        {"Cotangent", {w.menus.mnSelectFunction, w.menus.mnSinusoid, w.menus.mnCotangent}},
        {"Circle", {w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnCircle}},
        {"Ellipse", {w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnEllipse}},
        {"Parabola", {w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnParabola}},
        {"Hyperbola", {w.menus.mnSelectFunction, w.menus.mnConic, w.menus.mnHyperbola}},
        {"Polynomial", {w.menus.mnSelectFunction, w.menus.mnPolynomial}},
        {"LinePS", {w.menus.mnSelectFunction, w.menus.mnLine, w.menus.mnPointSlope}},
        {"LineSYI", {w.menus.mnSelectFunction, w.menus.mnLine, w.menus.mnSlopeIntercept}},
        {"LineTP", {w.menus.mnSelectFunction, w.menus.mnLine, w.menus.mnTwoPoint}},
        {"LineSegment", {w.menus.mnSelectFunction, w.menus.mnLine, w.menus.mnSegment}},
        {"Exponential", {w.menus.mnSelectFunction, w.menus.mnExpLog, w.menus.mnExp}},
        {"Logarithmic", {w.menus.mnSelectFunction, w.menus.mnExpLog, w.menus.mnLog}},
        {"OwnFunction", {w.menus.mnSelectFunction, w.menus.mnOwnFunction}},
        {"LinA", {w.menus.mnExamples, w.menus.mnLinA}},
        {"Hyperbola1", {w.menus.mnExamples, w.menus.mnHyperbola1}},
        {"Sine1", {w.menus.mnExamples, w.menus.mnSine1}},
        {"Globe", {w.menus.mnExamples, w.menus.mnGlobe}},
        {"Mirror", {w.menus.mnExamples, w.menus.mnMirror}},
        {"Combo1", {w.menus.mnExamples, w.menus.mnCombo1}},
        {"Orbits", {w.menus.mnExamples, w.menus.mnOrbits}},
        // The hyperbolic figure: Orbits, then the theory text scrolled down
        // to its third line (ChooseTopic does the scrolling).
        {"Orbits1", {w.menus.mnExamples, w.menus.mnOrbits}},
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
        QTest::keyClick(w.titleTheory.sclTheory, Qt::Key_Down);
        QTest::keyClick(w.titleTheory.sclTheory, Qt::Key_Down);
    }
    return true;
}

// A real press and release of the Replot button.
inline void PressReplot(FunctionWindow& w)
{
    QTest::mousePress(w.panel.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseRelease(w.panel.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
}

// Brings the zoom factor from 1 to the given one through the View menu.
inline void ZoomTo(FunctionWindow& w, double zoom)
{
    // Four steps reach every factor from any other.
    for (int step = 0; step < 4 && w.zoomFactor < zoom; ++step)
        Choose({w.menus.mnView, w.menus.mnZoomOut});
    for (int step = 0; step < 4 && w.zoomFactor > zoom; ++step)
        Choose({w.menus.mnView, w.menus.mnZoomIn});
}
