/*
 * Works out what a UPS draws from its supply. The family picks one of two formulas for apparent
 * power; real power is a fixed share of that, and reactive power follows from both. The rectifier
 * methods then report either the full running real power or 0, depending on phases, input type,
 * family and filter.
 */
#include "CUPSLoad.h"

#include "CError.h"
#include "mdlFormat.h"

namespace {

constexpr double kMaxOutputRating = 2500000.0;

QString Percent(qint32 value) {
    return QString::number(value) + QLatin1Char('%');
}

} // namespace

QString CUPSLoad::Summary() const {
    return Quantity() > 1 ? QStringLiteral("UPSs") : QStringLiteral("UPS");
}

// Refuses NaN too, through the negated test.
void CUPSLoad::SetOutputRating(double value) {
    if (!(value > 0.0 && value <= kMaxOutputRating))
        throw CError(22, Source("OutputRating"), QStringLiteral("Output rating out of range."));
    m_outputRating = value;
}

void CUPSLoad::SetLoading(qint32 value) {
    if (value < 50 || value > 100)
        throw CError(23, Source("Loading"), QStringLiteral("Percent loading out of range."));
    m_loading = value;
}

void CUPSLoad::SetCharging(qint32 value) {
    if (value < 0 || value > 25)
        throw CError(24, Source("Charging"), QStringLiteral("Percent battery charging out of range."));
    m_charging = value;
}

// Unknown families return false and so follow loading and charging like on-line units.
bool CUPSLoad::FixedDemand() const {
    return m_family == UPSFamilyCode::Paladex || m_family == UPSFamilyCode::OffLine;
}

double CUPSLoad::RunningAppPower() const {
    // Loading, charging and phase count play no part here: a 90,000 VA rating gives 110,000 VA.
    if (FixedDemand())
        return m_outputRating / 0.9 * 1.1;
    const double inputEfficiency = Phases() == LoadPhaseCode::ThreePhase ? 0.95 : 0.9;
    // Charging is added on top of the loaded output, and the sum is divided by the input
    // efficiency. A three-phase 95,000 VA unit at 100 % loading and 10 % charging draws 1.1 x
    // 95,000 / 0.95 = 110,000 VA.
    return (1.0 + m_charging / 100.0) * (m_outputRating * m_loading / 100.0) / inputEfficiency;
}

double CUPSLoad::RunningRealPower() const {
    // Only units on the loading formula get the lower factor of 0.85 on a single phase;
    // fixed-demand units keep 0.95 on any phase.
    const bool singlePhaseOnLine = !FixedDemand() && Phases() != LoadPhaseCode::ThreePhase;
    return RunningAppPower() * (singlePhaseOnLine ? 0.85 : 0.95);
}

double CUPSLoad::RunningImgPower() const {
    return ImgFromRealAndApparent(RunningAppPower(), RunningRealPower(), "RunningImgPower");
}

bool CUPSLoad::ThreePhaseInput(qint32 inputType) const {
    return Phases() == LoadPhaseCode::ThreePhase && m_inputType == inputType;
}

double CUPSLoad::ThreePhaseSixPulseRectPower() const {
    // The filter is not looked at, so a filtered on-line unit is reported here and by the filtered
    // method as well. The two results are not shares to be added up.
    if (ThreePhaseInput(RectifierInputCode::SixPulse) && m_family == UPSFamilyCode::OnLine)
        return RunningRealPower();
    return 0.0;
}

double CUPSLoad::ThreePhaseTwelvePulseRectPower() const {
    if (ThreePhaseInput(RectifierInputCode::TwelvePulse) && m_family == UPSFamilyCode::OnLine)
        return RunningRealPower();
    return 0.0;
}

double CUPSLoad::ThreePhaseSixPulseRectFilteredPower() const {
    // Here the filter decides and the family does not matter.
    if (ThreePhaseInput(RectifierInputCode::SixPulse) && m_inputFilterInstalled)
        return RunningRealPower();
    return 0.0;
}

double CUPSLoad::ThreePhaseTwelvePulseRectFilteredPower() const {
    if (ThreePhaseInput(RectifierInputCode::TwelvePulse) && m_inputFilterInstalled)
        return RunningRealPower();
    return 0.0;
}

double CUPSLoad::SinglePhaseRectPower(qint32 LoadPhase) const {
    // The whole power falls on the one phase the unit is connected to; other phases get 0.
    if (LoadPhase == Phases() && m_inputType == RectifierInputCode::SinglePhase &&
        m_family == UPSFamilyCode::OnLine)
        return RunningRealPower();
    return 0.0;
}

QStringList CUPSLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("Output Rating (kVA)"), FormatFixed(m_outputRating / 1000.0, 3)),
        PropPair(QStringLiteral("Loading"), Percent(m_loading)),
        PropPair(QStringLiteral("Charging"), Percent(m_charging)),
        PropPair(QStringLiteral("Input Filter"), YesNo(m_inputFilterInstalled)),
    };
}
