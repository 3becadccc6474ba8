#pragma once

#include "CDbConnection.h"
#include "CError.h"
#include "CProfileTotals.h"
#include "CStepValues.h"
#include "CVTHD.h"
#include "ISizingLoadProfile.h"
#include "ISizingPowerSystem.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <optional>
#include <vector>

// One recommended genset. Ratings and kVA are those of one genset, not of the gensets in
// parallel; the per-step arrays run from step 1 to the number of steps.
struct ChosenSetInfo {
    QString GensetModel;
    QString AltModelNum;
    QString EngineModel;
    qint32 Fuel = 0;
    double NominalKW = 0;
    double DeratedKW = 0;
    double LRkVA = 0;
    CStepValues VoltDips;
    CStepValues FreqDips;
    CStepValues VTHD_A;
    CStepValues VTHD_B;
    CStepValues VTHD_C;
    double MaxVoltDip = 0;
    double MaxFreqDip = 0;
    double MaxVTHD = 0;
    bool FreqDipAvail = true;
};

// One undersized genset: the same figures and the tests it failed.
struct RejectedSetInfo : ChosenSetInfo {
    qint32 RejectionReason = 0;
};

// An alternator of the genset database.
struct AlternatorInfo {
    qint32 ID = 0;
    QString ModelNum;
    double BasekW = 0;
    double BaseVolts = 0;
    double SubtransReact = 0;
};

// The sizing engine: selects the candidate gensets of the power system from the genset
// database, tests each against every load step and keeps the recommended and the undersized
// ones. It reads the power system and the load profile through the two interfaces handed to it
// and writes nothing to them.
class CDesigner {
public:
    // Rejection reason bits, collected over all steps.
    enum : qint32 {
        RejStartingPower = 0x001,
        RejGensetRating = 0x002,
        RejPhaseOverload = 0x004,
        RejMaxLoading = 0x008,
        RejAlternatorKVA = 0x010,
        RejVTHD = 0x020,
        RejUnderMinLoading = 0x040,
        RejFreqDip = 0x080,
        RejOneStepLoad = 0x100,
        RejVoltageDip = 0x200,
    };

    // Opens the genset database for the designer's whole life and reads its version; fails
    // when the database cannot be opened or holds no version.
    explicit CDesigner(const QString& connectString);
    ~CDesigner();
    CDesigner(const CDesigner&) = delete;
    CDesigner& operator=(const CDesigner&) = delete;

    // Not owned; must outlive every SelectGensets and ChooseSets.
    void SetPowerSystem(const ISizingPowerSystem* pPowerSystem) { m_pPowerSystem = pPowerSystem; }
    void SetLoadProfile(const ISizingLoadProfile* pLoadProfile) { m_pLoadProfile = pLoadProfile; }

    bool VTHD_CalcsValid() const { return m_bVTHD_CalcsValid; }
    qint32 NumChosenSets() const { return static_cast<qint32>(m_aChosenSets.size()); }
    qint32 NumRejectedSets() const { return static_cast<qint32>(m_aRejectedSets.size()); }

    qint32 MinLoading() const { return m_lMinLoading; }
    void SetMinLoading(qint32 lNewLoading);
    qint32 MaxLoading() const { return m_lMaxLoading; }
    void SetMaxLoading(qint32 lNewLoading);
    qint32 MaxSetsRecommended() const { return m_lMaxSetsRecommended; }
    void SetMaxSetsRecommended(qint32 lNumSets) { m_lMaxSetsRecommended = lNumSets; }
    qint32 MaxSetsUndersized() const { return m_lMaxSetsUndersized; }
    void SetMaxSetsUndersized(qint32 lNumSets) { m_lMaxSetsUndersized = lNumSets; }

    // The candidates of the power system's frequency, connection, voltage and fuel (0: any).
    void SelectGensets();
    // The sizing run on the selected candidates; returns NumChosenSets.
    qint32 ChooseSets();

    // Per-genset results: i from 0 to the count less 1, else the out-of-range error.
    QString SetModelNum(qint32 i) const;
    QString SetModelNumRej(qint32 i) const;
    QString SetEngineNum(qint32 i) const;
    QString SetEngineNumRej(qint32 i) const;
    QString SetAltNum(qint32 i) const;
    QString SetAltNumRej(qint32 i) const;
    qint32 SetFuelType(qint32 i) const;
    qint32 SetFuelTypeRej(qint32 i) const;
    double SetNominalRating(qint32 i) const;
    double SetNominalRatingRej(qint32 i) const;
    double SetDeratedRating(qint32 i) const;
    double SetDeratedRatingRej(qint32 i) const;
    double SetStartKVA35(qint32 i) const;
    double SetStartKVA35Rej(qint32 i) const;
    double MaxStepVoltDip(qint32 i) const;
    double MaxStepVoltDipRej(qint32 i) const;
    double MaxStepFreqDip(qint32 i) const;
    double MaxStepFreqDipRej(qint32 i) const;
    double MaxStepVTHD(qint32 i) const;
    double MaxStepVTHDRej(qint32 i) const;

