#pragma once

#include <QtGlobal>

// What the load entry dialogs need of the load-profile panel: the step they propose and the way
// to show a load they have added. The panel implements it.
class ILoadProfileView {
public:
    virtual ~ILoadProfileView() = default;

    // The 1-based number of the selected step (or of the step holding the selected load); 0 when
    // nothing has been selected.
    virtual qint32 SelectedStep() const = 0;
    // Shows a load that step lStepNum already holds under lLoadID. Raises the model's error when
    // there is no such step or load; the tree is then unchanged.
    virtual void DisplayNewLoad(qint32 lStepNum, qint32 lLoadID) = 0;
};
