#pragma once

#include "parts/WindowParts.h"

#include <QString>

class QWidget;

enum class ReplotFace { Raised, Pressed };
enum class PlotOption { ClearBeforePlot, PlotOnChange };

// The coefficient panel's own work, on its part of the window alone: what
// else a set-up or a replot does is the window's (app/PanelView.h).

// Empties the five slots for a new set-up; focus is the window's focused
// control, which leaves a slot for Replot.
void EmptyCoefficientSlots(parts::PanelPart& p, QWidget* focus);

// Prints a coefficient's name into its name box; clearFirst clears the box
// before printing.
void PrintCoefficientName(parts::PanelPart& p, int slot, const QString& name, bool clearFirst);

// Writes a slot's text box with the general number text of v.
void SetCoefficientText(parts::PanelPart& p, int slot, double v);

// The coefficient in a slot: the number its text box's text begins with.
double ReadCoefficient(const parts::PanelPart& p, int slot);

// Shows the scroll bars and text boxes of slots 0 to count - 1.
void ShowCoefficientSlots(parts::PanelPart& p, int count);
// A slot is in use while its scroll bar shows; false for a slot number out
// of range.
bool SlotInUse(const parts::PanelPart& p, int slot);

// What a screen reader hears about a coefficient's scroll bar: the value as
// its text box shows it, after the coefficient's name ("a = 5"); nothing for
// a slot not in use.
QString SpokenCoefficient(const parts::PanelPart& p, int slot);
// Keeps the scroll bar's accessible description, and its name, which is
// what a screen reader says, at SpokenCoefficient as the name or the text
// changes.
void DescribeCoefficientValue(parts::PanelPart& p, int slot);

// A scroll bar moved: its slot's text (and alsoWrites's, for the first bar,
// when not -1) becomes the bar's position times the slot's step.
void WriteScrolledCoefficient(parts::PanelPart& p, int slot, int alsoWrites);

void OnOptionClick(parts::PanelPart& p, PlotOption option);
void OnOptionLightClick(parts::PanelPart& p, PlotOption option);

// clearFirst is false only for the new face at start-up.
void DrawReplotButton(parts::PanelPart& p, ReplotFace face, bool clearFirst = true);
void OnReplotPress(parts::PanelPart& p);
