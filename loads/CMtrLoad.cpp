/*
 * Holds a motor load's inputs behind range-checked setters and derives its reactive power,
 * starting real power, starting torque and display texts at each read. The data entry method ties
 * these together: it decides which size entries are marked kNotEntered and which size the summary
 * and property rows show. The powers describe one motor in W and VA, and the texts divide by 1000
 * for kW and kVA. Setters test before they store, so a refused value raises CError and leaves the
 * old one in place.
 */
#include "CMtrLoad.h"

#include "CError.h"
#include "mdlAnsiText.h"
#include "mdlFormat.h"
#include "mdlUtility.h"

#include <cmath>

namespace {

// Trim in the legacy sense: spaces only.
QString StartingMethodPropText(qint32 method) {
    // Takes the code as an argument and gives fuller wording than Summary, which has its own
    // phrases for the same codes. An unlisted code still yields a text, so the property row is
    // never blank.
    switch (method) {
    case StartingMethodCode::AcrossTheLine:
        return QStringLiteral("Across the Line");
    case StartingMethodCode::Autotransformer80:
        return QStringLiteral("80% Tapped Autotransformer");
    case StartingMethodCode::Autotransformer65:
        return QStringLiteral("65% Tapped Autotransformer");
    case StartingMethodCode::PartWinding:
        return QStringLiteral("Part Winding");
    case StartingMethodCode::WyeDelta:
        return QStringLiteral("Wye-Delta");
    case StartingMethodCode::SolidState:
        return QStringLiteral("Solid State");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

void CMtrLoad::SetCodeLetter(const QString& value) {
    const QString letter = TrimBlanks(value);
    // The length is tested after the blanks are trimmed, so " g " passes and is stored as "G",
    // while an empty text or "AB" raises error 19.
    if (letter.size() != 1)
        throw CError(19, Source("CodeLetter"), QStringLiteral("Code letter is invalid."));
    // toUpper is Unicode: "ß" becomes "SS" and "µ" a Greek capital, which no project file can
    // hold. Such a letter is stored as given, so it saves and reads back as it is.
    const QString upper = letter.toUpper();
    m_codeLetter = upper.size() == 1 && FirstNonAnsiChar(upper) < 0 ? upper : letter;
}

// Blanks the sizes that the chosen method does not use. Call it before setting the size:
// Horsepower and Current also wipe the running real power, so a value stored earlier is lost. A
// code outside the three is stored and blanks nothing.
void CMtrLoad::SetDataEntryMethod(qint32 value) {
    switch (value) {
    case MotorEntryMethod::Horsepower:
        m_runningRealPower = m_runningAmps = m_startingAmps = kNotEntered;
        break;
    case MotorEntryMethod::RunningKW:
        m_hp = m_runningAmps = m_startingAmps = kNotEntered;
        break;
    case MotorEntryMethod::Current:
        m_hp = m_runningRealPower = kNotEntered;
        break;
    default:
        break;
    }
    m_dataEntryMethod = value;
}

// Assigns the members directly instead of through the setters, because a kNotEntered or still
// unset value has to carry over as it is, without a range check or the blanking in
// SetDataEntryMethod. Name, description, ID, quantity and phases belong to CLoad and stay those of
// the target.
void CMtrLoad::CopyMotorFields(const CMtrLoad& from) {
    m_startsLoaded = from.m_startsLoaded;
    m_startingMethod = from.m_startingMethod;
    m_codeLetter = from.m_codeLetter;
    m_dataEntryMethod = from.m_dataEntryMethod;
    m_hp = from.m_hp;
    m_runningRealPower = from.m_runningRealPower;
    m_runningAppPower = from.m_runningAppPower;
    m_startingAppPower = from.m_startingAppPower;
    m_runningAmps = from.m_runningAmps;
    m_startingAmps = from.m_startingAmps;
    m_startingPF = from.m_startingPF;
    m_firePump = from.m_firePump;
    m_solidStateCurrentLimit = from.m_solidStateCurrentLimit;
}

void CMtrLoad::SetHP(double value) {
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    // The power setters below use the same form.
    if (!(value > 0.0 && value <= 1000.0))
        throw CError(15, Source("HP"), QStringLiteral("Horsepower out of range."));
    m_hp = value;
}

void CMtrLoad::SetRunningRealPower(double value) {
    if (!(value > 0.0 && value <= 798000.0))
        throw CError(17, Source("RunningRealPower"), QStringLiteral("Running real power out of range."));
    m_runningRealPower = value;
}

void CMtrLoad::SetRunningAppPower(double value) {
    if (!(value > 0.0 && value <= 887000.0))
        throw CError(18, Source("RunningAppPower"),
                     QStringLiteral("Running apparent power (VA) out of range."));
    m_runningAppPower = value;
}

void CMtrLoad::SetStartingAppPower(double value) {
    // Shares error 18 with the running apparent power; the source text tells the two apart.
    if (!(value > 0.0 && value <= 25000000.0))
        throw CError(18, Source("StartingAppPower"),
                     QStringLiteral("Starting apparent power (VA) out of range."));
    m_startingAppPower = value;
}

double CMtrLoad::RunningImgPower() const {
    // For example, 10,000 VA and 8,000 W give 6,000 var. A real power above the apparent power
    // raises error 5.
    return ImgFromRealAndApparent(m_runningAppPower, m_runningRealPower, "RunningImgPower");
}

double CMtrLoad::StartingRealPower() const {
    // Exact comparison works because the marker is assigned, never calculated. Without this test
    // the marker would be multiplied into a plausible-looking power.
    if (m_startingAppPower == kNotEntered || m_startingPF == kNotEntered)
        return kNotEntered;
    return m_startingPF * m_startingAppPower;
}

double CMtrLoad::StartingImgPower() const {
    return ImgFromApparent(m_startingAppPower, m_startingPF, "StartingImgPower");
}

// The share of line voltage that counts towards torque under each starting method, before
// squaring. StartingTorque squares it, so the 80% tap ends as 0.64 of the torque.
double CMtrLoad::TorqueFactor() const {
    switch (m_startingMethod) {
    case StartingMethodCode::Autotransformer80:
        return 0.8;
    case StartingMethodCode::Autotransformer65:
        return 0.65;
    case StartingMethodCode::PartWinding:
        return 0.84;
    case StartingMethodCode::WyeDelta:
        return 0.577;
    case StartingMethodCode::SolidState: {
        const QString source = Source("StartingTorque");
        // Zero and negative limits are caught here, before the division and the square root could
        // turn them into infinity or NaN.
        if (m_solidStateCurrentLimit == 0)
            throw CError::DivisionByZero(source);
        if (m_solidStateCurrentLimit < 0)
            throw CError::InvalidArgument(source);
        // The limit is a percentage. At 400 the factor is sqrt(1/4) = 0.5, which squares to a
        // quarter of the torque; at 100 it is 1.
        return std::sqrt(1.0 / (m_solidStateCurrentLimit / 100.0));
    }
    default:
        return 1.0;
    }
}

double CMtrLoad::StartingTorque(double dVoltDip) const {
    // Torque follows the square of the voltage, so dip and method factor are multiplied first and
    // squared together. A 20% dip with the 80% tap gives 0.8 * 0.8 = 0.64, then about 0.41.
    const double t = (1.0 - dVoltDip / 100.0) * TorqueFactor();
    return t * t;
}

// Builds one line from fragments that carry their own commas and spaces, such as "25.00 HP, 3
// phase, code G, unloaded motor, w/ A.T.L. starting". An unlisted entry or starting method simply
// drops its fragment.
QString CMtrLoad::Summary() const {
    QString s;
    switch (m_dataEntryMethod) {
    case MotorEntryMethod::Horsepower:
        s = FormatFixed(m_hp, 2) + QStringLiteral(" HP, ");
        break;
    case MotorEntryMethod::RunningKW:
        s = FormatFixed(m_runningRealPower / 1000.0, 3) + QStringLiteral(" kW, ");
        break;
    case MotorEntryMethod::Current:
        s = FormatFixed(m_startingAmps, 1) + QLatin1Char('/') + FormatFixed(m_runningAmps, 1) +
            QStringLiteral(" A, ");
        break;
    default:
        break;
    }
    s += Phases() == LoadPhaseCode::ThreePhase ? QStringLiteral("3 phase, ") : QStringLiteral("1 phase, ");
    s += QStringLiteral("code ") + m_codeLetter + QStringLiteral(", ");
    s += m_startsLoaded ? QStringLiteral("loaded") : QStringLiteral("unloaded");
    // Both branches end in a space because "motor" or "motors" follows directly.
    s += m_firePump ? QStringLiteral(", fire pump ") : QStringLiteral(" ");
    s += Quantity() > 1 ? QStringLiteral("motors") : QStringLiteral("motor");
    switch (m_startingMethod) {
    case StartingMethodCode::AcrossTheLine:
        s += QStringLiteral(", w/ A.T.L. starting");
        break;
    case StartingMethodCode::Autotransformer80:
        s += QStringLiteral(", w/ 80% Autotransformer starting");
        break;
    case StartingMethodCode::Autotransformer65:
        s += QStringLiteral(", w/ 65% Autotransformer starting");
        break;
    case StartingMethodCode::PartWinding:
        s += QStringLiteral(", w/ part-winding starting");
        break;
    case StartingMethodCode::WyeDelta:
        s += QStringLiteral(", w/ wye-delta starting");
        break;
    case StartingMethodCode::SolidState:
        s += QStringLiteral(", w/ ") + QString::number(m_solidStateCurrentLimit) +
             QStringLiteral("% solid start starting");
        break;
    default:
        break;
    }
    return s;
}

QStringList CMtrLoad::KindProps() const {
    QString methodText;
    QString sizeLabel;
    QString sizeValue;
    // Only the size that was entered gets a row, since the others may hold kNotEntered. The row's
    // label changes with the method, so code looking for a fixed label will not always find it.
    switch (m_dataEntryMethod) {
    case MotorEntryMethod::Horsepower:
        methodText = sizeLabel = QStringLiteral("HP");
        sizeValue = FormatGeneral(m_hp);
        break;
    case MotorEntryMethod::RunningKW:
        methodText = QStringLiteral("Running KW");
        sizeLabel = QStringLiteral("Running kW");
        sizeValue = FormatFixed(m_runningRealPower / 1000.0, 3);
        break;
    case MotorEntryMethod::Current:
        methodText = sizeLabel = QStringLiteral("Start/Run Amps");
        sizeValue = FormatFixed(m_startingAmps, 1) + QLatin1Char('/') + FormatFixed(m_runningAmps, 1);
        break;
    default:
        methodText = QStringLiteral("Unknown");
        sizeLabel = sizeValue = QStringLiteral("---");
        break;
    }
    return {
        PropPair(QStringLiteral("Starts Loaded"), YesNo(m_startsLoaded)),
        PropPair(QStringLiteral("Starting Method"), StartingMethodPropText(m_startingMethod)),
        PropPair(QStringLiteral("Code Letter"), m_codeLetter),
        PropPair(QStringLiteral("Data Entry Method"), methodText),
        PropPair(sizeLabel, sizeValue),
        PropPair(QStringLiteral("Starting PF"), FormatFixed(m_startingPF, 2)),
        PropPair(QStringLiteral("Starting kVA"), FormatFixed(m_startingAppPower / 1000.0, 3)),
        PropPair(QStringLiteral("SS Start Current Limit"), QString::number(m_solidStateCurrentLimit)),
        PropPair(QStringLiteral("Fire Pump"), YesNo(m_firePump)),
    };
}
