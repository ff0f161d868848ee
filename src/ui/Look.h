#pragma once

#include <QColor>

#include <cstdint>
#include <functional>

class QWidget;

namespace ui {

// How the colours the drawing code names show, and how wide its lines are.
// Everything is drawn, and kept in display lists, in the program's own
// colours; a look maps each of them on its way to a screen or a picture, for
// the part of the window it is drawn in or the role it was drawn with (both
// small numbers that only the look gives a meaning). The empty look shows
// every colour as drawn, with every line one design pixel wide.
struct Look {
    std::function<QColor(const QColor& drawn, std::uint8_t role)> colour;
    // Design pixels; anything below 1 is 1.
    std::function<int(const QColor& drawn, std::uint8_t role)> width;
    // A text box's outline, where the style's own (a shade of the window
    // colour) would not stand out from the panel; invalid: the style's own.
    QColor boxFrame;

    bool Plain() const { return !colour && !width; }
    QColor Colour(const QColor& drawn, std::uint8_t role) const { return colour ? colour(drawn, role) : drawn; }
    int Width(const QColor& drawn, std::uint8_t role) const
    {
        return width ? std::max(1, width(drawn, role)) : 1;
    }
};

// The look the screen and every picture that is not an ink saver's shows.
const Look& CurrentLook();
// Counts the changes of look, so that a cache knows when it is stale.
unsigned LookGeneration();
// Shows everything under another look: every control of every top-level
// window takes its colours anew and is repainted, every surface is drawn
// again from its list.
void SetLook(Look look);

// A control's colours as the program names them, kept with the control, and
// shown in the current look: for a control on a surface, in the part of the
// window the surface is. Either colour may be invalid: the control's own
// palette keeps that one.
void SetControlColours(QWidget* widget, const QColor& text, const QColor& background);
// A window's background, the one colour of its palette it sets.
void SetWindowColour(QWidget* widget, const QColor& background);
// The part of the window a control is in: its surface's, else 0.
std::uint8_t PartOf(const QWidget* widget);

} // namespace ui
