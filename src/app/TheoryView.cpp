#include "app/TheoryView.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "speech/Speech.h"
#include "theory/TheoryBox.h"

namespace {

// The text a topic key shows: a Help entry may show another topic's, as the
// typed function's help is that function's own text.
QString TextKeyOf(const QString& key)
{
    const TopicEntry* topic = FindTopic(key);
    return topic && topic->kind == TopicKind::Help ? topic->TheoryKey() : key;
}

} // namespace

void ShowTopicText(FunctionWindow& w)
{
    PrintTheoryText(w.titleTheory, TextKeyOf(w.currentTopic));
}

void OnTheoryScrollChange(FunctionWindow& w)
{
    const int p = w.titleTheory.sclTheory->value();
    const bool orbits = w.currentTopic == QLatin1String("Orbits") || w.currentTopic == QLatin1String("Orbits1");
    if (orbits && ((p == 2 && w.theoryPagePrevious == 1) || (p == 1 && w.theoryPagePrevious == 2)))
        RunPlotTopic(w, QStringLiteral("Orbits"));
    w.theoryPagePrevious = p;
    ShowTopicText(w);
}

void ShowHelpTopic(FunctionWindow& w, const QString& key)
{
    w.currentTopic = key;
    PrintTheoryText(w.titleTheory, TextKeyOf(key));
    // The help appears where the focus is not: the student is told where.
    speech::Announce(w, QStringLiteral("Help shown in the theory text"));
}
