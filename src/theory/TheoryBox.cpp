/*
 * Redraws the theory box from the current scroll position: it looks up the topic's text, limits
 * the scroll bar to the text's line count, then prints the lines not yet scrolled past, run by
 * run.
 */
#include "theory/TheoryBox.h"

#include "parts/WindowParts.h"
#include "theory/TheoryTexts.h"

void PrintTheoryText(parts::TitleTheoryPart& part, const QString& key)
{
    const theory::Text* text = theory::FindText(key);
    if (!text)
        return;
    ui::Surface& box = *part.picText;
    box.Clear();
    box.SetPrintPosition(0, 4);
    const int lines = static_cast<int>(text->lines.size());
    // Lowering the maximum clamps the position first, and that change is
    // handled like any other.
    part.sclTheory->setMaximum(lines);
    const int p = part.sclTheory->value();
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
