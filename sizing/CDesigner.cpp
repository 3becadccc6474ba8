#include "CDesigner.h"

#include "CError.h"
#include "mdlFormat.h"
#include "mdlLog.h"

#include <cmath>

namespace {

QString Src(const char* member) {
    return QString::fromLatin1(member);
}

// The insertion sort keeps records of equal rating in the order they were appended, which is
// the order the database returned them.
template <typename T, typename Before> void InsertionSort(QVector<T>& sets, Before before) {
    for (qsizetype p = 1; p < sets.size(); ++p) {
        T taken = std::move(sets[p]);
        qsizetype q = p;
        while (q > 0 && before(taken, sets[q - 1])) {
            sets[q] = std::move(sets[q - 1]);
            --q;
        }
        sets[q] = std::move(taken);
    }
}

// A negative cap keeps nothing, like a cap of 0.
// A NaN passes every comparison silently, and an infinity makes a test meaningless: a genset
// with such a figure cannot be judged.
double Finite(double value) {
    if (!std::isfinite(value))
        throw CError(ErrNum::Overflow, Src("CDesigner::ChooseSets"),
                     QStringLiteral("A figure of this genset is not a finite number."));
    return value;
}

template <typename T> void ApplyCap(QVector<T>& sets, qint32 cap) {
    const qsizetype keep = cap > 0 ? cap : 0;
    if (sets.size() > keep)
        sets.resize(keep);
}

} // namespace

CDesigner::CDesigner(const QString& connectString) {
    m_cnDatabase.Open(connectString);
    ReadDatabaseProperties();
}

CDesigner::~CDesigner() {
    m_cnDatabase.Close();
}

void CDesigner::ReadDatabaseProperties() {
    const QString source = Src("CDesigner::ReadDatabaseProperties");
    const CDbRows rows = m_cnDatabase.Select(QStringLiteral("Select * from [Properties] ORDER BY rowid"));
    if (rows.IsEmpty())
        throw CError(DbErr::MissingValue(), source, QStringLiteral("The Properties table holds no row."));
    m_sDatabaseVersion = RequiredText(rows.Last(), QStringLiteral("Version"), source);
}

const ISizingPowerSystem& CDesigner::PowerSystem(const char* source) const {
    if (!m_pPowerSystem)
        throw CError(91, Src(source), QStringLiteral("Object variable or With block variable not set"));
    return *m_pPowerSystem;
}

const ISizingLoadProfile& CDesigner::LoadProfile(const char* source) const {
    if (!m_pLoadProfile)
        throw CError(91, Src(source), QStringLiteral("Object variable or With block variable not set"));
    return *m_pLoadProfile;
}

void CDesigner::SetMinLoading(qint32 lNewLoading) {
    if (lNewLoading < 0)
        throw CError(13, Src("CDesigner::MinLoading"), QStringLiteral("Invalid minimum loading level."));
    m_lMinLoading = lNewLoading;
}

void CDesigner::SetMaxLoading(qint32 lNewLoading) {
    if (lNewLoading > 100)
        throw CError(13, Src("CDesigner::MaxLoading"), QStringLiteral("Invalid maximum loading level."));
    m_lMaxLoading = lNewLoading;
}

void CDesigner::SelectGensets() {
    const ISizingPowerSystem& ps = PowerSystem("CDesigner::SelectGensets");
    const qint32 voltage = ps.Voltage();
    const qint32 freq = ps.Freq();
    const qint32 connectCode = ps.ConnectCode();
    const qint32 fuel = ps.Fuel();
    m_bGensetsOpen = false;
    m_rsGensets = CDbRows();

    QString sql = QStringLiteral(
        "Select * from [Gensets] where Frequency = ? AND WindingConnection = ? AND VoltageLL = ?");
    QVariantList values{freq, connectCode, voltage};
    if (fuel != 0) {
        sql += QStringLiteral(" AND Fuel = ?");
        values.append(fuel);
    }
    // The run visits the candidates in the table's own order; ties in the sorted lists keep it.
    sql += QStringLiteral(" ORDER BY rowid");
    m_rsGensets = m_cnDatabase.Select(sql, values);
    m_bGensetsOpen = true;
}

