#pragma once

// The application-wide flag of unsaved changes to the load profile. The load-profile panel and
// the load dialogs set it; start-up, New, Open and every completed save clear it; New, Open and
// the main window's close query read it.
bool ProjectChanged();
void SetProjectChanged(bool bChanged);
