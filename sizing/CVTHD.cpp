/*
 * Works out a voltage distortion figure for each of three phases from the non-linear loads and the
 * generator's power and impedance. The setters check and store the inputs, Shares reduces the
 * loads to four values per phase at fixed impedance breakpoints, and Distortion interpolates
 * between those for one generator. Distortion takes all it needs as arguments, so one set of
 * shares can serve many generators. VTHD runs both halves on the stored values and needs the
 * generator power set first.
 */
#include "CVTHD.h"

#include "CError.h"

namespace {

// Rows are the breakpoints (harmonic impedance 0.005, 0.01, 0.05, 0.1), columns the terms
// fB*f12, fB*f6, fB*fS, fB^2, fB, fS*f12, fS*f6, fS^2, fS, f6*f12, f6^2, f6, 1, f12, f12^2.
constexpr CVTHD::CoefTable kHighTwelvePulseCoefs{{
    {0.461, 0.443, -0.236, -0.306, 0.362, -0.000121, -1.365, 1.693, 0.09, -0.981, 2.287, 0.384, 0.932, 0.095,
     0.616},
    {0.658, 1.947, 0.678, -2.605, 0.678, -1.27, -2.228, 2.98, 0.16, -0.57, 1.761, 0.911, 1.524, -0.224,
     0.958},
    {-1.646, -0.955, 3.501, -0.953, -0.053, -2.576, -2.607, 3.96, 2.244, 2.521, 2.331, 1.29, 3.843, 0.361,
     2.063},
    {-2.478, 1.928, 8.249, -5.814, 1.885, -3.937, -9.91, 7.49, 1.892, 3.721, 5.434, 1.173, 5.518, 0.567,
     3.261},
}};

// Same layout as the table above; Shares uses this one for a phase whose 12-pulse share is below
// 0.125.
constexpr CVTHD::CoefTable kLowTwelvePulseCoefs{{
    {7.98, 10.83, 14.99, 5.27, 14.11, -1.49, 13.15, 9.91, 11.59, 8.66, 6.76, 14.44, -18.18, 17.31, 2.16},
    {7.66, 13.42, 17.98, 6.68, 16.35, -0.02, 13.93, 11.82, 14.33, 10.19, 8.79, 16.94, -21.02, 20.38, 2.55},
    {-2.861, 12.356, 13.866, 4.439, 14.392, -1.651, 10.223, 11.04, 14.347, 1.614, 8.503, 13.565, -12.441,
     3.229, 0.404},
    {-6.396, 28.836, 34.207, 13.311, 32.234, 1.635, 25.212, 21.74, 32.279, 10.708, 17.58, 31.819, -35.332,
     21.416, 2.677},
}};

// Not-a-number fails these as well as negatives.
bool IsPositive(double v) {
    return v > 0;
}
// Zero is accepted here because a kind of load may be absent, while generator power and impedance
// must be above 0.
bool IsNonNegative(double v) {
    return v >= 0;
}

// Takes plain C strings so that QStrings are built only on refusal. The setters call it before
// they assign, so a refused value leaves the old one in place.
void RefuseUnless(bool accepted, const char* source, const char* description) {
    if (!accepted)
        throw CError(ObjectError(1), QString::fromLatin1(source), QString::fromLatin1(description));
}

// Phases count from 0 to 2 here, unlike the per-phase arrays of CStepTotals, which keep them at 1
// to 3.
void CheckPhase(qint32 Phase, const char* source) {
    if (Phase < 0 || Phase > 2)
        throw CError::SubscriptOutOfRange(QString::fromLatin1(source));
}

// The value is checked before the phase.
void SetPhaseValue(std::array<double, 3>& field, qint32 Phase, double value, const char* source,
                   const char* description) {
    RefuseUnless(IsNonNegative(value), source, description);
    CheckPhase(Phase, source);
    field[Phase] = value;
}

} // namespace

CVTHD::CVTHD() : HighTwelvePulseCoefs(kHighTwelvePulseCoefs), LowTwelvePulseCoefs(kLowTwelvePulseCoefs) {}

void CVTHD::SetGenPower(double dNewPwr) {
    RefuseUnless(IsPositive(dNewPwr), "CVTHD::GenPower", "Invalid generator power input.");
    m_dGenPower = dNewPwr;
}