AlternatorInfo CDesigner::GetAlternatorData(qint32 lAltID) const {
    const QString source = Src("CDesigner::GetAlternatorData");
    const CDbRows rows =
        m_cnDatabase.Select(QStringLiteral("Select * from [Alternators] where ID = ?"), {lAltID});
    if (rows.IsEmpty())
        throw CError(DbErr::MissingValue(), source,
                     QStringLiteral("No alternator has ID %1.").arg(FormatFixed(lAltID, 0)));
    const QSqlRecord& row = rows.Row(0);
    AlternatorInfo alt;
    alt.ID = RequiredLong(row, QStringLiteral("ID"), source);
    alt.ModelNum = TrimModelNum(RequiredText(row, QStringLiteral("ModelNum"), source));
    alt.BasekW = RequiredDouble(row, QStringLiteral("BasekW"), source);
    alt.BaseVolts = RequiredDouble(row, QStringLiteral("BaseVolts"), source);
    alt.SubtransReact = RequiredDouble(row, QStringLiteral("SubtransReact"), source);
    return alt;
}

double CDesigner::GetNominalRating(const QSqlRecord& row) const {
    static const char* const kColumns[] = {"Rating80C", "Rating105C", "Rating125C", "Rating130C",
                                           "Rating150C"};
    const qint32 code = PowerSystem("CDesigner::GetNominalRating").RiseDutyCode();
    if (code < 0 || code > 4)
        return 0;
    return RequiredDouble(row, QString::fromLatin1(kColumns[code]), Src("CDesigner::GetNominalRating"));
}

double CDesigner::DerateRating(double dRating, qint32 lDerateCode) const {
    const QString source = Src("CDesigner::DerateRating");
    const CDbRows rows =
        m_cnDatabase.Select(QStringLiteral("Select * from [Derate Codes] where ID = ?"), {lDerateCode});
    if (rows.IsEmpty())
        throw CError(DbErr::MissingValue(), source,
                     QStringLiteral("No derating curve has ID %1.").arg(FormatFixed(lDerateCode, 0)));
    const QSqlRecord& row = rows.Row(0);
    const double altBase = RequiredDouble(row, QStringLiteral("AltDerateBase"), source);
    const double altSlope = RequiredDouble(row, QStringLiteral("AltDerateSlope"), source);
    const double tempBase = RequiredDouble(row, QStringLiteral("TempDerateBase"), source);
    const double tempSlope = RequiredDouble(row, QStringLiteral("TempDerateSlope"), source);

    const ISizingPowerSystem& ps = PowerSystem("CDesigner::DerateRating");
    const double t = ps.AmbTemp();
    const double a = ps.Altitude();
    double tf = 1;
    if (t > tempBase)
        tf = (100 - (t - tempBase) * (tempSlope / 10)) / 100;
    double af = 1;
    if (a > altBase)
        af = (100 - (a - altBase) * (altSlope / 100)) / 100;
    // A site beyond the end of a curve leaves no rating; two negative factors must not
    // multiply into a positive one.
    tf = std::max(tf, 0.0);
    af = std::max(af, 0.0);
    return tf * dRating * af;
}

double CDesigner::GetEngineStartingPower(const QSqlRecord& row) const {
    const QString source = Src("CDesigner::GetEngineStartingPower");
    const double power = RequiredDouble(row, QStringLiteral("StartingPower"), source);
    // The genset's own fuel decides, so a natural-gas set is judged alike whatever the fuel filter.
    if (RequiredLong(row, QStringLiteral("Fuel"), source) == 2)
        return power * 0.9;
    return power;
}

QString CDesigner::TrimModelNum(const QString& sFullModelCode) {
    const qsizetype dash = sFullModelCode.indexOf(QLatin1Char('-'));
    return dash < 0 ? sFullModelCode : sFullModelCode.left(dash);
}

qint32 CDesigner::WindingVoltageFactor(double dVolts) {
    return dVolts > 240 ? 1 : 2;
}

double CDesigner::ScaleSubtransientReactance(double dReact, double dAltVolts, double dSysVolts,
                                             bool bDeltaScale) {
    if (bDeltaScale)
        return dReact * std::pow(240.0 / 208.0, 2);
    if (dSysVolts == 0)
        throw CError::DivisionByZero(Src("CDesigner::ScaleSubtransientReactance"));
    const double k = static_cast<double>(WindingVoltageFactor(dAltVolts)) / WindingVoltageFactor(dSysVolts);
    return k * k * dReact * std::pow(dAltVolts / dSysVolts, 2);
}

