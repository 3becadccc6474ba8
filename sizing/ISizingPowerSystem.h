#pragma once

#include <QtGlobal>

// The power-system fields the sizing engine reads, under the power system's own names.
// Units as the model keeps them: volts line to line, Hz, metres, degrees C, percent.
class ISizingPowerSystem {
public:
    virtual ~ISizingPowerSystem() = default;

    virtual qint32 Voltage() const = 0;
    virtual qint32 ConnectCode() const = 0;
    virtual qint32 Freq() const = 0;
    virtual qint32 Phases() const = 0;
    virtual qint32 Fuel() const = 0;
    virtual qint32 RiseDutyCode() const = 0;
    virtual qint32 GensetsInParallel() const = 0;
    virtual double Altitude() const = 0;
    virtual double AmbTemp() const = 0;
    virtual qint32 MaxVoltageDip() const = 0;
    virtual qint32 MaxFreqDip() const = 0;
    virtual bool MaxFreqDipEnabled() const = 0;
    virtual qint32 MaxHarmonics() const = 0;
    virtual bool MaxHarmonicsEnabled() const = 0;
};
