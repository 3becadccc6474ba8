/*
 * Implements what the load kinds share: bounds on quantity and phase code, the property list, and
 * reactive power from two known quantities. GetProps writes the common rows itself and gets the
 * rest from the derived class through KindProps and SpreadsEvenly. The setters and the reactive
 * power helpers throw on bad input, with Source naming the derived class in the error.
 */
#include "CLoad.h"

#include "CError.h"
#include "mdlUtility.h"

#include <cmath>

CLoad::~CLoad() = default;

void CLoad::SetQuantity(qint32 value) {
    if (value < 1 || value > 256)
        throw CError(2, Source("Quantity"), QStringLiteral("Load quantity out of range"));
    m_quantity = value;
}

void CLoad::SetPhases(qint32 value) {
    if (value < LoadPhaseCode::ThreePhase || value > LoadPhaseCode::PhaseC)
        throw CError(7, Source("Phases"), QStringLiteral("Invalid number of phases"));
    m_phases = value;
}

double CLoad::SinglePhaseRectPower(qint32) const {
    return 0.0;
}

double CLoad::SinglePhaseElectBallastPower(qint32) const {
    return 0.0;
}

double CLoad::SinglePhaseMagBallastPower(qint32) const {
    return 0.0;
}

// The outputs are assigned only after KindProps has returned, so a throw from it leaves the
// caller's list and count untouched.
void CLoad::GetProps(QStringList& sPropValuePairs, qint32& lNumPairs) const {
    QStringList rows{
        PropPair(QStringLiteral("ID"), QString::number(m_id)),
        PropPair(QStringLiteral("Name"), m_name),
        PropPair(QStringLiteral("Qty"), QString::number(m_quantity)),
        PropPair(QStringLiteral("Phases"), PhasesPropText(m_phases, SpreadsEvenly())),
    };
    rows += KindProps();
    sPropValuePairs = rows;
    lNumPairs = static_cast<qint32>(rows.size());
}

// ClassName is virtual, so a check made in this base class still reports the concrete kind, such
// as "CLightLoad::Quantity".
QString CLoad::Source(const char* member) const {
    return ClassName() + QStringLiteral("::") + QLatin1String(member);
}

QString CLoad::PropPair(const QString& label, const QString& value) {
    return label + QLatin1Char('\t') + value;
}

QString CLoad::YesNo(bool value) {
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString CLoad::PhasesPropText(qint32 phases, bool spreadsEvenly) {
    switch (phases) {
    case LoadPhaseCode::PhaseA:
        return QStringLiteral("1 - A");
    case LoadPhaseCode::PhaseB:
        return QStringLiteral("1 - B");
    case LoadPhaseCode::PhaseC:
        return QStringLiteral("1 - C");
    default:
        return spreadsEvenly ? QStringLiteral("Even") : QStringLiteral("3");
    }
}

double CLoad::ImgFromApparent(double S, double pf, const char* member) const {
    // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
    if (!(pf >= -1.0 && pf <= 1.0))
        throw CError::InvalidArgument(Source(member));
    return S * std::sin(ArcCos(pf));
}

double CLoad::ImgFromReal(double P, double pf, const char* member) const {
    if (!(pf >= -1.0 && pf <= 1.0))
        throw CError::InvalidArgument(Source(member));
    // Zero lies inside the range accepted above but would divide by zero below, hence its own
    // error.
    if (pf == 0.0)
        throw CError::DivisionByZero(Source(member));
    return std::sin(ArcCos(pf)) * P / pf;
}

// With S = 1000 and P = 800 the radicand is 360000 and the result 600. Equal values give 0.
double CLoad::ImgFromRealAndApparent(double S, double P, const char* member) const {
    const double radicand = S * S - P * P;
    if (!(radicand >= 0.0))
        throw CError::InvalidArgument(Source(member));
    return std::sqrt(radicand);
}
