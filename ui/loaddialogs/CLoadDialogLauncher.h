#pragma once

#include "CLoadDialogOpener.h"

#include <memory>

class CLoadDialog;
class IMainWindowLinks;
class QWidget;

// Opens the load entry dialogs: the load profile's way to show a kind's dialog for a new load,
// and the one place that knows which dialog belongs to which load type code. A kind's dialog is
// added by one line in CreateDialog.
class CLoadDialogLauncher : public CLoadDialogOpener {
public:
    explicit CLoadDialogLauncher(IMainWindowLinks& links) : m_links(links) {}

    // A fresh dialog of the kind, modal over the main window, released when it closes. A kind
    // whose dialog is not available answers "Load not implemented.".
    void OpenLoadDialog(qint32 LoadType) override;
    void ShowInformation(const QString& text, const QString& title) override;

    // A new dialog of the kind, opened (its Load run), owned by `owner`; nullptr for a kind whose
    // dialog is not available.
    static std::unique_ptr<CLoadDialog> CreateDialog(qint32 LoadType, IMainWindowLinks& links,
                                                     QWidget* owner);

private:
    IMainWindowLinks& m_links;
};
