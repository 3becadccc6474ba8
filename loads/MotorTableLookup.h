#pragma once

#include <QVector>

// The lookups the load models make in the motor power conversion table: linear
// interpolation between rows, linear extrapolation beyond both ends (InterpolateXY).
// With no table, an empty table or a single row every lookup fails with the
// interpolation's own error, as it would on the empty lists of a failed load.
namespace MotorTableLookup {

// Running kW of a motor of hp horsepower.
double RunningKWFromHP(double hp);
// Running kVA of a motor whose running power is kW.
double RunningKVAFromRunningKW(double kW);
// Power factor while starting, of a motor of hp horsepower.
double StartingPFFromHP(double hp);

// Four parallel lists in ascending horsepower, element i of each from the same row;
// kW and kVA as the table stores them.
struct Table {
    QVector<double> HP;
    QVector<double> RunningKW;
    QVector<double> RunningKVA;
    QVector<double> SPF;
};

// Points the lookups at the program's table; nullptr leaves them with none. The table
// must outlive its use.
void SetTable(const Table* table);

} // namespace MotorTableLookup
