#pragma once

#include <QString>
#include <QStringList>

// Load type codes: they order the add-load list, choose a load's entry dialog and tag loads
// in the project file.
namespace LoadTypeCode {
inline constexpr qint32 AirCond = 0;
inline constexpr qint32 BatChrg = 1;
inline constexpr qint32 Light = 2;
inline constexpr qint32 MedEquip = 3;
inline constexpr qint32 Misc = 4;
inline constexpr qint32 Mtr = 5;
inline constexpr qint32 Office = 6;
inline constexpr qint32 UPS = 7;
inline constexpr qint32 VFD = 8;
} // namespace LoadTypeCode

// Load phase codes, the values of CLoad::Phases.
namespace LoadPhaseCode {
inline constexpr qint32 ThreePhase = 0; // lighting and office equipment: spread evenly
inline constexpr qint32 PhaseA = 1;
inline constexpr qint32 PhaseB = 2;
inline constexpr qint32 PhaseC = 3;
} // namespace LoadPhaseCode

// The members every load kind shares. A load describes ONE unit: no power member is ever
// multiplied by Quantity; the load step applies Quantity and the phase share when it totals.
// Powers are W, VA and var, computed from the stored inputs at each read.
class CLoad {
public:
    virtual ~CLoad();
    CLoad(const CLoad&) = delete;
    CLoad& operator=(const CLoad&) = delete;

    virtual qint32 LoadType() const = 0;
    virtual QString Summary() const = 0;

    qint32 ID() const { return m_id; }
    void SetID(qint32 value) { m_id = value; }
    const QString& name() const { return m_name; }
    void SetName(const QString& value) { m_name = value; }
    const QString& Description() const { return m_description; }
    void SetDescription(const QString& value) { m_description = value; }

    // 1 to 256; otherwise error 2 "Load quantity out of range", source "<class>::Quantity".
    qint32 Quantity() const { return m_quantity; }
    void SetQuantity(qint32 value);

    // A LoadPhaseCode 0 to 3; otherwise error 7 "Invalid number of phases", source "<class>::Phases".
    qint32 Phases() const { return m_phases; }
    void SetPhases(qint32 value);

    virtual double RunningRealPower() const = 0;
    virtual double RunningAppPower() const = 0;
    virtual double RunningImgPower() const = 0;
    virtual double StartingRealPower() const = 0;
    virtual double StartingAppPower() const = 0;
    virtual double StartingImgPower() const = 0;

    // Real power of one unit drawn through each kind of non-linear input, W; 0 by default.
    virtual double ThreePhaseSixPulseRectPower() const { return 0.0; }
    virtual double ThreePhaseTwelvePulseRectPower() const { return 0.0; }
    virtual double ThreePhaseSixPulseRectFilteredPower() const { return 0.0; }
    virtual double ThreePhaseTwelvePulseRectFilteredPower() const { return 0.0; }
    virtual double ThreePhaseSixPulsePPCRectPower() const { return 0.0; }
    // LoadPhase: 1 = A, 2 = B, 3 = C.
    virtual double SinglePhaseRectPower(qint32 LoadPhase) const;
    virtual double SinglePhaseElectBallastPower(qint32 LoadPhase) const;
    virtual double SinglePhaseMagBallastPower(qint32 LoadPhase) const;

    // Replaces sPropValuePairs with "label<TAB>value" rows and sets lNumPairs to their count.
    // The first four rows are ID, Name, Qty and Phases; the kind adds its own (KindProps).
    void GetProps(QStringList& sPropValuePairs, qint32& lNumPairs) const;

    // The class's own name, the first half of the error sources ("CMiscLoad").
    virtual QString ClassName() const = 0;

protected:
    CLoad() = default;

    // The rows after the common four.
    virtual QStringList KindProps() const = 0;
    // True for kinds whose phase code 0 means "spread evenly" (lighting, office equipment).
    virtual bool SpreadsEvenly() const { return false; }

    QString Source(const char* member) const;

    // Helpers shared by the kinds.
    static QString PropPair(const QString& label, const QString& value);
    static QString YesNo(bool value); // "YES" / "NO"
    // Property-list text of a phase code: "3" (or "Even"), "1 - A", "1 - B", "1 - C".
    static QString PhasesPropText(qint32 phases, bool spreadsEvenly);

    // Reactive power from a power factor, through ArcCos (pf 1 gives exactly 0). pf outside
    // -1..1 raises error 5; a zero pf in the real-power form raises error 11. The error's source
    // names this class and member; it is built only when the error is raised, since the power
    // members run for every load of every step of a sizing run.
    double ImgFromApparent(double S, double pf, const char* member) const;
    double ImgFromReal(double P, double pf, const char* member) const;
    // sqrt(S^2 - P^2); error 5 when P exceeds S.
    double ImgFromRealAndApparent(double S, double P, const char* member) const;

private:
    QString m_description;
    QString m_name;
    qint32 m_quantity = 1;
    qint32 m_id = 0;
    qint32 m_phases = LoadPhaseCode::ThreePhase;
};
