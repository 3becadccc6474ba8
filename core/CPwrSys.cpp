/*
 * Holds the power system's settings, keeps their ranges and pushes them to a panel. The
 * constructor fills the fields through ResetDefaults, which passes nearly every value through the
 * same setter that later callers use, so a bad default meets the same check as a bad entry. Each
 * checking setter tests before it assigns, so a throw leaves the old value in place. Display only
 * reads the fields and hands them to the view in a fixed order.
 */
#include "CPwrSys.h"

#include "CDefaults.h"
#include "CError.h"
#include "IPwrSysView.h"
#include "mdlDisplay.h"
#include "mdlFormat.h"

#include <functional>
#include <initializer_list>

namespace {

// Both bounds are included. The setters negate this accepting test; asking instead whether the
// value is below low or above high would let NaN through, as every comparison with NaN is false.
bool InRange(double value, double low, double high) {
    return value >= low && value <= high; // false for NaN
}

// Takes one field from the defaults through its setter; the fallback where that fails.
template <typename T, typename Setter>
void TakeDefault(const CDefaults* defaults, T (CDefaults::*getter)() const, Setter set, T fallback) {
    // Missing defaults throw into the same handler as a refused value, so both end at the
    // fallback. The fallback goes through the setter outside the try block, so it must lie within
    // that setter's range, or the exception would leave ResetDefaults and the constructor. A
    // default frequency dip of 30, for example, raises error 12 and 20 is stored.
    try {
        if (!defaults)
            throw CError::InvalidArgument(QStringLiteral("CPwrSys::ResetDefaults"));
        set((defaults->*getter)());
    } catch (const std::exception&) {
        set(fallback);
    }
}

} // namespace

CPwrSys::CPwrSys(const CDefaults* defaults) : m_pDefaults(defaults) {
    // The fields start at zero, which several setters would refuse, so they are filled before
    // anyone can read them.
    ResetDefaults();
}

void CPwrSys::Display(IPwrSysView& panPS, bool bIsMetric) const {
    // Each push is a lambda of its own so that one failure can be counted without losing the
    // pushes after it. The number of phases is not among them.
    DisplayEachField({
                         // First: the altitude and temperature after it are shown in these units.
                         [&] { panPS.SetMetricUnits(bIsMetric); },
                         [&] { panPS.SetAltitude(m_dAltitude); },
                         [&] { panPS.SetAmbTemp(m_dAmbTemp); },
                         [&] { panPS.SetConnectionCode(m_lConnectCode); },
                         [&] { panPS.SetFreq(m_lFreq); },
                         [&] { panPS.SetFuel(m_lFuel); },
                         [&] { panPS.SetGensetsInParallel(m_lGensetsInParallel); },
                         [&] { panPS.SetMaxFreqDip(m_lMaxFreqDip); },
                         [&] { panPS.SetMaxFreqDipEnabled(m_bMaxFreqDipEnabled); },
                         [&] { panPS.SetMaxHarmonics(m_lMaxHarmonics); },
                         [&] { panPS.SetMaxHarmonicsEnabled(m_bMaxHarmonicsEnabled); },
                         [&] { panPS.SetMaxVoltageDip(m_lMaxVoltageDip); },
                         [&] { panPS.SetRiseDuty(m_lRiseDutyCode); },
                         [&] { panPS.SetVoltage(m_lVoltage); },
                     },
                     QStringLiteral("CPwrSys::Display"),
                     QStringLiteral(" error(s) occured while displaying power system data"));
}

void CPwrSys::SetPhases(qint32 lNumPhases) {
    if (lNumPhases != 1 && lNumPhases != 3)
        throw CError(7, QStringLiteral("CPwrSys::Phases"), QStringLiteral("Invalid number of phases"));
    m_lPhases = lNumPhases;
}

void CPwrSys::SetFreq(qint32 lNewFreq) {
    // Only the sign is checked: 400 is accepted, although the panel has option buttons for 50 and
    // 60 alone.
    if (lNewFreq <= 0)
        throw CError(5, QStringLiteral("CPwrSys::Freq"), QStringLiteral("Invalid system frequency"));
    m_lFreq = lNewFreq;
}