void CVTHD::SetGenImpedance(double dNewZ) {
    RefuseUnless(IsPositive(dNewZ), "CVTHD::GenImpedance", "Invalid generator impedance input.");
    m_dGenImpedance = dNewZ;
}

void CVTHD::SetRectifierPwr12P(double dNewPwr) {
    RefuseUnless(IsNonNegative(dNewPwr), "CVTHD::RectifierPwr12P", "Invalid 12 pulse rectifier power input.");
    m_dRectifierPwr12P = dNewPwr;
}

void CVTHD::SetRectifierPwr6P(double dNewPwr) {
    RefuseUnless(IsNonNegative(dNewPwr), "CVTHD::RectifierPwr6P", "Invalid 6 pulse rectifier power input.");
    m_dRectifierPwr6P = dNewPwr;
}

// Shares adds this to the 6-pulse rectifier power, so the two have no coefficients of their own.
void CVTHD::SetPhaseCtrlPwr6P(double dNewPwr) {
    RefuseUnless(IsNonNegative(dNewPwr), "CVTHD::PhaseCtrlPwr6P",
                 "Invalid 6 pulse phase controlled power input.");
    m_dPhaseCtrlPwr6P = dNewPwr;
}

double CVTHD::SinglePhaseRectPwr(qint32 Phase) const {
    CheckPhase(Phase, "CVTHD::SinglePhaseRectPwr");
    return m_aSinglePhaseRectPwr[Phase];
}

void CVTHD::SetSinglePhaseRectPwr(qint32 Phase, double dNewPwr) {
    SetPhaseValue(m_aSinglePhaseRectPwr, Phase, dNewPwr, "CVTHD::SinglePhaseRectPwr",
                  "Invalid single phase rectifier power input.");
}

double CVTHD::SinglePhaseElecBallastPwr(qint32 Phase) const {
    CheckPhase(Phase, "CVTHD::SinglePhaseElecBallastPwr");
    return m_aSinglePhaseElecBallastPwr[Phase];
}

void CVTHD::SetSinglePhaseElecBallastPwr(qint32 Phase, double dNewPwr) {
    SetPhaseValue(m_aSinglePhaseElecBallastPwr, Phase, dNewPwr, "CVTHD::SinglePhaseElecBallastPwr",
                  "Invalid single phase electric ballast power input.");
}

double CVTHD::SinglePhaseMagBallastPwr(qint32 Phase) const {
    CheckPhase(Phase, "CVTHD::SinglePhaseMagBallastPwr");
    return m_aSinglePhaseMagBallastPwr[Phase];
}

void CVTHD::SetSinglePhaseMagBallastPwr(qint32 Phase, double dNewPwr) {
    SetPhaseValue(m_aSinglePhaseMagBallastPwr, Phase, dNewPwr, "CVTHD::SinglePhaseMagBallastPwr",
                  "Invalid single phase magnetic ballast power input.");
}

// Holds what the last VTHD call wrote; changing a load or generator value afterwards does not
// refresh it.
double CVTHD::HarmonicImpedance(qint32 Phase) const {
    CheckPhase(Phase, "CVTHD::HarmonicImpedance");
    return m_aHarmonicImpedance[Phase];
}

