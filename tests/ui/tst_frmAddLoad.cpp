/*
 * Follows the add-load dialog from its opening, through the choice of a kind, to the dialog of
 * that kind. Some tests build frmAddLoad on a bare CLoadProfile and call Load() before they use
 * the list. The test of the chosen kinds goes through the panel, with a DialogScript answering the
 * dialog inside the click. The last test relies on the bare profile having no entry dialogs, which
 * makes OK fail and ask whether to retry.
 */
#include "CMessageRecorder.h"
#include "LoadProfileFixture.h"
#include "frmAddLoad.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

class tst_frmAddLoad : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void opening();
    void firstArrowKeySelectsTheFirstKind_data();
    void firstArrowKeySelectsTheFirstKind();
    void chosenKind_data();
    void chosenKind();
    void failedOpeningAsksToRetry_data();
    void failedOpeningAsksToRetry();
};

void tst_frmAddLoad::opening() {
    CMessageRecorder messages;
    // The dialog is given the profile itself, so the profile is declared first and outlives it.
    CLoadProfile profile;
    frmAddLoad dialog(profile, nullptr);
    QVERIFY(dialog.Load());
    QCOMPARE(dialog.windowTitle(), QString("Add Load"));
    QCOMPARE(dialog.findChild<QLabel*>("lblAvailLoads")->text(), QString("Available Loads"));
    QStringList kinds;
    // Each entry joins the code kept in Qt::UserRole with the visible text, such as "5 Motor", so
    // a kind listed under the wrong code fails too.
    for (int i = 0; i < dialog.lstLoads()->count(); ++i)
        kinds << QString("%1 %2")
                     .arg(dialog.lstLoads()->item(i)->data(Qt::UserRole).toInt())
                     .arg(dialog.lstLoads()->item(i)->text());
    QCOMPARE(kinds,
             QStringList({"0 Air Conditioning", "1 Battery Charger", "2 Lighting", "3 Medical Equipment",
                          "4 Misc. Linear Load", "5 Motor", "6 Office Equipment", "7 UPS", "8 VFD"}));
    QVERIFY(dialog.lstLoads()->selectedItems().isEmpty());
    QVERIFY(!dialog.cmdOK()->isEnabled());

    // Enter does nothing until a kind is chosen; once chosen, OK stays available.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    dialog.lstLoads()->setCurrentRow(2);
    QVERIFY(dialog.cmdOK()->isEnabled());
    // clearSelection() removes the highlight but leaves row 2 current, so there is still a kind
    // for OK to use.
    dialog.lstLoads()->clearSelection();
    QVERIFY(dialog.cmdOK()->isEnabled());
    QCOMPARE(messages.Count(), 0);
}

void tst_frmAddLoad::firstArrowKeySelectsTheFirstKind_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "Air Conditioning";
    // With nothing selected there is no row to move up from, so Up lands on the first kind just as
    // Down does.
    QTest::newRow("Up") << QList<int>{Qt::Key_Up} << "Air Conditioning";
    // Only the second Down moves on, from row 0 to row 1.
    QTest::newRow("Down, Down") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "Battery Charger";
}

// The list takes the focus with nothing selected; the first arrow key selects the first kind.
void tst_frmAddLoad::firstArrowKeySelectsTheFirstKind() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    CMessageRecorder messages;
    CLoadProfile profile;
    frmAddLoad dialog(profile, nullptr);
    QVERIFY(dialog.Load());
    dialog.show();
    // Key and focus handling need an active window, so the test waits for it before giving the
    // list the focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.lstLoads()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(dialog.lstLoads()->hasFocus());
    QVERIFY(dialog.lstLoads()->selectedItems().isEmpty());
    for (int key : keys)
        QTest::keyClick(dialog.lstLoads(), Qt::Key(key));
    QCOMPARE(dialog.lstLoads()->selectedItems().size(), 1);
    QCOMPARE(dialog.lstLoads()->selectedItems().first()->text(), selected);
    QVERIFY(dialog.cmdOK()->isEnabled());
}

