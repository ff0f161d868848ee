#pragma once

class FunctionWindow;

// The window's side of the coefficient panel: what a set-up and the panel's
// controls do beyond the panel itself (the plot area and title strip
// cleared, the topic replotted, the screen reader told).

// Empties the five slots for a new set-up, and clears the plot area when
// Clear Before Plot is on or a combined picture is being drawn.
void ResetCoefficientSlots(FunctionWindow& w);

void OnCoefficientScrollChange(FunctionWindow& w, int slot);
void OnCoefficientScrollFocus(FunctionWindow& w, int slot);

void OnReplotRelease(FunctionWindow& w);