CVTHD::LoadShares CVTHD::Shares() const {
    LoadShares shares;
    const double s6 = m_dPhaseCtrlPwr6P + m_dRectifierPwr6P;
    // Three-phase loads are spread evenly over the phases. With 60 kW in s6, 30 kW of 12-pulse, 10
    // kW of ballast and 10 kW of single-phase rectifiers on a phase, t is 50 and the shares are
    // f12 0.2, f6 0.4, fS 0.2 and fB 0.2.
    const double perPhaseThreePhase = (s6 + m_dRectifierPwr12P) / 3;
    for (int p = 0; p < 3; ++p) {
        const double b = m_aSinglePhaseMagBallastPwr[p] + m_aSinglePhaseElecBallastPwr[p];
        const double t = b + m_aSinglePhaseRectPwr[p] + perPhaseThreePhase;
        shares.PhaseKW[p] = t;

        double f12 = 0, f6 = 0, fS = 0, fB = 0;
        // Avoids dividing by a zero or tiny load. The shares then stay 0 and only the constant
        // term counts; with t at 0 the impedance in Distortion is 0 too, and so is the result.
        if (t > 0.01) {
            f12 = (m_dRectifierPwr12P / 3) / t;
            f6 = (s6 / 3) / t;
            fS = m_aSinglePhaseRectPwr[p] / t;
            fB = b / t;
        }
        // The order must match the columns of the coefficient tables, since the sum below pairs
        // them by position.
        const std::array<double, kTerms> x{fB * f12, fB * f6, fB * fS, fB * fB, fB,
                                           fS * f12, fS * f6, fS * fS, fS,      f6 * f12,
                                           f6 * f6,  f6,      1.0,     f12,     f12 * f12};
        // Chosen per phase, so an unbalanced load can use different tables on different phases;
        // exactly 0.125 takes the high one.
        const CoefTable& c = f12 >= 0.125 ? HighTwelvePulseCoefs : LowTwelvePulseCoefs;
        for (int j = 0; j < kBreakpoints; ++j) {
            double sum = 0;
            for (int k = 0; k < kTerms; ++k)
                sum += c[j][k] * x[k];
            shares.R[p][j] = sum;
        }
    }
    return shares;
}

void CVTHD::Distortion(const LoadShares& shares, double dGenPower, double dGenImpedance,
                       std::span<double> dResultVTHD, std::span<double> dHarmonicImpedance) {
    // Runs for every genset at every step: the error's source is made only when it is raised.
    const char* source = "CVTHD::VTHD";
    if (dResultVTHD.size() < 3 || dHarmonicImpedance.size() < 3)
        throw CError::SubscriptOutOfRange(QString::fromLatin1(source));
    // Only zero is refused here. A negative power with a positive load and impedance gives a
    // negative z and ends in the error below.
    if (dGenPower == 0)
        throw CError::DivisionByZero(QString::fromLatin1(source));

    const double phasePower = dGenPower / 3;
    // Scales the impedance by how much of the generator's phase power the load takes: 50 kW on a
    // 300 kW generator with impedance 0.1 gives 50 * 0.1 / 100 = 0.05.
    for (int p = 0; p < 3; ++p)
        dHarmonicImpedance[p] = shares.PhaseKW[p] * dGenImpedance / phasePower;

    for (int p = 0; p < 3; ++p) {
        const double z = dHarmonicImpedance[p];
        const auto& r = shares.R[p];
        // Straight lines join the breakpoints, starting from 0 at z = 0. With r[1] = 4 and r[2] =
        // 8, z = 0.03 gives 4 + 4 * 0.02 / 0.04 = 6. Above 0.1 the slope of the last segment
        // carries on without a cap. The final branch also catches a NaN, which fails every
        // comparison.
        double result;
        if (z >= 0 && z <= 0.005)
            result = r[0] * z / 0.005;
        else if (z > 0.005 && z <= 0.01)
            result = r[0] + (r[1] - r[0]) * (z - 0.005) / 0.005;
        else if (z > 0.01 && z <= 0.05)
            result = r[1] + (r[2] - r[1]) * (z - 0.01) / 0.04;
        else if (z > 0.05 && z <= 0.1)
            result = r[2] + (r[3] - r[2]) * (z - 0.05) / 0.05;
        else if (z > 0.1)
            result = r[3] + (r[3] - r[2]) * (z - 0.1) / 0.05;
        else
            throw CError(ObjectError(2), QString::fromLatin1(source),
                         QStringLiteral("Negative harmonic impedance calculated."));
        dResultVTHD[p] = result;
    }
}

void CVTHD::VTHD(std::span<double> dResultVTHD) {
    if (dResultVTHD.size() < 3)
        throw CError::SubscriptOutOfRange(QStringLiteral("CVTHD::VTHD"));
    // SetGenPower never stores 0, so a zero means the power was not set through it. Checking here
    // as well as in Distortion refuses the call before Shares is worked out.
    if (m_dGenPower == 0)
        throw CError::DivisionByZero(QStringLiteral("CVTHD::VTHD"));
    Distortion(Shares(), m_dGenPower, m_dGenImpedance, dResultVTHD, m_aHarmonicImpedance);
}
