// The window's shared state as the rooms ask after it: the set-up flags
// and the topic they tell is plotted. It calls nothing but the registry, so
// that a room asking closes no loop back through the window.
#include "app/FunctionWindow.h"

#include "app/Topics.h"

int& FunctionWindow::CoeffsInitialised(const QString& topic)
{
    const int index = PlotTopicIndex(topic);
    if (index < 0) {
        scratchFlag_ = 0;
        return scratchFlag_;
    }
    return coeffsInitialised[index];
}

QString FunctionWindow::PlottedTopic() const
{
    // The flag of a topic stays 1 from its plot until another plot procedure
    // enters its own topic.
    const auto& topics = PlotTopics();
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (coeffsInitialised[i] == 1)
            return topics[i].Key();
    return QString();
}
