#pragma once

#include <QString>
#include <QtGlobal>

class CLoadProfile;
class CPwrSys;
class ILoadProfileView;
class QWidget;

// What the load-profile panel, its dialogs and the load entry dialogs need of the main window.
// The main window implements it once for the whole run; every call reaches the same objects.
class IMainWindowLinks {
public:
    virtual ~IMainWindowLinks() = default;

    virtual CLoadProfile& LoadProfile() = 0;
    virtual CPwrSys& PowerSystem() = 0;
    // The one load-profile panel of the main window.
    virtual ILoadProfileView& LoadProfilePanel() = 0;
    // The phase count the power-system panel shows (1 or 3; 0 when no connection is chosen).
    // May raise; the dialogs then assume three phases.
    virtual qint32 PowerSystemPhases() = 0;
    // Marks the project as holding unsaved changes.
    virtual void SetProjectChanged() = 0;
    // The owner of every dialog opened for a new load.
    virtual QWidget* OwnerWindow() = 0;
    // The connection string of the genset database, for dialogs that read it on opening; "" where
    // there is none, which the readers treat as a database that cannot be opened.
    virtual QString DBConnectStr() { return {}; }
};
