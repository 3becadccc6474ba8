/*
 * Declares the dialog in which a UPS load is entered. It derives from CLoadDialog and overrides
 * the hooks that create, copy, show and fill a load, so the base can work with plain CLoad
 * references. The public getters hand the entry controls and the warning label to code outside the
 * class, while the other labels, the group switches and the selection handlers stay private.
 */
#pragma once

#include "CLoadDialog.h"

class CSpinButton;
class QCheckBox;
class QComboBox;

// A UPS: its family, output rating, loading, battery charging, rectifier input type and input
// filter. The family and the phase decide which of them apply.
class frmUPSLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmUPSLoad(IMainWindowLinks& links, QWidget* owner);

    // Each getter is const yet returns a non-const pointer, so a caller can change the control
    // even through a const dialog.
    QRadioButton* optPaladex() const { return m_optPaladex; }
    QRadioButton* optOffLine() const { return m_optOffLine; }
    QRadioButton* optOnLine() const { return m_optOnLine; }
    QLineEdit* txtRating() const { return m_txtRating; }
    QLineEdit* txtLoading() const { return m_txtLoading; }
    QLineEdit* txtCharging() const { return m_txtCharging; }
    CSpinButton* updLoading() const { return m_updLoading; }
    CSpinButton* updCharging() const { return m_updCharging; }
    QComboBox* cboType() const { return m_cboType; }
    QCheckBox* chkInputFilter() const { return m_chkInputFilter; }
    QLabel* lblWarning() const { return m_lblWarning; }

protected:
    // Ownership of the new load passes to the caller through the unique_ptr.
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;
    void WriteFields(CLoad& load) override;

private:
    void BuildOwnControls();
    void LoadingGroup(bool on);
    void ChargingGroup(bool on);
    void TypeGroup(bool on);
    qint32 SelectedFamily() const;
    void SelectFamily(qint32 family);

    void FreeSinglePhases();
    void PaladexSelected();
    void OffLineSelected();
    void OnLineSelected();
    void ThreePhaseSelected();
    void SinglePhaseSelected();

    // Null until a control is assigned, so a getter called before then returns null and not a
    // stray pointer.
    QRadioButton* m_optPaladex = nullptr;
    QRadioButton* m_optOffLine = nullptr;
    QRadioButton* m_optOnLine = nullptr;
    QLabel* m_lblRating = nullptr;
    QLineEdit* m_txtRating = nullptr;
    QLabel* m_lblRatingUnits = nullptr;
    QLabel* m_lblLoading = nullptr;
    QLineEdit* m_txtLoading = nullptr;
    CSpinButton* m_updLoading = nullptr;
    QLabel* m_lblLoadingUnits = nullptr;
    QLabel* m_lblCharging = nullptr;
    QLineEdit* m_txtCharging = nullptr;
    CSpinButton* m_updCharging = nullptr;
    QLabel* m_lblChargingUnits = nullptr;
    QLabel* m_lblType = nullptr;
    QComboBox* m_cboType = nullptr;
    QCheckBox* m_chkInputFilter = nullptr;
    QLabel* m_lblWarning = nullptr;
};
