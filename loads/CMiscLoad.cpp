/*
 * Validates and stores one real power and one power factor, and derives apparent and reactive
 * power from them on demand. The starting members reuse these results.
 */
#include "CMiscLoad.h"

#include "CError.h"
#include "mdlFormat.h"

QString CMiscLoad::Summary() const {
    return FormatFixed(m_runningRealPower / 1000.0, 2) + QStringLiteral(" kW misc. load");
}

void CMiscLoad::SetRunningRealPower(double value) {
    // The negated range also rejects NaN, and the throw leaves the old value stored.
    if (!(value >= 0.0 && value <= 2000000.0))
        throw CError(17, Source("RunningRealPower"), QStringLiteral("Running real power out of range"));
    m_runningRealPower = value;
}

void CMiscLoad::SetRunningPowerFactor(double value) {
    if (!(value >= 0.6 && value <= 1.0))
        throw CError(16, Source("RunningPowerFactor"), QStringLiteral("Running power factor out of range"));
    m_runningPowerFactor = value;
}

double CMiscLoad::RunningAppPower() const {
    // The setter's range keeps pf away from 0; answer 0 rather than fail should it ever get there.
    if (m_runningPowerFactor == 0.0)
        return 0.0;
    return m_runningRealPower / m_runningPowerFactor;
}

// For example, 1200 W at 0.6 is 2000 VA, and the sine of 0.8 makes that 1600 var.
double CMiscLoad::RunningImgPower() const {
    return ImgFromReal(m_runningRealPower, m_runningPowerFactor, "RunningImgPower");
}

QStringList CMiscLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("Running kW"), FormatFixed(m_runningRealPower / 1000.0, 3)),
        PropPair(QStringLiteral("Running PF"), FormatFixed(m_runningPowerFactor, 2)),
    };
}
