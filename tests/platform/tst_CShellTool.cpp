#include "CShellTool.h"
#include "mdlAnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_CShellTool : public QObject {
    Q_OBJECT
private slots:
    void exitCodeOfWaitedProgram();
    void missingProgram();
    void argumentsReachTheProgramUnchanged();
    void ansiText_data();
    void ansiText();
};

void tst_CShellTool::exitCodeOfWaitedProgram() {
    CShellTool shell;
    QCOMPARE(shell.ExecCmd("/bin/sh", {"-c", "exit 3"}), 3);
    QCOMPARE(shell.ExecCmd("/bin/sh", {"-c", "kill -9 $$"}), -1);
}

void tst_CShellTool::missingProgram() {
    CShellTool shell;
    QCOMPARE(shell.ExecCmd("/nonexistent/ampello-no-such-program"), -1);
    QCOMPARE(shell.ExecCmdModeless("/nonexistent/ampello-no-such-program"), 0);
}

// A text that a shell would split or expand arrives as one literal argument.
void tst_CShellTool::argumentsReachTheProgramUnchanged() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath("out.txt");
    const QString hostile = "a b; touch " + dir.filePath("pwned") + " $(id)";
    CShellTool shell;
    QCOMPARE(shell.ExecCmd("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", hostile, out}), 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), hostile);
    QVERIFY(!QFile::exists(dir.filePath("pwned")));

    QVERIFY(shell.ExecCmdModeless("/bin/sh", {"-c", "printf x > \"$1\"", "sh", dir.filePath("detached")}) !=
            0);
    QTRY_VERIFY(QFile::exists(dir.filePath("detached")));
}

void tst_CShellTool::ansiText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("plain") << "Error 5 : x" << QByteArray("Error 5 : x") << "Error 5 : x";
    QTest::newRow("latin letters") << QString::fromUtf8("café") << QByteArray("caf\xe9")
                                   << QString::fromUtf8("café");
    QTest::newRow("euro in the high controls")
        << QString::fromUtf8("5 €") << QByteArray("5 \x80") << QString::fromUtf8("5 €");
    QTest::newRow("outside the code page") << QString::fromUtf8("Ω ā") << QByteArray("? ?") << "? ?";
    QTest::newRow("undefined bytes come back as they were")
        << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D);
}

void tst_CShellTool::ansiText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    QCOMPARE(ToAnsiText(text), bytes);
    QCOMPARE(FromAnsiText(bytes), readBack);
}

QTEST_GUILESS_MAIN(tst_CShellTool)
#include "tst_CShellTool.moc"
