/*
 * Keeps one replaceable callback for the whole program; Beep calls it when set and otherwise stays
 * silent.
 */
#include "mdlBeep.h"

#include <utility>

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void Beep() {
    if (Handler())
        Handler()();
}

std::function<void()> SetBeepHandler(std::function<void()> handler) {
    return std::exchange(Handler(), std::move(handler));
}
