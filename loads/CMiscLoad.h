#pragma once

#include "CLoad.h"

// A linear load given by its running real power and power factor; it starts at the power at
// which it runs and draws nothing through a non-linear input.
class CMiscLoad : public CLoad {
public:
    CMiscLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::Misc; }
    QString Summary() const override;
    QString ClassName() const override { return QStringLiteral("CMiscLoad"); }

    // 0 to 2,000,000 W; otherwise error 17.
    double RunningRealPower() const override { return m_runningRealPower; }
    void SetRunningRealPower(double value);
    // 0.6 to 1; otherwise error 16.
    double RunningPowerFactor() const { return m_runningPowerFactor; }
    void SetRunningPowerFactor(double value);

    double StartingRealPower() const override { return m_runningRealPower; }
    double RunningAppPower() const override;
    double StartingAppPower() const override { return RunningAppPower(); }
    double RunningImgPower() const override;
    double StartingImgPower() const override { return RunningImgPower(); }

protected:
    QStringList KindProps() const override;

private:
    double m_runningRealPower = 0.0;
    double m_runningPowerFactor = 1.0;
};
