#pragma once

#include "CMotorPowerTable.h"

#include <QStringList>

// The starting side of the motor dialog: code letters and starting multipliers for a fixture
// database. F and G carry round figures, so that the starting kVA can be worked by hand: 10 hp on
// G is 63 kVA locked rotor, on F 50. The first multiplier, across the line, is 1.
inline const QStringList kMotorCatalogue{
    "CREATE TABLE [Motor Code Letters] (CodeLetter TEXT, LRkVAPerHP REAL)",
    "INSERT INTO [Motor Code Letters] VALUES ('F', 5.0), ('G', 6.3), ('H', 6.7), ('J', 7.55), ('K', 8.5), "
    "('L', 9.5), ('M', 10.6)",
    "CREATE TABLE [Motor Starting Multiplier] (Multiplier REAL)",
    "INSERT INTO [Motor Starting Multiplier] VALUES (1.0), (0.68), (0.46), (0.6), (0.33), (1.0)"};

// Rows of the sample catalogue's motor power conversion table around the sizes the dialog tests
// use; each pair of neighbours is as in the whole table, so interpolations give the catalogue's
// figures.
inline CMotorPowerTable::Rows SampleMotorRows() {
    return {{0.5, 0.75, 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 900, 1000},
            {0.60, 0.82, 1.04, 1.49, 1.92, 2.77, 4.39, 6.45, 8.48, 12.55, 16.59, 699.93, 777.08},
            {1.00, 1.30, 1.57, 2.14, 2.67, 3.66, 5.49, 7.89, 10.21, 14.99, 19.68, 770.44, 853.94},
            {0.70, 0.67, 0.65, 0.63, 0.61, 0.58, 0.55, 0.49, 0.45, 0.42, 0.41, 0.21, 0.20}};
}
