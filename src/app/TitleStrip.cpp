// The title strip's own drawing, apart from the window's construction: the
// panel redraws it whenever it resets the slots.
#include "app/TitleStrip.h"

#include "app/FunctionWindow.h"

void PrintTitle(FunctionWindow& w)
{
    ui::Surface& title = *w.titleTheory.picTitle;
    const QColor foreColor = title.ForeColor();
    title.SetFontSize(18);
    const struct {
        int x, y;
        QColor colour;
    } prints[] = {{0, 0, QColor(255, 255, 255)}, {2, 2, QColor(127, 127, 127)}, {1, 1, QColor(192, 192, 192)}};
    for (const auto& print : prints) {
        title.SetForeColor(print.colour);
        title.SetPrintPosition(print.x, print.y);
        title.PrintLine(QStringLiteral(" Orrindale"));
    }
    title.SetForeColor(foreColor);
}
