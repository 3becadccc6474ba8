#pragma once

#include "CLoad.h"
#include "RectifierInputCode.h"

// UPS family codes (CUPSLoad::Family).
namespace UPSFamilyCode {
inline constexpr qint32 Paladex = 0;
inline constexpr qint32 OnLine = 1;
inline constexpr qint32 OffLine = 2;
} // namespace UPSFamilyCode

// The input demand of one UPS unit. Paladex and off-line units draw a fixed demand from their
// rating; on-line units (and unknown families) follow loading and charging, and only they
// count in the unfiltered rectifier categories.
class CUPSLoad : public CLoad {
public:
    CUPSLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::UPS; }
    // "UPS", or "UPSs" for more than one.
    QString Summary() const override;

    // Any value is stored.
    qint32 Family() const { return m_family; }
    void SetFamily(qint32 value) { m_family = value; }
    // A RectifierInputCode; any value is stored.
    qint32 InputType() const { return m_inputType; }
    void SetInputType(qint32 value) { m_inputType = value; }
    // VA, 0 < R <= 2,500,000; else error 22.
    double OutputRating() const { return m_outputRating; }
    void SetOutputRating(double value);
    // Percent, 50 to 100; else error 23.
    qint32 Loading() const { return m_loading; }
    void SetLoading(qint32 value);
    // Percent, 0 to 25; else error 24.
    qint32 Charging() const { return m_charging; }
    void SetCharging(qint32 value);
    bool InputFilterInstalled() const { return m_inputFilterInstalled; }
    void SetInputFilterInstalled(bool value) { m_inputFilterInstalled = value; }

    double RunningRealPower() const override;
    double RunningAppPower() const override;
    double RunningImgPower() const override;
    // A UPS starts at its running demand.
    double StartingRealPower() const override { return RunningRealPower(); }
    double StartingAppPower() const override { return RunningAppPower(); }
    double StartingImgPower() const override { return RunningImgPower(); }

    double ThreePhaseSixPulseRectPower() const override;
    double ThreePhaseTwelvePulseRectPower() const override;
    double ThreePhaseSixPulseRectFilteredPower() const override;
    double ThreePhaseTwelvePulseRectFilteredPower() const override;
    double SinglePhaseRectPower(qint32 LoadPhase) const override;

    QString ClassName() const override { return QStringLiteral("CUPSLoad"); }

protected:
    QStringList KindProps() const override;

private:
    bool FixedDemand() const;
    bool ThreePhaseInput(qint32 inputType) const;

    qint32 m_family = UPSFamilyCode::Paladex;
    qint32 m_inputType = RectifierInputCode::None;
    double m_outputRating = 1.0;
    qint32 m_loading = 100;
    qint32 m_charging = 10;
    bool m_inputFilterInstalled = false;
};
