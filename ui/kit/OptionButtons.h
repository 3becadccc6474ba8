#pragma once

class QAbstractButton;

// Sets an option button on or off from code. Turning off the checked button of a group leaves the
// group with none on, which exclusive groups refuse by themselves. Handlers of such changes
// should listen to toggled(), since code sets buttons as the user does.
void SetOptionChecked(QAbstractButton* button, bool on);