    // Candidate rows of the last run that could not be judged (a value missing or unreadable, a
    // curve or alternator that is not there or is damaged) and were left out, and why the first
    // of them was: its model, ", " and the error's description.
    qint32 NumLeftOutRows() const { return m_lNumLeftOutRows; }
    const QString& FirstLeftOutReason() const { return m_sFirstLeftOutReason; }

    double TotalRunningKW() const { return m_dTotalRunningKW; }
    double PeakStartingKVA() const { return m_dPeakStartingKVA; }
    const QString& DatabaseVersion() const { return m_sDatabaseVersion; }

    CStepValues VoltageDips(qint32 i) const;
    CStepValues VoltageDipsRej(qint32 i) const;
    CStepValues FreqDips(qint32 i) const;
    CStepValues FreqDipsRej(qint32 i) const;
    bool FreqDipAvail(qint32 i) const;
    bool FreqDipAvailRej(qint32 i) const;
    CStepValues StepVTHD_A(qint32 i) const;
    CStepValues StepVTHD_A_Rej(qint32 i) const;
    CStepValues StepVTHD_B(qint32 i) const;
    CStepValues StepVTHD_B_Rej(qint32 i) const;
    CStepValues StepVTHD_C(qint32 i) const;
    CStepValues StepVTHD_C_Rej(qint32 i) const;
    qint32 RejectionReason(qint32 i) const;

    // The model number before the first "-"; the whole text when it has none.
    static QString TrimModelNum(const QString& sFullModelCode);

private:
    friend class CDesignerTestAccess;
    using Phases3 = std::array<double, 3>;

    void ReadDatabaseProperties();
    AlternatorInfo GetAlternatorData(qint32 lAltID) const;
    double GetNominalRating(int row) const;
    double DerateRating(double dRating, qint32 lDerateCode) const;
    struct DerateCurve {
        double AltDerateBase = 0;
        double AltDerateSlope = 0;
        double TempDerateBase = 0;
        double TempDerateSlope = 0;
    };
    DerateCurve ReadDerateCurve(qint32 lDerateCode) const;
    double GetEngineStartingPower(int row) const;

    const ISizingPowerSystem& PowerSystem(const char* source) const;
    const ISizingLoadProfile& LoadProfile(const char* source) const;

    // What a run reads once from the power system and the options.
    struct RunSettings {
        qint32 NumSteps = 0;
        qint32 Parallel = 1;
        double Phases = 3;
        bool FreqDipLimitOn = false;
        bool HarmonicsLimitOn = false;
        double MaxFreqDip = 0;
        double MaxHarmonics = 0;
        qint32 ConnectCode = 0;
        double Voltage = 0;
        bool VTHD_CalcsValid = false;
        double MaxLoading = 0;
        double MinLoading = 0;
    };

    // One candidate row as the run reads it, all ratings of one genset.
    struct Candidate {
        QString GensetModel;
        QString EngineModel;
        qint32 Fuel = 0;
        double NominalKW = 0;
        double DeratedKW = 0;
        double LRkVA = 0;
        double StartingPower = 0;
        double BaseFreqDipKW = 0;
        double BaseFreqDip = 0;
        double ExpC = 0;
        AlternatorInfo Alternator;
        bool EvaluateDistortion = false;
        double GenPower = 0;
        double GenImpedance = 0;
    };

    // What the distortion corrections need of a step, worked out once per run.
    struct CorrectionTerms {
        std::array<bool, 3> HasLoad{};
        bool Filtered6Only = false;
        bool Filtered12Only = false;
        bool BothFiltered = false;
        Phases3 Filtered6Drop{};    // 2 x (filtered 6-pulse / 3) / NL
        Phases3 Filtered12Share{};  // (filtered 12-pulse / 3) / NL
        Phases3 BallastShare{};     // BL / NL
        Phases3 TwelvePulseShare{}; // (12-pulse / 3) / NL
    };
    struct StepDistortionInputs {
        CVTHD::LoadShares Shares;
        CorrectionTerms Corrections;
    };

