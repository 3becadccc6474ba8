/*
 * Declares the dialog for a variable frequency drive load, built on CLoadDialog. The base reaches
 * the drive's data through the protected overrides, which work with plain CLoad references, while
 * the public getters expose the entry controls. WriteFields stores the whole load and calls
 * UpdateOwnFields for part of it, so a value belongs in one of the two, not both.
 */
#pragma once

#include "CLoadDialog.h"

class CSpinButton;
class QCheckBox;
class QComboBox;

// A variable frequency drive: the motor it runs, its efficiency, its starting kVA limit, its
// rectifier input type and input filter.
class frmVFDLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmVFDLoad(IMainWindowLinks& links, QWidget* owner);

    QLineEdit* txtMtrRating() const { return m_txtMtrRating; }
    QLineEdit* txtStartKVALimit() const { return m_txtStartKVALimit; }
    QLineEdit* txtEff() const { return m_txtEff; }
    CSpinButton* updStartKVALimit() const { return m_updStartKVALimit; }
    CSpinButton* updEff() const { return m_updEff; }
    QComboBox* cboType() const { return m_cboType; }
    QCheckBox* chkInputFilter() const { return m_chkInputFilter; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;
    void WriteFields(CLoad& load) override;

private:
    // Switches the type list and its label together: on for three phase, off for a single phase.
    void TypeGroup(bool on);

    QLineEdit* m_txtMtrRating = nullptr;
    QLineEdit* m_txtStartKVALimit = nullptr;
    CSpinButton* m_updStartKVALimit = nullptr;
    QLineEdit* m_txtEff = nullptr;
    CSpinButton* m_updEff = nullptr;
    QLabel* m_lblType = nullptr;
    QComboBox* m_cboType = nullptr;
    QCheckBox* m_chkInputFilter = nullptr;
};
