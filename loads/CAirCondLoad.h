#pragma once

#include "CLoad.h"

// How an air conditioner's size was entered (CAirCondLoad::DataEntryMethod).
namespace AirCondEntryCode {
inline constexpr qint32 BTU = 0; // BTU per hour
inline constexpr qint32 Tons = 1;
inline constexpr qint32 HP = 2; // compressor horsepower
} // namespace AirCondEntryCode

// A compressor sized by BTU per hour, tonnage or horsepower. Like the motor it stores the
// running powers, the starting apparent power and the starting power factor its callers
// set (see SetCompressorPowers) and derives the rest; it feeds no harmonic category.
class CAirCondLoad : public CLoad {
public:
    // The size entries that were not given hold this.
    static constexpr double NotEntered = -10.0;

    CAirCondLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::AirCond; }
    // "3 phase air conditioner", "1 phase air conditioners", ...
    QString Summary() const override;

    // Each must be greater than 0 and at most that of a 1000 hp compressor: errors 15, 20, 21.
    double HP() const { return m_hp; }
    void SetHP(double value);
    double BTU() const { return m_btu; }
    void SetBTU(double value);
    double Tonnage() const { return m_tonnage; }
    void SetTonnage(double value);

    // Any value is stored; 0 to 2 first mark the two entries the method does not use NotEntered.
    qint32 DataEntryMethod() const { return m_dataEntryMethod; }
    void SetDataEntryMethod(qint32 value);

    // W, 0 < P <= 798,000; else error 17.
    double RunningRealPower() const override { return m_runningRealPower; }
    void SetRunningRealPower(double value);
    // VA, 0 < S <= 887,000; else error 18.
    double RunningAppPower() const override { return m_runningAppPower; }
    void SetRunningAppPower(double value);
    // VA, 0 < S <= 5,300,000; else error 18.
    double StartingAppPower() const override { return m_startingAppPower; }
    void SetStartingAppPower(double value);
    // Any value is stored.
    double StartingPF() const { return m_startingPF; }
    void SetStartingPF(double value) { m_startingPF = value; }

    // NotEntered while the starting apparent power or power factor is NotEntered.
    double StartingRealPower() const override;
    // Error 5 when the running real power exceeds the apparent power.
    double RunningImgPower() const override;
    // Error 11 for a starting power factor of 0, error 5 for one outside -1..1.
    double StartingImgPower() const override;

    QString ClassName() const override { return QStringLiteral("CAirCondLoad"); }

protected:
    QStringList KindProps() const override;

private:
    friend void SetCompressorPowers(CAirCondLoad& load, double hp);

    void CheckRunningRealPower(double value) const;
    void CheckRunningAppPower(double value) const;
    void CheckStartingAppPower(double value) const;

    qint32 m_dataEntryMethod = AirCondEntryCode::BTU;
    double m_hp = NotEntered;
    double m_btu = NotEntered;
    double m_tonnage = NotEntered;
    double m_runningRealPower = 0.0;
    double m_runningAppPower = 0.0;
    double m_startingAppPower = 0.0;
    double m_startingPF = 0.0;
};

// What the entry dialog and the project-file reader set once they have brought the entry to
// a compressor horsepower: the running kW and kVA and the starting power factor from the
// motor power conversion table, the starting kVA from the compressor's kVA per horsepower.
// A failing lookup or range check leaves the four as they were.
void SetCompressorPowers(CAirCondLoad& load, double hp);
