#pragma once

#include "parts/WindowParts.h"

#include <functional>

namespace keys {

// What the keys and the wheel ask of the window beyond the parts they sit
// on: Replot released (the topic replotted), and View's zoom steps.
struct WindowActions {
    std::function<void()> releaseReplot;
    std::function<void()> zoomIn;
    std::function<void()> zoomOut;
};

// The window's parts that the keyboard and the wheel work on.
struct KeyboardParts {
    ui::Window& window;
    parts::PlotAreaPart& plotArea;
    parts::EquationStripPart& strip;
    parts::PanelPart& panel;
    parts::TitleTheoryPart& titleTheory;
};

// Everything the keyboard and the wheel add to the window: letters for the
// menus and F10, the Tab order, the Replot button pressed with Space or
// Enter (and Enter in a coefficient box), focus marks, the wheel over the
// plot area, the theory box and the scroll bars, and what a screen reader
// hears about a coefficient's scroll bar. Called once the window is built.
void AddKeyboardUse(const KeyboardParts& on, const WindowActions& actions);

} // namespace keys
