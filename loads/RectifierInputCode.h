#pragma once

#include <QtGlobal>

// Rectifier input type codes of the UPS and VFD loads (InputType). Only 6-pulse, 12-pulse
// and single-phase inputs place a load in a harmonic category.
namespace RectifierInputCode {
inline constexpr qint32 None = 0; // none chosen yet
inline constexpr qint32 SixPulse = 1;
inline constexpr qint32 TwelvePulse = 2;
inline constexpr qint32 MoreThanTwelvePulse = 3;
inline constexpr qint32 Active = 4;
inline constexpr qint32 SinglePhase = 5;
} // namespace RectifierInputCode