void CDesigner::AdjustTwelvePulseFilteredVTHD(double& dTHD, double a, double b, double c) {
    if ((a <= 0.5 || c < 0.08) && b > 0.5)
        dTHD = dTHD - (b - 0.5) / 0.5;
    if (a > 0.5 && c < 0.08)
        dTHD = 10.4 - (1 - a) * 8;
}

void CDesigner::CorrectStepVTHD(Phases3& thd, const Phases3& hz, const Phases3& nl, const Phases3& bl,
                                double f6, double f12, double r12) {
    // A phase without non-linear load keeps the calculator's 0: the corrections divide by it.
    for (int p = 0; p < 3; ++p) {
        if (!(nl[p] > 0))
            continue;
        if (f6 > 0 && f12 == 0)
            thd[p] = thd[p] - 2 * (f6 / 3) / nl[p];
        if (f6 == 0 && f12 > 0)
            AdjustTwelvePulseFilteredVTHD(thd[p], bl[p] / nl[p], (f12 / 3) / nl[p], hz[p]);
    }
    for (int p = 0; p < 3; ++p) {
        if (!(nl[p] > 0))
            continue;
        const double ballastShare = bl[p] / nl[p];
        const double twelvePulseShare = (r12 / 3) / nl[p];
        if (hz[p] > 0.08 && ballastShare > 0.5 && twelvePulseShare < 0.5 && twelvePulseShare > 0.03 &&
            thd[p] < 10.4)
            thd[p] = 8.5 - (1 - ballastShare) * 4;
    }
    if (f6 > 0 && f12 > 0) {
        for (int p = 0; p < 3; ++p) {
            if (nl[p] > 0)
                thd[p] = thd[p] - 2 * (f6 / 3) / nl[p] - (f12 / 3) / nl[p];
        }
    }
    for (double& v : thd) {
        if (v < 0)
            v = 0;
    }
}

bool CDesigner::StepDistortion(const RunSettings& run, const CStepTotals& step, const AlternatorInfo& alt,
                               Phases3& thd) {
    thd = {0, 0, 0};
    if (!(alt.BasekW > 0 && alt.BaseVolts > 0 && run.VTHD_CalcsValid))
        return false;

    m_oVTHD.SetGenPower(alt.BasekW * run.Parallel);
    if (run.ConnectCode == 2)
        m_oVTHD.SetGenImpedance(ScaleSubtransientReactance(alt.SubtransReact, 240, 208, true));
    else
        m_oVTHD.SetGenImpedance(
            ScaleSubtransientReactance(alt.SubtransReact, alt.BaseVolts, run.Voltage, false));
    m_oVTHD.SetRectifierPwr6P(step.SixPulseKW);
    m_oVTHD.SetRectifierPwr12P(step.TwelvePulseKW);
    m_oVTHD.SetPhaseCtrlPwr6P(step.PhaseCtrlKW);
    for (qint32 p = 0; p < 3; ++p)
        m_oVTHD.SetSinglePhaseRectPwr(p, step.SinglePhaseRectKW[p + 1]);
    for (qint32 p = 0; p < 3; ++p)
        m_oVTHD.SetSinglePhaseElecBallastPwr(p, step.ElecBallastKW[p + 1]);
    for (qint32 p = 0; p < 3; ++p)
        m_oVTHD.SetSinglePhaseMagBallastPwr(p, step.MagBallastKW[p + 1]);
    m_oVTHD.VTHD(thd);

    Phases3 hz, nl, bl;
    for (qint32 p = 0; p < 3; ++p) {
        hz[p] = m_oVTHD.HarmonicImpedance(p);
        nl[p] = step.NonlinearKW[p + 1];
        bl[p] = step.BallastKW[p + 1];
    }
    CorrectStepVTHD(thd, hz, nl, bl, step.SixPulseFilteredKW, step.TwelvePulseFilteredKW, step.TwelvePulseKW);

    if (!run.HarmonicsLimitOn)
        return false;
    return thd[0] > run.MaxHarmonics || thd[1] > run.MaxHarmonics || thd[2] > run.MaxHarmonics;
}

