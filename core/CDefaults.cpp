/*
 * Holds the starting values for a new project and moves them to and from a "Defaults" registry
 * key. The setters check a value before storing it, so a refused one leaves the old value in
 * place. Saving and reading treat errors differently: a save carries on past a failed step and
 * returns the first error, while a failed read discards everything it loaded, restores the factory
 * values and throws. Both use the caller's registry wrapper and must agree on value names and
 * types.
 */
#include "CDefaults.h"

#include "CError.h"
#include "clsTMX_Registry.h"
#include "mdlFormat.h"

#include <functional>

namespace {

// Appended straight to the base subkey, which therefore has to end in a backslash.
const QString kKeyName = QStringLiteral("Defaults");

// Written so that a NaN fails the check too.
bool InRange(double value, double low, double high) {
    return value >= low && value <= high;
}

// Every step of a save runs; one that fails is skipped.
void Quietly(const std::function<void()>& step) {
    // Used for closing the key after a failed read, where a second exception would otherwise
    // escape before the factory values are restored.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// toInt yields 0 for an invalid or non-numeric variant instead of raising an error, unlike
// ReadDecimal, which throws on text it cannot parse.
qint32 ReadNumber(const clsTMX_Registry& reg, const QString& name) {
    return reg.Value(name, clsTMX_Registry::rtNumber).toInt();
}

double ReadDecimal(const clsTMX_Registry& reg, const QString& name) {
    double value = 0;
    if (!TryParseInvariant(reg.Value(name, clsTMX_Registry::rtText).toString(), &value))
        throw CError::TypeMismatch(QStringLiteral("CDefaults::ReadDefaults"));
    return value;
}

} // namespace

CDefaults::CDefaults() {
    SetFactoryDefaults();
}

// Serves both the constructor and a failed read, so it must assign every field that ReadDefaults
// fills. The values bypass the setters; keep them inside the setters' limits when changing them.
void CDefaults::SetFactoryDefaults() {
    m_sUserName.clear();
    m_sCustomerName.clear();
    m_lVoltageLL = 480;
    m_lConnectCode = 1;
    m_lFreq = 60;
    m_lFuel = 1;
    m_lDuty = 3;
    m_lNumParallelSets = 1;
    m_dAltitude = 152.4;        // 500 ft
    m_dAmbTemp = 21.1111111111; // 70 F
    m_lMaxVoltageDip = 20;
    m_lMaxFreqDip = 20;
    m_lMaxHarmonics = 15;
}

// Zero is accepted here, whereas SetFreq refuses it.
void CDefaults::SetVoltageLL(qint32 lVolts) {
    if (lVolts < 0)
        throw CError(9, QStringLiteral("CDefaults::VoltageLL"),
                     QStringLiteral("Invalid line-to-line voltage."));
    m_lVoltageLL = lVolts;
}

void CDefaults::SetFreq(qint32 lNewFreq) {
    if (lNewFreq <= 0)
        throw CError(5, QStringLiteral("CDefaults::Freq"), QStringLiteral("Invalid frequency"));
    m_lFreq = lNewFreq;
}

void CDefaults::SetNumParallelSets(qint32 lParallelSets) {
    if (lParallelSets < 1 || lParallelSets > 16)
        throw CError(6, QStringLiteral("CDefaults::NumParallelSets"),
                     QStringLiteral("Invalid number of parallel sets"));
    m_lNumParallelSets = lParallelSets;
}

void CDefaults::SetAltitude(double dAltitude) {
    // Limits are inclusive and in metres, as the factory altitude shows: 152.4 / 0.3048 = 500 ft,
    // and the upper limit 4572 / 0.3048 = 15000 ft.
    if (!InRange(dAltitude, -500, 4572))
        throw CError(3, QStringLiteral("CDefaults::Altitude"), QStringLiteral("Invalid altitude"));
    m_dAltitude = dAltitude;
}

void CDefaults::SetAmbTemp(double dAmbTemp) {
    // Degrees Celsius, both ends included; the factory value is (70 - 32) / 1.8 = 21.11.
    if (!InRange(dAmbTemp, -40, 66))
        throw CError(4, QStringLiteral("CDefaults::AmbTemp"), QStringLiteral("Invalid ambient temperature"));
    m_dAmbTemp = dAmbTemp;
}

void CDefaults::SetMaxVoltageDip(qint32 lDip) {
    if (lDip < 5 || lDip > 35)
        throw CError(11, QStringLiteral("CDefaults::MaxVoltageDip"),
                     QStringLiteral("Invalid maximum voltage dip"));
    m_lMaxVoltageDip = lDip;
}

void CDefaults::SetMaxFreqDip(qint32 lDip) {
    if (lDip < 5 || lDip > 25)
        throw CError(12, QStringLiteral("CDefaults::MaxFreqDip"),
                     QStringLiteral("Invalid maximum frequency dip"));
    m_lMaxFreqDip = lDip;
}

void CDefaults::SetMaxHarmonics(qint32 lTHD) {
    if (lTHD < 5 || lTHD > 20)
        throw CError(10, QStringLiteral("CDefaults::MaxHarmonics"),
                     QStringLiteral("Invalid maximum harmonics"));
    m_lMaxHarmonics = lTHD;
}

// Returns an empty optional when no step threw. Errors are returned rather than thrown, so one bad
// value does not keep the others from being written.
std::optional<CError> CDefaults::SaveDefaults(clsTMX_Registry& oRegistry, const QString& sBaseSubkey) const {
    std::optional<CError> failure;
    const auto Attempt = [&failure](const std::function<void()>& step) {
        try {
            step();
        } catch (const CError& e) {
            // Only the first error is kept, since later ones often follow from it: if opening the
            // key throws and the writes then throw too, the caller sees the opening error.
            if (!failure)
                failure = e;
        } catch (const std::exception& e) {
            if (!failure)
                failure = CError(ErrNum::InvalidArgument, QStringLiteral("CDefaults::SaveDefaults"),
                                 QString::fromUtf8(e.what()));
        }
    };
    constexpr qint32 text = clsTMX_Registry::rtText;
    constexpr qint32 number = clsTMX_Registry::rtNumber;
    // These three calls form one step because their order matters: subkey and auto-create must be
    // set before OpenKey, so that a first save can create the key.
    Attempt([&] {
        oRegistry.SetSubKey(sBaseSubkey + kKeyName);
        oRegistry.SetAutoCreate(true);
        oRegistry.OpenKey();
    });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("UserName"), text, m_sUserName); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("CustomerName"), text, m_sCustomerName); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("Voltage"), number, m_lVoltageLL); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("Connection"), number, m_lConnectCode); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("Freq"), number, m_lFreq); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("Fuel"), number, m_lFuel); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("Duty"), number, m_lDuty); });
    // The options key also has a "NumSets" value, but under a different subkey, so the two do not
    // collide.
    Attempt([&] { oRegistry.SetValue(QStringLiteral("NumSets"), number, m_lNumParallelSets); });
    // Shortest round-trip text with ".", so the value reads back identical in any locale.
    Attempt(
        [&] { oRegistry.SetValue(QStringLiteral("Altitude"), text, FormatRoundTripInvariant(m_dAltitude)); });
    Attempt(
        [&] { oRegistry.SetValue(QStringLiteral("AmbTemp"), text, FormatRoundTripInvariant(m_dAmbTemp)); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("MaxVoltDip"), number, m_lMaxVoltageDip); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("MaxFreqDip"), number, m_lMaxFreqDip); });
    Attempt([&] { oRegistry.SetValue(QStringLiteral("MaxHarm"), number, m_lMaxHarmonics); });
    // A step of its own, so the key is closed even when earlier writes failed.
    Attempt([&] { oRegistry.CloseKey(); });
    return failure;
}

