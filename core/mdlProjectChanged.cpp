/*
 * Keeps the flag in one function-local static, false until first set.
 */
#include "mdlProjectChanged.h"

namespace {
bool& Flag() {
    static bool changed = false;
    return changed;
}
} // namespace

bool ProjectChanged() {
    return Flag();
}

void SetProjectChanged(bool bChanged) {
    Flag() = bChanged;
}
