/*
 * Keeps the colour themes and translates the classic theme's colours into those of another theme.
 * Drawing code is expected to name a classic colour together with a role code; Shown finds which
 * field holds that colour in the classic set and returns the same field of the wanted theme.
 * LookOf wraps this translation, with the line width for curves, into a ui::Look, and PaletteOf
 * derives the matching widget palette. The themes live in one list built on first use, and both
 * functions recognise the classic theme by its address in that list, so pass references obtained
 * from Themes, Classic or Find, not copies.
 */
#include "theme/Theme.h"

#include <algorithm>

namespace theme {

namespace {

// Takes red from the top byte, green from the middle and blue from the lowest: 0xE69F00 gives 230,
// 159, 0. The result is opaque.
QColor Hex(unsigned rgb)
{
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Position carries over, so entry i stays curve i. A list shorter than kKeptCurves still compiles,
// and its missing entries are zero, which is black.
std::array<QColor, kKeptCurves> Kept(std::array<unsigned, kKeptCurves> rgb)
{
    std::array<QColor, kKeptCurves> colours;
    std::transform(rgb.begin(), rgb.end(), colours.begin(), Hex);
    return colours;
}

// The themes' colours, all of them here. Each was measured (docs/themes.md
// holds the contrast each reaches, as the suite measures it in the pictures
// the program draws); the program's own are its colours as they always were.
std::vector<Theme> MakeThemes()
{
    std::vector<Theme> themes;
    // These values are also the search keys of Shown and IsCurve, which compare them exactly with
    // what is drawn. Changing one here without changing the drawing code stops that colour from
    // being translated in the other themes.
    Colours c;
    c.plotBackground = Hex(0x000080);
    c.grid = Hex(0x0000FF);
    c.gridFifth = Hex(0x7F7F7F);
    c.axis = Hex(0xFFFFFF);
    c.curve = Hex(0x00FFFF);
    // The same blue as the grid. Colour alone can't separate the two, which is why Shown decides
    // grid lines by their role before it looks at colours.
    c.second = Hex(0x0000FF);
    c.guide = Hex(0xFF0000);
    c.ray = Hex(0xFFFF00);
    c.axisNumbers = Hex(0xC8C8C8);
    c.traceEdge = Hex(0x000000);
    // Okabe and Ito's colours, which colour-blind viewers tell apart.
    c.kept = Kept({0x000000, 0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7});
    c.window = Hex(0xC0C0C0);
    c.frameShadow = Hex(0x808080);
    c.frameLight = Hex(0xFFFFFF);
    c.frameDark = Hex(0x000000);
    c.heading = Hex(0x000080);
    c.equation = Hex(0x0000FF);
    c.result = Hex(0xFF0000);
    c.names = Hex(0x0000FF);
    c.lightOn = Hex(0xFF0000);
    c.lightOff = Hex(0x000000);
    c.titleBackground = Hex(0xC0C0C0);
    c.titleText = Hex(0xFF0000);
    c.titleEngraveLight = Hex(0xFFFFFF);
    c.titleEngraveShadow = Hex(0x7F7F7F);
    // Equal to titleBackground, so it too is told apart by a role of its own, Role::TitleName.
    c.titleName = Hex(0xC0C0C0);
    c.replotBackground = Hex(0xC0C0C0);
    // One step of blue away from the 0x000080 used elsewhere. The match is exact, so the two are
    // not interchangeable.
    c.replotText = Hex(0x00007F);
    c.replotEngraveLight = Hex(0xFFFFFF);
    c.replotEngraveShadow = Hex(0x7F7F7F);
    c.theoryBackground = Hex(0x000080);
    c.theoryText = Hex(0xFFFFFF);
    c.controlText = Hex(0x000000);
    c.button = Hex(0xC0C0C0);
    c.controlBase = Hex(0xFFFFFF);
    c.highlight = Hex(0x000080);
    c.highlightedText = Hex(0xFFFFFF);
    // Has to stay the first entry, since Classic returns the front of the list.
    themes.push_back({"classic", QStringLiteral("Classic"), 0.0, c});

    // Black, white text and axes, bright curves: every text at least 7:1.
    // The engraved prints of the strips go into the background, where a
    // shadow would only blur the letters.
    Colours h;
    h.plotBackground = Hex(0x000000);
    h.grid = Hex(0x5C5C5C);
    h.gridFifth = Hex(0x8C8C8C);
    h.axis = Hex(0xFFFFFF);
    h.curve = Hex(0x00FFFF);
    h.second = Hex(0xFFB000);
    h.guide = Hex(0xFF7070);
    h.ray = Hex(0xFFFF00);
    h.axisNumbers = Hex(0xD0D0D0);
    h.traceEdge = Hex(0x000000);
    // Index i replaces index i of the classic list: the fourth curve, drawn as 0x009E73, appears
    // as 0x00D29A. Reordering one list alone would swap curves between themes.
    h.kept = Kept({0xF0F0FF, 0xE69F00, 0x56B4E9, 0x00D29A, 0xF0E442, 0x3DA5FF, 0xFF7F2A, 0xC080FF});
    h.window = Hex(0x000000);
    h.frameShadow = Hex(0x808080);
    h.frameLight = Hex(0x3A3A3A);
    h.frameDark = Hex(0x808080);
    // The classic set leaves this field unassigned; LookOf reads it for the other themes only.
    h.boxFrame = Hex(0x808080);
    h.heading = Hex(0xFFFFFF);
    h.equation = Hex(0x7FD4FF);
    h.result = Hex(0xFF8080);
    h.names = Hex(0x7FD4FF);
    h.lightOn = Hex(0xFF4040);
    h.lightOff = Hex(0x303030);
    h.titleBackground = Hex(0x000000);
    h.titleText = Hex(0xFFFF00);
    h.titleEngraveLight = h.titleBackground;
    h.titleEngraveShadow = h.titleBackground;
    h.titleName = Hex(0xFFFFFF);
    h.replotBackground = Hex(0x000000);
    h.replotText = Hex(0xFFFFFF);
    h.replotEngraveLight = h.replotBackground;
    h.replotEngraveShadow = h.replotBackground;
    h.theoryBackground = Hex(0x000000);
    h.theoryText = Hex(0xFFFFFF);
    h.controlText = Hex(0xFFFFFF);
    h.button = Hex(0x5A5A5A);
    h.controlBase = Hex(0x000000);
    h.highlight = Hex(0x00FFFF);
    h.highlightedText = Hex(0x000000);
    themes.push_back({"high-contrast", QStringLiteral("High Contrast"), 7.0, h});

    // Soft: dark greys, no pure white, texts at least 4.5:1.
    Colours d;
    d.plotBackground = Hex(0x1E1E1E);
    d.grid = Hex(0x6A6A6A);
    d.gridFifth = Hex(0x8E8E8E);
    d.axis = Hex(0xD8D8D8);
    d.curve = Hex(0x4FD8EB);
    d.second = Hex(0xF5A742);
    d.guide = Hex(0xFF7A7A);
    d.ray = Hex(0xF2E05C);
    d.axisNumbers = Hex(0xB0B0B0);
    d.traceEdge = Hex(0x000000);
    d.kept = Kept({0xE0E0F0, 0xE69F00, 0x7F9CFF, 0x00B383, 0xF0E442, 0x4C9BE0, 0xF07A2A, 0xC080FF});
    d.window = Hex(0x2B2B2B);
    d.frameShadow = Hex(0x1A1A1A);
    d.frameLight = Hex(0x474747);
    d.frameDark = Hex(0x101010);
    d.boxFrame = Hex(0x8E8E8E);
    d.heading = Hex(0x9CC3FF);
    d.equation = Hex(0x8CC8FF);
    d.result = Hex(0xFF9A8F);
    d.names = Hex(0x8CC8FF);
    d.lightOn = Hex(0xFF6B6B);
    d.lightOff = Hex(0x141414);
    d.titleBackground = Hex(0x2B2B2B);
    d.titleText = Hex(0xFF9A8F);
    // A copy of the value, so titleBackground must be assigned before this line. Equal colours
    // make the engraved print vanish into the strip.
    d.titleEngraveLight = d.titleBackground;
    d.titleEngraveShadow = d.titleBackground;
    d.titleName = Hex(0xE6E6E6);
    d.replotBackground = Hex(0x2B2B2B);
    d.replotText = Hex(0xE6E6E6);
    d.replotEngraveLight = d.replotBackground;
    d.replotEngraveShadow = d.replotBackground;
    d.theoryBackground = Hex(0x1E1E1E);
    d.theoryText = Hex(0xE6E6E6);
    d.controlText = Hex(0xE0E0E0);
    d.button = Hex(0x505050);
    d.controlBase = Hex(0x1E1E1E);
    d.highlight = Hex(0x3D6FA8);
    d.highlightedText = Hex(0xFFFFFF);
    themes.push_back({"dark", QStringLiteral("Dark"), 4.5, d});

    // What a washed-out projector leaves: white, a dark grid, saturated dark
    // curves far from one another in hue.
    Colours p;
    p.plotBackground = Hex(0xFFFFFF);
    p.grid = Hex(0x8C8C8C);
    p.gridFifth = Hex(0x4D4D4D);
    p.axis = Hex(0x000000);
    p.curve = Hex(0x0050C8);
    p.second = Hex(0xC83C00);
    p.guide = Hex(0xA0008C);
    p.ray = Hex(0x007A5A);
    p.axisNumbers = Hex(0x404040);
    p.traceEdge = Hex(0xFFFFFF);
    p.kept = Kept({0x000000, 0xAD6800, 0x1A75B0, 0x00795A, 0x8A7D00, 0x0060A0, 0xC04A00, 0xA2457E});
    p.window = Hex(0xFFFFFF);
    p.frameShadow = Hex(0x595959);
    p.frameLight = Hex(0xE0E0E0);
    p.frameDark = Hex(0x000000);
    p.boxFrame = Hex(0x595959);
    p.heading = Hex(0x000060);
    p.equation = Hex(0x0040B0);
    p.result = Hex(0xB00000);
    p.names = Hex(0x0040B0);
    p.lightOn = Hex(0xE00000);
    p.lightOff = Hex(0x000000);
    p.titleBackground = Hex(0xFFFFFF);
    p.titleText = Hex(0xB00000);
    p.titleEngraveLight = p.titleBackground;
    p.titleEngraveShadow = p.titleBackground;
    p.titleName = Hex(0x000060);
    p.replotBackground = Hex(0xFFFFFF);
    p.replotText = Hex(0x000060);
    p.replotEngraveLight = p.replotBackground;
    p.replotEngraveShadow = p.replotBackground;
    p.theoryBackground = Hex(0xFFFFFF);
    p.theoryText = Hex(0x000000);
    p.controlText = Hex(0x000000);
    p.button = Hex(0xD0D0D0);
    p.controlBase = Hex(0xFFFFFF);
    p.highlight = Hex(0x0050C8);
    p.highlightedText = Hex(0xFFFFFF);
    themes.push_back({"projector", QStringLiteral("Projector"), 4.5, p});
    return themes;
}

using Field = QColor Colours::*;

// A pointer to member rather than a colour, so that one row can read the classic value to compare
// and the wanted theme's value to return.
struct Key {
    std::uint8_t role;
    Field field;
};

// Which colour of a theme each of the program's own colours becomes, part
// by part: the program's own theme names each colour once in each part.
const std::vector<Key>& Keys()
{
    static const std::vector<Key> keys = [] {
        const std::uint8_t plot = Code(Part::Plot);
        const std::uint8_t window = Code(Part::Window);
        const std::uint8_t names = Code(Part::Names);
        const std::uint8_t lights = Code(Part::Lights);
        const std::uint8_t title = Code(Part::Title);
        const std::uint8_t replot = Code(Part::Replot);
        const std::uint8_t theory = Code(Part::Theory);
        // Shown stops at the first row that fits, so a new row needs a classic value not yet
        // listed for its part. The same field may appear under several parts, as frameLight does
        // for window and lights, because a row counts only for its own part.
        return std::vector<Key>{
            {plot, &Colours::plotBackground}, {plot, &Colours::axis},        {plot, &Colours::curve},
            {plot, &Colours::second},         {plot, &Colours::guide},       {plot, &Colours::ray},
            {plot, &Colours::traceEdge},      {plot, &Colours::axisNumbers},      {plot, &Colours::gridFifth},   {window, &Colours::window},
            {window, &Colours::frameShadow},  {window, &Colours::frameLight}, {window, &Colours::frameDark},
            {window, &Colours::heading},      {window, &Colours::equation},  {window, &Colours::result},
            {names, &Colours::window},        {names, &Colours::names},      {lights, &Colours::lightOn},
            {lights, &Colours::lightOff},     {lights, &Colours::frameShadow}, {lights, &Colours::frameLight},
            {title, &Colours::titleBackground}, {title, &Colours::titleText}, {title, &Colours::titleEngraveLight},
            {title, &Colours::titleEngraveShadow}, {replot, &Colours::replotBackground},
            {replot, &Colours::replotText},   {replot, &Colours::replotEngraveLight},
            {replot, &Colours::replotEngraveShadow}, {theory, &Colours::theoryBackground},
            {theory, &Colours::theoryText},
        };
    }();
    return keys;
}

} // namespace

const std::vector<Theme>& Themes()
{
    // Built once and not changed afterwards, so pointers and references to its entries stay valid
    // while the program runs.
    static const std::vector<Theme> themes = MakeThemes();
    return themes;
}

const Theme& Classic()
{
    return Themes().front();
}

// Accepts the key or the caption, ignoring case and surrounding blanks: " High Contrast " and
// "HIGH-CONTRAST" find the same theme. An unknown or empty name gives nullptr, which the caller
// must check.
const Theme* Find(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const Theme& theme : Themes())
        if (wanted.compare(QLatin1String(theme.key), Qt::CaseInsensitive) == 0 ||
            wanted.compare(theme.caption, Qt::CaseInsensitive) == 0)
            return &theme;
    return nullptr;
}

QString KeyList()
{
    QStringList keys;
    for (const Theme& theme : Themes())
        keys.append(QLatin1String(theme.key));
    return keys.join(QStringLiteral(", "));
}

// The role settles what one colour means in different places. In the dark theme 0x000080 becomes
// 0x1E1E1E as plot background but 0x9CC3FF as a window heading.
QColor Shown(const Theme& theme, const QColor& drawn, std::uint8_t role)
{
    const Colours& classic = Classic().colours;
    // For this role and the next two the drawn colour is not looked at.
    if (role == Code(Role::Grid))
        return theme.colours.grid;
    if (role == Code(Role::GridFifth))
        return theme.colours.gridFifth;
    if (role == Code(Role::TitleName))
        return theme.colours.titleName;
    // rgb() leaves out transparency, so a translucent colour matches its opaque twin and comes
    // back as the theme's opaque colour.
    const QRgb rgb = drawn.rgb();
    for (const Key& key : Keys())
        if (key.role == role && (classic.*key.field).rgb() == rgb)
            return theme.colours.*key.field;
    if (role == Code(Part::Plot))
        for (int i = 0; i < kKeptCurves; ++i)
            if (classic.kept[i].rgb() == rgb)
                return theme.colours.kept[i];
    // A colour without a counterpart passes through unchanged, so a new drawing colour looks the
    // same in each theme until it gets a field and a row in Keys.
    return drawn;
}

// Expects the classic colour, before translation: a curve is recognised by 0x00FFFF, not by the
// 0x0050C8 the projector theme shows. Grid lines share the blue of the second curve but carry
// their own role, so they are not widened.
bool IsCurve(const QColor& drawn, std::uint8_t role)
{
    if (role != Code(Part::Plot))
        return false;
    const Colours& classic = Classic().colours;
    const QRgb rgb = drawn.rgb();
    for (const QColor& curve : {classic.curve, classic.second, classic.guide, classic.ray})
        if (curve.rgb() == rgb)
            return true;
    return std::any_of(classic.kept.begin(), classic.kept.end(), [rgb](const QColor& c) { return c.rgb() == rgb; });
}

ui::Look LookOf(const Theme& theme, int lineWidth)
{
    ui::Look look;
    // A width out of range is pulled to the nearest limit, not refused.
    const int width = std::clamp(lineWidth, kSmallestLineWidth, kLargestLineWidth);
    if (&theme != &Classic()) {
        // The look keeps this pointer, not a copy, so the theme must outlive it. Entries of Themes
        // do.
        const Theme* shown = &theme;
        look.colour = [shown](const QColor& drawn, std::uint8_t role) { return Shown(*shown, drawn, role); };
        look.boxFrame = theme.colours.boxFrame;
    }
    // Independent of the theme: the classic look gets wider curves too, while axes, grid and
    // frames stay at 1.
    if (width > 1)
        look.width = [width](const QColor& drawn, std::uint8_t role) { return IsCurve(drawn, role) ? width : 1; };
    return look;
}

std::optional<QPalette> PaletteOf(const Theme& theme)
{
    // No palette means the classic theme asks for no change to the widgets' colours.
    if (&theme == &Classic())
        return std::nullopt;
    const Colours& c = theme.colours;
    QPalette palette(c.controlText, c.window);
    // Without a colour group, setColor writes the active, inactive and disabled groups alike, so
    // these calls give disabled controls the same colours.
    palette.setColor(QPalette::Base, c.controlBase);
    palette.setColor(QPalette::AlternateBase, c.window);
    palette.setColor(QPalette::Text, c.controlText);
    palette.setColor(QPalette::WindowText, c.controlText);
    palette.setColor(QPalette::ButtonText, c.controlText);
    palette.setColor(QPalette::ToolTipBase, c.controlBase);
    palette.setColor(QPalette::ToolTipText, c.controlText);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    palette.setColor(QPalette::PlaceholderText, c.frameShadow);
    palette.setColor(QPalette::Button, c.button);
    // Bevel edges are derived from the button, so they follow it when it changes: 0x5A5A5A is 90
    // per channel and 130 percent makes it 117. A light button such as 0xD0D0D0 reaches the limit
    // and becomes white.
    palette.setColor(QPalette::Light, c.button.lighter(130));
    palette.setColor(QPalette::Midlight, c.button.lighter(115));
    palette.setColor(QPalette::Mid, c.frameShadow);
    palette.setColor(QPalette::Dark, c.frameShadow);
    palette.setColor(QPalette::Shadow, c.frameDark);
    palette.setColor(QPalette::Link, c.equation);
    return palette;
}

} // namespace theme