void CPwrSys::SetGensetsInParallel(qint32 lParallelSets) {
    if (lParallelSets < 1 || lParallelSets > 16)
        throw CError(6, QStringLiteral("CPwrSys::GensetsInParallel"),
                     QStringLiteral("Invalid number of parallel sets"));
    m_lGensetsInParallel = lParallelSets;
}

void CPwrSys::SetAltitude(double dAltitude) {
    // The limits are in metres whatever unit the panel shows, so a value in feet must be converted
    // before the call.
    if (!InRange(dAltitude, -500, 4572))
        throw CError(3, QStringLiteral("CPwrSys::Altitude"), QStringLiteral("Invalid altitude"));
    m_dAltitude = dAltitude;
}

void CPwrSys::SetAmbTemp(double dAmbTemp) {
    if (!InRange(dAmbTemp, -40, 66))
        throw CError(4, QStringLiteral("CPwrSys::AmbTemp"), QStringLiteral("Invalid ambient temperature"));
    m_dAmbTemp = dAmbTemp;
}

void CPwrSys::SetMaxVoltageDip(qint32 lDip) {
    if (lDip < 5 || lDip > 35)
        throw CError(11, QStringLiteral("CPwrSys::MaxVoltageDip"),
                     QStringLiteral("Invalid maximum voltage dip"));
    m_lMaxVoltageDip = lDip;
}

void CPwrSys::SetMaxFreqDip(qint32 lDip) {
    // The range holds even while the matching switch is off; the same goes for the harmonics
    // limit.
    if (lDip < 5 || lDip > 25)
        throw CError(12, QStringLiteral("CPwrSys::MaxFreqDip"),
                     QStringLiteral("Invalid maximum frequency dip"));
    m_lMaxFreqDip = lDip;
}

void CPwrSys::SetMaxHarmonics(qint32 lTHD) {
    if (lTHD < 5 || lTHD > 20)
        throw CError(10, QStringLiteral("CPwrSys::MaxHarmonics"),
                     QStringLiteral("Invalid maximum harmonics"));
    m_lMaxHarmonics = lTHD;
}

void CPwrSys::ResetDefaults() {
    const CDefaults* d = m_pDefaults;
    // Set directly, as no default is read for the phases.
    m_lPhases = 3;
    // The voltage, connection, fuel and duty setters accept any number, so their fallbacks serve
    // only when the defaults are null or reading them throws; a default voltage of 0 would be
    // kept.
    TakeDefault(
        d, &CDefaults::VoltageLL, [this](qint32 v) { SetVoltage(v); }, 480);
    TakeDefault(
        d, &CDefaults::ConnectCode, [this](qint32 v) { SetConnectCode(v); }, 1);
    TakeDefault(
        d, &CDefaults::Freq, [this](qint32 v) { SetFreq(v); }, 60);
    TakeDefault(
        d, &CDefaults::NumParallelSets, [this](qint32 v) { SetGensetsInParallel(v); }, 1);
    TakeDefault(
        d, &CDefaults::Altitude, [this](double v) { SetAltitude(v); }, 0.0);
    TakeDefault(
        d, &CDefaults::AmbTemp, [this](double v) { SetAmbTemp(v); }, 15.0);
    TakeDefault(
        d, &CDefaults::Fuel, [this](qint32 v) { SetFuel(v); }, 1);
    TakeDefault(
        d, &CDefaults::Duty, [this](qint32 v) { SetRiseDutyCode(v); }, 3);
    // The limits below are filled although their switches are off, so turning a switch on finds a
    // value within range.
    m_bMaxFreqDipEnabled = false;
    m_bMaxHarmonicsEnabled = false;
    TakeDefault(
        d, &CDefaults::MaxVoltageDip, [this](qint32 v) { SetMaxVoltageDip(v); }, 20);
    TakeDefault(
        d, &CDefaults::MaxFreqDip, [this](qint32 v) { SetMaxFreqDip(v); }, 20);
    TakeDefault(
        d, &CDefaults::MaxHarmonics, [this](qint32 v) { SetMaxHarmonics(v); }, 15);
}
