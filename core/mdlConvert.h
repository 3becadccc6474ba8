#pragma once

// Conversions between the model's units (metres, degrees C, horsepower) and the ones shown.
double FahrenheitToCelsius(double f);
double CelsiusToFahrenheit(double c);
double MetersToFeet(double m);
double FeetToMeters(double ft);
double HPToBTU(double hp);
double BTUToHP(double btu);
double HPToTons(double hp);
double TonsToHP(double tons);

// Starting kVA per horsepower of a compressor, a step table with boundaries belonging to the larger size.
double CompressorKVAPerHP(double hp);
