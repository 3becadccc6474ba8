/*
 * Keeps the project's load steps in order as a vector of owning pointers. Inserting, swapping and
 * erasing move only the pointers, so a reference to a step stays valid until that step itself is
 * deleted. Callers address a step either by position, which shifts as steps come and go, or by
 * StepID, which stays with the step. Entry dialogs are reached through the registered opener.
 */
#include "CLoadProfile.h"

#include "CError.h"
#include "CLoadDialogOpener.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qint32 kProfileError = ObjectError(100);

QString ProfileSource(const char* member) {
    return QStringLiteral("CLoadProfile::") + QLatin1String(member);
}

} // namespace

void CLoadProfile::DisplayNewLoadInputForm(qint32 LoadType) {
    if (!m_dialogOpener)
        throw CError(kProfileError, ProfileSource("DisplayNewLoadInputForm"),
                     QStringLiteral("No load entry dialogs are available."));
    if (LoadType >= 0 && LoadType <= 8)
        m_dialogOpener->OpenLoadDialog(LoadType);
    else
        m_dialogOpener->ShowInformation(QStringLiteral("Load not implemented."), QStringLiteral("DEBUG"));
}

qint32 CLoadProfile::AddLoadStep(const QString& sDescription, qint32 lMaxVoltDipOverride, qint32 lStepNum) {
    if (lStepNum > NumLoadSteps() + 1 || lStepNum < 0)
        throw CError(kProfileError, ProfileSource("AddLoadStep"),
                     QStringLiteral("Invalid load step number."));
    // The new step is filled in completely before it enters the vector. If the override is
    // refused, the step is released here and neither the list nor the ID counter has changed.
    auto step = std::make_unique<CLoadStep>();
    step->SetDescription(sDescription);
    step->SetMaxVoltageDipOverride(lMaxVoltDipOverride);
    step->SetStepID(m_nextStepID);
    const qint32 id = step->StepID();
    // With three steps, position 2 inserts before index 1 and the old second step becomes the
    // third; positions 0 and 4 append.
    if (lStepNum >= 1 && lStepNum <= NumLoadSteps())
        m_steps.insert(m_steps.begin() + (lStepNum - 1), std::move(step));
    else
        m_steps.push_back(std::move(step));
    ++m_nextStepID;
    return id;
}

void CLoadProfile::CheckPosition(qint32 lStepNum, const char* member) const {
    if (lStepNum < 1 || lStepNum > NumLoadSteps())
        throw CError(kProfileError, ProfileSource(member), QStringLiteral("Invalid load step number."));
}

CLoadStep& CLoadProfile::LoadStep(qint32 lStepNum) const {
    CheckPosition(lStepNum, "LoadStep");
    return *m_steps[static_cast<size_t>(lStepNum - 1)];
}

CLoadStep* CLoadProfile::LoadStepByID(qint32 lStepID) const {
    if (lStepID < 0)
        throw CError(kProfileError, ProfileSource("LoadStepByID"), QStringLiteral("Invalid load step ID."));
    for (const auto& step : m_steps)
        if (step->StepID() == lStepID)
            return step.get();
    return nullptr;
}

void CLoadProfile::DeleteLoadStep(qint32 lStepID) {
    const auto it = std::find_if(m_steps.begin(), m_steps.end(),
                                 [&](const std::unique_ptr<CLoadStep>& s) { return s->StepID() == lStepID; });
    if (it != m_steps.end())
        m_steps.erase(it);
}

// The ID counter is not reset, so steps added afterwards continue the numbering.
void CLoadProfile::DeleteAllLoadSteps() {
    m_steps.clear();
}

void CLoadProfile::RaiseLoadStep(qint32 lStepNum) {
    CheckPosition(lStepNum, "RaiseLoadStep");
    if (lStepNum == NumLoadSteps())
        return;
    // The last position has already returned, so i + 1 is a valid index. Raising position 1 of
    // three swaps indexes 0 and 1.
    const auto i = static_cast<size_t>(lStepNum - 1);
    std::swap(m_steps[i], m_steps[i + 1]);
}

void CLoadProfile::LowerLoadStep(qint32 lStepNum) {
    CheckPosition(lStepNum, "LowerLoadStep");
    if (lStepNum == 1)
        return;
    const auto i = static_cast<size_t>(lStepNum - 1);
    std::swap(m_steps[i - 1], m_steps[i]);
}
