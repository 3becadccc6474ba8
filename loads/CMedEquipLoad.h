#pragma once

#include "CLoad.h"

// Medical imaging equipment: a continuous demand (its running powers) and a momentary peak
// demand (its starting powers), each an apparent power with its power factor, and the largest
// voltage dip the equipment tolerates at peak demand. The own setters store any value.
class CMedEquipLoad : public CLoad {
public:
    CMedEquipLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::MedEquip; }
    QString Summary() const override { return QStringLiteral("Medical Imaging Equipment"); }
    QString ClassName() const override { return QStringLiteral("CMedEquipLoad"); }

    qint32 MaxPeakDemandVoltDip() const { return m_maxPeakDemandVoltDip; } // percent
    void SetMaxPeakDemandVoltDip(qint32 value) { m_maxPeakDemandVoltDip = value; }
    double PeakPowerFactor() const { return m_peakPowerFactor; }
    void SetPeakPowerFactor(double value) { m_peakPowerFactor = value; }
    double ContPowerFactor() const { return m_contPowerFactor; }
    void SetContPowerFactor(double value) { m_contPowerFactor = value; }
    double PeakVA() const { return m_peakVA; }
    void SetPeakVA(double value) { m_peakVA = value; }
    double ContVA() const { return m_contVA; }
    void SetContVA(double value) { m_contVA = value; }
    // Stored and handed back only.
    qint32 InputType() const { return m_inputType; }
    void SetInputType(qint32 value) { m_inputType = value; }

    double RunningRealPower() const override { return m_contVA * m_contPowerFactor; }
    double StartingRealPower() const override { return m_peakVA * m_peakPowerFactor; }
    double RunningAppPower() const override { return m_contVA; }
    double StartingAppPower() const override { return m_peakVA; }
    // A power factor outside -1..1 fails with error 5.
    double RunningImgPower() const override;
    double StartingImgPower() const override;

protected:
    QStringList KindProps() const override;

private:
    qint32 m_maxPeakDemandVoltDip = 6;
    double m_peakPowerFactor = 0.9;
    double m_contPowerFactor = 0.9;
    double m_peakVA = 0.0;
    double m_contVA = 0.0;
    qint32 m_inputType = 1;
};
