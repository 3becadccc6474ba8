#pragma once

// The application-wide flag of unsaved changes. The load-profile panel, the load dialogs and the
// user's edits on the project and power-system panels set it; start-up, New, Open and every
// completed save clear it; New, Open and the main window's close query read it.
bool ProjectChanged();
void SetProjectChanged(bool bChanged);
