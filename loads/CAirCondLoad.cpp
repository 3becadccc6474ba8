/*
 * Checks and stores an air conditioner's size entry and its electrical powers, and derives the
 * starting real power and both imaginary powers on request. The size setters store the entry
 * alone: the powers follow when SetCompressorPowers is called with a horsepower, and a later
 * change of size does not update them. The limits of all three size entries come from one
 * compressor size, so they agree across units.
 */
#include "CAirCondLoad.h"

#include "CError.h"
#include "CMotorPowerTable.h"
#include "mdlConvert.h"
#include "mdlFormat.h"

namespace {

// The limits are those of a 1000 hp compressor.
constexpr double kMaxHP = 1000.0;
constexpr double kMaxRunningRealPower = 798000.0;
constexpr double kMaxRunningAppPower = 887000.0;
// VA; at 1000 hp this leaves room for 5.3 kVA per horsepower, as 1000 * 1000 * 5.3 = 5,300,000.
constexpr double kMaxStartingAppPower = 5300000.0;

bool Positive(double value) {
    return value > 0.0; // false for NaN as well
}

QString EntryMethodText(qint32 method) {
    switch (method) {
    case AirCondEntryCode::BTU:
        return QStringLiteral("BTU/hr");
    case AirCondEntryCode::Tons:
        return QStringLiteral("Tons");
    case AirCondEntryCode::HP:
        return QStringLiteral("HP");
    default:
        return QStringLiteral("ERROR");
    }
}

} // namespace

QString CAirCondLoad::Summary() const {
    QString text =
        Phases() == LoadPhaseCode::ThreePhase ? QStringLiteral("3 phase ") : QStringLiteral("1 phase ");
    text += QStringLiteral("air conditioner");
    if (Quantity() > 1)
        text += QLatin1Char('s');
    return text;
}

void CAirCondLoad::SetHP(double value) {
    if (!Positive(value))
        throw CError(15, Source("HP"), QStringLiteral("Horsepower must be greater than 0."));
    if (value > kMaxHP)
        throw CError(15, Source("HP"),
                     QStringLiteral("Horsepower must be less than ") + FormatFixed(kMaxHP, 1) +
                         QLatin1Char('.'));
    m_hp = value;
}

void CAirCondLoad::SetBTU(double value) {
    // Converted from horsepower, so a change of kMaxHP moves this limit too; a value equal to the
    // limit is accepted.
    const double limit = HPToBTU(kMaxHP);
    if (!Positive(value))
        throw CError(20, Source("BTU"), QStringLiteral("BTU/hr must be greater than 0."));
    if (value > limit)
        throw CError(20, Source("BTU"),
                     QStringLiteral("BTU/hr must be less than ") + FormatFixed(limit, 0) + QLatin1Char('.'));
    m_btu = value;
}

void CAirCondLoad::SetTonnage(double value) {
    const double limit = HPToTons(kMaxHP);
    if (!Positive(value))
        throw CError(21, Source("Tonnage"), QStringLiteral("A/C tonnage must be greater than 0."));
    if (value > limit)
        throw CError(21, Source("Tonnage"),
                     QStringLiteral("A/C tonnage must be less than ") + FormatFixed(limit, 2) +
                         QLatin1Char('.'));
    m_tonnage = value;
}

void CAirCondLoad::SetDataEntryMethod(qint32 value) {
    // The entries the method does not use are cleared, so that a stale size in another unit cannot
    // be taken for the current one. The entry it does use is kept, so that size may be set before
    // or after the method.
    switch (value) {
    case AirCondEntryCode::BTU:
        m_hp = NotEntered;
        m_tonnage = NotEntered;
        break;
    case AirCondEntryCode::Tons:
        m_hp = NotEntered;
        m_btu = NotEntered;
        break;
    case AirCondEntryCode::HP:
        m_btu = NotEntered;
        m_tonnage = NotEntered;
        break;
    default:
        break;
    }
    m_dataEntryMethod = value;
}

void CAirCondLoad::CheckRunningRealPower(double value) const {
    // Negating the accepted range also refuses NaN, which a plain test for too large a value would
    // let through.
    if (!(Positive(value) && value <= kMaxRunningRealPower))
        throw CError(17, Source("RunningRealPower"), QStringLiteral("Running real power out of range."));
}

