// The title strip's own drawing, apart from the window's construction: the
// panel redraws it whenever it resets the slots.
#include "app/TitleStrip.h"

#include "app/FunctionWindow.h"
#include "theme/Theme.h"

void PrintTitle(FunctionWindow& w)
{
    ui::Surface& title = *w.titleTheory.picTitle;
    const QColor foreColor = title.ForeColor();
    title.SetFontSize(18);
    const theme::Colours& own = theme::Classic().colours;
    // Engraved: a light print, a shadow and the face in the strip's own
    // colour, which a theme may show apart from the strip.
    const struct {
        int x, y;
        QColor colour;
        std::uint8_t role;
    } prints[] = {{0, 0, own.titleEngraveLight, 0},
                  {2, 2, own.titleEngraveShadow, 0},
                  {1, 1, own.titleBackground, theme::Code(theme::Role::TitleName)}};
    for (const auto& print : prints) {
        title.SetForeColor(print.colour);
        title.SetTextRole(print.role);
        title.SetPrintPosition(print.x, print.y);
        title.PrintLine(QStringLiteral(" Orrindale"));
    }
    title.SetTextRole(0);
    title.SetForeColor(foreColor);
}
