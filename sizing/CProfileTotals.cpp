/*
 * Turns a load profile into per-step totals in kW, kvar and kVA in one pass over the steps. Each
 * step's figures are read and scaled, combined with the totals stored for the step before it, and
 * then given their derived per-phase figures. Because stored running totals are already
 * cumulative, adding just the preceding step covers all earlier ones. A sum that overflows raises
 * an error in the constructor instead of reaching the genset tests.
 */
#include "CProfileTotals.h"

#include "CError.h"

#include <cmath>

namespace {

// The overflow errors name the sizing run as their source; OutOfRange names its own method
// instead.
const QString kSource = QStringLiteral("CDesigner::ChooseSets");

// A step's answer in W, var or VA as kW, kvar or kVA. A NaN would pass every later test
// silently, so it is refused here with the error the arithmetic would have raised.
double Kilo(double value) {
    if (!std::isfinite(value))
        throw CError::Overflow(kSource);
    return value / 1000;
}

// The same refusal for sums, without the scaling: two finite figures can still add up to infinity.
double Finite(double value) {
    if (!std::isfinite(value))
        throw CError::Overflow(kSource);
    return value;
}

// The step's own figures, before the earlier steps are added.
CStepTotals ReadStep(const ISizingLoadStep& step) {
    CStepTotals t;
    const ISizingLoadStep::PhaseTotals runW = step.TotalRunningRealPowers();
    for (qint32 p = 0; p <= 3; ++p)
        t.StepRunKW[p] = Kilo(runW[p]);
    t.StepRunKVAR = Kilo(step.TotalRunningImgPower(0));
    t.SixPulseKW = Kilo(step.TotalSixPulseRectPower());
    t.TwelvePulseKW = Kilo(step.TotalTwelvePulseRectPower());
    t.SixPulseFilteredKW = Kilo(step.TotalSixPulseRectFilteredPower());
    t.TwelvePulseFilteredKW = Kilo(step.TotalTwelvePulseRectFilteredPower());
    t.PhaseCtrlKW = Kilo(step.TotalSixPulsePPCPower());
    // Position 0 of the three single-phase arrays is not filled and stays 0, so the loop starts at
    // phase 1.
    const ISizingLoadStep::PhaseTotals rectW = step.TotalSinglePhaseRectPowers();
    const ISizingLoadStep::PhaseTotals elecW = step.TotalElectBallastRealPowers();
    const ISizingLoadStep::PhaseTotals magW = step.TotalMagBallastRealPowers();
    for (qint32 p = 1; p <= 3; ++p) {
        t.SinglePhaseRectKW[p] = Kilo(rectW[p]);
        t.ElecBallastKW[p] = Kilo(elecW[p]);
        t.MagBallastKW[p] = Kilo(magW[p]);
    }
    t.StepStartingKW = Kilo(step.TotalStartingRealPower(0));
    // Only the step's own starting kvar at this point; from step 2 on the constructor adds the
    // earlier steps' running kvar.
    t.StartKVAR = Kilo(step.TotalStartingImgPower(0));
    return t;
}

void Accumulate(CStepTotals& t, const CStepTotals& before) {
    for (int p = 0; p <= 3; ++p) {
        t.StepRunKW[p] = Finite(t.StepRunKW[p] + before.StepRunKW[p]);
        t.SinglePhaseRectKW[p] = Finite(t.SinglePhaseRectKW[p] + before.SinglePhaseRectKW[p]);
        t.ElecBallastKW[p] = Finite(t.ElecBallastKW[p] + before.ElecBallastKW[p]);
        t.MagBallastKW[p] = Finite(t.MagBallastKW[p] + before.MagBallastKW[p]);
    }
    t.StepRunKVAR = Finite(t.StepRunKVAR + before.StepRunKVAR);
    t.SixPulseKW = Finite(t.SixPulseKW + before.SixPulseKW);
    t.TwelvePulseKW = Finite(t.TwelvePulseKW + before.TwelvePulseKW);
    t.SixPulseFilteredKW = Finite(t.SixPulseFilteredKW + before.SixPulseFilteredKW);
    t.TwelvePulseFilteredKW = Finite(t.TwelvePulseFilteredKW + before.TwelvePulseFilteredKW);
    t.PhaseCtrlKW = Finite(t.PhaseCtrlKW + before.PhaseCtrlKW);
}

// Must run after Accumulate, which does not add up these two arrays. Three-phase loads count a
// third per phase: 30 kW phase-controlled, 60 kW 6-pulse and 10 kW of single-phase loads give 10 +
// 20 + 10 = 40 kW.
void Derive(CStepTotals& t) {
    for (int p = 1; p <= 3; ++p) {
        t.BallastKW[p] = Finite(t.MagBallastKW[p] + t.ElecBallastKW[p]);
        t.NonlinearKW[p] =
            Finite(t.PhaseCtrlKW / 3 + (t.SinglePhaseRectKW[p] + t.ElecBallastKW[p] + t.MagBallastKW[p]) +
                   t.SixPulseKW / 3 + t.TwelvePulseKW / 3);
    }
}

} // namespace

CProfileTotals::CProfileTotals(const ISizingLoadProfile& profile) {
    const qint32 n = profile.NumLoadSteps();
    // A negative count would become a huge unsigned size in reserve; the loop below simply does
    // not run for it.
    m_steps.reserve(n > 0 ? n : 0);
    for (qint32 s = 1; s <= n; ++s) {
        const ISizingLoadStep& step = profile.LoadStep(s);
        CStepTotals t = ReadStep(step);
        if (s == 1) {
            t.StartKW = t.StepStartingKW;
            t.StartKVA = Kilo(step.TotalStartingApparentPower(0));
        } else {
            const CStepTotals& before = m_steps.back();
            // The kVA is rebuilt from summed kW and kvar, since kVA of different power factors
            // cannot be added. Starting 30 kW and 40 kvar on top of a running 30 kW and 40 kvar
            // gives 60 and 80, so 100 kVA.
            t.StartKW = Finite(t.StepStartingKW + before.StepRunKW[0]);
            t.StartKVAR = Finite(t.StartKVAR + before.StepRunKVAR);
            t.StartKVA = Finite(std::sqrt(t.StartKVAR * t.StartKVAR + t.StartKW * t.StartKW));
            Accumulate(t, before);
        }
        Derive(t);
        if (t.StartKVA > m_dPeakStartingKVA)
            m_dPeakStartingKVA = t.StartKVA;
        m_steps.push_back(t);
    }
    if (!m_steps.empty())
        m_dTotalRunningKW = m_steps.back().StepRunKW[0];
}

void CProfileTotals::OutOfRange() {
    throw CError::SubscriptOutOfRange(QStringLiteral("CProfileTotals::Step"));
}
