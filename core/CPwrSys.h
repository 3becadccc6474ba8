#pragma once

#include <QtGlobal>

class CDefaults;
class IPwrSysView;

// The electrical and site description the gensets must feed. Every range is checked by its
// setter; a refused value raises CError and leaves the field unchanged.
class CPwrSys {
public:
    // defaults may be null; ResetDefaults then stores the built-in fallbacks. It must outlive
    // the power system.
    explicit CPwrSys(const CDefaults* defaults);

    // Pushes the fields into the panel, the unit setting first; goes on past a failing push and
    // then raises error 1 with the count of failures.
    void Display(IPwrSysView& panPS, bool bIsMetric) const;

    qint32 Phases() const { return m_lPhases; }
    void SetPhases(qint32 lNumPhases); // 1 or 3, else error 7
    qint32 Freq() const { return m_lFreq; }
    void SetFreq(qint32 lNewFreq); // above 0, else error 5
    qint32 GensetsInParallel() const { return m_lGensetsInParallel; }
    void SetGensetsInParallel(qint32 lParallelSets); // 1 to 16, else error 6
    double Altitude() const { return m_dAltitude; }
    void SetAltitude(double dAltitude); // metres, -500 to 4572, else error 3
    double AmbTemp() const { return m_dAmbTemp; }
    void SetAmbTemp(double dAmbTemp); // degrees C, -40 to 66, else error 4
    qint32 Fuel() const { return m_lFuel; }
    void SetFuel(qint32 Fuel) { m_lFuel = Fuel; }
    qint32 RiseDutyCode() const { return m_lRiseDutyCode; }
    void SetRiseDutyCode(qint32 Code) { m_lRiseDutyCode = Code; }
    qint32 Voltage() const { return m_lVoltage; }
    void SetVoltage(qint32 lVolts) { m_lVoltage = lVolts; }
    qint32 ConnectCode() const { return m_lConnectCode; }
    void SetConnectCode(qint32 lCode) { m_lConnectCode = lCode; }
    qint32 MaxVoltageDip() const { return m_lMaxVoltageDip; }
    void SetMaxVoltageDip(qint32 lDip); // 5 to 35, else error 11
    qint32 MaxFreqDip() const { return m_lMaxFreqDip; }
    void SetMaxFreqDip(qint32 lDip); // 5 to 25, else error 12
    bool MaxFreqDipEnabled() const { return m_bMaxFreqDipEnabled; }
    void SetMaxFreqDipEnabled(bool bEnabled) { m_bMaxFreqDipEnabled = bEnabled; }
    qint32 MaxHarmonics() const { return m_lMaxHarmonics; }
    void SetMaxHarmonics(qint32 lTHD); // 5 to 20, else error 10
    bool MaxHarmonicsEnabled() const { return m_bMaxHarmonicsEnabled; }
    void SetMaxHarmonicsEnabled(bool bEnabled) { m_bMaxHarmonicsEnabled = bEnabled; }

    // Three phases, both switches off, every other field from the defaults through its setter;
    // a default the setter refuses (the defaults are read unchecked) gives that field its
    // built-in fallback only. Never fails.
    void ResetDefaults();

private:
    const CDefaults* m_pDefaults;
    double m_dAltitude = 0;
    double m_dAmbTemp = 0;
    qint32 m_lFreq = 0;
    qint32 m_lGensetsInParallel = 0;
    qint32 m_lPhases = 0;
    qint32 m_lFuel = 0;
    qint32 m_lRiseDutyCode = 0;
    qint32 m_lVoltage = 0;
    qint32 m_lConnectCode = 0;
    bool m_bMaxFreqDipEnabled = false;
    bool m_bMaxHarmonicsEnabled = false;
    qint32 m_lMaxVoltageDip = 0;
    qint32 m_lMaxFreqDip = 0;
    qint32 m_lMaxHarmonics = 0;
};
