#include "mdlBeep.h"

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

void SetBeepHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}
