/*
 * Turns a motor rating into the input demand of its drive. Everything starts from
 * RunningRealPower, which looks up the motor's running kW and divides by the drive efficiency;
 * apparent power, starting power and the rectifier figures build on it. Nothing is cached, so each
 * call repeats the lookup and can fail with it. The rating begins at 0, which its own setter
 * refuses, so set it before asking for powers.
 */
#include "CVFDLoad.h"

#include "CError.h"
#include "CMotorPowerTable.h"
#include "mdlFormat.h"

namespace {

// Power factor of the drive's input, running and starting.
constexpr double kInputPowerFactor = 0.9;

QString Percent(qint32 value) {
    return QString::number(value) + QLatin1Char('%');
}

} // namespace

QString CVFDLoad::Summary() const {
    return Quantity() > 1 ? QStringLiteral("VFDs") : QStringLiteral("VFD");
}

// The negated test refuses NaN along with values out of range.
void CVFDLoad::SetMtrRating(double value) {
    if (!(value > 0.0 && value <= 1000.0))
        throw CError(25, Source("MtrRating"), QStringLiteral("Motor rating out of range."));
    m_mtrRating = value;
}

void CVFDLoad::SetEfficiency(qint32 value) {
    if (value < 70 || value > 99)
        throw CError(26, Source("Efficiency"), QStringLiteral("Drive efficiency out of range."));
    m_efficiency = value;
}

void CVFDLoad::SetKVALimit(qint32 value) {
    if (value < 100 || value > 150)
        throw CError(27, Source("KVALimit"), QStringLiteral("Run/Start KVA limit out of range."));
    m_kvaLimit = value;
}

// The efficiency is never below 70 %, so the division always has a value.
double CVFDLoad::RunningRealPower() const {
    // The division raises the motor's demand by the drive losses, and the factor 1000 turns kW
    // into W. A table value of 8.1 kW at 90 % efficiency gives 9000 W, hence 10,000 VA.
    return CMotorPowerTable::Instance().RunningKWFromHP(m_mtrRating) / (m_efficiency / 100.0) * 1000.0;
}

double CVFDLoad::RunningAppPower() const {
    return RunningRealPower() / kInputPowerFactor;
}

double CVFDLoad::RunningImgPower() const {
    // Kept in a local so that both sides of the triangle come from a single lookup.
    const double P = RunningRealPower();
    return ImgFromRealAndApparent(P / kInputPowerFactor, P, "RunningImgPower");
}

double CVFDLoad::StartingAppPower() const {
    // The limit scales the running figure: 10,000 VA at 125 % starts at 12,500 VA and, with the
    // same power factor, 11,250 W.
    return m_kvaLimit / 100.0 * RunningAppPower();
}

double CVFDLoad::StartingRealPower() const {
    return kInputPowerFactor * StartingAppPower();
}

double CVFDLoad::StartingImgPower() const {
    const double Ss = StartingAppPower();
    return ImgFromRealAndApparent(Ss, kInputPowerFactor * Ss, "StartingImgPower");
}

// The harmonic members test their condition first: a drive that feeds no category must not
// fail on a missing table.
bool CVFDLoad::ThreePhaseInput(qint32 inputType) const {
    return Phases() == LoadPhaseCode::ThreePhase && m_inputType == inputType;
}

double CVFDLoad::ThreePhaseSixPulseRectPower() const {
    return ThreePhaseInput(RectifierInputCode::SixPulse) ? RunningRealPower() : 0.0;
}

double CVFDLoad::ThreePhaseTwelvePulseRectPower() const {
    return ThreePhaseInput(RectifierInputCode::TwelvePulse) ? RunningRealPower() : 0.0;
}

double CVFDLoad::ThreePhaseSixPulseRectFilteredPower() const {
    // The && binds tighter than the conditional, so both tests must hold before the lookup is
    // made. The unfiltered method ignores the filter, so a filtered drive appears in both.
    return ThreePhaseInput(RectifierInputCode::SixPulse) && m_inputFilterInstalled ? RunningRealPower() : 0.0;
}

double CVFDLoad::ThreePhaseTwelvePulseRectFilteredPower() const {
    return ThreePhaseInput(RectifierInputCode::TwelvePulse) && m_inputFilterInstalled ? RunningRealPower()
                                                                                      : 0.0;
}

double CVFDLoad::SinglePhaseRectPower(qint32 LoadPhase) const {
    // The full power goes to the drive's own phase, without dividing it.
    return LoadPhase == Phases() && m_inputType == RectifierInputCode::SinglePhase ? RunningRealPower() : 0.0;
}

QStringList CVFDLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("Motor HP"), FormatGeneral(m_mtrRating)),
        PropPair(QStringLiteral("Drive Eff"), Percent(m_efficiency)),
        PropPair(QStringLiteral("Start/Run kVA Limit"), Percent(m_kvaLimit)),
        PropPair(QStringLiteral("Input Filter"), YesNo(m_inputFilterInstalled)),
    };
}
