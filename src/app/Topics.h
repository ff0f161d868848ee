#pragma once

#include <QString>

#include <array>

class FunctionWindow;

using PlotProcedure = void (*)(FunctionWindow&);

struct PlotTopic {
    const char* key;
    PlotProcedure plot; // nullptr until the topic's procedure exists
};

// The 25 topics that have a plot procedure, in the order the dispatcher
// tests them.
const std::array<PlotTopic, 25>& PlotTopics();

// The index of a topic in that table (exact, case-sensitive), or -1.
int PlotTopicIndex(const QString& key);

// Runs the plot procedure of a topic key; a key without one draws nothing.
void RunPlotTopic(FunctionWindow& w, const QString& key);

// Redraws the topic on show.
void ReplotCurrentTopic(FunctionWindow& w);
