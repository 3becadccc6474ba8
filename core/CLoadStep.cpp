/*
 * Holds the loads of one step and answers questions about them: power totals by phase, harmonic
 * sums, and which special kinds are present. Loads enter through AddLoad, which stamps the next ID
 * and records the kind beside the pointer, and they leave through TakeLoad, on which DeleteLoad
 * and MoveLoad are built. The totals are computed afresh from the loads on every call, so nothing
 * needs refreshing after an edit. Each value passes through Checked before it is summed, so a
 * total can throw.
 */
#include "CLoadStep.h"

#include "CError.h"
#include "CMedEquipLoad.h"
#include "CMtrLoad.h"
#include "mdlFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kLastLoadID = 256;

QString StepSource(const char* member) {
    return QStringLiteral("CLoadStep::") + QLatin1String(member);
}

// A load's formulas raise their own errors; this keeps anything they let through (a stored NaN
// or infinity) from reaching a total, where it would pass every comparison of the sizing run.
double Checked(double value, const char* source) {
    if (std::isnan(value))
        throw CError::InvalidArgument(StepSource(source));
    if (std::isinf(value))
        throw CError::Overflow(StepSource(source));
    return value;
}

// The cheap kind test comes first, so the dynamic_cast runs only for entries recorded as motors.
// Callers must handle nullptr, which is the answer for every other kind.
const CMtrLoad* AsMotor(qint32 type, const CLoad& load) {
    return type == LoadTypeCode::Mtr ? dynamic_cast<const CMtrLoad*>(&load) : nullptr;
}

const CMedEquipLoad* AsMedical(qint32 type, const CLoad& load) {
    return type == LoadTypeCode::MedEquip ? dynamic_cast<const CMedEquipLoad*>(&load) : nullptr;
}

} // namespace

// Counts IDs handed out, not loads held. Deleting loads therefore frees no room: a step that has
// used ID 256 refuses another load even when it is empty.
void CLoadStep::CheckRoomForLoad() const {
    if (m_nextLoadID > kLastLoadID)
        throw CError(ObjectError(3), StepSource("AddLoad"),
                     QStringLiteral("Maximum number of loads per step exceeded."));
}

qint32 CLoadStep::AddLoad(std::unique_ptr<CLoad> oLoad) {
    CheckRoomForLoad();
    if (!oLoad)
        throw CError::InvalidArgument(StepSource("AddLoad"));
    oLoad->SetID(m_nextLoadID);
    ++m_nextLoadID;
    // ID and kind are read before the pointer is moved into the entry. The key is taken from the
    // load itself, so the two agree here; LoadItem searches by the load's ID(), TakeLoad by the
    // key.
    const qint32 id = oLoad->ID();
    const qint32 type = oLoad->LoadType();
    m_loads.push_back({id, type, std::move(oLoad)});
    return id;
}

qint32 CLoadStep::MoveLoad(qint32 lLoadID, CLoadStep& target) {
    // Asked before the load leaves, so that a refusal cannot lose it.
    target.CheckRoomForLoad();
    // An unknown ID is caught before TakeLoad, which would otherwise hand a null pointer to
    // AddLoad. When target is this same step, the load goes to the end under a new ID.
    if (!LoadItem(lLoadID))
        throw CError::InvalidArgument(StepSource("MoveLoad"));
    return target.AddLoad(TakeLoad(lLoadID));
}

void CLoadStep::DeleteLoad(qint32 lLoadID) {
    // The returned pointer is discarded, which destroys the load.
    TakeLoad(lLoadID);
}

std::unique_ptr<CLoad> CLoadStep::TakeLoad(qint32 lLoadID) {
    const auto it =
        std::find_if(m_loads.begin(), m_loads.end(), [&](const Entry& e) { return e.key == lLoadID; });
    if (it == m_loads.end())
        return nullptr;
    // Ownership is moved out before the erase, because erasing the entry would destroy a load it
    // still held.
    std::unique_ptr<CLoad> load = std::move(it->load);
    m_loads.erase(it);
    return load;
}

CLoad* CLoadStep::LoadItem(qint32 lLoadID) const {
    for (const Entry& e : m_loads)
        if (e.load->ID() == lLoadID)
            return e.load.get();
    return nullptr;
}

// A new step holds 0, which lies outside this range, until a value is accepted. A refused value
// leaves the old one in place.
void CLoadStep::SetMaxVoltageDipOverride(qint32 value) {
    if (value < 5 || value > 35)
        throw CError(ObjectError(1), StepSource("MaxVoltageDipOverride"),
                     QStringLiteral("Voltage dip override out of range."));
    m_maxVoltageDipOverride = value;
}

