#pragma once

#include "ISizingLoadProfile.h"

#include <QtGlobal>
#include <array>
#include <vector>

// The working totals of one load step, in kW, kvar and kVA. Running and harmonic totals are
// cumulative (steps 1 to s switched on together); the starting figures are the step's own loads
// starting on top of the running load of the steps before it. Per-phase arrays: [0] the whole
// step, [1] to [3] phases A to C (the harmonic ones use [1] to [3] only).
struct CStepTotals {
    std::array<double, 4> StepRunKW{};
    double StepRunKVAR = 0;
    double SixPulseKW = 0;
    double TwelvePulseKW = 0;
    double SixPulseFilteredKW = 0;
    double TwelvePulseFilteredKW = 0;
    double PhaseCtrlKW = 0;
    std::array<double, 4> SinglePhaseRectKW{};
    std::array<double, 4> ElecBallastKW{};
    std::array<double, 4> MagBallastKW{};
    std::array<double, 4> BallastKW{};
    std::array<double, 4> NonlinearKW{};
    double StartKW = 0;
    double StartKVAR = 0;
    double StartKVA = 0;
    // The starting kW of the step's own loads alone, without the earlier steps' running load.
    double StepStartingKW = 0;
};

// The totals of a whole load profile, read once per sizing run: each step is asked for its
// totals once, however many gensets are tested against them.
class CProfileTotals {
public:
    CProfileTotals() = default;

    // Asks every step in order. What a step raises passes on unchanged; a step answering a
    // figure that is not a finite number fails with the overflow error.
    explicit CProfileTotals(const ISizingLoadProfile& profile);

    qint32 NumSteps() const { return static_cast<qint32>(m_steps.size()); }
    // lStepNum from 1 to NumSteps; outside fails with the out-of-range error.
    const CStepTotals& Step(qint32 lStepNum) const {
        if (lStepNum < 1 || lStepNum > NumSteps())
            OutOfRange();
        return m_steps[static_cast<size_t>(lStepNum - 1)];
    }

    // The largest starting kVA of any step (never below 0) and the running kW of the whole
    // profile (0 without steps).
    double PeakStartingKVA() const { return m_dPeakStartingKVA; }
    double TotalRunningKW() const { return m_dTotalRunningKW; }

private:
    [[noreturn]] static void OutOfRange();
    std::vector<CStepTotals> m_steps;
    double m_dPeakStartingKVA = 0;
    double m_dTotalRunningKW = 0;
};
