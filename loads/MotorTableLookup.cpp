/*
 * Answers motor table lookups by interpolating between two columns of one shared table.
 */
#include "MotorTableLookup.h"

#include "mdlUtility.h"

namespace MotorTableLookup {

namespace {

const Table kNoTable;
// Never null: SetTable swaps nullptr for the empty table, so lookups need no check of their own.
const Table* gTable = &kNoTable;

} // namespace

double RunningKWFromHP(double hp) {
    return InterpolateXY(hp, gTable->HP, gTable->RunningKW);
}

double RunningKVAFromRunningKW(double kW) {
    return InterpolateXY(kW, gTable->RunningKW, gTable->RunningKVA);
}

double StartingPFFromHP(double hp) {
    return InterpolateXY(hp, gTable->HP, gTable->SPF);
}

void SetTable(const Table* table) {
    gTable = table ? table : &kNoTable;
}

} // namespace MotorTableLookup
