/*
 * Picks gensets from the catalogue for a power system and a load profile. SelectGensets must first
 * open the rows that fit the system; ChooseSets then turns each row into a derated Candidate,
 * tests it against the load steps and sorts it into one of two capped lists, or into neither. The
 * passing gensets stand by rising derated rating, the undersized ones by falling rating, and the
 * accessors at the end read those lists by index. A run that gets through its rows closes them, so
 * the next one needs SelectGensets again. Alternators and derating curves are cached for one run
 * only.
 */
#include "CDesigner.h"

#include "CError.h"
#include "mdlFormat.h"
#include "mdlLog.h"

#include <algorithm>
#include <cmath>

namespace {

QString Src(const char* member) {
    return QString::fromLatin1(member);
}

// Whether a genset of this derated rating would get a place in a list kept by KeepInOrder.
template <typename T, typename Before>
bool KeepsPlace(const QVector<T>& sets, double dDeratedKW, qint32 cap, Before before) {
    const qsizetype keep = cap > 0 ? cap : 0;
    // The position found is the number of kept sets that rank before the new one or tie with it.
    // With a cap of 3 and ratings 50, 60, 60 in the chosen list, a new 60 lands at position 3 and
    // has no place, while a 55 lands at 1 and has one. The ordering must be the one the matching
    // Add method uses, or a record is built in vain or a good one is passed over.
    const auto at = std::upper_bound(sets.begin(), sets.end(), dDeratedKW,
                                     [&](double kW, const T& set) { return before(kW, set.DeratedKW); });
    return at - sets.begin() < keep;
}

// Keeps a list in rating order as the records arrive, at most cap long (a negative cap keeps
// nothing). Each record goes after those it ties with, so equal ratings keep the order in which
// the database returned them, as a stable sort of the whole list cut to the cap would leave them.
template <typename T, typename Before>
void KeepInOrder(QVector<T>& sets, T&& set, qint32 cap, Before before) {
    const qsizetype keep = cap > 0 ? cap : 0;
    const auto at = std::upper_bound(sets.begin(), sets.end(), set, before);
    if (at - sets.begin() >= keep)
        return;
    // The list may be one over the cap for a moment; the last entry, the one ranking lowest, then
    // gives way.
    sets.insert(at, std::move(set));
    if (sets.size() > keep)
        sets.removeLast();
}

} // namespace

CDesigner::CDesigner(const QString& connectString) {
    m_cnDatabase.Open(connectString);
    ReadDatabaseProperties();
}

CDesigner::~CDesigner() {
    m_cnDatabase.Close();
}

// Where the table holds several rows, the one with the highest rowid gives the version.
void CDesigner::ReadDatabaseProperties() {
    const QString source = Src("CDesigner::ReadDatabaseProperties");
    const CDbRows rows = m_cnDatabase.Select(QStringLiteral("Select * from [Properties] ORDER BY rowid"));
    if (rows.IsEmpty())
        throw CError(DbErr::MissingValue(), source, QStringLiteral("The Properties table holds no row."));
    m_sDatabaseVersion = RequiredText(rows.Last(), QStringLiteral("Version"), source);
}

// Turns an unset power system into error 91. The source passed in names the calling member, so the
// error points to the operation that needed the object and not to this helper.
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

// The level is a percentage of the derated rating of all gensets in parallel: at 30, two gensets
// of 100 kW need a running load of at least 60 kW. A refused value leaves the former level in
// force.
void CDesigner::SetMinLoading(qint32 lNewLoading) {
    if (lNewLoading < 0)
        throw CError(13, Src("CDesigner::MinLoading"), QStringLiteral("Invalid minimum loading level."));
    m_lMinLoading = lNewLoading;
}

// A percentage as well: at 80, two gensets of 100 kW may carry 160 kW in a step. A refused value
// leaves the former level in force.
void CDesigner::SetMaxLoading(qint32 lNewLoading) {
    if (lNewLoading > 100)
        throw CError(13, Src("CDesigner::MaxLoading"), QStringLiteral("Invalid maximum loading level."));
    m_lMaxLoading = lNewLoading;
}

// Loads the candidate rows for the next ChooseSets. The open flag is dropped first and set again
// only after the query and the column lookup have both succeeded, so a failure in between makes
// ChooseSets refuse to run instead of working on old rows.
void CDesigner::SelectGensets() {
    const ISizingPowerSystem& ps = PowerSystem("CDesigner::SelectGensets");
    const qint32 voltage = ps.Voltage();
    const qint32 freq = ps.Freq();
    const qint32 connectCode = ps.ConnectCode();
    const qint32 fuel = ps.Fuel();
    m_bGensetsOpen = false;
    m_rsGensets = CDbTable();

    // The values fill the placeholders by position, so the list below must keep the order
    // frequency, winding connection, voltage, with the fuel last. A fuel of 0 adds no condition
    // and lets gensets of every fuel through.
    QString sql = QStringLiteral(
        "Select * from [Gensets] where Frequency = ? AND WindingConnection = ? AND VoltageLL = ?");
    QVariantList values{freq, connectCode, voltage};
    if (fuel != 0) {
        sql += QStringLiteral(" AND Fuel = ?");
        values.append(fuel);
    }
    // The run visits the candidates in the table's own order; ties in the sorted lists keep it.
    sql += QStringLiteral(" ORDER BY rowid");
    m_rsGensets = m_cnDatabase.SelectTable(sql, values);
    // The columns are looked up by name once per query and belong to this table; they must be made
    // anew whenever the rows are replaced.
    m_gensetColumns = GensetColumns(m_rsGensets);
    m_bGensetsOpen = true;
}

