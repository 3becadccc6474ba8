/*
 * Plain arithmetic with fixed factors and one step table, with no state and no range checks.
 */
#include "mdlConvert.h"

double FahrenheitToCelsius(double f) {
    return (f - 32.0) * (5.0 / 9.0);
}
double CelsiusToFahrenheit(double c) {
    return (9.0 / 5.0) * c + 32.0;
}
double MetersToFeet(double m) {
    return m * 3.28084;
}
double FeetToMeters(double ft) {
    return ft * 0.3048;
}
double HPToBTU(double hp) {
    return hp * 6250.0;
}
double BTUToHP(double btu) {
    return btu * 0.00016;
}
double HPToTons(double hp) {
    return hp * 0.5;
}
double TonsToHP(double tons) {
    return tons * 2.0;
}

// The tests run from the largest size down and the first match wins: 7.5 gives 5.95, 7.4 gives
// 6.7. Zero and negative sizes give 0.
double CompressorKVAPerHP(double hp) {
    if (hp >= 15)
        return 5.3;
    if (hp >= 7.5)
        return 5.95;
    if (hp >= 5)
        return 6.7;
    if (hp >= 3)
        return 7.55;
    if (hp >= 1.5)
        return 8.5;
    if (hp >= 1)
        return 9.5;
    if (hp > 0)
        return 10.6;
    return 0;
}
