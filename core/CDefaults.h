#pragma once

#include "CError.h"

#include <QString>
#include <optional>

class clsTMX_Registry;

// The values a new project and power system start with, kept in the settings key "Defaults"
// below the application's base key. Values read from the store are taken unchecked; the
// setters check their ranges and leave the field unchanged on refusal.
class CDefaults {
public:
    CDefaults(); // factory values

    const QString& UserName() const { return m_sUserName; }
    void SetUserName(const QString& sNewName) { m_sUserName = sNewName; }
    const QString& CustomerName() const { return m_sCustomerName; }
    void SetCustomerName(const QString& sNewCustomer) { m_sCustomerName = sNewCustomer; }
    qint32 VoltageLL() const { return m_lVoltageLL; }
    void SetVoltageLL(qint32 lVolts); // 0 or more, else error 9
    qint32 ConnectCode() const { return m_lConnectCode; }
    void SetConnectCode(qint32 lCode) { m_lConnectCode = lCode; }
    qint32 Freq() const { return m_lFreq; }
    void SetFreq(qint32 lNewFreq); // above 0, else error 5
    qint32 Fuel() const { return m_lFuel; }
    void SetFuel(qint32 NewFuel) { m_lFuel = NewFuel; }
    qint32 Duty() const { return m_lDuty; }
    void SetDuty(qint32 NewDuty) { m_lDuty = NewDuty; }
    qint32 NumParallelSets() const { return m_lNumParallelSets; }
    void SetNumParallelSets(qint32 lParallelSets); // 1 to 16, else error 6
    double Altitude() const { return m_dAltitude; }
    void SetAltitude(double dAltitude); // metres, -500 to 4572, else error 3
    double AmbTemp() const { return m_dAmbTemp; }
    void SetAmbTemp(double dAmbTemp); // degrees C, -40 to 66, else error 4
    qint32 MaxVoltageDip() const { return m_lMaxVoltageDip; }
    void SetMaxVoltageDip(qint32 lDip); // 5 to 35, else error 11
    qint32 MaxFreqDip() const { return m_lMaxFreqDip; }
    void SetMaxFreqDip(qint32 lDip); // 5 to 25, else error 12
    qint32 MaxHarmonics() const { return m_lMaxHarmonics; }
    void SetMaxHarmonics(qint32 lTHD); // 5 to 20, else error 10

    // Writes the thirteen values below sBaseSubkey + "Defaults", creating the key; a value that
    // cannot be written is skipped and the rest are still written. Raises nothing: the first
    // failure is returned, so that a caller can tell the user the defaults were not all saved.
    std::optional<CError> SaveDefaults(clsTMX_Registry& oRegistry, const QString& sBaseSubkey) const;
    // Reads them back unchecked. Any failure (no key, a value missing, a number text that does
    // not read) restores every factory value and raises error 3. The key is closed either way.
    void ReadDefaults(clsTMX_Registry& oRegistry, const QString& sBaseSubkey);

private:
    void SetFactoryDefaults();

    QString m_sUserName;
    QString m_sCustomerName;
    qint32 m_lVoltageLL = 0;
    qint32 m_lConnectCode = 0;
    qint32 m_lFreq = 0;
    qint32 m_lFuel = 0;
    qint32 m_lDuty = 0;
    qint32 m_lNumParallelSets = 0;
    double m_dAltitude = 0;
    double m_dAmbTemp = 0;
    qint32 m_lMaxVoltageDip = 0;
    qint32 m_lMaxFreqDip = 0;
    qint32 m_lMaxHarmonics = 0;
};
