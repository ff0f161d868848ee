#pragma once

#include "settings/DisplaySettings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace ui {
class MenuEntry;
class Window;
}

namespace display {

// The sizes the View menu offers, in percent of the design size.
inline const std::vector<int> kMenuSizes = {100, 125, 150, 200, 250, 300};

// How large the window is shown: the View menu's Display Size entries and
// Full Screen, the shortcuts for a size up, down and back to 100%, the
// content following the frame, and what of it is remembered between runs.
class DisplaySize : public QObject {
    Q_OBJECT
public:
    // What a screen reader is told of a change of size.
    using Announce = std::function<void(const QString&)>;

    // Its entries go to the end of view.
    DisplaySize(ui::Window& w, ui::MenuEntry* view, Announce announce);
    // What is still to be remembered is written now.
    ~DisplaySize() override;

    // The size the content shows at, in percent (any value after a resize of
    // the frame or in full screen).
    double Percent() const;
    // The size asked for by a menu entry, a shortcut or the command line.
    int AskedPercent() const { return asked_; }
    bool FullScreen() const;

    // A size from the menu, a shortcut or the command line: the window
    // exactly that size, out of full screen.
    void ShowAt(int percent);
    void SizeUp();
    void SizeDown();
    void FitToScreen();
    void SetFullScreen(bool on);

    ui::MenuEntry* mnDisplaySize = nullptr;
    std::vector<ui::MenuEntry*> mnSizes; // in the order of kMenuSizes
    ui::MenuEntry* mnFitToScreen = nullptr;
    ui::MenuEntry* mnFullScreen = nullptr;
    // Ctrl+Shift++ and Ctrl+Shift+= are a size up, Ctrl+Shift+- a size down,
    // read by the event filter.
    ui::MenuEntry* actual = nullptr; // Ctrl+0
    ui::MenuEntry* leave = nullptr;  // Esc, only in full screen

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChecks();
    void Remember();
    // The size asked for, or the largest of the menu's below it that fits
    // the screen (100% when none does).
    int LargestFitting(int percent) const;
    void RefitShown();

    ui::Window& w_;
    Announce announce_;
    // A drag of the frame changes the size many times a second: what is to
    // be remembered is written once things have settled.
    QTimer remember_;
    settings::Display toRemember_;
    int asked_ = 100;
    bool starting_ = false;
    bool refitWhenShown_ = false;
    friend void Start(ui::Window& w, std::optional<int> commandLinePercent);
};

// Adds the entries to the View menu, after the zoom entries.
void AddMenuEntries(ui::Window& w, ui::MenuEntry* view, DisplaySize::Announce announce);
// The window's display size controller, made by AddMenuEntries.
DisplaySize* Of(ui::Window& w);
const DisplaySize* Of(const ui::Window& w);
// At start-up, before the window is shown: the size asked for on the command
// line, or the one remembered, and full screen if it was on. Lets the frame
// be resized.
void Start(ui::Window& w, std::optional<int> commandLinePercent);

} // namespace display
