#pragma once

#include "CLoad.h"

// Starting method codes of a motor load.
namespace StartingMethodCode {
inline constexpr qint32 AcrossTheLine = 1;
inline constexpr qint32 Autotransformer80 = 2;
inline constexpr qint32 Autotransformer65 = 3;
inline constexpr qint32 PartWinding = 4;
inline constexpr qint32 WyeDelta = 5;
inline constexpr qint32 SolidState = 6;
} // namespace StartingMethodCode

// How a motor's size was entered.
namespace MotorEntryMethod {
inline constexpr qint32 Horsepower = 0;
inline constexpr qint32 RunningKW = 1;
inline constexpr qint32 Current = 2;
} // namespace MotorEntryMethod

// A motor. The class stores what the entry dialog or the project-file reader has worked out from
// the motor power conversion table and computes only the derived powers. -10 marks a size entry
// that was not given.
class CMtrLoad : public CLoad {
public:
    static constexpr double kNotEntered = -10.0;

    CMtrLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::Mtr; }
    QString Summary() const override;
    QString ClassName() const override { return QStringLiteral("CMtrLoad"); }

    bool StartsLoaded() const { return m_startsLoaded; }
    void SetStartsLoaded(bool value) { m_startsLoaded = value; }
    // Any value is stored; 1 to 6 are the StartingMethodCode values.
    qint32 StartingMethod() const { return m_startingMethod; }
    void SetStartingMethod(qint32 value) { m_startingMethod = value; }
    // Spaces trimmed, exactly one character left, otherwise error 19; stored upper case where the
    // upper case is one character of the project file's code page, as given otherwise.
    const QString& CodeLetter() const { return m_codeLetter; }
    void SetCodeLetter(const QString& value);
    bool FirePump() const { return m_firePump; }
    void SetFirePump(bool value) { m_firePump = value; }
    // Writes -10 into the size entries the new method does not use, then stores the value.
    qint32 DataEntryMethod() const { return m_dataEntryMethod; }
    void SetDataEntryMethod(qint32 value);

    // 0 < HP <= 1000; otherwise error 15.
    double HP() const { return m_hp; }
    void SetHP(double value);
    // 0 < W <= 798,000; otherwise error 17.
    double RunningRealPower() const override { return m_runningRealPower; }
    void SetRunningRealPower(double value);
    // 0 < VA <= 887,000; otherwise error 18.
    double RunningAppPower() const override { return m_runningAppPower; }
    void SetRunningAppPower(double value);
    double RunningAmps() const { return m_runningAmps; }
    void SetRunningAmps(double value) { m_runningAmps = value; }
    double StartingAmps() const { return m_startingAmps; }
    void SetStartingAmps(double value) { m_startingAmps = value; }
    // 0 < VA <= 25,000,000; otherwise error 18.
    double StartingAppPower() const override { return m_startingAppPower; }
    void SetStartingAppPower(double value);
    double StartingPF() const { return m_startingPF; }
    void SetStartingPF(double value) { m_startingPF = value; }
    // Percent of the running current, for a solid-state starter.
    qint32 SolidStateCurrentLimit() const { return m_solidStateCurrentLimit; }
    void SetSolidStateCurrentLimit(qint32 value) { m_solidStateCurrentLimit = value; }

    // sqrt(S^2 - P^2); error 5 when the running real power exceeds the apparent power.
    double RunningImgPower() const override;
    // -10 when the starting kVA or power factor is not entered; otherwise pf x S.
    double StartingRealPower() const override;
    // S x sin(ArcCos(pf)); error 5 for a power factor outside -1..1.
    double StartingImgPower() const override;

    // The motor's own fields of another motor, as they are: the not-entered marks that the
    // setters refuse are copied too. The common fields are left to the caller.
    void CopyMotorFields(const CMtrLoad& from);

    // Fraction of full-voltage torque at start when the supply has dipped dVoltDip percent.
    // A solid-state limit of 0 fails with error 11, a negative one with error 5.
    double StartingTorque(double dVoltDip) const;

protected:
    QStringList KindProps() const override;

private:
    double TorqueFactor() const;

    bool m_startsLoaded = true;
    qint32 m_startingMethod = StartingMethodCode::AcrossTheLine;
    QString m_codeLetter = QStringLiteral("NA");
    qint32 m_dataEntryMethod = MotorEntryMethod::Horsepower;
    double m_hp = kNotEntered;
    double m_runningRealPower = kNotEntered;
    double m_runningAppPower = 0.0;
    double m_startingAppPower = 0.0;
    double m_runningAmps = kNotEntered;
    double m_startingAmps = kNotEntered;
    double m_startingPF = 0.0;
    bool m_firePump = false;
    qint32 m_solidStateCurrentLimit = 300;
};
