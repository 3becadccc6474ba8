#pragma once

#include "CShownValue.h"

#include "CError.h"
#include "IPwrSysView.h"

#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class CDbConnection;
class CDbRows;
class CPwrSys;
class CSpinButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The panel on which the engineer edits the power system of the open project. It holds no model
// state beyond the phase count of each connection row and the units it shows altitude and
// temperature in; the child controls carry the names used below (txtAltitude, cboConn...).
//
// The six number boxes check their entry when the focus leaves them and write an accepted value
// into the power system at once, as do the two limit switches; the list and option choices reach
// the model through Store. A change the user makes on the panel marks the project as changed.
class panPwrSys : public QWidget, public IPwrSysView {
    Q_OBJECT
public:
    explicit panPwrSys(QWidget* parent = nullptr);
    ~panPwrSys() override;

    // The power system that accepted entries and the limit switches write into (the
    // application's); none: the checks still judge the text but write nothing.
    void SetPowerSystem(CPwrSys* oPS) { m_pPowerSystem = oPS; }
    // The application's metric option, read each time the panel is shown.
    void SetMetricOption(std::function<bool()> isMetric) { m_isMetric = std::move(isMetric); }

    // Fills the connection list, then the voltage list, from the genset database. A failure of
    // the connections is raised unchanged (the voltages are then left alone). A failure of the
    // voltages leaves the ten built-in voltages in the list and is returned, not raised.
    std::optional<CError> FillLists(const QString& connectString);
    // The rows of the connection table ("Connection Type", ID, Phases) and of the distinct
    // VoltageLL values, in list order.
    static CDbRows QueryConnections(const QString& connectString);
    static CDbRows QueryVoltages(const QString& connectString);
    // The same two queries on a connection already open.
    static CDbRows QueryConnections(const CDbConnection& db);
    static CDbRows QueryVoltages(const CDbConnection& db);
    // The ten voltages offered when the database cannot give its own, in list order.
    static QStringList FixedVoltages();
    // The five rise/duty rows, "150C Standby" (4) first, with their codes as item data.
    static void FillRiseDutyList(QComboBox* list);

    // The list rows. Voltages: on any failure the ten built-in voltages, then the error again.
    // Connections: on a failure the rows added so far stay and the error is raised again.
    // Both leave no row selected.
    void SetVoltages(const CDbRows& rows);
    void SetConnections(const CDbRows& rows);

    QString ProjectName() const;
    void SetProjectName(const QString& sName);

    // Gets raise CError when their list has nothing selected or their box holds no number;
    // whole numbers are rounded half to even. Lets of a list value that matches no row clear the
    // selection and raise, so that a model from another catalogue is reported, not half shown.
    qint32 Voltage() const;
    void SetVoltage(qint32 lVolts) override;
    qint32 ConnectionCode() const;
    void SetConnectionCode(qint32 lCode) override;
    qint32 Freq() const; // 60 when the 60 Hz button is on, else 50
    void SetFreq(qint32 lFreq) override;
    qint32 Fuel() const; // the first of Diesel, Gas, L.P., Gasoline that is on (1-4), else 0
    void SetFuel(qint32 lFuel) override;
    qint32 GensetsInParallel() const;
    void SetGensetsInParallel(qint32 lSets) override;
    qint32 RiseDuty() const;
    void SetRiseDuty(qint32 lCode) override;
    // In the units shown; the lets take metres and degrees C.
    double Altitude() const;
    void SetAltitude(double dMeters) override;
    double AmbTemp() const;
    void SetAmbTemp(double dCelsius) override;
    qint32 MaxVoltageDip() const;
    void SetMaxVoltageDip(qint32 lDip) override;
    qint32 MaxFreqDip() const;
    void SetMaxFreqDip(qint32 lDip) override;
    bool MaxFreqDipEnabled() const;
    void SetMaxFreqDipEnabled(bool bEnabled) override;
    qint32 MaxHarmonics() const;
    void SetMaxHarmonics(qint32 lTHD) override;
    bool MaxHarmonicsEnabled() const;
    // A connection without a harmonics limit (codes 3 and 6) keeps the switch off.
    void SetMaxHarmonicsEnabled(bool bEnabled) override;

    // The phase count of the selected connection row; 0 without one. Never fails.
    qint32 Phases() const;
    // The control inside the panel that has the focus; nullptr when none has.
    QWidget* ActiveCtrl() const;

    bool MetricUnits() const { return m_MetricUnits; }
    void SetMetricUnits(bool bMetric) override;

    // Reads and checks every field, then writes them all into oPS, or none of them: the first
    // refused field raises its number and description with the source "panPwrSys::Store".
    void Store(CPwrSys& oPS);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Field {
        FieldAltitude,
        FieldAmbTemp,
        FieldParallelSets,
        FieldMaxVoltDip,
        FieldMaxFreqDip,
        FieldMaxHarmonics
    };

    void BuildControls();
    void SetCaptions();
    void ConnectRules();

    bool CheckEntry(Field field);
    void LimitSwitch(QCheckBox* check, QLineEdit* box, CSpinButton* spin);
    void ConnectionClick();
    bool HarmonicsLocked() const;

    void ConvertShownBox(QLineEdit* box, CShownValue& shown, bool toMetric);
    double ModelValueOf(const QLineEdit* box, const CShownValue& shown) const;
    void FillFixedVoltages();
    void StorePhases(CPwrSys& oPS) const;

    CPwrSys* m_pPowerSystem = nullptr;
    std::function<bool()> m_isMetric;

    QVector<qint32> m_Phases; // the phase count of each connection row, by row position
    bool m_MetricUnits = false;
    CShownValue m_shownAltitude{CShownValue::Quantity::Altitude};
    CShownValue m_shownAmbTemp{CShownValue::Quantity::Temperature};

    QLabel* lblProjName = nullptr;
    QLabel* lblVolts = nullptr;
    QComboBox* cboVolts = nullptr;
    QLabel* lblConn = nullptr;
    QComboBox* cboConn = nullptr;
    QGroupBox* fraFreq = nullptr;
    QRadioButton* optFreq60 = nullptr;
    QRadioButton* optFreq50 = nullptr;
    QGroupBox* fraFuel = nullptr;
    QRadioButton* optDiesel = nullptr;
    QRadioButton* optGas = nullptr;
    QRadioButton* optLP = nullptr;
    QRadioButton* optGasoline = nullptr;
    QRadioButton* optAnyFuel = nullptr;
    QLabel* lblAltRise = nullptr;
    QComboBox* cboAltTempRise = nullptr;
    QLabel* lblParallelSets = nullptr;
    QLineEdit* txtParallelSets = nullptr;
    CSpinButton* updParallelSets = nullptr;
    QLabel* lblParallelSetsRange = nullptr;
    QLabel* lblAltitude = nullptr;
    QLineEdit* txtAltitude = nullptr;
    QLabel* lblAltitudeUnits = nullptr;
    QLabel* lblAmbTemp = nullptr;
    QLineEdit* txtAmbTemp = nullptr;
    QLabel* lblAmbTempUnits = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* lblEnableVoltDip = nullptr;
    QLineEdit* txtMaxVoltDip = nullptr;
    CSpinButton* updMaxVoltDip = nullptr;
    QCheckBox* chkEnableFreqDip = nullptr;
    QLineEdit* txtMaxFreqDip = nullptr;
    CSpinButton* updMaxFreqDip = nullptr;
    QCheckBox* chkEnableHarm = nullptr;
    QLineEdit* txtMaxHarmonics = nullptr;
    CSpinButton* updMaxHarmonics = nullptr;
};
