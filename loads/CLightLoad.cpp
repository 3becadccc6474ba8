/*
 * Keeps a lighting load's running and starting real power, each with its power factor, and derives
 * the rest from them at each read. The power and power factor setters throw before they assign, so
 * a rejected value leaves the stored one in place and the divisions never meet a factor below 0.6.
 * Summary and KindProps turn the type and ballast codes into text. The ballast members report
 * running real power again, by phase, as non-linear load, sharing one helper that matches the
 * ballast code.
 */
#include "CLightLoad.h"

#include "CError.h"
#include "mdlFormat.h"

namespace {

constexpr double kMaxRealPower = 2000000.0;
constexpr double kMinPowerFactor = 0.6;

// Both ends pass. A NaN fails both comparisons and so counts as out of range, which keeps it out
// of the stored powers.
bool RealPowerInRange(double value) {
    return value >= 0.0 && value <= kMaxRealPower;
}

bool PowerFactorInRange(double value) {
    return value >= kMinPowerFactor && value <= 1.0;
}

QString LightTypeText(qint32 type) {
    switch (type) {
    case LightTypeCode::Incandescent:
        return QStringLiteral("Incandesent");
    case LightTypeCode::Fluorescent:
        return QStringLiteral("Fluorescent");
    case LightTypeCode::HID:
        return QStringLiteral("HID");
    default:
        return QStringLiteral("Unknown");
    }
}

QString BallastText(qint32 ballast) {
    switch (ballast) {
    case BallastCode::None:
        return QStringLiteral("N/A");
    case BallastCode::HighEffMagnetic:
        return QStringLiteral("High Eff. Magnetic");
    case BallastCode::Electronic:
        return QStringLiteral("Electronic");
    case BallastCode::LowDistortionElectronic:
        return QStringLiteral("Low Distortion Electronic");
    default:
        return QStringLiteral("Unknown");
    }
}

// Each suffix starts with a space because Summary appends it directly to the lamp text. No
// ballast, or an unknown code, gives an empty string and leaves that text as it is.
QString BallastSuffix(qint32 ballast) {
    switch (ballast) {
    case BallastCode::HighEffMagnetic:
        return QStringLiteral(" with high eff. magnetic ballast");
    case BallastCode::Electronic:
        return QStringLiteral(" with electronic ballast");
    case BallastCode::LowDistortionElectronic:
        return QStringLiteral(" with low distortion electronic ballast");
    default:
        return QString();
    }
}

} // namespace

QString CLightLoad::Summary() const {
    // Returning here means a ballast code stored on an incandescent load does not show in the
    // text.
    if (m_lightType == LightTypeCode::Incandescent)
        return QStringLiteral("Incandesent lighting");
    const QString lamps = m_lightType == LightTypeCode::HID
                              ? QStringLiteral("High Intensity Discharge lighting")
                              : QStringLiteral("Floresent lighting");
    return lamps + BallastSuffix(m_ballast);
}

void CLightLoad::SetRunningRealPower(double value) {
    if (!RealPowerInRange(value))
        throw CError(17, Source("RunningRealPower"), QStringLiteral("Running real power out of range"));
    m_runningRealPower = value;
}

void CLightLoad::SetRunningPowerFactor(double value) {
    if (!PowerFactorInRange(value))
        throw CError(16, Source("RunningPowerFactor"), QStringLiteral("Running power factor out of range"));
    m_runningPowerFactor = value;
}

void CLightLoad::SetStartingRealPower(double value) {
    if (!RealPowerInRange(value))
        throw CError(17, Source("StartingRealPower"), QStringLiteral("Starting real power out of range"));
    m_startingRealPower = value;
}

void CLightLoad::SetStartingPowerFactor(double value) {
    if (!PowerFactorInRange(value))
        throw CError(16, Source("StartingPowerFactor"), QStringLiteral("Starting power factor out of range"));
    m_startingPowerFactor = value;
}

// The power factors cannot be set below 0.6, so these divisions always succeed.
double CLightLoad::RunningAppPower() const {
    return m_runningRealPower / m_runningPowerFactor;
}

double CLightLoad::StartingAppPower() const {
    return m_startingRealPower / m_startingPowerFactor;
}

// The helper takes P / pf as the apparent power and scales it by the sine of the angle: 800 W at
// 0.8 is 1000 VA, times 0.6, or 600 var.
double CLightLoad::RunningImgPower() const {
    return ImgFromReal(m_runningRealPower, m_runningPowerFactor, "RunningImgPower");
}

double CLightLoad::StartingImgPower() const {
    return ImgFromReal(m_startingRealPower, m_startingPowerFactor, "StartingImgPower");
}

// For a 3000 W load with a matching ballast, an even spread gives 1000 W for each of phases 1, 2
// and 3. The same load on phase B gives 3000 W for LoadPhase 2 and 0 for the others. The lamp type
// is not consulted.
double CLightLoad::BallastPower(qint32 ballast, qint32 LoadPhase) const {
    // LoadPhase 0 has to be turned away first: it equals the code for an even spread, and such a
    // load would otherwise answer with a third of its power.
    if (LoadPhase == 0 || m_ballast != ballast)
        return 0.0;
    if (Phases() == LoadPhaseCode::ThreePhase)
        return m_runningRealPower / 3.0;
    return Phases() == LoadPhase ? m_runningRealPower : 0.0;
}

double CLightLoad::SinglePhaseElectBallastPower(qint32 LoadPhase) const {
    return BallastPower(BallastCode::Electronic, LoadPhase);
}

double CLightLoad::SinglePhaseMagBallastPower(qint32 LoadPhase) const {
    return BallastPower(BallastCode::HighEffMagnetic, LoadPhase);
}

QStringList CLightLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("Type"), LightTypeText(m_lightType)),
        PropPair(QStringLiteral("Ballast"), BallastText(m_ballast)),
        PropPair(QStringLiteral("Running kW"), FormatFixed(m_runningRealPower / 1000.0, 3)),
        PropPair(QStringLiteral("Running PF"), FormatFixed(m_runningPowerFactor, 2)),
        PropPair(QStringLiteral("Starting kW"), FormatFixed(m_startingRealPower / 1000.0, 3)),
        PropPair(QStringLiteral("Starting PF"), FormatFixed(m_startingPowerFactor, 2)),
    };
}
