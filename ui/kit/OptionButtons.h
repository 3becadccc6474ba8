#pragma once

#include <functional>

class QAbstractButton;

// Sets an option button on or off from code. Turning off the checked button of a group leaves the
// group with none on, which exclusive groups refuse by themselves. Handlers of such changes
// should listen to toggled(), since code sets buttons as the user does.
void SetOptionChecked(QAbstractButton* button, bool on);

// Runs the handler each time the option becomes selected, by a click or from code, at that point:
// a handler that selects another option runs that option's handler before it goes on.
void OnOptionSelected(QAbstractButton* option, std::function<void()> handler);
