#pragma once

// Drives a shown window as a user does, through real events only: topics
// chosen through the menus as popups, values typed into the boxes with the
// keyboard, Replot pressed with the mouse, the zoom and the options changed
// through their menu and check boxes. It reads back what the user sees (the
// labels, the picture) and the session. Tests written on it name topics by
// their keys and never a field of the window.

#include "TestSupport.h"
#include "model/Session.h"

#include <QAction>
#include <QImage>
#include <QString>
#include <QStringList>

struct TopicEntry;

// The texts a user reads in the window, by what they say.
enum class ShownText {
    Title,   // the function's name in the plot area
    Scale,   // the scale readout under it
    Readout, // the pointer's or the trace's coordinates
    PlusY,   // the axis labels at the ends of the axes
    MinusX,
    PlusX,
    MinusY,
    GeneralForm,   // the general form, or the typed function's row
    Result,        // the equation with the values put in
    FunctionFault, // the line that names a fault in the typed function
};

// The options a user ticks.
enum class Tick { ClearBeforePlot, PlotOnChange, Degrees };

// The captions a user clicks to reach a topic's own menu entry.
QStringList MenuCaptionsOf(const TopicEntry& topic);

// What the driver's Choose and ZoomTo do, for a window a test holds itself:
// the window is shown and made active first when it is not.
bool ChooseThroughMenus(FunctionWindow& w, const QString& key);
bool ZoomThroughMenus(FunctionWindow& w, double zoom);

class Driver : public WindowFixture {
public:
    // Makes the window, shows it and waits until it is active.
    Driver();

    // Chooses a topic by its key ("Sine", "LinePS", "Orbits1", "Sinusoid",
    // "Replot"): its menu path as a user clicks it; a submenu title is left
    // open and then closed. False when a menu on the way does not open.
    bool Choose(const QString& key);
    // Any menu path by its captions ({"View", "Zoom In"}).
    bool Menu(const QStringList& captions);
    // A menu entry by its captions, as the menu bar holds it (to read
    // whether it is ticked, or to reach its submenu); nullptr when missing.
    QAction* Entry(const QStringList& captions);
    // Clicks into a slot's box, selects its text and types the new one.
    void Type(int slot, const QString& text);
    // Clicks into the Own Function's box, replaces its text and presses
    // Enter.
    void TypeFunction(const QString& text);
    // Clicks the Own Function's Degrees option when it is not as asked.
    void Degrees(bool on);
    // Types the texts into slots 0, 1, ... and presses Replot.
    void TypeAndReplot(const QStringList& texts);
    // A press and release of the left button on Replot.
    void Replot();
    // Steps the zoom through View's entries until it is the given factor.
    bool ZoomTo(double zoom);
    // One arrow step down (positive) or up the theory text per line.
    void ScrollTheory(int lines);
    // Clicks an option's check box once.
    void Toggle(Tick which);
    // Clicks an option's check box when it is not as asked.
    void Set(Tick which, bool on);
    void ClearBeforePlot(bool on);
    void PlotOnChange(bool on);

    // The controls a test presses, focuses or looks at, by what they are
    // to a user.
    ui::Surface* PlotArea() const;
    ui::Label* Label(ShownText which) const;
    ui::Surface* SlotName(int slot) const;
    ui::TextBox* Box(int slot) const;
    ui::ScrollBar* Bar(int slot) const;
    ui::TextBox* FunctionBox() const;
    ui::CheckBox* Option(Tick which) const;
    ui::Light* Light(Tick which) const; // the lamp beside an option
    ui::Surface* ReplotButton() const;
    ui::Surface* TitleStrip() const;
    ui::Surface* TheoryText() const;
    ui::ScrollBar* TheoryBar() const;

    // What the user reads.
    QString Title() const;
    QString GeneralForm() const;
    QString Result() const;
    QString SlotText(int slot) const;
    // Which slots show their scroll bar, from the first on.
    QList<bool> BarsShown() const;
    // The names of the slots in use, bare, in slot order.
    QStringList SlotNames() const;
    // The title strip's readouts, line by line (not its engraved name).
    QStringList TitleStripReadouts() const;
    model::Session Session() const;
    // The client area as it shows, with no control focused (so no caret).
    QImage Picture();
};
