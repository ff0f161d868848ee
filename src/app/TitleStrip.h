#pragma once

class FunctionWindow;

// Draws the engraved product title into the title strip.
void PrintTitle(FunctionWindow& w);