void tst_frmAddLoad::chosenKind_data() {
    QTest::addColumn<int>("row");
    // The class name of the dialog expected to follow. The row number is also the code of the
    // kind, as the opening test shows.
    QTest::addColumn<QString>("opened");
    QTest::newRow("misc linear load") << 4 << "frmMiscLoad";
    QTest::newRow("battery charger") << 1 << "frmChargerLoad";
    QTest::newRow("UPS") << 7 << "frmUPSLoad";
    QTest::newRow("VFD") << 8 << "frmVFDLoad";
    QTest::newRow("office equipment, code 6") << 6 << "frmOfficeLoad";
    QTest::newRow("motor") << 5 << "frmMtrLoad";
}

// The add-load dialog closes whatever the kind's dialog did; a kind whose dialog is not yet
// available says so. Nothing is added in either case here.
void tst_frmAddLoad::chosenKind() {
    QFETCH(int, row);
    QFETCH(QString, opened);
    CMessageRecorder messages;
    DialogScript dialogs;
    FakeMainWindow w;
    w.AddStep("A");
    // Only the add-load dialog is scripted; the dialog of the kind gets no input, so no load comes
    // out of it.
    dialogs.Then([row](QDialog* d) {
        auto* add = static_cast<frmAddLoad*>(d);
        add->lstLoads()->setCurrentRow(row);
        add->cmdOK()->click();
        // By the time click() returns, the dialog of the kind has come and gone. The add-load
        // dialog must then be closed as accepted, although nothing was added.
        QVERIFY(!add->isVisible());
        QCOMPARE(add->result(), int(QDialog::Accepted));
    });
    w.panel->cmdAddLoad()->click();
    QStringList shown{"frmAddLoad"};
    if (!opened.isEmpty())
        shown << opened;
    // The list is compared in order: first the add-load dialog, then the one for the chosen kind
    // and no other.
    QCOMPARE(dialogs.Shown(), shown);
    if (opened.isEmpty()) {
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().text, QString("Load not implemented."));
        QCOMPARE(messages.Last().title, QString("DEBUG"));
        QCOMPARE(messages.Last().icon, MsgIcon::Information);
    } else {
        QCOMPARE(messages.Count(), 0);
    }
    // A dialog that was opened but not completed must leave the step without loads and the project
    // unchanged.
    QCOMPARE(w.profile.LoadStep(1).NumLoads(), 0);
    QCOMPARE(w.changes, 0);
}

void tst_frmAddLoad::failedOpeningAsksToRetry_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("Yes: try again") << int(MsgAnswer::Yes) << true;
    QTest::newRow("No: close") << int(MsgAnswer::No) << false;
}

void tst_frmAddLoad::failedOpeningAsksToRetry() {
    QFETCH(int, answer);
    QFETCH(bool, staysOpen);
    CMessageRecorder messages;
    // The answer has to be set before OK is clicked, because the question is asked and answered
    // inside that click.
    messages.Answer(MsgAnswer(answer));
    CLoadProfile profile; // no dialogs to open
    frmAddLoad dialog(profile, nullptr);
    QVERIFY(dialog.Load());
    dialog.show();
    dialog.lstLoads()->setCurrentRow(4);
    dialog.cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    // The expected number is taken from ObjectError(100) and not spelled out, so the test follows
    // that function.
    QCOMPARE(messages.Last().text,
             QString("Error #%1\nNo load entry dialogs are available.\nCan not create the "
                     "load.\nDo you want to try again or add a different load?")
                 .arg(ObjectError(100)));
    QCOMPARE(messages.Last().buttons, MsgButtons::YesNo);
    QCOMPARE(messages.Last().icon, MsgIcon::Question);
    QCOMPARE(messages.Last().title, QString("Ampello"));
    // Yes keeps the dialog open for another try and No closes it.
    QCOMPARE(dialog.isVisible(), staysOpen);
    // The chosen row survives the failure, so after Yes the user can go on from the same kind.
    QCOMPARE(dialog.lstLoads()->currentRow(), 4);
}

QTEST_MAIN(tst_frmAddLoad)
#include "tst_frmAddLoad.moc"