    qint32 GetAllowedVoltageDip(qint32 lStepNum, qint32 lSystemMaxDip) const;
    // The candidate at a row of the selection, read into plain values.
    Candidate ReadCandidate(int row, const RunSettings& run) const;
    // What the nine tests leave of one candidate; its per-step figures are in StepFigures.
    struct Verdict {
        qint32 Bits = 0; // the failed tests' reason bits
        double MaxVoltDip = 0;
        double MaxFreqDip = 0;
        double MaxVTHD = 0;
        bool FreqDipAvail = true;
    };
    // Per-step figures of the candidate under test, positions 0 to N - 1; reused from candidate
    // to candidate, so that only a genset that makes a list costs a record.
    struct StepFigures {
        std::vector<double> VoltDips, FreqDips, VTHD_A, VTHD_B, VTHD_C;
        void Resize(qint32 lNumSteps);
    };
    // The nine tests at every step. A figure that is not a finite number raises the overflow
    // error: such a genset cannot be judged.
    Verdict TestCandidate(const Candidate& c, const RunSettings& run, const CProfileTotals& totals,
                          const QVector<qint32>& allowedDips,
                          const std::vector<StepDistortionInputs>& distortion, StepFigures& figures) const;
    static RejectedSetInfo MakeRecord(const Candidate& c, const Verdict& v, const StepFigures& figures);
    // Hands every step's non-linear load to the calculator, which refuses what it cannot take.
    std::vector<StepDistortionInputs> PrepareStepDistortion(const CProfileTotals& totals);
    QString LeftOutModel(int row) const;
    static QString LeftOutLine(const QString& model, const CError& error);

    // The generator power and impedance the distortion of a genset is worked out with; false when
    // it is not evaluated (another connection, or an alternator without base kW or volts).
    static bool DistortionGenerator(const RunSettings& run, const AlternatorInfo& alt, double& dGenPower,
                                    double& dGenImpedance);
    // The distortion of the three phases at one step for one genset. True when a phase is above
    // the switched-on limit.
    static bool StepDistortion(const RunSettings& run, const StepDistortionInputs& step, double dGenPower,
                               double dGenImpedance, Phases3& thd);
    // The corrections for loads the calculator does not model, then the clamp at 0.
    static CorrectionTerms MakeCorrectionTerms(const Phases3& nl, const Phases3& bl, double f6, double f12,
                                               double r12);
    static void ApplyCorrections(Phases3& thd, const Phases3& hz, const CorrectionTerms& terms);
    static qint32 WindingVoltageFactor(double dVolts);
    static double ScaleSubtransientReactance(double dReact, double dAltVolts, double dSysVolts,
                                             bool bDeltaScale);
    static void AdjustTwelvePulseFilteredVTHD(double& dTHD, double a, double b, double c);

    // The recommended list, smallest derated rating first, and the undersized list, largest
    // first, each cut to its cap as the run appends to it.
    static void AddChosenSet(QVector<ChosenSetInfo>& sets, ChosenSetInfo&& set, qint32 lMaxSetsRecommended);
    static void AddRejectedSet(QVector<RejectedSetInfo>& sets, RejectedSetInfo&& set,
                               qint32 lMaxSetsUndersized);

    const ChosenSetInfo& Chosen(qint32 i, const char* source) const;
    const RejectedSetInfo& Rejected(qint32 i, const char* source) const;

    CDbConnection m_cnDatabase;
    CDbTable m_rsGensets;
    // The candidate query's columns, found once per selection.
    struct GensetColumns {
        GensetColumns() = default;
        explicit GensetColumns(const CDbTable& rows);
        std::array<CDbColumn, 5> Rating;
        CDbColumn StartingPower, Fuel, LRkVA, DerateCode, AltModel, BaseFreqDipKW, BaseFreqDip, ExpC,
            GensetModel, EngineModel;
    };
    GensetColumns m_gensetColumns;
    bool m_bGensetsOpen = false;
    QString m_sDatabaseVersion;

    const ISizingPowerSystem* m_pPowerSystem = nullptr;
    const ISizingLoadProfile* m_pLoadProfile = nullptr;

    qint32 m_lMinLoading = 30;
    qint32 m_lMaxLoading = 80;
    qint32 m_lMaxSetsRecommended = 16;
    qint32 m_lMaxSetsUndersized = 5;
    QVector<ChosenSetInfo> m_aChosenSets;
    QVector<RejectedSetInfo> m_aRejectedSets;
    double m_dTotalRunningKW = 0;
    double m_dPeakStartingKVA = 0;
    bool m_bVTHD_CalcsValid = false;
    qint32 m_lNumLeftOutRows = 0;
    QString m_sFirstLeftOutReason;
    CVTHD m_oVTHD;

    // A small table read during the current run, its rows found by ID.
    struct RowsOfID {
        CDbTable Table;
        QHash<qint32, int> ByID;
    };
    static RowsOfID ReadRowsByID(const CDbTable& table);
    void ForgetLookups();
    mutable std::optional<RowsOfID> m_derateRows;
    mutable std::optional<RowsOfID> m_altRows;
    mutable QHash<qint32, DerateCurve> m_derateCache;
    mutable QHash<qint32, AlternatorInfo> m_altCache;
};
