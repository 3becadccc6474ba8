/*
 * Derives the demand of a group of office machines from four counts. Real power is the weighted
 * sum of the counts, and the apparent, reactive and rectifier figures are all worked out from it
 * on each call, so nothing needs refreshing after a count changes.
 */
#include "COfficeLoad.h"

#include "CError.h"

namespace {

// Shared by the apparent and reactive power, which must use the same value to agree with each
// other.
constexpr double kPowerFactor = 0.8;

} // namespace

QString COfficeLoad::Summary() const {
    const QString spread = Phases() == LoadPhaseCode::ThreePhase ? QStringLiteral("Evenly Distributed, ")
                                                                 : QStringLiteral("1 phase, ");
    return spread + QStringLiteral("Office Equipment");
}

// Zero is accepted, as a group may lack a kind of machine. A refused count leaves the old one in
// place.
void COfficeLoad::SetNumPCs(qint32 value) {
    if (value < 0)
        throw CError(28, Source("NumPCs"), QStringLiteral("Negative number of PCs"));
    m_numPCs = value;
}

void COfficeLoad::SetNumPrinters(qint32 value) {
    if (value < 0)
        throw CError(28, Source("NumPrinters"), QStringLiteral("Negative number of printers"));
    m_numPrinters = value;
}

void COfficeLoad::SetNumFaxes(qint32 value) {
    if (value < 0)
        throw CError(28, Source("NumFaxes"), QStringLiteral("Negative number of fax machines"));
    m_numFaxes = value;
}

void COfficeLoad::SetNumCopiers(qint32 value) {
    if (value < 0)
        throw CError(28, Source("NumCopiers"), QStringLiteral("Negative number of copiers"));
    m_numCopiers = value;
}

// In double: the counts have no upper limit, and whole-number products could overflow.
double COfficeLoad::RunningRealPower() const {
    // Ten PCs, two printers, one fax and one copier give 3000 + 1200 + 600 + 1200 = 6000 W, hence
    // 7500 VA and 4500 var.
    return 300.0 * m_numPCs + 600.0 * m_numPrinters + 600.0 * m_numFaxes + 1200.0 * m_numCopiers;
}

double COfficeLoad::RunningAppPower() const {
    return RunningRealPower() / kPowerFactor;
}

double COfficeLoad::RunningImgPower() const {
    return ImgFromReal(RunningRealPower(), kPowerFactor, "RunningImgPower");
}

double COfficeLoad::SinglePhaseRectPower(qint32 LoadPhase) const {
    // Must come before the three-phase test, or an evenly spread load would report a third of its
    // power for phase 0. With 6000 W spread evenly, each real phase gets 2000 W.
    if (LoadPhase == 0)
        return 0.0;
    if (Phases() == LoadPhaseCode::ThreePhase)
        return RunningRealPower() / 3.0;
    return LoadPhase == Phases() ? RunningRealPower() : 0.0;
}

QStringList COfficeLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("PCs"), QString::number(m_numPCs)),
        PropPair(QStringLiteral("Printers"), QString::number(m_numPrinters)),
        PropPair(QStringLiteral("Faxes"), QString::number(m_numFaxes)),
        PropPair(QStringLiteral("Copiers"), QString::number(m_numCopiers)),
    };
}