void CDesigner::SortChosenSets(QVector<ChosenSetInfo>& sets) {
    InsertionSort(sets, [](const ChosenSetInfo& taken, const ChosenSetInfo& earlier) {
        return earlier.DeratedKW > taken.DeratedKW;
    });
}

void CDesigner::SortRejectedSets(QVector<RejectedSetInfo>& sets) {
    InsertionSort(sets, [](const RejectedSetInfo& taken, const RejectedSetInfo& earlier) {
        return earlier.DeratedKW < taken.DeratedKW;
    });
}

void CDesigner::FinishLists(QVector<ChosenSetInfo>& chosen, QVector<RejectedSetInfo>& rejected,
                            qint32 lMaxSetsRecommended, qint32 lMaxSetsUndersized) {
    SortChosenSets(chosen);
    SortRejectedSets(rejected);
    ApplyCap(chosen, lMaxSetsRecommended);
    ApplyCap(rejected, lMaxSetsUndersized);
}

qint32 CDesigner::GetAllowedVoltageDip(qint32 lStepNum, qint32 lSystemMaxDip) const {
    const ISizingLoadStep& step = LoadProfile("CDesigner::GetAllowedVoltageDip").LoadStep(lStepNum);
    qint32 dip = 100;
    if (step.HasFirePump() || step.HasLoadedMotorWithTap65())
        dip = 15;
    else if (step.HasLoadedMotor())
        dip = 25;
    if (lSystemMaxDip < dip)
        dip = lSystemMaxDip;
    const qint32 overrideDip = step.MaxVoltageDipOverride();
    if (overrideDip < dip)
        dip = overrideDip;
    if (step.HasMedicalImageLoad()) {
        const qint32 medical = step.GetSmallestMedicalDip();
        if (medical < dip)
            dip = medical;
    }
    return dip;
}

CDesigner::Candidate CDesigner::ReadCandidate(const QSqlRecord& row, const RunSettings& run) const {
    const QString source = Src("CDesigner::ChooseSets");
    Candidate c;
    c.NominalKW = GetNominalRating(row);
    c.DeratedKW = DerateRating(c.NominalKW, RequiredLong(row, QStringLiteral("DerateCode"), source));
    c.LRkVA = RequiredDouble(row, QStringLiteral("LRkVA"), source);
    c.StartingPower = GetEngineStartingPower(row);
    const QString curve[] = {QStringLiteral("BaseFreqDipKW"), QStringLiteral("BaseFreqDip"),
                             QStringLiteral("ExpC")};
    if (!IsMissing(row, curve[0]) && !IsMissing(row, curve[1]) && !IsMissing(row, curve[2])) {
        c.BaseFreqDipKW = RequiredDouble(row, curve[0], source);
        c.BaseFreqDip = RequiredDouble(row, curve[1], source);
        c.ExpC = RequiredDouble(row, curve[2], source);
    }
    c.Alternator = GetAlternatorData(RequiredLong(row, QStringLiteral("AltModel"), source));
    c.GensetModel = RequiredText(row, QStringLiteral("GensetModel"), source);
    c.EngineModel = RequiredText(row, QStringLiteral("EngineModel"), source);
    c.Fuel = RequiredLong(row, QStringLiteral("Fuel"), source);

    if (run.VTHD_CalcsValid) {
        // The distortion is part of the judgement here; without these figures it would pass
        // unseen.
        const AlternatorInfo& alt = c.Alternator;
        const QString altSource = Src("CDesigner::GetAlternatorData");
        if (!(alt.BasekW > 0))
            throw CError(ErrNum::InvalidArgument, altSource,
                         QStringLiteral("The alternator's base kW is not above 0."));
        if (!(alt.BaseVolts > 0))
            throw CError(ErrNum::InvalidArgument, altSource,
                         QStringLiteral("The alternator's base voltage is not above 0."));
        if (!(alt.SubtransReact > 0))
            throw CError(ErrNum::InvalidArgument, altSource,
                         QStringLiteral("The alternator's subtransient reactance is not above 0."));
        const double genPower = Finite(alt.BasekW * run.Parallel);
        const double genImpedance =
            Finite(run.ConnectCode == 2
                       ? ScaleSubtransientReactance(alt.SubtransReact, 240, 208, true)
                       : ScaleSubtransientReactance(alt.SubtransReact, alt.BaseVolts, run.Voltage, false));
        if (!(genPower > 0) || !(genImpedance > 0))
            throw CError(ErrNum::InvalidArgument, altSource,
                         QStringLiteral("The alternator's figures give no generator power or impedance."));
    }
    return c;
}

