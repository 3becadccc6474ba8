#pragma once

#include "CLoadStep.h"
#include "DerefRange.h"

#include <memory>
#include <vector>

class CLoadDialogOpener;

// The ordered load steps of the open project, by 1-based position. Every new step gets the next
// StepID; the counter only grows during a run, so no StepID is handed out twice.
class CLoadProfile {
public:
    CLoadProfile() = default;
    CLoadProfile(const CLoadProfile&) = delete;
    CLoadProfile& operator=(const CLoadProfile&) = delete;

    qint32 NumLoadSteps() const { return static_cast<qint32>(m_steps.size()); }

    // The user interface's way of opening a load entry dialog; not owned.
    void SetDialogOpener(CLoadDialogOpener* opener) { m_dialogOpener = opener; }
    // Opens the entry dialog of the load type code and returns when it has closed; an unknown
    // code shows "Load not implemented.".
    void DisplayNewLoadInputForm(qint32 LoadType);

    // Creates a step and puts it at position lStepNum (0 or NumLoadSteps + 1 append); returns its
    // StepID. A position beyond that fails with error 0x80040000 + 100, an override outside 5 to
    // 35 with 0x80040000 + 1; the profile is then unchanged.
    qint32 AddLoadStep(const QString& sDescription, qint32 lMaxVoltDipOverride, qint32 lStepNum);
    // Position 1 to NumLoadSteps; otherwise error 0x80040000 + 100.
    CLoadStep& LoadStep(qint32 lStepNum) const;
    // nullptr when no step has the ID; a negative ID fails with error 0x80040000 + 100.
    CLoadStep* LoadStepByID(qint32 lStepID) const;
    // Removes the step with its loads; an unknown ID changes nothing.
    void DeleteLoadStep(qint32 lStepID);
    void DeleteAllLoadSteps();
    // Swap the step at lStepNum with its successor (Raise) or predecessor (Lower); nothing at the
    // end. A position outside 1 to NumLoadSteps fails with error 0x80040000 + 100.
    void RaiseLoadStep(qint32 lStepNum);
    void LowerLoadStep(qint32 lStepNum);

    // The steps in profile order.
    auto Steps() const { return StepRange(m_steps); }

private:
    struct OwnedStep {
        CLoadStep& operator()(const std::unique_ptr<CLoadStep>& s) const { return *s; }
    };
    using StepRange = DerefRange<std::vector<std::unique_ptr<CLoadStep>>, CLoadStep, OwnedStep>;

    void CheckPosition(qint32 lStepNum, const char* member) const;

    std::vector<std::unique_ptr<CLoadStep>> m_steps;
    qint32 m_nextStepID = 0;
    CLoadDialogOpener* m_dialogOpener = nullptr;
};
