/*
 * Loads the shared motor power table and returns its failure text.
 */
#include "mdlDatabase.h"

#include "CMotorPowerTable.h"

QString LoadMotorPowerConversions(const QString& sDBConnectStr) {
    CMotorPowerTable& table = CMotorPowerTable::Instance();
    table.Load(sDBConnectStr);
    return table.LoadFailure();
}
