#pragma once

#include <QString>

// How the load profile opens a load kind's entry dialog without knowing any window. The user
// interface registers one with CLoadProfile::SetDialogOpener.
class CLoadDialogOpener {
public:
    virtual ~CLoadDialogOpener() = default;

    // Shows a fresh entry dialog for the load type code (0 to 8) modally over the main window
    // and returns when it has closed. The dialog adds the load itself.
    virtual void OpenLoadDialog(qint32 LoadType) = 0;

    // An information message box ("Load not implemented." titled "DEBUG").
    virtual void ShowInformation(const QString& text, const QString& title) = 0;
};
