#pragma once

#include <QtGlobal>

// What the sizing engine asks of one load step, under the step's own names. Powers in W, var
// and VA; ActivePhase 0 is the whole step, 1 to 3 phases A to C; the single-phase harmonic
// totals take the phase 1 to 3. A failure of a step or load member raises CError.
class ISizingLoadStep {
public:
    virtual ~ISizingLoadStep() = default;

    virtual double TotalRunningRealPower(qint32 ActivePhase) const = 0;
    virtual double TotalRunningImgPower(qint32 ActivePhase) const = 0;
    virtual double TotalRunningApparentPower(qint32 ActivePhase) const = 0;
    virtual double TotalStartingRealPower(qint32 ActivePhase) const = 0;
    virtual double TotalStartingImgPower(qint32 ActivePhase) const = 0;
    virtual double TotalStartingApparentPower(qint32 ActivePhase) const = 0;

    virtual double TotalSixPulseRectPower() const = 0;
    virtual double TotalTwelvePulseRectPower() const = 0;
    virtual double TotalSixPulseRectFilteredPower() const = 0;
    virtual double TotalTwelvePulseRectFilteredPower() const = 0;
    virtual double TotalSixPulsePPCPower() const = 0;
    virtual double TotalSinglePhaseRectPower(qint32 phase) const = 0;
    virtual double TotalElectBallastRealPower(qint32 phase) const = 0;
    virtual double TotalMagBallastRealPower(qint32 phase) const = 0;

    virtual bool HasFirePump() const = 0;
    virtual bool HasLoadedMotor() const = 0;
    virtual bool HasMedicalImageLoad() const = 0;
    virtual bool HasLoadedMotorWithTap65() const = 0;
    virtual qint32 GetSmallestMedicalDip() const = 0;
    virtual qint32 MaxVoltageDipOverride() const = 0;
};
