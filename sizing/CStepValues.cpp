/*
 * Checks the step number, counted from 1, before shifting it to the vector's position; an empty
 * list refuses every number, as UBound is 0.
 */
#include "CStepValues.h"

#include "CError.h"

double CStepValues::operator()(qint32 lStepNum) const {
    if (lStepNum < 1 || lStepNum > UBound())
        throw CError::SubscriptOutOfRange(QStringLiteral("CStepValues::Item"));
    return m_values.at(lStepNum - 1);
}

void CStepValues::Set(qint32 lStepNum, double value) {
    if (lStepNum < 1 || lStepNum > UBound())
        throw CError::SubscriptOutOfRange(QStringLiteral("CStepValues::Item"));
    m_values[lStepNum - 1] = value;
}
