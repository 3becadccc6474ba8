#pragma once

#include "CLoad.h"

// Lamp type codes (CLightLoad::LightType).
namespace LightTypeCode {
inline constexpr qint32 Incandescent = 0;
inline constexpr qint32 Fluorescent = 1;
inline constexpr qint32 HID = 2; // high intensity discharge
} // namespace LightTypeCode

// Ballast codes (CLightLoad::Ballast). Only magnetic and plain electronic ballasts count as
// non-linear load.
namespace BallastCode {
inline constexpr qint32 None = 0; // incandescent lamps
inline constexpr qint32 HighEffMagnetic = 1;
inline constexpr qint32 Electronic = 2;
inline constexpr qint32 LowDistortionElectronic = 3;
} // namespace BallastCode

// A group of lamps; phase code 0 spreads it evenly over the three phases. Its harmonic
// categories are the two ballast members.
class CLightLoad : public CLoad {
public:
    CLightLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::Light; }
    // Lamp type and ballast, such as "Floresent lighting with electronic ballast".
    QString Summary() const override;

    // Any value is stored.
    qint32 LightType() const { return m_lightType; }
    void SetLightType(qint32 value) { m_lightType = value; }
    qint32 Ballast() const { return m_ballast; }
    void SetBallast(qint32 value) { m_ballast = value; }

    // W, 0 to 2,000,000 inclusive; else error 17.
    double RunningRealPower() const override { return m_runningRealPower; }
    void SetRunningRealPower(double value);
    // 0.6 to 1 inclusive; else error 16.
    double RunningPowerFactor() const { return m_runningPowerFactor; }
    void SetRunningPowerFactor(double value);
    double StartingRealPower() const override { return m_startingRealPower; }
    void SetStartingRealPower(double value);
    double StartingPowerFactor() const { return m_startingPowerFactor; }
    void SetStartingPowerFactor(double value);

    double RunningAppPower() const override;
    double StartingAppPower() const override;
    double RunningImgPower() const override;
    double StartingImgPower() const override;

    // The running real power on LoadPhase (a third of it when spread evenly) for electronic
    // and for magnetic ballasts; 0 for LoadPhase 0.
    double SinglePhaseElectBallastPower(qint32 LoadPhase) const override;
    double SinglePhaseMagBallastPower(qint32 LoadPhase) const override;

    QString ClassName() const override { return QStringLiteral("CLightLoad"); }

protected:
    QStringList KindProps() const override;
    bool SpreadsEvenly() const override { return true; }

private:
    double BallastPower(qint32 ballast, qint32 LoadPhase) const;

    qint32 m_lightType = LightTypeCode::Incandescent;
    qint32 m_ballast = BallastCode::None;
    double m_runningRealPower = 0.0;
    double m_runningPowerFactor = 1.0;
    double m_startingRealPower = 0.0;
    double m_startingPowerFactor = 1.0;
};
