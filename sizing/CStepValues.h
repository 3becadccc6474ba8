#pragma once

#include <QVector>
#include <QtGlobal>

// One value per load step, read by step number from 1 to the number of steps. A copy is
// independent of the original.
class CStepValues {
public:
    CStepValues() = default;
    explicit CStepValues(qint32 lNumSteps) : m_values(lNumSteps > 0 ? lNumSteps : 0, 0.0) {}
    // Step 1 first.
    explicit CStepValues(QVector<double> values) : m_values(std::move(values)) {}

    qint32 LBound() const { return 1; }
    qint32 UBound() const { return static_cast<qint32>(m_values.size()); }
    qint32 NumSteps() const { return UBound(); }

    // lStepNum outside 1 to NumSteps fails with the out-of-range error.
    double operator()(qint32 lStepNum) const;
    void Set(qint32 lStepNum, double value);

private:
    QVector<double> m_values;
};