void CLoadStep::GetProps(QStringList& sPropValuePairs, qint32& lNumPairs) const {
    const auto pair = [](const char* label, const QString& value) {
        return QLatin1String(label) + QLatin1Char('\t') + value;
    };
    // The totals are in watts and volt-amperes, so 12500 is shown as 12.5 thousand.
    const auto kilo = [](double v) { return FormatFixed(v / 1000.0, 3); };
    // All rows are built before the assignment, so if a total throws, the caller's list and count
    // keep their old contents.
    sPropValuePairs = QStringList{
        pair("Step ID", QString::number(m_stepID)),
        pair("Description", m_description),
        pair("Voltage Dip Override", QString::number(m_maxVoltageDipOverride)),
        pair("Running kW", kilo(TotalRunningRealPower(0))),
        pair("Running kVA", kilo(TotalRunningApparentPower(0))),
        pair("Starting kW", kilo(TotalStartingRealPower(0))),
        pair("Starting kVA", kilo(TotalStartingApparentPower(0))),
    };
    lNumPairs = static_cast<qint32>(sPropValuePairs.size());
}

// Sums one power member over the loads, where member is a pointer to a CLoad method. Two
// three-phase loads of 9000 W entered as Quantity 2 add 18000 for ActivePhase 0 and 6000 for each
// of phases 1 to 3. A single-phase load counts in full on its own phase and not at all on the
// others. An empty step gives 0, but a bad phase still throws.
template <typename Member>
double CLoadStep::PhaseTotal(qint32 ActivePhase, Member member, const char* source) const {
    if (ActivePhase < 0 || ActivePhase > 3)
        throw CError::SubscriptOutOfRange(StepSource(source));
    double total = 0.0;
    for (const Entry& e : m_loads) {
        const CLoad& load = *e.load;
        const double q = load.Quantity();
        if (ActivePhase == 0)
            total += q * Checked((load.*member)(), source);
        else if (load.Phases() == LoadPhaseCode::ThreePhase)
            total += q * (Checked((load.*member)(), source) / 3.0);
        else if (load.Phases() == ActivePhase)
            total += q * Checked((load.*member)(), source);
    }
    return total;
}

double CLoadStep::TotalRunningRealPower(qint32 ActivePhase) const {
    return PhaseTotal(ActivePhase, &CLoad::RunningRealPower, "TotalRunningRealPower");
}

double CLoadStep::TotalRunningImgPower(qint32 ActivePhase) const {
    return PhaseTotal(ActivePhase, &CLoad::RunningImgPower, "TotalRunningImgPower");
}

// Real and imaginary power are totalled separately and then combined as a right triangle: 3000 and
// 4000 give 5000. Adding the apparent powers of the loads instead would overstate the result when
// their power factors differ.
double CLoadStep::TotalRunningApparentPower(qint32 ActivePhase) const {
    const double p = TotalRunningRealPower(ActivePhase);
    const double q = TotalRunningImgPower(ActivePhase);
    return std::sqrt(p * p + q * q);
}

double CLoadStep::TotalStartingRealPower(qint32 ActivePhase) const {
    return PhaseTotal(ActivePhase, &CLoad::StartingRealPower, "TotalStartingRealPower");
}

double CLoadStep::TotalStartingImgPower(qint32 ActivePhase) const {
    return PhaseTotal(ActivePhase, &CLoad::StartingImgPower, "TotalStartingImgPower");
}

double CLoadStep::TotalStartingApparentPower(qint32 ActivePhase) const {
    const double p = TotalStartingRealPower(ActivePhase);
    const double q = TotalStartingImgPower(ActivePhase);
    return std::sqrt(p * p + q * q);
}

// Four identical rectifier loads distort like four, not one: each load counts Quantity times.
template <typename Member> double CLoadStep::HarmonicTotal(Member member, const char* source) const {
    double total = 0.0;
    for (const Entry& e : m_loads)
        total += e.load->Quantity() * Checked(member(*e.load), source);
    return total;
}

// HarmonicTotal takes a callable rather than a pointer to member, so the same loop also serves the
// per-phase sums, whose lambdas capture the phase.
double CLoadStep::TotalSixPulseRectPower() const {
    return HarmonicTotal([](const CLoad& l) { return l.ThreePhaseSixPulseRectPower(); },
                         "TotalSixPulseRectPower");
}

double CLoadStep::TotalTwelvePulseRectPower() const {
    return HarmonicTotal([](const CLoad& l) { return l.ThreePhaseTwelvePulseRectPower(); },
                         "TotalTwelvePulseRectPower");
}

double CLoadStep::TotalSixPulseRectFilteredPower() const {
    return HarmonicTotal([](const CLoad& l) { return l.ThreePhaseSixPulseRectFilteredPower(); },
                         "TotalSixPulseRectFilteredPower");
}

double CLoadStep::TotalTwelvePulseRectFilteredPower() const {
    return HarmonicTotal([](const CLoad& l) { return l.ThreePhaseTwelvePulseRectFilteredPower(); },
                         "TotalTwelvePulseRectFilteredPower");
}

double CLoadStep::TotalSixPulsePPCPower() const {
    return HarmonicTotal([](const CLoad& l) { return l.ThreePhaseSixPulsePPCRectPower(); },
                         "TotalSixPulsePPCPower");
}

double CLoadStep::TotalSinglePhaseRectPower(qint32 phase) const {
    // Phase 0 is refused here, unlike in the running and starting totals, because these sums have
    // no whole-step form. The check precedes the loop, so it applies to an empty step too.
    if (phase < 1 || phase > 3)
        throw CError::SubscriptOutOfRange(StepSource("TotalSinglePhaseRectPower"));
    return HarmonicTotal([phase](const CLoad& l) { return l.SinglePhaseRectPower(phase); },
                         "TotalSinglePhaseRectPower");
}

