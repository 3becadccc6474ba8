#pragma once

#include "CLoadDialog.h"

// An air-conditioning load: one rating per unit in BTU per hour, tons or compressor horsepower,
// from which the dialog estimates the unit's running and starting powers.
class frmAirCondLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmAirCondLoad(IMainWindowLinks& links, QWidget* owner);

    QRadioButton* optBTU() const { return m_optBTU; }
    QRadioButton* optTonnage() const { return m_optTonnage; }
    QRadioButton* optCompHP() const { return m_optCompHP; }
    QLabel* lblPowerTitle() const { return m_lblPowerTitle; }
    QLineEdit* txtPower() const { return m_txtPower; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad&) override {}
    void WriteFields(CLoad& load) override;

private:
    void WriteFrameFields(CLoad& load);
    // The rating in the chosen method; returns the compressor horsepower.
    double WriteRating(CLoad& load);
    void WriteEstimates(CLoad& load, double hp);

    QRadioButton* m_optBTU;
    QRadioButton* m_optTonnage;
    QRadioButton* m_optCompHP;
    QLabel* m_lblPowerTitle;
    QLineEdit* m_txtPower;
};
