#pragma once

#include "ui/DisplayList.h"

#include <QColor>
#include <QPicture>
#include <QRect>
#include <QString>

class FunctionWindow;
class QPainter;

namespace output {

// Maps the colours the screen uses to those a picture is drawn in.
using Recolour = ui::Recolour;

// What a picture shows.
enum class Area {
    PlotWithEquations, // the plot area with its frame and the equation strip below it
    WholeWindow,       // the client area, as Print sends it
    Plot               // the plot area with its frame alone
};

struct Choice {
    Area area = Area::PlotWithEquations;
    bool inkSaver = false;
    // The pointer's readout only says where the pointer last was: a print
    // of the window as it shows keeps it, a picture to keep leaves it out.
    bool pointerReadout = false;
    // The function's title and the equation strip's texts; a handout prints
    // them as text of its own.
    bool titleAndEquations = true;
};

// A file name to start from: the function on show, as far as it makes a
// file name ("Trig-Sine"), else the fallback.
QString ProposedName(const FunctionWindow& w, const QString& fallback);
// The name of a printed page: the print dialog makes the file it offers of it.
QString PrintName(const FunctionWindow& w);

// The part of the client area a picture shows, in the window's design pixels.
QRect AreaRect(const FunctionWindow& w, Area area);

// Ink saver's colour for something drawn in a colour on screen: the dark
// backgrounds and the light grey become white paper, white becomes black,
// the grid's blue and grey become greys, and every other colour is
// darkened so that it stays distinct on white.
QColor InkSaverColour(const QColor& screen);

// Paints a picture with its top-left corner at the painter's origin, one
// unit a design pixel. Drawn surfaces are painted from what was drawn on
// them (lines, circles and texts stay what they are, also in vector
// formats); labels are painted as text in their font, colour and place;
// the other controls of the whole window are painted as they show.
void PaintPicture(QPainter& painter, FunctionWindow& w, const Choice& choice);

// The same, recorded: it can be replayed later, on another thread, on any
// device.
QPicture RecordPicture(FunctionWindow& w, const Choice& choice);

} // namespace output