void CAirCondLoad::CheckRunningAppPower(double value) const {
    if (!(Positive(value) && value <= kMaxRunningAppPower))
        throw CError(18, Source("RunningAppPower"),
                     QStringLiteral("Running apparent power (VA) out of range."));
}

void CAirCondLoad::CheckStartingAppPower(double value) const {
    if (!(Positive(value) && value <= kMaxStartingAppPower))
        throw CError(18, Source("StartingAppPower"),
                     QStringLiteral("Starting apparent power (VA) out of range."));
}

void CAirCondLoad::SetRunningRealPower(double value) {
    CheckRunningRealPower(value);
    m_runningRealPower = value;
}

void CAirCondLoad::SetRunningAppPower(double value) {
    CheckRunningAppPower(value);
    m_runningAppPower = value;
}

void CAirCondLoad::SetStartingAppPower(double value) {
    CheckStartingAppPower(value);
    m_startingAppPower = value;
}

double CAirCondLoad::StartingRealPower() const {
    // Without this test two NotEntered marks would multiply to -10 * -10 = 100 W, a plausible but
    // false power.
    if (m_startingAppPower == NotEntered || m_startingPF == NotEntered)
        return NotEntered;
    return m_startingPF * m_startingAppPower;
}

double CAirCondLoad::RunningImgPower() const {
    return ImgFromRealAndApparent(m_runningAppPower, m_runningRealPower, "RunningImgPower");
}

double CAirCondLoad::StartingImgPower() const {
    // A newly built load has a starting power factor of 0, so this raises an error until a power
    // factor is set.
    return ImgFromReal(m_startingAppPower * m_startingPF, m_startingPF, "StartingImgPower");
}

QStringList CAirCondLoad::KindProps() const {
    // The dashes stay when the method is none of the three codes, which SetDataEntryMethod allows.
    QString sizeLabel = QStringLiteral("---");
    QString sizeValue = QStringLiteral("---");
    switch (m_dataEntryMethod) {
    case AirCondEntryCode::BTU:
        sizeLabel = EntryMethodText(m_dataEntryMethod);
        sizeValue = FormatGeneral(m_btu);
        break;
    case AirCondEntryCode::Tons:
        sizeLabel = EntryMethodText(m_dataEntryMethod);
        sizeValue = FormatGeneral(m_tonnage);
        break;
    case AirCondEntryCode::HP:
        sizeLabel = EntryMethodText(m_dataEntryMethod);
        sizeValue = FormatGeneral(m_hp);
        break;
    default:
        break;
    }
    return {
        PropPair(QStringLiteral("Data Entry Method"), EntryMethodText(m_dataEntryMethod)),
        PropPair(sizeLabel, sizeValue),
        PropPair(QStringLiteral("Starting PF"), FormatGeneral(m_startingPF)),
        PropPair(QStringLiteral("Starting kVA"), FormatFixed(m_startingAppPower / 1000.0, 3)),
    };
}

// Works in kW and kVA and stores W and VA, hence the factors of 1000. At 10 hp and, say, 5 kVA per
// horsepower the starting power is 1000 * 10 * 5 = 50,000 VA. The size entry and its method are
// not touched.
void SetCompressorPowers(CAirCondLoad& load, double hp) {
    const double runningKW = CMotorPowerTable::Instance().RunningKWFromHP(hp);
    const double runningReal = 1000.0 * runningKW;
    const double runningApp = 1000.0 * CMotorPowerTable::Instance().RunningKVAFromRunningKW(runningKW);
    const double startingApp = 1000.0 * hp * CompressorKVAPerHP(hp);
    const double startingPF = CMotorPowerTable::Instance().SPFFromHP(hp);

    // All four or none: the load is never left with powers of two different sizes.
    load.CheckRunningRealPower(runningReal);
    load.CheckRunningAppPower(runningApp);
    load.CheckStartingAppPower(startingApp);
    // Written directly, as the friend declaration allows: the setters check and store one value at
    // a time, so a refusal midway would leave a mixed set. Nothing from here on can fail.
    load.m_runningRealPower = runningReal;
    load.m_runningAppPower = runningApp;
    load.m_startingAppPower = startingApp;
    load.m_startingPF = startingPF;
}