RejectedSetInfo CDesigner::TestCandidate(const Candidate& c, const RunSettings& run,
                                         const CProfileTotals& totals, const QVector<qint32>& allowedDips) {
    const qint32 n = run.NumSteps;
    const double deratedTotalKW = Finite(run.Parallel * c.DeratedKW);
    const double lrkvaTotal = Finite(run.Parallel * c.LRkVA);
    const double startingPowerTotal = Finite(run.Parallel * c.StartingPower);
    const double maxLoadingKW = Finite(run.MaxLoading * deratedTotalKW / 100);
    const double phaseShareKW = Finite(deratedTotalKW / run.Phases);

    RejectedSetInfo set;
    set.GensetModel = c.GensetModel;
    set.AltModelNum = c.Alternator.ModelNum;
    set.EngineModel = c.EngineModel;
    set.Fuel = c.Fuel;
    set.NominalKW = c.NominalKW;
    set.DeratedKW = c.DeratedKW;
    set.LRkVA = c.LRkVA;
    set.VoltDips = CStepValues(n);
    set.FreqDips = CStepValues(n);
    set.VTHD_A = CStepValues(n);
    set.VTHD_B = CStepValues(n);
    set.VTHD_C = CStepValues(n);
    set.FreqDipAvail = true;
    qint32 bits = 0;

    for (qint32 s = 1; s <= n; ++s) {
        const CStepTotals& st = totals.Step(s);
        if (startingPowerTotal < st.StartKW)
            bits |= RejStartingPower;
        if (deratedTotalKW < st.StepRunKW[0])
            bits |= RejGensetRating;
        if (maxLoadingKW < st.StepRunKW[0])
            bits |= RejMaxLoading;
        if (phaseShareKW < st.StepRunKW[1] || phaseShareKW < st.StepRunKW[2] ||
            phaseShareKW < st.StepRunKW[3])
            bits |= RejPhaseOverload;
        if (st.StepStartingKW > c.BaseFreqDipKW && c.BaseFreqDipKW > 0)
            bits |= RejOneStepLoad;

        // The curve is that of one genset, whatever the number in parallel.
        double freqDip = 0;
        if (c.BaseFreqDipKW > 0) {
            freqDip = Finite(c.BaseFreqDip * std::pow(st.StepStartingKW / c.BaseFreqDipKW, c.ExpC));
            set.FreqDips.Set(s, freqDip);
            if (freqDip > set.MaxFreqDip)
                set.MaxFreqDip = freqDip;
            if (run.FreqDipLimitOn && freqDip > run.MaxFreqDip)
                bits |= RejFreqDip;
        } else {
            set.FreqDipAvail = false;
        }

        const qint32 allowedDip = allowedDips[s - 1];
        const double allowedStartKVA = Finite(allowedDip / 35.0 * lrkvaTotal);
        if (allowedStartKVA < st.StartKVA)
            bits |= RejAlternatorKVA;

        // Without starting kVA the alternator dips all the way, and that is its largest dip.
        const double voltDip = lrkvaTotal > 0 ? Finite(st.StartKVA / lrkvaTotal * 35 + 0.4 * freqDip) : 100.0;
        set.VoltDips.Set(s, voltDip);
        if (voltDip > set.MaxVoltDip)
            set.MaxVoltDip = voltDip;
        if (voltDip > allowedDip)
            bits |= RejVoltageDip;

        Phases3 thd;
        if (StepDistortion(run, st, c.Alternator, thd))
            bits |= RejVTHD;
        set.VTHD_A.Set(s, Finite(thd[0]));
        set.VTHD_B.Set(s, Finite(thd[1]));
        set.VTHD_C.Set(s, Finite(thd[2]));
        for (double v : thd) {
            if (v > set.MaxVTHD)
                set.MaxVTHD = v;
        }
    }

    if (bits == 0 && Finite(run.MinLoading * deratedTotalKW / 100) > totals.TotalRunningKW())
        bits = RejUnderMinLoading;
    set.RejectionReason = bits;
    return set;
}

