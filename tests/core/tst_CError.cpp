/*
 * Checks how a CError becomes text for the user: the dialog text takes the object error base off
 * numbers in its range, while the command text and the raw dialog text keep the number whole.
 */
#include "CError.h"

#include <QtTest>

class tst_CError : public QObject {
    Q_OBJECT
private slots:
    void dialogText_data();
    void dialogText();
    void commandTextKeepsNumber();
};

void tst_CError::dialogText_data() {
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("field error shown as is") << qint32(3) << "Error #3\nbad";
    // The base is -2147221504. Offset 65535 is still shown alone, but offset 65536 is printed in
    // full as -2147155968.
    QTest::newRow("interface error less its base") << ObjectError(100) << "Error #100\nbad";
    QTest::newRow("top of the range") << ObjectError(0xFFFF) << "Error #65535\nbad";
    QTest::newRow("just past the range stays whole") << ObjectError(0x10000) << "Error #-2147155968\nbad";
    QTest::newRow("negative outside the range") << qint32(-1) << "Error #-1\nbad";
}

void tst_CError::dialogText() {
    QFETCH(qint32, number);
    QFETCH(QString, expected);
    // The source, X::Y, must not appear in the text.
    QCOMPARE(ErrorDialogText(CError(number, "X::Y", "bad")), expected);
}

void tst_CError::commandTextKeepsNumber() {
    const CError e(ObjectError(1), "CLoadProfile::AddLoadStep", "d");
    QCOMPARE(CommandErrorText(e), QString("ERROR: -2147221503\nd"));
    QCOMPARE(ErrorDialogTextRaw(e), QString("Error #-2147221503\nd"));
    QCOMPARE(e.Source(), QString("CLoadProfile::AddLoadStep"));
    QCOMPARE(CError::DivisionByZero("s").Number(), 11);
    QCOMPARE(CError::Overflow("s").Description(), QString("Overflow"));
}

QTEST_APPLESS_MAIN(tst_CError)
#include "tst_CError.moc"