double CLoadStep::TotalElectBallastRealPower(qint32 phase) const {
    if (phase < 1 || phase > 3)
        throw CError::SubscriptOutOfRange(StepSource("TotalElectBallastRealPower"));
    return HarmonicTotal([phase](const CLoad& l) { return l.SinglePhaseElectBallastPower(phase); },
                         "TotalElectBallastRealPower");
}

double CLoadStep::TotalMagBallastRealPower(qint32 phase) const {
    if (phase < 1 || phase > 3)
        throw CError::SubscriptOutOfRange(StepSource("TotalMagBallastRealPower"));
    return HarmonicTotal([phase](const CLoad& l) { return l.SinglePhaseMagBallastPower(phase); },
                         "TotalMagBallastRealPower");
}

// Every load's value is checked, whatever phase it is on. A NaN on a phase B load therefore throws
// here, while PhaseTotal for phase A would skip that load.
template <typename Member>
std::array<double, 4> CLoadStep::PhaseTotals(Member member, const char* source) const {
    std::array<double, 4> totals{};
    for (const Entry& e : m_loads) {
        const CLoad& load = *e.load;
        const double q = load.Quantity();
        const double value = Checked((load.*member)(), source);
        totals[0] += q * value;
        if (load.Phases() == LoadPhaseCode::ThreePhase) {
            // The third is taken before multiplying by the quantity, exactly as in PhaseTotal;
            // another order could round differently and make the two disagree in the last digits.
            for (int p = 1; p <= 3; ++p)
                totals[p] += q * (value / 3.0);
        } else if (load.Phases() >= 1 && load.Phases() <= 3) {
            totals[load.Phases()] += q * value;
        }
    }
    return totals;
}

// The callable receives the load and the phase. Element 0 is never added to and keeps the zero
// from the initialisation.
template <typename Member>
std::array<double, 4> CLoadStep::HarmonicPhaseTotals(Member member, const char* source) const {
    std::array<double, 4> totals{};
    for (const Entry& e : m_loads) {
        const double q = e.load->Quantity();
        for (qint32 p = 1; p <= 3; ++p)
            totals[p] += q * Checked(member(*e.load, p), source);
    }
    return totals;
}

// The array forms pass the source name of their one-phase counterparts, so an error reads the same
// whichever form raised it.
std::array<double, 4> CLoadStep::TotalRunningRealPowers() const {
    return PhaseTotals(&CLoad::RunningRealPower, "TotalRunningRealPower");
}

std::array<double, 4> CLoadStep::TotalSinglePhaseRectPowers() const {
    return HarmonicPhaseTotals([](const CLoad& l, qint32 p) { return l.SinglePhaseRectPower(p); },
                               "TotalSinglePhaseRectPower");
}

std::array<double, 4> CLoadStep::TotalElectBallastRealPowers() const {
    return HarmonicPhaseTotals([](const CLoad& l, qint32 p) { return l.SinglePhaseElectBallastPower(p); },
                               "TotalElectBallastRealPower");
}

std::array<double, 4> CLoadStep::TotalMagBallastRealPowers() const {
    return HarmonicPhaseTotals([](const CLoad& l, qint32 p) { return l.SinglePhaseMagBallastPower(p); },
                               "TotalMagBallastRealPower");
}

bool CLoadStep::HasFirePump() const {
    return std::any_of(m_loads.begin(), m_loads.end(), [](const Entry& e) {
        const CMtrLoad* m = AsMotor(e.type, *e.load);
        return m && m->FirePump();
    });
}

bool CLoadStep::HasLoadedMotor() const {
    return std::any_of(m_loads.begin(), m_loads.end(), [](const Entry& e) {
        const CMtrLoad* m = AsMotor(e.type, *e.load);
        return m && m->StartsLoaded();
    });
}

bool CLoadStep::HasMedicalImageLoad() const {
    return std::any_of(m_loads.begin(), m_loads.end(),
                       [](const Entry& e) { return e.type == LoadTypeCode::MedEquip; });
}

// Both conditions must hold for the same motor. A loaded motor beside an unloaded one on the 65
// tap gives false.
bool CLoadStep::HasLoadedMotorWithTap65() const {
    return std::any_of(m_loads.begin(), m_loads.end(), [](const Entry& e) {
        const CMtrLoad* m = AsMotor(e.type, *e.load);
        return m && m->StartingMethod() == StartingMethodCode::Autotransformer65 && m->StartsLoaded();
    });
}

qint32 CLoadStep::GetSmallestMedicalDip() const {
    // The start value is also the ceiling: dips of 15 and 10 give 10, while a load reporting 100
    // or more leaves the result at 100.
    qint32 smallest = 100;
    for (const Entry& e : m_loads)
        if (const CMedEquipLoad* m = AsMedical(e.type, *e.load); m && m->MaxPeakDemandVoltDip() < smallest)
            smallest = m->MaxPeakDemandVoltDip();
    return smallest;
}
