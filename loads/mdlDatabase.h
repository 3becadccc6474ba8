#pragma once

#include <QString>

// Fills the program-wide motor power conversion table (CMotorPowerTable::Instance()) from the
// genset database; called once while the main window starts up. Returns "" when the table was
// read whole, otherwise the text to show the engineer once the main window is up: a table that
// is missing, empty or partly read would otherwise fail later inside every motor and
// air-conditioning load.
QString LoadMotorPowerConversions(const QString& sDBConnectStr);
