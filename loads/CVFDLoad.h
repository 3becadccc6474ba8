#pragma once

#include "CLoad.h"
#include "RectifierInputCode.h"

// A variable frequency drive with its motor: the input demand of one drive from the motor's
// running kW in the motor power conversion table, the drive efficiency and its starting kVA
// limit. Every power member, and every harmonic member whose condition holds, passes on the
// table lookup's failure.
class CVFDLoad : public CLoad {
public:
    CVFDLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::VFD; }
    // "VFD", or "VFDs" for more than one.
    QString Summary() const override;

    // A RectifierInputCode; any value is stored.
    qint32 InputType() const { return m_inputType; }
    void SetInputType(qint32 value) { m_inputType = value; }
    // Motor horsepower, 0 < hp <= 1000; else error 25.
    double MtrRating() const { return m_mtrRating; }
    void SetMtrRating(double value);
    // Percent, 70 to 99; else error 26.
    qint32 Efficiency() const { return m_efficiency; }
    void SetEfficiency(qint32 value);
    // Starting kVA in percent of the running kVA, 100 to 150; else error 27.
    qint32 KVALimit() const { return m_kvaLimit; }
    void SetKVALimit(qint32 value);
    bool InputFilterInstalled() const { return m_inputFilterInstalled; }
    void SetInputFilterInstalled(bool value) { m_inputFilterInstalled = value; }

    double RunningRealPower() const override;
    double RunningAppPower() const override;
    double RunningImgPower() const override;
    double StartingRealPower() const override;
    double StartingAppPower() const override;
    double StartingImgPower() const override;

    double ThreePhaseSixPulseRectPower() const override;
    double ThreePhaseTwelvePulseRectPower() const override;
    double ThreePhaseSixPulseRectFilteredPower() const override;
    double ThreePhaseTwelvePulseRectFilteredPower() const override;
    double SinglePhaseRectPower(qint32 LoadPhase) const override;

    QString ClassName() const override { return QStringLiteral("CVFDLoad"); }

protected:
    QStringList KindProps() const override;

private:
    bool ThreePhaseInput(qint32 inputType) const;

    qint32 m_inputType = RectifierInputCode::None;
    double m_mtrRating = 0.0;
    qint32 m_efficiency = 90;
    qint32 m_kvaLimit = 125;
    bool m_inputFilterInstalled = false;
};
