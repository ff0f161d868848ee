#pragma once

// How a user reaches each plot topic through the menus, for the tests that
// walk the whole dispatcher table.

#include "Driver.h"
#include "TestSupport.h"
#include "app/Topics.h"

#include <QtTest>

#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <vector>

// The menu entries a user opens and chooses, in order, to plot a topic,
// found by the captions the registry gives it in the window's real menus
// (the hyperbolic orbit: those of Orbits, whose text is then scrolled);
// empty for a key the menus do not lead to.
inline std::vector<ui::MenuEntry*> MenuPathOf(FunctionWindow& w, const QString& key)
{
    const TopicEntry* topic = FindTopic(key);
    if (topic && topic->reachedFrom)
        topic = FindTopic(QString::fromLatin1(topic->reachedFrom));
    if (!topic || !topic->plot)
        return {};
    const QList<ui::MenuEntry*> entries = w.findChildren<ui::MenuEntry*>();
    QList<QAction*> shown = w.menuBar()->actions();
    std::vector<ui::MenuEntry*> path;
    for (const QString& caption : MenuCaptionsOf(*topic)) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](ui::MenuEntry* e) {
            return shown.contains(e->Action()) && e->Caption() == caption;
        });
        if (found == entries.end())
            return {};
        path.push_back(*found);
        shown = (*found)->Menu() ? (*found)->Menu()->actions() : QList<QAction*>();
    }
    return path;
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