// The order of the five ratings matters: GetNominalRating uses the rise/duty code as the index
// into them.
CDesigner::GensetColumns::GensetColumns(const CDbTable& rows)
    : Rating{CDbColumn(rows, QStringLiteral("Rating80C")), CDbColumn(rows, QStringLiteral("Rating105C")),
             CDbColumn(rows, QStringLiteral("Rating125C")), CDbColumn(rows, QStringLiteral("Rating130C")),
             CDbColumn(rows, QStringLiteral("Rating150C"))},
      StartingPower(rows, QStringLiteral("StartingPower")), Fuel(rows, QStringLiteral("Fuel")),
      LRkVA(rows, QStringLiteral("LRkVA")), DerateCode(rows, QStringLiteral("DerateCode")),
      AltModel(rows, QStringLiteral("AltModel")), BaseFreqDipKW(rows, QStringLiteral("BaseFreqDipKW")),
      BaseFreqDip(rows, QStringLiteral("BaseFreqDip")), ExpC(rows, QStringLiteral("ExpC")),
      GensetModel(rows, QStringLiteral("GensetModel")), EngineModel(rows, QStringLiteral("EngineModel")) {}

// The database is read-only, so a run reads each of the two small tables once and looks its rows
// up by ID, the first row of an ID in table order answering as "where ID = " would.
CDesigner::RowsOfID CDesigner::ReadRowsByID(const CDbTable& table) {
    // Indexes a small table by its ID column. Rows without a usable ID are passed over rather than
    // refused, so one bad row does not stop the lookup of the others.
    RowsOfID rows;
    rows.Table = table;
    const CDbColumn id(table, QStringLiteral("ID"));
    for (int row = 0; row < table.Count(); ++row) {
        if (IsMissing(table, row, id))
            continue;
        bool ok = false;
        const double v = table.Value(row, id.Index()).toDouble(&ok);
        // The test has to come before the cast, since converting a double outside the range of
        // qint32 is undefined. A NaN fails the comparison with its own floor and an infinity fails
        // the range check.
        if (!ok || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
            continue; // no whole-number ID can match it
        const qint32 key = static_cast<qint32>(v);
        if (!rows.ByID.contains(key))
            rows.ByID.insert(key, row);
    }
    return rows;
}

// Table copies and the values built from them are dropped together, because a value left in a
// cache would be returned before the table is looked at again.
void CDesigner::ForgetLookups() {
    m_derateRows.reset();
    m_altRows.reset();
    m_derateCache.clear();
    m_altCache.clear();
}

// Answers from the cache, else from the Alternators table, which is read at the first request of a
// run. A failure is not cached: an unknown ID throws for each genset that names it, and ChooseSets
// leaves out each of those gensets.
AlternatorInfo CDesigner::GetAlternatorData(qint32 lAltID) const {
    // The database is read-only: within a run one reading per alternator serves every genset.
    const auto known = m_altCache.constFind(lAltID);
    if (known != m_altCache.constEnd())
        return *known;
    const char* source = "CDesigner::GetAlternatorData";
    if (!m_altRows)
        m_altRows = ReadRowsByID(
            m_cnDatabase.SelectTable(QStringLiteral("Select * from [Alternators] ORDER BY rowid")));
    const auto found = m_altRows->ByID.constFind(lAltID);
    if (found == m_altRows->ByID.constEnd())
        throw CError(DbErr::MissingValue(), Src(source),
                     QStringLiteral("No alternator has ID %1.").arg(FormatFixed(lAltID, 0)));
    const CDbTable& t = m_altRows->Table;
    const int row = *found;
    AlternatorInfo alt;
    alt.ID = RequiredLong(t, row, CDbColumn(t, QStringLiteral("ID")), source);
    alt.ModelNum = TrimModelNum(RequiredText(t, row, CDbColumn(t, QStringLiteral("ModelNum")), source));
    alt.BasekW = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("BasekW")), source);
    alt.BaseVolts = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("BaseVolts")), source);
    alt.SubtransReact = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("SubtransReact")), source);
    // Stored only after all required fields have been read, so the cache never holds a half-filled
    // alternator.
    m_altCache.insert(lAltID, alt);
    return alt;
}

// A code outside 0 to 4 gives a rating of 0 instead of an error. Such a genset then fails the
// rating test in any step that has a running load.
double CDesigner::GetNominalRating(int row) const {
    // Rise/duty codes 0 to 4 pick Rating80C, Rating105C, Rating125C, Rating130C, Rating150C.
    const qint32 code = PowerSystem("CDesigner::GetNominalRating").RiseDutyCode();
    if (code < 0 || code > 4)
        return 0;
    return RequiredDouble(m_rsGensets, row, m_gensetColumns.Rating[code], "CDesigner::GetNominalRating");
}

