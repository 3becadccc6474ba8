#pragma once

#include "CError.h"
#include "CMotorPowerTable.h"

#include <QtTest>
#include <functional>

// Figures given to two decimals (VA, W, var) are compared to half a unit of the last digit.
inline bool Near(double actual, double expected, double tolerance = 0.005) {
    return qAbs(actual - expected) <= tolerance;
}

#define QCOMPARE_NEAR(actual, expected)                                                                      \
    do {                                                                                                     \
        const double a_ = (actual);                                                                          \
        const double e_ = (expected);                                                                        \
        QVERIFY2(Near(a_, e_), qPrintable(QStringLiteral("%1 is %2, expected %3")                            \
                                              .arg(QLatin1String(#actual))                                   \
                                              .arg(a_, 0, 'g', 12)                                           \
                                              .arg(e_, 0, 'g', 12)));                                        \
    } while (false)

// Runs call and returns the error it raised; one numbered 0 when it raised none, so the
// caller's comparison of the number fails.
inline CError CaughtError(const std::function<void()>& call) {
    try {
        call();
    } catch (const CError& e) {
        return e;
    }
    return CError(0, QStringLiteral("(no error raised)"), QString());
}

// A setter either takes the value, or refuses it with its own error and keeps the old value.
inline void VerifySetter(const std::function<void()>& set, const std::function<double()>& get, double value,
                         qint32 error, const QString& source, const QString& description) {
    const double before = get();
    if (error == 0) {
        set();
        QCOMPARE(get(), value);
        return;
    }
    const CError e = CaughtError(set);
    QCOMPARE(e.Number(), error);
    QCOMPARE(e.Source(), source);
    QCOMPARE(e.Description(), description);
    QCOMPARE(get(), before);
}

// A small motor power conversion table in force for the fixture's lifetime.
class MotorTableFixture {
public:
    explicit MotorTableFixture(const CMotorPowerTable::Rows& rows) {
        CMotorPowerTable::Instance().SetRows(rows);
    }
    ~MotorTableFixture() { CMotorPowerTable::Instance().Clear(); }
    MotorTableFixture(const MotorTableFixture&) = delete;
    MotorTableFixture& operator=(const MotorTableFixture&) = delete;
};
