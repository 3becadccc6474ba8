#pragma once

#include "ISizingLoadStep.h"

// The load profile as the sizing engine reads it: the steps by 1-based position.
class ISizingLoadProfile {
public:
    virtual ~ISizingLoadProfile() = default;

    virtual qint32 NumLoadSteps() const = 0;
    // lStepNum from 1 to NumLoadSteps. The engine asks one step at a time: the reference need
    // only stay valid until the next call.
    virtual const ISizingLoadStep& LoadStep(qint32 lStepNum) const = 0;
};
