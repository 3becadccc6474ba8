#pragma once

#include "CLoadDialog.h"

#include <QVector>
#include <functional>

class CError;
class QCheckBox;
class QComboBox;

// A motor: its size by horsepower, running kW or starting and running amperes, from which the
// dialog estimates the horsepower through the motor power conversion table and proposes a code
// letter, a starting power factor and a starting kVA; the engineer may type over each of them.
// The code letters and the starting multipliers are read from the genset database at each
// opening; the solid-state current limit is set in frmSSCurrentLimit.
class frmMtrLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmMtrLoad(IMainWindowLinks& links, QWidget* owner);
    ~frmMtrLoad() override;

    QRadioButton* optLoaded() const { return m_optLoaded; }
    QRadioButton* optUnloaded() const { return m_optUnloaded; }
    QRadioButton* optHorsepower() const { return m_optMethod[0]; }
    QRadioButton* optRunningKW() const { return m_optMethod[1]; }
    QRadioButton* optAmps() const { return m_optMethod[2]; }
    QLabel* lblPower() const { return m_lblPower; }
    QLineEdit* txtPower() const { return m_txtPower; }
    QLabel* lblRunAmps() const { return m_lblRunAmps; }
    QLineEdit* txtRunAmps() const { return m_txtRunAmps; }
    QComboBox* cboCodeLetter() const { return m_cboCodeLetter; }
    QComboBox* cboStartMethod() const { return m_cboStartMethod; }
    QLineEdit* txtStartingKVA() const { return m_txtStartingKVA; }
    QLineEdit* txtStartingPF() const { return m_txtStartingPF; }
    QCheckBox* chkFirePump() const { return m_chkFirePump; }
    QPushButton* cmdAdvanced() const { return m_cmdAdvanced; }

    // Percent of the running current that a solid-state starter lets through; reaches the load
    // only through OK.
    qint32 SolidStateCurrentLimit() const { return m_lSolidStateCurrentLimit; }
    void SetSolidStateCurrentLimit(qint32 lNewLimit) { m_lSolidStateCurrentLimit = lNewLimit; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;
    QString NotNumericText(const QLineEdit* box) const override;
    MsgIcon NotNumericIcon(const QLineEdit* box) const override;

private:
    class Action;

    void BuildOwnControls();
    qint32 EntryMethod() const;
    qint32 SelectedStartMethod() const;
    double RunningKVAFromAmps(double amps, double rootK) const;
    double PhaseRoot() const;

    // The size entry and its estimate.
    void PowerChanged(bool bByUser);
    void LeavePower();
    void LeaveRunAmps();
    void PhaseChosen(qint32 lPhaseCount);
    void EntryMethodChosen(qint32 method);
    void ResetPowerEntry();
    double EstimateHP() const;
    bool Estimate(const std::function<double()>& hp);
    void RememberEstimatedTexts();
    void ApplyHorsepower(double hp);

    // The starting side.
    void FillStartMethods();
    void LoadCodeLetters();
    void LoadStartingMultipliers();
    void SetCodeLetterFromHP(double hp);
    void CalcStartingKVA();
    void SelectStartMethod(qint32 method);
    void CodeLetterChosen();
    void StartMethodChosen();
    void LoadedChosen(bool loaded);
    void Advanced();
    double CodeLetterKVAPerHP() const;
    double StartMultiplier() const;

    void Report(const CError& error);
    bool ReadyForOK() override;

    QRadioButton* m_optLoaded;
    QRadioButton* m_optUnloaded;
    QRadioButton* m_optMethod[3];
    QLabel* m_lblPower;
    QLineEdit* m_txtPower;
    QLabel* m_lblRunAmps;
    QLineEdit* m_txtRunAmps;
    QComboBox* m_cboCodeLetter;
    QComboBox* m_cboStartMethod;
    QLineEdit* m_txtStartingKVA;
    QLineEdit* m_txtStartingPF;
    QCheckBox* m_chkFirePump;
    QPushButton* m_cmdAdvanced;

    qint32 m_lPhaseCount = 3;
    QString m_sLastPowerText;
    QString m_sLastRunAmpsText;
    qint32 m_lLastStartMethodIndex = 0;
    bool m_bShowStarterWarning = true;
    QString m_sLastCodeLetter;
    QVector<double> m_dCodeLetterKVAPerHP;
    QVector<double> m_dStartMultipliers;
    qint32 m_lSolidStateCurrentLimit = 300;

    int m_actionDepth = 0;
    bool m_failureReported = false;
    bool m_bPowerEdited = false;          // the power box's text is changing by the user's typing or pasting
    bool m_bTyping = false;               // an estimate set off by that change is running
    bool m_bFailed = false;               // a failure came up since the last estimate began
    bool m_bPowerEstimatePending = false; // typing's last estimate failed; leaving tries again
};
