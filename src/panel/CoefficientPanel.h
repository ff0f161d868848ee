#pragma once

#include <QString>

class FunctionWindow;

enum class ReplotFace { Raised, Pressed };
enum class PlotOption { ClearBeforePlot, PlotOnChange };

// Empties the five slots for a new set-up (and clears the plot area when
// Clear Before Plot is on or a combined picture is being drawn).
void ResetCoefficientSlots(FunctionWindow& w);

// Prints a coefficient's name into its name box; clearFirst clears the box
// before printing.
void PrintCoefficientName(FunctionWindow& w, int slot, const QString& name, bool clearFirst);

// Writes a slot's text box with the general number text of v.
void SetCoefficientText(FunctionWindow& w, int slot, double v);

// The coefficient in a slot: the number its text box's text begins with.
double ReadCoefficient(const FunctionWindow& w, int slot);

// Shows the scroll bars and text boxes of slots 0 to count - 1.
void ShowCoefficientSlots(FunctionWindow& w, int count);
// A slot is in use while its scroll bar shows; false for a slot number out
// of range.
bool SlotInUse(const FunctionWindow& w, int slot);

// What a screen reader hears about a coefficient's scroll bar: the value as
// its text box shows it, after the coefficient's name ("a = 5"); nothing for
// a slot not in use.
QString SpokenCoefficient(const FunctionWindow& w, int slot);
// Keeps the scroll bar's accessible description, and its name, which is
// what a screen reader says, at SpokenCoefficient as the name or the text
// changes.
void DescribeCoefficientValue(FunctionWindow& w, int slot);

void OnCoefficientScrollChange(FunctionWindow& w, int slot);
void OnCoefficientScrollFocus(FunctionWindow& w, int slot);

void OnOptionClick(FunctionWindow& w, PlotOption option);
void OnOptionLightClick(FunctionWindow& w, PlotOption option);

// clearFirst is false only for the new face at start-up.
void DrawReplotButton(FunctionWindow& w, ReplotFace face, bool clearFirst = true);
void OnReplotPress(FunctionWindow& w);
void OnReplotRelease(FunctionWindow& w);
