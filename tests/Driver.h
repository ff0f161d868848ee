#pragma once

// Drives a shown window as a user does, through real events only: topics
// chosen through the menus as popups, values typed into the boxes with the
// keyboard, Replot pressed with the mouse, the zoom and the options changed
// through their menu and check boxes. It reads back what the user sees (the
// labels, the picture) and the session. Tests written on it name topics by
// their keys and never a field of the window.

#include "TestSupport.h"
#include "model/Session.h"

#include <QImage>
#include <QString>
#include <QStringList>

struct TopicEntry;

// The captions a user clicks to reach a topic's own menu entry.
QStringList MenuCaptionsOf(const TopicEntry& topic);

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
    // Clicks an option's check box when it is not as asked.
    void ClearBeforePlot(bool on);
    void PlotOnChange(bool on);

    // What the user reads.
    QString Title() const;
    QString GeneralForm() const;
    QString Result() const;
    QString SlotText(int slot) const;
    // The title strip's readouts, line by line (not its engraved name).
    QStringList TitleStripReadouts() const;
    model::Session Session() const;
    // The client area as it shows, with no control focused (so no caret).
    QImage Picture();
};