void CDesigner::CheckCalculatorInputs(const CProfileTotals& totals) {
    // The step's own non-linear load goes to the calculator for every genset alike; one it
    // refuses is a fault of the profile, not of a genset, and ends the run.
    for (qint32 s = 1; s <= totals.NumSteps(); ++s) {
        const CStepTotals& st = totals.Step(s);
        m_oVTHD.SetRectifierPwr6P(st.SixPulseKW);
        m_oVTHD.SetRectifierPwr12P(st.TwelvePulseKW);
        m_oVTHD.SetPhaseCtrlPwr6P(st.PhaseCtrlKW);
        for (qint32 p = 0; p < 3; ++p) {
            m_oVTHD.SetSinglePhaseRectPwr(p, st.SinglePhaseRectKW[p + 1]);
            m_oVTHD.SetSinglePhaseElecBallastPwr(p, st.ElecBallastKW[p + 1]);
            m_oVTHD.SetSinglePhaseMagBallastPwr(p, st.MagBallastKW[p + 1]);
        }
    }
}

QString CDesigner::LeftOutLine(const QSqlRecord& row, const CError& error) {
    const QString model = IsMissing(row, QStringLiteral("GensetModel"))
                              ? QStringLiteral("(no model)")
                              : row.value(QStringLiteral("GensetModel")).toString();
    return QStringLiteral("Genset %1 left out of the sizing: %2 error %3: %4")
        .arg(model, error.Source(), FormatFixed(DisplayErrorNumber(error.Number()), 0), error.Description());
}

qint32 CDesigner::ChooseSets() {
    const char* source = "CDesigner::ChooseSets";
    const ISizingPowerSystem& ps = PowerSystem(source);
    const ISizingLoadProfile& profile = LoadProfile(source);
    if (!m_bGensetsOpen)
        throw CError(DbErr::QueryFailed(), Src(source),
                     QStringLiteral("Operation is not allowed when the object is closed."));

    RunSettings run;
    run.NumSteps = profile.NumLoadSteps();
    run.Parallel = ps.GensetsInParallel();
    run.Phases = ps.Phases();
    run.FreqDipLimitOn = ps.MaxFreqDipEnabled();
    run.HarmonicsLimitOn = ps.MaxHarmonicsEnabled();
    run.MaxFreqDip = ps.MaxFreqDip();
    run.MaxHarmonics = ps.MaxHarmonics();

    if (m_rsGensets.IsEmpty()) {
        // No genset matches the power system: empty lists, the profile figures of the last run stay.
        m_aChosenSets.clear();
        m_aRejectedSets.clear();
        return 0;
    }
    run.ConnectCode = ps.ConnectCode();
    run.Voltage = ps.Voltage();
    run.VTHD_CalcsValid = run.ConnectCode == 1 || run.ConnectCode == 2;
    run.MaxLoading = m_lMaxLoading;
    run.MinLoading = m_lMinLoading;
    if (run.Phases == 0)
        throw CError::DivisionByZero(Src(source));

    // Everything is built aside: a step that fails while it is asked leaves the last results.
    // What the steps answer does not depend on the genset, so each step is asked once.
    const CProfileTotals totals(profile);
    const qint32 systemMaxDip = ps.MaxVoltageDip();
    QVector<qint32> allowedDips;
    allowedDips.reserve(totals.NumSteps());
    for (qint32 s = 1; s <= totals.NumSteps(); ++s)
        allowedDips.append(GetAllowedVoltageDip(s, systemMaxDip));
    if (run.VTHD_CalcsValid)
        CheckCalculatorInputs(totals);

    QVector<ChosenSetInfo> chosen;
    QVector<RejectedSetInfo> rejected;
    for (const QSqlRecord& row : m_rsGensets) {
        RejectedSetInfo set;
        try {
            set = TestCandidate(ReadCandidate(row, run), run, totals, allowedDips);
        } catch (const CError& e) {
            // A row that cannot be judged must not cost the engineer the others.
            LogMessageQuietly(LeftOutLine(row, e));
            continue;
        }
        if (set.RejectionReason == 0)
            chosen.append(std::move(static_cast<ChosenSetInfo&>(set)));
        else if ((set.RejectionReason & RejUnderMinLoading) == 0)
            rejected.append(std::move(set));
    }

    m_bGensetsOpen = false;
    m_rsGensets = CDbRows();
    FinishLists(chosen, rejected, m_lMaxSetsRecommended, m_lMaxSetsUndersized);

    m_aChosenSets = std::move(chosen);
    m_aRejectedSets = std::move(rejected);
    m_bVTHD_CalcsValid = run.VTHD_CalcsValid;
    m_dTotalRunningKW = totals.TotalRunningKW();
    m_dPeakStartingKVA = totals.PeakStartingKVA();
    return NumChosenSets();
}

