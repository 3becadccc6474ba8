#pragma once

#include "CLoad.h"

// Charger application codes (CBatChrgLoad::ChargerType).
namespace ChargerTypeCode {
inline constexpr qint32 Residential = 0;
inline constexpr qint32 Industrial = 1;
inline constexpr qint32 Telecom = 2;
} // namespace ChargerTypeCode

// Charger input stage codes (CBatChrgLoad::ChargerInput).
namespace ChargerInputCode {
inline constexpr qint32 SCR = 0;
inline constexpr qint32 FerroResonant = 1;
} // namespace ChargerInputCode

// The input demand of one battery charger from its DC output, application and phase. Only
// SCR chargers count as rectifier load, whatever the application.
class CBatChrgLoad : public CLoad {
public:
    CBatChrgLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::BatChrg; }
    // "Battery charger", or "Battery chargers" for more than one.
    QString Summary() const override;

    // Any value is stored.
    qint32 ChargerType() const { return m_chargerType; }
    void SetChargerType(qint32 value) { m_chargerType = value; }
    qint32 ChargerInput() const { return m_chargerInput; }
    void SetChargerInput(qint32 value) { m_chargerInput = value; }
    // V DC and A DC; any value is stored.
    double BatteryVoltage() const { return m_batteryVoltage; }
    void SetBatteryVoltage(double value) { m_batteryVoltage = value; }
    double ChargeCurrent() const { return m_chargeCurrent; }
    void SetChargeCurrent(double value) { m_chargeCurrent = value; }

    double RunningRealPower() const override;
    double RunningAppPower() const override;
    double RunningImgPower() const override;
    // A charger starts at its running demand.
    double StartingRealPower() const override { return RunningRealPower(); }
    double StartingAppPower() const override { return RunningAppPower(); }
    double StartingImgPower() const override { return RunningImgPower(); }

    double ThreePhaseSixPulseRectPower() const override;
    double SinglePhaseRectPower(qint32 LoadPhase) const override;

    QString ClassName() const override { return QStringLiteral("CBatChrgLoad"); }

protected:
    QStringList KindProps() const override;

private:
    double Efficiency() const;
    double PowerFactor() const;
    // Efficiency of a single-phase industrial charger, rising with its DC output.
    double SinglePhaseChargerEfficiency() const;

    qint32 m_chargerType = ChargerTypeCode::Industrial;
    qint32 m_chargerInput = ChargerInputCode::FerroResonant;
    double m_batteryVoltage = 0.0;
    double m_chargeCurrent = 0.0;
};