// Works as GetAlternatorData does: cache first, then the table indexed by ID, read on first need.
// A curve with a negative slope is refused before it can reach the cache, so each genset using it
// is left out.
CDesigner::DerateCurve CDesigner::ReadDerateCurve(qint32 lDerateCode) const {
    const auto known = m_derateCache.constFind(lDerateCode);
    if (known != m_derateCache.constEnd())
        return *known;
    const char* source = "CDesigner::DerateRating";
    if (!m_derateRows)
        m_derateRows = ReadRowsByID(
            m_cnDatabase.SelectTable(QStringLiteral("Select * from [Derate Codes] ORDER BY rowid")));
    const auto found = m_derateRows->ByID.constFind(lDerateCode);
    if (found == m_derateRows->ByID.constEnd())
        throw CError(DbErr::MissingValue(), Src(source),
                     QStringLiteral("No derating curve has ID %1.").arg(FormatFixed(lDerateCode, 0)));
    const CDbTable& t = m_derateRows->Table;
    const int row = *found;
    DerateCurve curve;
    curve.AltDerateBase = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("AltDerateBase")), source);
    curve.AltDerateSlope = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("AltDerateSlope")), source);
    curve.TempDerateBase = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("TempDerateBase")), source);
    curve.TempDerateSlope = RequiredDouble(t, row, CDbColumn(t, QStringLiteral("TempDerateSlope")), source);
    // A curve that gains rating with altitude or heat is damage to the catalogue: it would
    // offer a genset above its nominal rating, so such a genset cannot be judged.
    if (curve.AltDerateSlope < 0 || curve.TempDerateSlope < 0)
        throw CError(
            ErrNum::InvalidArgument, Src(source),
            QStringLiteral("Derating curve %1 has a negative slope.").arg(FormatFixed(lDerateCode, 0)));
    m_derateCache.insert(lDerateCode, curve);
    return curve;
}

