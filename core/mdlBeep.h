#pragma once

#include <functional>

// The warning beep of refused keys and entries. The model only asks for it; the user interface
// installs the sound, and tests install a counter.
void Beep();
// Returns the handler it replaces, so that a caller can hush the beep for a while.
std::function<void()> SetBeepHandler(std::function<void()> handler);
