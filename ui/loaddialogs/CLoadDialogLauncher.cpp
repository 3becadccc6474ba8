/*
 * Turns a load type code into the matching dialog and shows it for a new load. OpenLoadDialog gets
 * the dialog from CreateDialog, already filled by Load, and runs it modally; as SetCurrentLoad is
 * not called on that path, OK adds a load instead of editing one.
 */
#include "CLoadDialogLauncher.h"

#include "CLoad.h"
#include "CLoadDialog.h"
#include "IMainWindowLinks.h"
#include "MessageBoxes.h"
#include "frmAirCondLoad.h"
#include "frmChargerLoad.h"
#include "frmLightLoad.h"
#include "frmMedLoad.h"
#include "frmMiscLoad.h"
#include "frmMtrLoad.h"
#include "frmOfficeLoad.h"
#include "frmUPSLoad.h"
#include "frmVFDLoad.h"

std::unique_ptr<CLoadDialog> CLoadDialogLauncher::CreateDialog(qint32 LoadType, IMainWindowLinks& links,
                                                               QWidget* owner) {
    std::unique_ptr<CLoadDialog> dialog;
    switch (LoadType) {
    case LoadTypeCode::AirCond:
        dialog = std::make_unique<frmAirCondLoad>(links, owner);
        break;
    case LoadTypeCode::BatChrg:
        dialog = std::make_unique<frmChargerLoad>(links, owner);
        break;
    case LoadTypeCode::Light:
        dialog = std::make_unique<frmLightLoad>(links, owner);
        break;
    case LoadTypeCode::MedEquip:
        dialog = std::make_unique<frmMedLoad>(links, owner);
        break;
    case LoadTypeCode::Misc:
        dialog = std::make_unique<frmMiscLoad>(links, owner);
        break;
    case LoadTypeCode::Mtr:
        dialog = std::make_unique<frmMtrLoad>(links, owner);
        break;
    case LoadTypeCode::Office:
        dialog = std::make_unique<frmOfficeLoad>(links, owner);
        break;
    case LoadTypeCode::UPS:
        dialog = std::make_unique<frmUPSLoad>(links, owner);
        break;
    case LoadTypeCode::VFD:
        dialog = std::make_unique<frmVFDLoad>(links, owner);
        break;
    default:
        // Returns before Load, which would otherwise be called on a null pointer.
        return nullptr;
    }
    // Run only once the dialog is fully constructed, because Load calls hooks that the kind
    // overrides.
    dialog->Load();
    return dialog;
}

void CLoadDialogLauncher::OpenLoadDialog(qint32 LoadType) {
    // The pointer destroys the dialog on return, though it also has the main window as its parent;
    // a destroyed QObject leaves its parent's list, so it is not deleted twice.
    const std::unique_ptr<CLoadDialog> dialog = CreateDialog(LoadType, m_links, m_links.OwnerWindow());
    if (!dialog) {
        ShowInformation(QStringLiteral("Load not implemented."), QStringLiteral("DEBUG"));
        return;
    }
    RunModal(dialog.get());
}

void CLoadDialogLauncher::ShowInformation(const QString& text, const QString& title) {
    ShowMessage(text, MsgButtons::OK, MsgIcon::Information, title, m_links.OwnerWindow());
}