// The temperature slope is the percentage lost per 10 units above the base, the altitude slope the
// percentage lost per 100 units above it. With a temperature base of 40, a slope of 5 and an
// ambient of 50 the factor is 0.95; with an altitude base of 1000, a slope of 1 and a site at 1500
// it is 0.95 too. A 200 kW genset then keeps 0.95 * 200 * 0.95 = 180.5 kW.
double CDesigner::DerateRating(double dRating, qint32 lDerateCode) const {
    const DerateCurve curve = ReadDerateCurve(lDerateCode);
    const double altBase = curve.AltDerateBase;
    const double altSlope = curve.AltDerateSlope;
    const double tempBase = curve.TempDerateBase;
    const double tempSlope = curve.TempDerateSlope;

    const ISizingPowerSystem& ps = PowerSystem("CDesigner::DerateRating");
    const double t = ps.AmbTemp();
    const double a = ps.Altitude();
    double tf = 1;
    // At or below the base the factor stays 1: a cool or low site never raises a rating above the
    // nominal one.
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

// Fuel code 2 costs a tenth of the starting power, so 100 becomes 90; other codes keep the
// catalogue figure.
double CDesigner::GetEngineStartingPower(int row) const {
    const char* source = "CDesigner::GetEngineStartingPower";
    const double power = RequiredDouble(m_rsGensets, row, m_gensetColumns.StartingPower, source);
    // The genset's own fuel decides, so a natural-gas set is judged alike whatever the fuel filter.
    if (RequiredLong(m_rsGensets, row, m_gensetColumns.Fuel, source) == 2)
        return power * 0.9;
    return power;
}

// Keeps what stands before the first dash: "AB12-3-4" becomes "AB12". Without a dash the whole
// code stays, and a code that starts with a dash gives an empty text.
QString CDesigner::TrimModelNum(const QString& sFullModelCode) {
    const qsizetype dash = sFullModelCode.indexOf(QLatin1Char('-'));
    return dash < 0 ? sFullModelCode : sFullModelCode.left(dash);
}

// The limit belongs to the lower group: 240 volts gives 2, anything above gives 1. Only the ratio
// of two such factors is used, in ScaleSubtransientReactance.
qint32 CDesigner::WindingVoltageFactor(double dVolts) {
    return dVolts > 240 ? 1 : 2;
}

// Scales a reactance from the alternator's voltage to the system's by the square of the voltage
// ratio and of the winding factor ratio. From 480 to 240 volts these are 2 and 1/2, so the
// reactance stays as it was; from 480 to 208 volts it grows by about 1.331.
double CDesigner::ScaleSubtransientReactance(double dReact, double dAltVolts, double dSysVolts,
                                             bool bDeltaScale) {
    // The delta case uses a fixed factor, about 1.331, and reads neither voltage, which is why it
    // comes before the check for 0.
    if (bDeltaScale)
        return dReact * ((240.0 / 208.0) * (240.0 / 208.0));
    if (dSysVolts == 0)
        throw CError::DivisionByZero(Src("CDesigner::ScaleSubtransientReactance"));
    const double k = static_cast<double>(WindingVoltageFactor(dAltVolts)) / WindingVoltageFactor(dSysVolts);
    const double ratio = dAltVolts / dSysVolts;
    return k * k * dReact * (ratio * ratio);
}

// ApplyCorrections passes the ballast share as a, the filtered twelve-pulse share as b and the
// phase's second calculator figure as c. The first rule takes off up to one point as b goes from
// 0.5 to 1: at 0.75 it takes off 0.5.
void CDesigner::AdjustTwelvePulseFilteredVTHD(double& dTHD, double a, double b, double c) {
    if ((a <= 0.5 || c < 0.08) && b > 0.5)
        dTHD = dTHD - (b - 0.5) / 0.5;
    // This rule sets the figure outright and so overrides the first one where both apply. A
    // ballast share of 0.75 gives 10.4 - 0.25 * 8 = 8.4, whatever the calculator returned.
    if (a > 0.5 && c < 0.08)
        dTHD = 10.4 - (1 - a) * 8;
}

// Works out once per step what ApplyCorrections needs for every genset, since none of it depends
// on the generator. The filtered and twelve-pulse powers are totals over three phases, hence the
// division by 3, while nl and bl are already per phase.
CDesigner::CorrectionTerms CDesigner::MakeCorrectionTerms(const Phases3& nl, const Phases3& bl, double f6,
                                                          double f12, double r12) {
    CorrectionTerms t;
    // At most one of the three flags is set; with no filtered load none is, and only the ballast
    // rule of ApplyCorrections can still act.
    t.Filtered6Only = f6 > 0 && f12 == 0;
    t.Filtered12Only = f6 == 0 && f12 > 0;
    t.BothFiltered = f6 > 0 && f12 > 0;
    for (int p = 0; p < 3; ++p) {
        // A phase without non-linear load keeps the calculator's 0: the corrections divide by it.
        t.HasLoad[p] = nl[p] > 0;
        if (!t.HasLoad[p])
            continue;
        // With 30 kW of filtered six-pulse load and 40 kW of non-linear load on the phase, the
        // drop is 2 * 10 / 40 = 0.5 points.
        t.Filtered6Drop[p] = 2 * (f6 / 3) / nl[p];
        t.Filtered12Share[p] = (f12 / 3) / nl[p];
        t.BallastShare[p] = bl[p] / nl[p];
        t.TwelvePulseShare[p] = (r12 / 3) / nl[p];
    }
    return t;
}

// Corrects the calculator's distortion per phase. The order counts: the ballast rule tests the
// figure the single-filter corrections have left, and the drop for both filters is taken from what
// the ballast rule has set.
void CDesigner::ApplyCorrections(Phases3& thd, const Phases3& hz, const CorrectionTerms& t) {
    for (int p = 0; p < 3; ++p) {
        if (!t.HasLoad[p])
            continue;
        if (t.Filtered6Only)
            thd[p] = thd[p] - t.Filtered6Drop[p];
        if (t.Filtered12Only)
            AdjustTwelvePulseFilteredVTHD(thd[p], t.BallastShare[p], t.Filtered12Share[p], hz[p]);
    }
    for (int p = 0; p < 3; ++p) {
        // Replaces the figure instead of adjusting it: a ballast share of 0.75 gives 8.5 - 0.25 *
        // 4 = 7.5. All bounds are strict, so a share of exactly 0.5 leaves the phase alone.
        if (t.HasLoad[p] && hz[p] > 0.08 && t.BallastShare[p] > 0.5 && t.TwelvePulseShare[p] < 0.5 &&
            t.TwelvePulseShare[p] > 0.03 && thd[p] < 10.4)
            thd[p] = 8.5 - (1 - t.BallastShare[p]) * 4;
    }
    if (t.BothFiltered) {
        for (int p = 0; p < 3; ++p) {
            if (t.HasLoad[p])
                thd[p] = thd[p] - t.Filtered6Drop[p] - t.Filtered12Share[p];
        }
    }
    // The subtractions can go below 0, which is no distortion. A NaN is not less than 0 and passes
    // through to the finiteness check in TestCandidate.
    for (double& v : thd) {
        if (v < 0)
            v = 0;
    }
}

// Returns false, with both figures 0, when distortion cannot be worked out for this alternator or
// connection. The conditions are written as a negated "above 0" so that a NaN in the base figures
// also counts as not evaluated.
bool CDesigner::DistortionGenerator(const RunSettings& run, const AlternatorInfo& alt, double& dGenPower,
                                    double& dGenImpedance) {
    dGenPower = 0;
    dGenImpedance = 0;
    if (!(alt.BasekW > 0 && alt.BaseVolts > 0 && run.VTHD_CalcsValid))
        return false;
    dGenPower = alt.BasekW * run.Parallel;
    // Connection code 2 takes the fixed delta factor; the two voltages passed with it are not read
    // on that path.
    if (run.ConnectCode == 2)
        dGenImpedance = ScaleSubtransientReactance(alt.SubtransReact, 240, 208, true);
    else
        dGenImpedance = ScaleSubtransientReactance(alt.SubtransReact, alt.BaseVolts, run.Voltage, false);
    return true;
}

// Fills thd whether or not the limit is on, because the figures go into the genset's record either
// way. The result says only whether a phase is above the limit; a phase exactly at it passes.
bool CDesigner::StepDistortion(const RunSettings& run, const StepDistortionInputs& step, double dGenPower,
                               double dGenImpedance, Phases3& thd) {
    Phases3 hz;
    // The second set of figures, hz, is used here only to choose among the corrections and is then
    // dropped.
    CVTHD::Distortion(step.Shares, dGenPower, dGenImpedance, thd, hz);
    ApplyCorrections(thd, hz, step.Corrections);
    if (!run.HarmonicsLimitOn)
        return false;
    return thd[0] > run.MaxHarmonics || thd[1] > run.MaxHarmonics || thd[2] > run.MaxHarmonics;
}

// The smallest genset that passes comes first, and the cap drops the largest.
void CDesigner::AddChosenSet(QVector<ChosenSetInfo>& sets, ChosenSetInfo&& set, qint32 lMaxSetsRecommended) {
    KeepInOrder(sets, std::move(set), lMaxSetsRecommended,
                [](const ChosenSetInfo& a, const ChosenSetInfo& b) { return a.DeratedKW < b.DeratedKW; });
}

// The largest of the undersized gensets comes first, so the cap drops those with the least rating.
void CDesigner::AddRejectedSet(QVector<RejectedSetInfo>& sets, RejectedSetInfo&& set,
                               qint32 lMaxSetsUndersized) {
    KeepInOrder(sets, std::move(set), lMaxSetsUndersized,
                [](const RejectedSetInfo& a, const RejectedSetInfo& b) { return a.DeratedKW > b.DeratedKW; });
}

// The strictest limit wins. A step with a loaded motor starts at 25; with a system limit of 30 and
// an override of 20 it ends at 20. A fire pump or a loaded motor on tap 65 starts at 15 even if
// the step has other loaded motors.
qint32 CDesigner::GetAllowedVoltageDip(qint32 lStepNum, qint32 lSystemMaxDip) const {
    const ISizingLoadStep& step = LoadProfile("CDesigner::GetAllowedVoltageDip").LoadStep(lStepNum);
    qint32 dip = 100;
    if (step.HasFirePump() || step.HasLoadedMotorWithTap65())
        dip = 15;
    else if (step.HasLoadedMotor())
        dip = 25;
    if (lSystemMaxDip < dip)
        dip = lSystemMaxDip;
    // An override can only tighten the limit; one above the value reached so far has no effect.
    const qint32 overrideDip = step.MaxVoltageDipOverride();
    if (overrideDip < dip)
        dip = overrideDip;
    // The smallest medical dip is asked for only when the step has such a load.
    if (step.HasMedicalImageLoad()) {
        const qint32 medical = step.GetSmallestMedicalDip();
        if (medical < dip)
            dip = medical;
    }
    return dip;
}

// Gathers all that TestCandidate needs from one row, so that a row with a missing or unusable
// figure throws here, before any step is tested. ChooseSets catches the error and goes on with the
// next row.
CDesigner::Candidate CDesigner::ReadCandidate(int row, const RunSettings& run) const {
    const char* source = "CDesigner::ChooseSets";
    const CDbTable& t = m_rsGensets;
    const GensetColumns& col = m_gensetColumns;
    Candidate c;
    c.NominalKW = GetNominalRating(row);
    c.DeratedKW = DerateRating(c.NominalKW, RequiredLong(t, row, col.DerateCode, source));
    c.LRkVA = RequiredDouble(t, row, col.LRkVA, source);
    c.StartingPower = GetEngineStartingPower(row);
    // The curve is optional, but its three figures count only together; if one is missing, none is
    // taken over.
    if (!IsMissing(t, row, col.BaseFreqDipKW) && !IsMissing(t, row, col.BaseFreqDip) &&
        !IsMissing(t, row, col.ExpC)) {
        c.BaseFreqDipKW = RequiredDouble(t, row, col.BaseFreqDipKW, source);
        c.BaseFreqDip = RequiredDouble(t, row, col.BaseFreqDip, source);
        c.ExpC = RequiredDouble(t, row, col.ExpC, source);
    }
    c.Alternator = GetAlternatorData(RequiredLong(t, row, col.AltModel, source));
    c.GensetModel = RequiredText(t, row, col.GensetModel, source);
    c.EngineModel = RequiredText(t, row, col.EngineModel, source);
    c.Fuel = RequiredLong(t, row, col.Fuel, source);
    // A curve whose dip falls as the step grows is damage to the catalogue: a dip below 0 passes
    // every frequency-dip limit and lowers the voltage dip, and a falling exponent has small
    // steps dip more than large ones. A flat curve (exponent 0) is a curve like any other.
    if (c.BaseFreqDipKW > 0 && (c.BaseFreqDip < 0 || c.ExpC < 0))
        throw CError(
            ErrNum::InvalidArgument, Src(source),
            QStringLiteral("Genset %1 has a frequency-dip curve that falls with load (BaseFreqDip %2, "
                           "ExpC %3).")
                .arg(c.GensetModel, FormatGeneral(c.BaseFreqDip), FormatGeneral(c.ExpC)));

    // An alternator without base kW or base volts is not evaluated and keeps distortions of 0.
    // One that is evaluated must give the calculator figures it can take, or its distortion would
    // pass unseen.
    c.EvaluateDistortion = DistortionGenerator(run, c.Alternator, c.GenPower, c.GenImpedance);
    if (c.EvaluateDistortion) {
        // Negated so that a NaN is refused along with 0 and negative values.
        if (!(c.Alternator.SubtransReact > 0))
            throw CError(ErrNum::InvalidArgument, Src("CDesigner::GetAlternatorData"),
                         QStringLiteral("The alternator's subtransient reactance is not above 0."));
        if (!(std::isfinite(c.GenPower) && c.GenPower > 0 && std::isfinite(c.GenImpedance) &&
              c.GenImpedance > 0))
            throw CError(ErrNum::InvalidArgument, Src("CDesigner::GetAlternatorData"),
                         QStringLiteral("The alternator's figures give no generator power or impedance."));
    }
    return c;
}

// Tests one genset at every step and gathers all reasons against it instead of stopping at the
// first, so the record can show them together with the figures of each step. allowedDips needs one
// entry per step, and so does distortion when the candidate is evaluated for it. The figures are
// overwritten by the next candidate.
CDesigner::Verdict CDesigner::TestCandidate(const Candidate& c, const RunSettings& run,
                                            const CProfileTotals& totals, const QVector<qint32>& allowedDips,
                                            const std::vector<StepDistortionInputs>& distortion,
                                            StepFigures& figures) const {
    // Everything the steps read is a local: the stores into the figures could otherwise alias it
    // and have it read again at every step.
    const qint32 n = run.NumSteps;
    const double deratedTotalKW = run.Parallel * c.DeratedKW;
    const double lrkvaTotal = run.Parallel * c.LRkVA;
    const double startingPowerTotal = run.Parallel * c.StartingPower;
    // With two gensets of 100 kW and a maximum loading of 80, a step may run 160 kW.
    const double maxLoadingKW = run.MaxLoading * deratedTotalKW / 100;
    const double phaseShareKW = deratedTotalKW / run.Phases;
    const double curveKW = c.BaseFreqDipKW, curveDip = c.BaseFreqDip, curveExp = c.ExpC;
    const bool freqDipLimitOn = run.FreqDipLimitOn;
    const double maxFreqDip = run.MaxFreqDip;
    const bool evaluateDistortion = c.EvaluateDistortion;
    const double genPower = c.GenPower, genImpedance = c.GenImpedance;
    // Every figure is checked once the steps are done: a NaN passes every comparison silently,
    // and an infinity makes a test meaningless. A figure times 0 is 0 unless it is not finite, so
    // the sum of those products tells at the end, without a branch per figure.
    double notFinite =
        deratedTotalKW * 0 + lrkvaTotal * 0 + startingPowerTotal * 0 + maxLoadingKW * 0 + phaseShareKW * 0;

    // Must come before the pointers below are taken: resizing afterwards could move the arrays and
    // leave the pointers dangling.
    figures.Resize(n);
    double* const voltDips = figures.VoltDips.data();
    double* const freqDips = figures.FreqDips.data();
    double* const vthdA = figures.VTHD_A.data();
    double* const vthdB = figures.VTHD_B.data();
    double* const vthdC = figures.VTHD_C.data();
    const qint32* const stepAllowedDips = allowedDips.constData();
    double largestVoltDip = 0, largestFreqDip = 0, largestVTHD = 0;
    bool freqDipAvail = true;
    qint32 bits = 0;
    // Steps count from 1, the arrays from 0. The tests compare strictly, so a genset that just
    // meets a demand passes.
    for (qint32 s = 1; s <= n; ++s) {
        const CStepTotals& st = totals.Step(s);
        const size_t i = static_cast<size_t>(s - 1);
        if (startingPowerTotal < st.StartKW)
            bits |= RejStartingPower;
        if (deratedTotalKW < st.StepRunKW[0])
            bits |= RejGensetRating;
        if (maxLoadingKW < st.StepRunKW[0])
            bits |= RejMaxLoading;
        // Entry 0 of the running kW is compared with the whole rating, entries 1 to 3 with one
        // phase's share of it. A genset of 300 kW on three phases can carry 250 kW in all and
        // still fail with 120 kW on one phase.
        if (phaseShareKW < st.StepRunKW[1] || phaseShareKW < st.StepRunKW[2] ||
            phaseShareKW < st.StepRunKW[3])
            bits |= RejPhaseOverload;
        if (st.StepStartingKW > curveKW && curveKW > 0)
            bits |= RejOneStepLoad;

        // The curve is that of one genset, whatever the number in parallel.
        double freqDip = 0;
        if (curveKW > 0) {
            // With a base of 100 kW, a base dip of 10 and an exponent of 2, a step of 50 kW dips
            // 10 * 0.25 = 2.5. An exponent of 0 gives the base dip at every step, even one of 0
            // kW, as pow(0, 0) is 1.
            freqDip = curveDip * std::pow(st.StepStartingKW / curveKW, curveExp);
            if (freqDip > largestFreqDip)
                largestFreqDip = freqDip;
            if (freqDipLimitOn && freqDip > maxFreqDip)
                bits |= RejFreqDip;
        } else {
            // Without a curve the recorded dip is 0, which means unknown, not none; the flag in
            // the verdict tells the two apart.
            freqDipAvail = false;
        }
        freqDips[i] = freqDip;

        const qint32 allowedDip = stepAllowedDips[i];
        // LRkVA is taken as the starting kVA at a dip of 35 percent and scaled in proportion: 700
        // kVA with an allowed dip of 15 permits 300 kVA. The constant is a double because 15 / 35
        // in whole numbers would be 0.
        const double allowedStartKVA = allowedDip / 35.0 * lrkvaTotal;
        if (allowedStartKVA < st.StartKVA)
            bits |= RejAlternatorKVA;

        // Without starting kVA the alternator dips all the way, and that is its largest dip.
        const double voltDip = lrkvaTotal > 0 ? st.StartKVA / lrkvaTotal * 35 + 0.4 * freqDip : 100.0;
        voltDips[i] = voltDip;
        if (voltDip > largestVoltDip)
            largestVoltDip = voltDip;
        if (voltDip > allowedDip)
            bits |= RejVoltageDip;

        Phases3 thd{0, 0, 0};
        // The distortion inputs are empty when the connection rules the calculation out;
        // EvaluateDistortion is then false as well, which keeps the index from being used.
        if (evaluateDistortion && StepDistortion(run, distortion[i], genPower, genImpedance, thd))
            bits |= RejVTHD;
        vthdA[i] = thd[0];
        vthdB[i] = thd[1];
        vthdC[i] = thd[2];
        for (double t : thd) {
            if (t > largestVTHD)
                largestVTHD = t;
        }
        notFinite += freqDip * 0 + allowedStartKVA * 0 + voltDip * 0 + thd[0] * 0 + thd[1] * 0 + thd[2] * 0;
    }
    const double minLoadingKW = run.MinLoading * deratedTotalKW / 100;
    // An infinity or a NaN in one figure makes the whole sum NaN, which does not equal 0. The
    // error takes the place of a verdict, so the genset is left out rather than accepted or
    // rejected on meaningless comparisons.
    if (!(notFinite == 0) || !std::isfinite(minLoadingKW))
        throw CError(ErrNum::Overflow, Src("CDesigner::ChooseSets"),
                     QStringLiteral("A figure of this genset is not a finite number."));
    // Asked only of a genset that passes everything else, so this reason always stands alone. At a
    // minimum of 30 a 500 kW genset needs 150 kW of running load; with 100 kW it is too large for
    // the job.
    if (bits == 0 && minLoadingKW > totals.TotalRunningKW())
        bits = RejUnderMinLoading;
    Verdict v;
    v.Bits = bits;
    v.MaxVoltDip = largestVoltDip;
    v.MaxFreqDip = largestFreqDip;
    v.MaxVTHD = largestVTHD;
    v.FreqDipAvail = freqDipAvail;
    return v;
}

// One StepFigures object serves all rows of a run. Assigning zeros clears the previous genset's
// values and keeps the five arrays equally long, while the memory already held is used again.
void CDesigner::StepFigures::Resize(qint32 lNumSteps) {
    const size_t n = static_cast<size_t>(lNumSteps);
    for (std::vector<double>* a : {&VoltDips, &FreqDips, &VTHD_A, &VTHD_B, &VTHD_C})
        a->assign(n, 0.0);
}

// Copies the step figures out of the shared arrays, because the next candidate overwrites them.
// That cost is why ChooseSets asks KeepsPlace first.
RejectedSetInfo CDesigner::MakeRecord(const Candidate& c, const Verdict& v, const StepFigures& figures) {
    const auto steps = [](const std::vector<double>& a) {
        return CStepValues(QVector<double>(a.begin(), a.end()));
    };
    RejectedSetInfo set;
    set.RejectionReason = v.Bits;
    set.GensetModel = c.GensetModel;
    set.AltModelNum = c.Alternator.ModelNum;
    set.EngineModel = c.EngineModel;
    set.Fuel = c.Fuel;
    set.NominalKW = c.NominalKW;
    set.DeratedKW = c.DeratedKW;
    set.LRkVA = c.LRkVA;
    set.VoltDips = steps(figures.VoltDips);
    set.FreqDips = steps(figures.FreqDips);
    set.VTHD_A = steps(figures.VTHD_A);
    set.VTHD_B = steps(figures.VTHD_B);
    set.VTHD_C = steps(figures.VTHD_C);
    set.MaxVoltDip = v.MaxVoltDip;
    set.MaxFreqDip = v.MaxFreqDip;
    set.MaxVTHD = v.MaxVTHD;
    set.FreqDipAvail = v.FreqDipAvail;
    return set;
}

// Loads the calculator with one step's powers after another and keeps its shares for each, so that
// the gensets need only their own power and impedance added.
std::vector<CDesigner::StepDistortionInputs> CDesigner::PrepareStepDistortion(const CProfileTotals& totals) {
    // The same load goes to the calculator for every genset; one it refuses is a fault of the
    // profile, not of a genset, and ends the run.
    std::vector<StepDistortionInputs> inputs;
    inputs.reserve(static_cast<size_t>(totals.NumSteps()));
    for (qint32 s = 1; s <= totals.NumSteps(); ++s) {
        const CStepTotals& st = totals.Step(s);
        m_oVTHD.SetRectifierPwr6P(st.SixPulseKW);
        m_oVTHD.SetRectifierPwr12P(st.TwelvePulseKW);
        m_oVTHD.SetPhaseCtrlPwr6P(st.PhaseCtrlKW);
        Phases3 nl, bl;
        for (qint32 p = 0; p < 3; ++p) {
            // The calculator counts phases from 0, while the step totals keep them at 1 to 3,
            // hence the shift by one.
            m_oVTHD.SetSinglePhaseRectPwr(p, st.SinglePhaseRectKW[p + 1]);
            m_oVTHD.SetSinglePhaseElecBallastPwr(p, st.ElecBallastKW[p + 1]);
            m_oVTHD.SetSinglePhaseMagBallastPwr(p, st.MagBallastKW[p + 1]);
            nl[p] = st.NonlinearKW[p + 1];
            bl[p] = st.BallastKW[p + 1];
        }
        // The shares must be taken after all the setters have run for this step, since the next
        // round loads the same calculator with other powers.
        inputs.push_back({m_oVTHD.Shares(), MakeCorrectionTerms(nl, bl, st.SixPulseFilteredKW,
                                                                st.TwelvePulseFilteredKW, st.TwelvePulseKW)});
    }
    return inputs;
}

// Reads the value plainly instead of through RequiredText: it is called while an error is being
// handled, and a second error over a missing model would end the run.
QString CDesigner::LeftOutModel(int row) const {
    const CDbColumn& model = m_gensetColumns.GensetModel;
    return IsMissing(m_rsGensets, row, model) ? QStringLiteral("(no model)")
                                              : m_rsGensets.Value(row, model.Index()).toString();
}

QString CDesigner::LeftOutLine(const QString& model, const CError& error) {
    // The four texts go in with one call, so a percent sign and digit inside a model name are not
    // taken for a placeholder.
    return QStringLiteral("Genset %1 left out of the sizing: %2 error %3: %4")
        .arg(model, error.Source(), FormatFixed(DisplayErrorNumber(error.Number()), 0), error.Description());
}

// Returns how many gensets are recommended, at most the cap. Settings and step data are fetched
// first, and an error there ends the run with the former lists intact; an error about a single row
// costs only that row.
qint32 CDesigner::ChooseSets() {
    const char* source = "CDesigner::ChooseSets";
    const ISizingPowerSystem& ps = PowerSystem(source);
    const ISizingLoadProfile& profile = LoadProfile(source);
    if (!m_bGensetsOpen)
        throw CError(DbErr::QueryFailed(), Src(source),
                     QStringLiteral("Operation is not allowed when the object is closed."));

    ForgetLookups();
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
        m_lNumLeftOutRows = 0;
        m_sFirstLeftOutReason.clear();
        return 0;
    }
    run.ConnectCode = ps.ConnectCode();
    run.Voltage = ps.Voltage();
    run.VTHD_CalcsValid = run.ConnectCode == 1 || run.ConnectCode == 2;
    run.MaxLoading = m_lMaxLoading;
    run.MinLoading = m_lMinLoading;
    // Without this check the phase share would not be finite for any genset, and each would be
    // left out with its own log line instead of one error naming the cause.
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
    std::vector<StepDistortionInputs> distortion;
    // Prepared only for connection codes 1 and 2; for others the list stays empty and distortions
    // are recorded as 0.
    if (run.VTHD_CalcsValid)
        distortion = PrepareStepDistortion(totals);

    QVector<ChosenSetInfo> chosen;
    QVector<RejectedSetInfo> rejected;
    qint32 numLeftOut = 0;
    QString firstLeftOut;
    StepFigures figures;
    for (int row = 0; row < m_rsGensets.Count(); ++row) {
        Candidate c;
        Verdict v;
        try {
            // TestCandidate relies on a complete candidate, so reading comes first. Only a CError
            // is confined to the row; any other exception ends the run.
            c = ReadCandidate(row, run);
            v = TestCandidate(c, run, totals, allowedDips, distortion, figures);
        } catch (const CError& e) {
            // A row that cannot be judged must not cost the engineer the others; the engineer is
            // told how many there were and why the first was left out.
            const QString model = LeftOutModel(row);
            LogMessageQuietly(LeftOutLine(model, e));
            // The counter is raised after the comparison, so only the first row left out supplies
            // the reason, while all of them are counted and logged.
            if (numLeftOut++ == 0)
                firstLeftOut = model + QStringLiteral(", ") + e.Description();
            continue;
        }
        // Only a genset that makes its list gets a record.
        if (v.Bits == 0) {
            // The comparison must run the same way as the one in AddChosenSet, rising here and
            // falling for the rejected list below.
            if (KeepsPlace(chosen, c.DeratedKW, m_lMaxSetsRecommended, std::less<double>())) {
                RejectedSetInfo record = MakeRecord(c, v, figures);
                // The record is built in the fuller rejected form, and only its ChosenSetInfo part
                // is moved into the list; the rejection reason, 0 here, is dropped.
                AddChosenSet(chosen, std::move(static_cast<ChosenSetInfo&>(record)), m_lMaxSetsRecommended);
            }
        } else if ((v.Bits & RejUnderMinLoading) == 0) {
            // A genset refused for minimum loading reaches neither list: it is too large, and this
            // list is for those that are too small.
            if (KeepsPlace(rejected, c.DeratedKW, m_lMaxSetsUndersized, std::greater<double>()))
                AddRejectedSet(rejected, MakeRecord(c, v, figures), m_lMaxSetsUndersized);
        }
    }

    // Closed only once all rows have been judged. An error before this point leaves the rows open,
    // so the run can be repeated without a new query.
    m_bGensetsOpen = false;
    m_rsGensets = CDbTable();

    // The results change together from here on, with lists, left-out count and totals all from the
    // same run.
    m_aChosenSets = std::move(chosen);
    m_aRejectedSets = std::move(rejected);
    m_lNumLeftOutRows = numLeftOut;
    m_sFirstLeftOutReason = firstLeftOut;
    m_bVTHD_CalcsValid = run.VTHD_CalcsValid;
    m_dTotalRunningKW = totals.TotalRunningKW();
    m_dPeakStartingKVA = totals.PeakStartingKVA();
    return NumChosenSets();
}

// Checks the index, which counts from 0 in list order, and reports a bad one under the public
// accessor's name. The reference points into the list and holds only until the next run replaces
// it; the accessors that use it return values.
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

// Makes a pair of accessors from one field: Name reads the recommended list, and the same name
// with Rej added reads the undersized one. The method name is also turned into the error source,
// so the two cannot drift apart.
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
// Written out by hand, as are its neighbours, because of the underscore before Rej: the macro
// would form StepVTHD_ARej.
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
// A set of bits, of which several can be on at once. RejUnderMinLoading does not occur in it,
// since ChooseSets keeps no record of such a genset.
qint32 CDesigner::RejectionReason(qint32 i) const {
    return Rejected(i, "CDesigner::RejectionReason").RejectionReason;
}
