#pragma once

#include "CLoadDialog.h"

class QGroupBox;

// A lighting load: lamp type, ballast, running kW and power factor of one unit. A lamp starts as
// it runs, so the starting figures are stored equal to the running ones.
class frmLightLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmLightLoad(IMainWindowLinks& links, QWidget* owner);

    QRadioButton* optIncadescent() const { return m_optIncadescent; }
    QRadioButton* optFluoro() const { return m_optFluoro; }
    QRadioButton* optHID() const { return m_optHID; }
    QGroupBox* fraBallast() const { return m_fraBallast; }
    QRadioButton* optHighEffMagnetic() const { return m_optHighEffMagnetic; }
    QRadioButton* optElectronic() const { return m_optElectronic; }
    QRadioButton* optLowDistElectronic() const { return m_optLowDistElectronic; }
    QLabel* lblRunPF() const { return m_lblRunPF; }
    QLineEdit* txtRunKW() const { return m_txtRunKW; }
    QLineEdit* txtRunPF() const { return m_txtRunPF; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;

private:
    void EnableBallast(bool bEnable);
    // The rule of the chosen lamp type: only lamps with a ballast take a power factor below 1.
    void ApplyLampRule();
    qint32 SelectedLightType() const;
    qint32 SelectedBallast() const;

    QGroupBox* m_fraType;
    QRadioButton* m_optIncadescent;
    QRadioButton* m_optFluoro;
    QRadioButton* m_optHID;
    QGroupBox* m_fraBallast;
    QRadioButton* m_optHighEffMagnetic;
    QRadioButton* m_optElectronic;
    QRadioButton* m_optLowDistElectronic;
    QLabel* m_lblRunKW;
    QLineEdit* m_txtRunKW;
    QLabel* m_lblRunPF;
    QLineEdit* m_txtRunPF;
};