// A key that does not open is no error: the fields keep what they held and the method returns
// normally. Values that are read go directly into the fields, not through the setters.
void CDefaults::ReadDefaults(clsTMX_Registry& oRegistry, const QString& sBaseSubkey) {
    bool failed = false;
    try {
        oRegistry.SetAutoCreate(false);
        oRegistry.SetSubKey(sBaseSubkey + kKeyName);
        if (oRegistry.OpenKey() == clsTMX_Registry::KeyOpened) {
            m_sUserName = oRegistry.Value(QStringLiteral("UserName"), clsTMX_Registry::rtText).toString();
            m_sCustomerName =
                oRegistry.Value(QStringLiteral("CustomerName"), clsTMX_Registry::rtText).toString();
            m_lVoltageLL = ReadNumber(oRegistry, QStringLiteral("Voltage"));
            m_lConnectCode = ReadNumber(oRegistry, QStringLiteral("Connection"));
            m_lFreq = ReadNumber(oRegistry, QStringLiteral("Freq"));
            m_lFuel = ReadNumber(oRegistry, QStringLiteral("Fuel"));
            m_lDuty = ReadNumber(oRegistry, QStringLiteral("Duty"));
            m_lNumParallelSets = ReadNumber(oRegistry, QStringLiteral("NumSets"));
            m_dAltitude = ReadDecimal(oRegistry, QStringLiteral("Altitude"));
            m_dAmbTemp = ReadDecimal(oRegistry, QStringLiteral("AmbTemp"));
            m_lMaxVoltageDip = ReadNumber(oRegistry, QStringLiteral("MaxVoltDip"));
            m_lMaxFreqDip = ReadNumber(oRegistry, QStringLiteral("MaxFreqDip"));
            m_lMaxHarmonics = ReadNumber(oRegistry, QStringLiteral("MaxHarm"));
        }
        oRegistry.CloseKey();
    } catch (const std::exception&) {
        // Only noted here; the reset and the throw wait until the key has been closed.
        failed = true;
        // The shared wrapper is handed on with no key open, whatever went wrong.
        Quietly([&] { oRegistry.CloseKey(); });
    }
    if (failed) {
        // The fields may be half loaded by now. If "Altitude" fails to parse, the eight values
        // before it have already been overwritten, so all are reset together.
        SetFactoryDefaults();
        // SetAltitude also throws number 3; the source string tells the two apart.
        throw CError(3, QStringLiteral("CDefaults::ReadDefaults"),
                     QStringLiteral("Error reading defaults from system registry."));
    }
}
