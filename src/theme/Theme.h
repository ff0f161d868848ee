#pragma once

#include "ui/Look.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace theme {

// The parts of the window a look tells apart: a colour means one thing on
// the plot area and another in the title strip. A surface, a light or a
// label on a surface is in one of them; everything else is the window's.
enum class Part : std::uint8_t {
    Window = 0, // the form, its frames and labels, the text boxes and options
    Plot,       // the plot area and the labels on it
    Title,      // the title strip
    Replot,     // the Replot face
    Names,      // the coefficients' names
    Theory,     // the theory box
    Lights,     // the options' lights
};

// Roles that the colour a primitive is drawn in does not tell by itself.
enum class Role : std::uint8_t {
    Grid = 16,  // the grid lines every 10 units
    GridFifth,  // every fifth of them
    TitleName,  // the face of the program's name engraved in the title strip
};

constexpr std::uint8_t Code(Part part) { return static_cast<std::uint8_t>(part); }
constexpr std::uint8_t Code(Role role) { return static_cast<std::uint8_t>(role); }

inline constexpr int kKeptCurves = 8;

// Every colour a theme shows, by what it is for.
struct Colours {
    // The plot area.
    QColor plotBackground;
    QColor grid;
    QColor gridFifth;
    QColor axis;       // the axes and the texts on the plot: title, legend, readout, axis ends
    QColor curve;      // every topic's curve and its focus marks
    QColor second;     // a second curve beside it (the lower half of an orbit, the body)
    QColor guide;      // directrices, the mirror's measures, a hyperbola's other branch
    QColor ray;        // the mirror's rays and texts, the trace marker
    QColor traceEdge;  // the trace marker's outline
    QColor axisNumbers; // the grid lines' values
    std::array<QColor, kKeptCurves> kept; // kept curves and their legend, in order

    // The window.
    QColor window;
    QColor frameShadow;  // the etched frames' dark edge, the lights' rims
    QColor frameLight;   // their light edge, and the typed function's box
    QColor frameDark;
    QColor boxFrame;     // a text box's outline (Classic: the style's own)
    QColor heading;      // headings, the options' captions, the typed function
    QColor equation;     // the general form
    QColor result;       // the resulting equation and the coefficients' values
    QColor names;        // the coefficients' names
    QColor lightOn;
    QColor lightOff;

    // The strips and the theory box.
    QColor titleBackground;
    QColor titleText;
    QColor titleEngraveLight;
    QColor titleEngraveShadow;
    QColor titleName; // the engraved name's face
    QColor replotBackground;
    QColor replotText;
    QColor replotEngraveLight;
    QColor replotEngraveShadow;
    QColor theoryBackground;
    QColor theoryText; // its bold runs too

    // The toolkit's own controls: menus, scroll bars, dialogs.
    QColor controlText;
    QColor controlBase;
    QColor button; // scroll bars' thumbs and arrows
    QColor highlight;
    QColor highlightedText;
};

struct Theme {
    const char* key;     // on the command line and in the settings
    QString caption;     // in the View menu
    // What the contrast is held to: the least ratio of a text to its
    // background.
    double textContrast;
    Colours colours;
};

// Every theme, in the View menu's order; the first is the program's own.
const std::vector<Theme>& Themes();
const Theme& Classic();
// By its key ("high-contrast") or caption ("High Contrast"), in any case.
const Theme* Find(const QString& name);
// The keys, for messages: "classic, high-contrast, dark, projector".
QString KeyList();

inline constexpr int kSmallestLineWidth = 1;
inline constexpr int kLargestLineWidth = 3;

// What the screen and every picture show under a theme with curves and
// markers lineWidth design pixels wide. The program's own theme with
// one-pixel lines is the empty look: everything as drawn.
ui::Look LookOf(const Theme& theme, int lineWidth);
// What a colour as drawn shows as under a theme, in a part or a role.
QColor Shown(const Theme& theme, const QColor& drawn, std::uint8_t role);
// Whether a colour as drawn on the plot is a curve's (widened by the line
// width), not the grid's, an axis's or a text's.
bool IsCurve(const QColor& drawn, std::uint8_t role);
// The toolkit's palette under a theme; nothing for the program's own, which
// keeps the style's.
std::optional<QPalette> PaletteOf(const Theme& theme);

} // namespace theme
