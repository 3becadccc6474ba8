/*
 * Derives reactive power from apparent power and power factor, the continuous pair for running and
 * the peak pair for starting, and lists both pairs as property rows.
 */
#include "CMedEquipLoad.h"

#include "mdlFormat.h"

// At the default factor of 0.9, 1000 VA gives about 436 var.
double CMedEquipLoad::RunningImgPower() const {
    return ImgFromApparent(m_contVA, m_contPowerFactor, "RunningImgPower");
}

double CMedEquipLoad::StartingImgPower() const {
    return ImgFromApparent(m_peakVA, m_peakPowerFactor, "StartingImgPower");
}

QStringList CMedEquipLoad::KindProps() const {
    return {
        PropPair(QStringLiteral("Peak kVA"), FormatFixed(m_peakVA / 1000.0, 3)),
        PropPair(QStringLiteral("Cont. kVA"), FormatFixed(m_contVA / 1000.0, 3)),
        PropPair(QStringLiteral("Peak PF"), FormatGeneral(m_peakPowerFactor)),
        PropPair(QStringLiteral("Cont. PF"), FormatGeneral(m_contPowerFactor)),
        PropPair(QStringLiteral("Max. Peak Demand Vdip"),
                 QString::number(m_maxPeakDemandVoltDip) + QLatin1Char('%')),
    };
}
