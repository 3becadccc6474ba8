#pragma once

#include "CShownValue.h"

#include <QDialog>
#include <QString>

class CApplication;
class CSpinButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The user's defaults: the names a new project starts with and the values a new power system
// starts with. It reads them from the settings store each time it opens, and OK checks every value,
// then writes them all into the application's defaults and saves them, or writes none.
class frmDefaults : public QDialog {
    Q_OBJECT
public:
    explicit frmDefaults(CApplication& app, QWidget* owner = nullptr);

    // The kept altitude (metres) and temperature (degrees C) that the boxes stand for.
    double KeptAltitude() const { return m_altitude.Model(); }
    double KeptAmbTemp() const { return m_ambTemp.Model(); }

    QTabWidget* tabDefaults;
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblCustomerName;
    QLineEdit* txtCustomerName;
    QLabel* lblVolts;
    QComboBox* cboVolts;
    QLabel* lblConn;
    QComboBox* cboConn;
    QGroupBox* fraFreq;
    QRadioButton* optFreq60;
    QRadioButton* optFreq50;
    QGroupBox* fraFuel;
    QRadioButton* optDiesel;
    QRadioButton* optGas;
    QRadioButton* optLP;
    QRadioButton* optGasoline;
    QRadioButton* optAnyFuel;
    QLabel* lblAltRise;
    QComboBox* cboAltTempRise;
    QLabel* lblParallelSets;
    QLineEdit* txtParallelSets;
    CSpinButton* updParallelSets;
    QLabel* lblParallelSetsRange;
    QLabel* lblAltitude;
    QLineEdit* txtAltitude;
    QLabel* lblAltitudeUnits;
    QLabel* lblAmbTemp;
    QLineEdit* txtAmbTemp;
    QLabel* lblAmbTempUnits;
    QLabel* lblMaxVoltDip;
    QLineEdit* txtDefaultMaxVoltDip;
    CSpinButton* updDefaultMaxVoltDip;
    QLabel* lblMaxFreqDip;
    QLineEdit* txtDefaultMaxFreqDip;
    CSpinButton* updDefaultMaxFreqDip;
    QLabel* lblMaxHarmonic;
    QLineEdit* txtDefaultMaxHarmonics;
    CSpinButton* updDefaultMaxHarmonics;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();

private:
    void BuildControls();
    void SetCaptions();
    void FillVoltageAndConnectionLists();
    void Load();
    void KeepBox(QLineEdit* box, CShownValue& kept);
    double KeptValueOf(const QLineEdit* box, const CShownValue& kept) const;

    CApplication& m_app;
    bool m_bMetric = false;
    CShownValue m_altitude{CShownValue::Quantity::Altitude};
    CShownValue m_ambTemp{CShownValue::Quantity::Temperature};
};