const ChosenSetInfo& CDesigner::Chosen(qint32 i, const char* source) const {
    if (i < 0 || i >= m_aChosenSets.size())
        throw CError::SubscriptOutOfRange(Src(source));
    return m_aChosenSets[i];
}

const RejectedSetInfo& CDesigner::Rejected(qint32 i, const char* source) const {
    if (i < 0 || i >= m_aRejectedSets.size())
        throw CError::SubscriptOutOfRange(Src(source));
    return m_aRejectedSets[i];
}

#define AMPELLO_SET_MEMBERS(Type, Name, Field)                                                               \
    Type CDesigner::Name(qint32 i) const {                                                                   \
        return Chosen(i, "CDesigner::" #Name).Field;                                                         \
    }                                                                                                        \
    Type CDesigner::Name##Rej(qint32 i) const {                                                              \
        return Rejected(i, "CDesigner::" #Name "Rej").Field;                                                 \
    }

AMPELLO_SET_MEMBERS(QString, SetModelNum, GensetModel)
AMPELLO_SET_MEMBERS(QString, SetEngineNum, EngineModel)
AMPELLO_SET_MEMBERS(QString, SetAltNum, AltModelNum)
AMPELLO_SET_MEMBERS(qint32, SetFuelType, Fuel)
AMPELLO_SET_MEMBERS(double, SetNominalRating, NominalKW)
AMPELLO_SET_MEMBERS(double, SetDeratedRating, DeratedKW)
AMPELLO_SET_MEMBERS(double, SetStartKVA35, LRkVA)
AMPELLO_SET_MEMBERS(double, MaxStepVoltDip, MaxVoltDip)
AMPELLO_SET_MEMBERS(double, MaxStepFreqDip, MaxFreqDip)
AMPELLO_SET_MEMBERS(double, MaxStepVTHD, MaxVTHD)
AMPELLO_SET_MEMBERS(CStepValues, VoltageDips, VoltDips)
AMPELLO_SET_MEMBERS(CStepValues, FreqDips, FreqDips)
AMPELLO_SET_MEMBERS(bool, FreqDipAvail, FreqDipAvail)
#undef AMPELLO_SET_MEMBERS

CStepValues CDesigner::StepVTHD_A(qint32 i) const {
    return Chosen(i, "CDesigner::StepVTHD_A").VTHD_A;
}
CStepValues CDesigner::StepVTHD_A_Rej(qint32 i) const {
    return Rejected(i, "CDesigner::StepVTHD_A_Rej").VTHD_A;
}
CStepValues CDesigner::StepVTHD_B(qint32 i) const {
    return Chosen(i, "CDesigner::StepVTHD_B").VTHD_B;
}
CStepValues CDesigner::StepVTHD_B_Rej(qint32 i) const {
    return Rejected(i, "CDesigner::StepVTHD_B_Rej").VTHD_B;
}
CStepValues CDesigner::StepVTHD_C(qint32 i) const {
    return Chosen(i, "CDesigner::StepVTHD_C").VTHD_C;
}
CStepValues CDesigner::StepVTHD_C_Rej(qint32 i) const {
    return Rejected(i, "CDesigner::StepVTHD_C_Rej").VTHD_C;
}
qint32 CDesigner::RejectionReason(qint32 i) const {
    return Rejected(i, "CDesigner::RejectionReason").RejectionReason;
}
