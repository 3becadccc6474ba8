/*
 * Declares the dialog that edits a battery charger load on top of the common load dialog. The
 * overrides create, copy, show and update the charger, while two private helpers serve the rules
 * that tie application, phases and input type together. The accessors hand out the live controls,
 * which remain owned by their Qt parents.
 */
#pragma once

#include "CLoadDialog.h"

class QGroupBox;

// A battery charger: its application, the input stage of an industrial charger, the battery
// voltage and the charge current. A residential charger is single-phase only.
class frmChargerLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmChargerLoad(IMainWindowLinks& links, QWidget* owner);

    QRadioButton* optIndustrial() const { return m_optIndustrial; }
    QRadioButton* optTelecom() const { return m_optTelecom; }
    QRadioButton* optResidential() const { return m_optResidential; }
    QGroupBox* fraType() const { return m_fraType; }
    QRadioButton* optFerro() const { return m_optFerro; }
    QRadioButton* optSCR() const { return m_optSCR; }
    QLineEdit* txtBatVolts() const { return m_txtBatVolts; }
    QLineEdit* txtChargeCurrent() const { return m_txtChargeCurrent; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;

private:
    // Greys or opens the input type frame with its options, keeping the checked one.
    void EnableInputType(bool on);
    bool SystemIsThreePhase();

    // Null until the constructor body builds the controls, since the options need their frame,
    // layout and group first.
    QRadioButton* m_optIndustrial = nullptr;
    QRadioButton* m_optTelecom = nullptr;
    QRadioButton* m_optResidential = nullptr;
    QGroupBox* m_fraType = nullptr;
    QRadioButton* m_optFerro = nullptr;
    QRadioButton* m_optSCR = nullptr;
    QLineEdit* m_txtBatVolts = nullptr;
    QLineEdit* m_txtChargeCurrent = nullptr;
};
