#pragma once

#include <QtGlobal>

// What the power-system panel shows of the power system. A member may raise CError;
// CPwrSys::Display counts the failure and goes on with the next one.
class IPwrSysView {
public:
    virtual ~IPwrSysView() = default;

    // Labels the altitude and temperature boxes in metres and C (true) or feet and F, converting
    // the values already shown when the setting changes. Pushed first.
    virtual void SetMetricUnits(bool bMetric) = 0;
    // Metres and degrees C; shown to one decimal in the panel's units.
    virtual void SetAltitude(double dMeters) = 0;
    virtual void SetAmbTemp(double dCelsius) = 0;
    // Select the list entry with this item data (voltage: this text); no match changes nothing.
    virtual void SetConnectionCode(qint32 lCode) = 0;
    virtual void SetRiseDuty(qint32 lCode) = 0;
    virtual void SetVoltage(qint32 lVolts) = 0;
    // Check the matching option button (50 / 60 Hz; fuel codes 0 to 4).
    virtual void SetFreq(qint32 lFreq) = 0;
    virtual void SetFuel(qint32 lFuel) = 0;
    // Written as decimal text into the matching entry box.
    virtual void SetGensetsInParallel(qint32 lSets) = 0;
    virtual void SetMaxVoltageDip(qint32 lDip) = 0;
    virtual void SetMaxFreqDip(qint32 lDip) = 0;
    virtual void SetMaxHarmonics(qint32 lTHD) = 0;
    // Check or clear the matching check box.
    virtual void SetMaxFreqDipEnabled(bool bEnabled) = 0;
    virtual void SetMaxHarmonicsEnabled(bool bEnabled) = 0;
};
