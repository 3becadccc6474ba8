#pragma once

#include <exception>

// Runs one step of a routine whose failing steps are passed over without a message.
template <typename Step> void Skippable(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}
