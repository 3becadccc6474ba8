/*
 * Drives the edit commands against real Qt boxes and checks both ends of each transfer, the box
 * text and the clipboard. A test builds a box, selects part of it, points a CEditMenu at it and
 * calls the command or asks whether it is possible. The clipboard belongs to the whole application
 * and outlives a test, so the tests put their own content there before judging it.
 */
#include "CEditMenu.h"
#include "CError.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

class tst_CEditMenu : public QObject {
    Q_OBJECT
private slots:
    void canCutAndCopy_data();
    void canCutAndCopy();
    void commandsOnEditableAndReadOnlyBoxes_data();
    void commandsOnEditableAndReadOnlyBoxes();
    void canPasteAsksTheClipboard();
    void copyFromTheReportView();
    void noTarget();
};

void tst_CEditMenu::canCutAndCopy_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("canCut");
    QTest::addColumn<bool>("canCopy");
    // Three characters select "480" out of "480 V". Locking the box takes away Cut but leaves
    // Copy, and with no selection neither is offered.
    QTest::newRow("selection, editable") << 3 << false << true << true;
    QTest::newRow("selection, locked") << 3 << true << false << true;
    QTest::newRow("nothing selected") << 0 << false << false << false;
}

void tst_CEditMenu::canCutAndCopy() {
    QFETCH(int, selected);
    QFETCH(bool, locked);
    QFETCH(bool, canCut);
    QFETCH(bool, canCopy);
    QLineEdit box("480 V");
    box.setReadOnly(locked);
    box.setSelection(0, selected);
    CEditMenu menu;
    menu.SetActiveTextBox(&box);
    QCOMPARE(menu.CanCut(), canCut);
    QCOMPARE(menu.CanCopy(), canCopy);
}

void tst_CEditMenu::commandsOnEditableAndReadOnlyBoxes_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("afterCut");
    QTest::addColumn<QString>("afterPaste");
    // Cutting "480" from "480 V" leaves " V", and pasting "xy" at the start then gives "xy V". The
    // second column builds on the result of the first.
    QTest::newRow("editable") << false << " V"
                              << "xy V";
    QTest::newRow("read-only box never changes") << true << "480 V"
                                                 << "480 V";
}

void tst_CEditMenu::commandsOnEditableAndReadOnlyBoxes() {
    QFETCH(bool, locked);
    QFETCH(QString, afterCut);
    QFETCH(QString, afterPaste);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QLineEdit box("480 V");
    box.setReadOnly(locked);
    CEditMenu menu;
    menu.SetActiveTextBox(&box);

    box.setSelection(0, 3);
    // Emptied first, so that the "480" read afterwards can only have come from Copy.
    clipboard->clear();
    menu.Copy();
    QCOMPARE(clipboard->text(), QString("480"));

    // Emptied again because Copy left the same "480" there. On the locked box the clipboard must
    // stay empty, which shows that Cut does not fall back to copying.
    clipboard->clear();
    menu.Cut();
    QCOMPARE(box.text(), afterCut);
    QCOMPARE(clipboard->text(), locked ? QString() : QString("480"));

    clipboard->setText("xy");
    box.setCursorPosition(0);
    menu.Paste();
    QCOMPARE(box.text(), afterPaste);
}

void tst_CEditMenu::canPasteAsksTheClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QLineEdit box;
    // The box is read-only on purpose: CanPaste still answers true for text, so its answer depends
    // on the clipboard content and not on the box.
    box.setReadOnly(true);
    CEditMenu menu;
    menu.SetActiveTextBox(&box);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    clipboard->setImage(picture);
    QVERIFY(!menu.CanPaste());
    clipboard->setText(QString::fromUtf8("Ω 12"));
    QVERIFY(menu.CanPaste());
}

void tst_CEditMenu::copyFromTheReportView() {
    QTextEdit report;
    report.setReadOnly(true);
    report.setHtml("<p><b>Genset</b> 500 kW</p>");
    QTextCursor cursor = report.textCursor();
    // Setting the anchor at 0 and moving to 6 with KeepAnchor selects the six letters of "Genset".
    // The positions count characters of the shown text, not of the HTML.
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    report.setTextCursor(cursor);
    CEditMenu menu;
    menu.SetActiveRTFBox(&report);
    QVERIFY(menu.CanCopy());
    QVERIFY(!menu.CanCut());
    menu.Copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Genset"));
    // Cut is called although CanCut said no; the report must come through unchanged.
    menu.Cut();
    QCOMPARE(report.toPlainText(), QString("Genset 500 kW"));
}

void tst_CEditMenu::noTarget() {
    CEditMenu menu;
    QVERIFY_THROWS_EXCEPTION(CError, menu.Cut());
    {
        // The box dies at the end of this block while the menu still has it as its target. The
        // call after it must notice that and throw instead of using the dead box.
        QLineEdit box("x");
        menu.SetActiveTextBox(&box);
        QVERIFY(!menu.CanCut());
    }
    try {
        menu.CanCopy();
        // Reached only when CanCopy did not throw. QFAIL returns from the test, so it does not run
        // into the handler below.
        QFAIL("a box that has gone was used");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 91);
        QCOMPARE(e.Source(), QString("CEditMenu::CanCopy"));
    }
}

QTEST_MAIN(tst_CEditMenu)
#include "tst_CEditMenu.moc"
