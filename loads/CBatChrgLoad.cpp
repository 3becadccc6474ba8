/*
 * Derives a battery charger's powers from its battery voltage, charging current, type and phases;
 * no result is cached, so a changed input shows in the next call. Apparent power comes first,
 * through the efficiency, then real power through the power factor. An SCR charger's real power
 * also counts as rectifier load, either three-phase or on its one phase, never both.
 */
#include "CBatChrgLoad.h"

#include "mdlFormat.h"

namespace {

QString ChargerTypeText(qint32 type) {
    switch (type) {
    case ChargerTypeCode::Residential:
        return QStringLiteral("Residential");
    case ChargerTypeCode::Industrial:
        return QStringLiteral("Industial");
    case ChargerTypeCode::Telecom:
        return QStringLiteral("Telecom");
    default:
        return QStringLiteral("Unknown");
    }
}

QString ChargerInputText(qint32 input) {
    switch (input) {
    case ChargerInputCode::SCR:
        return QStringLiteral("SCR");
    case ChargerInputCode::FerroResonant:
        return QStringLiteral("Ferro Resonant");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

QString CBatChrgLoad::Summary() const {
    return Quantity() > 1 ? QStringLiteral("Battery chargers") : QStringLiteral("Battery charger");
}

double CBatChrgLoad::SinglePhaseChargerEfficiency() const {
    const double W = m_batteryVoltage * m_chargeCurrent;
    if (W < 120.0)
        return 0.5;
    // This straight line joins the two fixed values: 120 W gives 0.0333 + 0.4667 = 0.5 and 1200 W
    // gives 0.3333 + 0.4667 = 0.8, so the efficiency does not jump at either limit.
    if (W <= 1200.0)
        return W * 0.0002777778 + 0.466667;
    return 0.8;
}

// Never 0, so the apparent power always has a value.
double CBatChrgLoad::Efficiency() const {
    switch (m_chargerType) {
    case ChargerTypeCode::Residential:
        return 0.5;
    case ChargerTypeCode::Industrial:
        return Phases() == LoadPhaseCode::ThreePhase ? 0.85 : SinglePhaseChargerEfficiency();
    case ChargerTypeCode::Telecom:
        return 0.9;
    default:
        return 1.0;
    }
}

double CBatChrgLoad::PowerFactor() const {
    switch (m_chargerType) {
    case ChargerTypeCode::Residential:
        return 0.8;
    case ChargerTypeCode::Industrial:
        return Phases() == LoadPhaseCode::ThreePhase ? 0.9 : 0.8;
    case ChargerTypeCode::Telecom:
        return 0.95;
    default:
        return 1.0;
    }
}

double CBatChrgLoad::RunningAppPower() const {
    // The battery voltage is raised by a tenth here, but not where the efficiency is chosen. A
    // single-phase industrial charger at 48 V and 50 A has W = 2400, so its efficiency is 0.8 and
    // the result is 48 * 1.1 * 50 / 0.8 = 3300 VA.
    return m_batteryVoltage * 1.1 * m_chargeCurrent / Efficiency();
}

double CBatChrgLoad::RunningRealPower() const {
    return RunningAppPower() * PowerFactor();
}

double CBatChrgLoad::RunningImgPower() const {
    return ImgFromRealAndApparent(RunningAppPower(), RunningRealPower(), "RunningImgPower");
}

double CBatChrgLoad::ThreePhaseSixPulseRectPower() const {
    if (Phases() == LoadPhaseCode::ThreePhase && m_chargerInput == ChargerInputCode::SCR)
        return RunningRealPower();
    return 0.0;
}

double CBatChrgLoad::SinglePhaseRectPower(qint32 LoadPhase) const {
    // The power is reported only for the phase the charger is connected to, so adding up the
    // phases counts it once.
    if (Phases() != LoadPhaseCode::ThreePhase && LoadPhase == Phases() &&
        m_chargerInput == ChargerInputCode::SCR)
        return RunningRealPower();
    return 0.0;
}

QStringList CBatChrgLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("Type"), ChargerTypeText(m_chargerType)),
        PropPair(QStringLiteral("Input"), ChargerInputText(m_chargerInput)),
        PropPair(QStringLiteral("Battery Volts"), FormatGeneral(m_batteryVoltage)),
        PropPair(QStringLiteral("Charging Current"), FormatGeneral(m_chargeCurrent)),
    };
}
