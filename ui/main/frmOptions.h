#pragma once

#include <QDialog>
#include <functional>

class CApplication;
class CSpinButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The program-wide options that are not part of a project: the project folder, the display units
// and the sizing engine's counts and loading limits. It reads them from the application each time
// it opens and hands them back on OK; it keeps nothing itself.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    // unitsChanged receives the metric choice after OK (the power-system panel follows it at once).
    frmOptions(CApplication& app, std::function<void(bool bToMetric)> unitsChanged, QWidget* owner = nullptr);

    QLabel* lblProjPath;
    QLineEdit* txtProjPath;
    QPushButton* cmdBrowseProjPath;
    QLabel* lblNumGensets;
    QLineEdit* txtNumGensets;
    CSpinButton* updNumGensets;
    QLabel* lblNumUndersized;
    QLineEdit* txtNumUndersized;
    CSpinButton* updNumUndersized;
    QLabel* lblMaxLoad;
    QLineEdit* txtMaxLoad;
    CSpinButton* updMaxLoad;
    QLabel* lblMinLoad;
    QLineEdit* txtMinLoad;
    CSpinButton* updMinLoad;
    QGroupBox* fraUnits;
    QRadioButton* optMetric;
    QRadioButton* optEnglish;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdBrowseProjPath_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void SetCaptions();
    void Fill();
    // Refuses the loading limits with a message and the focus in the box; false when refused.
    bool CheckLoading(double dMax, double dMin);

    CApplication& m_app;
    std::function<void(bool)> m_unitsChanged;
    bool m_bCentred = false;
};
