#include "theory/TheoryBox.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "theory/TheoryTexts.h"

void PrintTheoryText(FunctionWindow& w, const QString& key)
{
    const theory::Text* text = theory::FindText(key);
    if (!text)
        return;
    ui::Surface& box = *w.titleTheory.picText;
    box.Clear();
    box.SetPrintPosition(0, 4);
    const int lines = static_cast<int>(text->lines.size());
    // Lowering the maximum clamps the position first, and that change is
    // handled like any other.
    w.titleTheory.sclTheory->setMaximum(lines);
    const int p = w.titleTheory.sclTheory->value();
    const bool bold = box.TextFont().bold();
    for (int k = 1; k <= lines; ++k) {
        if (p >= k)
            continue;
        for (const theory::Run& run : text->lines[k - 1].runs) {
            box.SetFontBold(run.bold);
            box.PrintRun(run.text);
        }
        box.SetFontBold(bold);
        box.PrintLine();
    }
}

void ShowTopicText(FunctionWindow& w) { PrintTheoryText(w, w.currentTopic); }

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
    PrintTheoryText(w, key);
}
