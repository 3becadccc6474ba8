#pragma once

#include "CLoadDialog.h"

class CSpinButton;
class QComboBox;

// A medical imaging load: the continuous and peak demand of one unit with their power factors,
// and the largest voltage dip the equipment tolerates at peak demand.
class frmMedLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmMedLoad(IMainWindowLinks& links, QWidget* owner);

    QLineEdit* txtMaxVoltDip() const { return m_txtMaxVoltDip; }
    CSpinButton* updMaxVoltDip() const { return m_updMaxVoltDip; }
    QLabel* lblWarning() const { return m_lblWarning; }
    QLineEdit* txtMaxMomentaryKVA() const { return m_txtMaxMomentaryKVA; }
    QLineEdit* txtPeakPF() const { return m_txtPeakPF; }
    QLineEdit* txtMaxContKVA() const { return m_txtMaxContKVA; }
    QLineEdit* txtContPF() const { return m_txtContPF; }
    QComboBox* cboType() const { return m_cboType; }
    QLabel* lblType() const { return m_lblType; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;
    bool ReadyForOK() override;

private:
    // Blank, or above 0 and at most upper.
    void BindDemandEntry(QLineEdit* box, double upper);
    void UpdateWarning();

    QLineEdit* m_txtMaxVoltDip;
    CSpinButton* m_updMaxVoltDip;
    QLabel* m_lblWarning;
    QLineEdit* m_txtMaxMomentaryKVA;
    QLineEdit* m_txtPeakPF;
    QLineEdit* m_txtMaxContKVA;
    QLineEdit* m_txtContPF;
    QLabel* m_lblType;
    QComboBox* m_cboType;
};
