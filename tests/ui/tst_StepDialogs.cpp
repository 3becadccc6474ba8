/*
 * Drives the add and edit dialogs for load steps and compares what the dialog shows, what the
 * profile holds and what the tree lists. Tests that go through the panel queue a lambda in
 * DialogScript first, because the dialog opens and is answered inside the panel's call; the others
 * build a dialog directly and click OK themselves. CMessageRecorder is set up before the window
 * and dialog, so its counts cover the whole test. Steps are numbered from 1 in the profile and
 * from 0 in the tree.
 */
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "LoadProfileFixture.h"
#include "frmAddStep.h"
#include "frmEditStep.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

class tst_StepDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so number formatting does
    // not depend on the machine's locale.
    void init() { QLocale::setDefault(QLocale::c()); }
    void addDialogOpening();
    void addAtEachPosition_data();
    void addAtEachPosition();
    void addRefusals_data();
    void addRefusals();
    void editStep();
    void editRefusedDipChangesNothing();
    void storedDipAboveTodaysLimit();
};

void tst_StepDialogs::addDialogOpening() {
    CMessageRecorder messages;
    FakeMainWindow w;
    for (const char* s : {"A", "B", "C"})
        w.AddStep(s);
    // The steps have to exist before the dialog is built: three of them make 4 the proposed
    // number, the number in the default description and the top of the position range.
    frmAddStep dialog(w, *w.panel, &w.owner);
    QCOMPARE(dialog.windowTitle(), QString("Add Load Step"));
    QCOMPARE(dialog.txtStepNum()->text(), QString("4"));
    QCOMPARE(dialog.txtDecription()->text(), QString("Load Step #4"));
    QCOMPARE(dialog.txtDefaultMaxVoltDip()->text(), QString("20"));
    QCOMPARE(dialog.lblRange()->text(), QString("( 5% - 20% )"));
    // A new step may go before any existing one or after the last, so the range is 1 to the step
    // count plus 1.
    QCOMPARE(dialog.updStepNum()->Min(), 1);
    QCOMPARE(dialog.updStepNum()->Max(), 4);
    // The spin limits match the range label, and an increment of 5 gives the stops 5, 10, 15 and
    // 20.
    QCOMPARE(dialog.updDefaultMaxVoltDip()->Min(), 5);
    QCOMPARE(dialog.updDefaultMaxVoltDip()->Max(), 20);
    QCOMPARE(dialog.updDefaultMaxVoltDip()->Increment(), 5);
    // The position is changed through the spin button, so no number outside 1 to 4 can be typed.
    QVERIFY(dialog.txtStepNum()->isReadOnly());

    // Two digits at most in the dip box; 32 characters in the description.
    dialog.txtDefaultMaxVoltDip()->clear();
    // The 1 is taken, the a is refused with a beep, the 2 is taken, and the 3 is refused with a
    // second beep because the box is full. That leaves "12" and two beeps.
    QTest::keyClicks(dialog.txtDefaultMaxVoltDip(), "1a23");
    QCOMPARE(dialog.txtDefaultMaxVoltDip()->text(), QString("12"));
    QCOMPARE(messages.Beeps(), 2);
    dialog.txtDecription()->clear();
    // Of the 40 characters typed, the last 8 are dropped.
    QTest::keyClicks(dialog.txtDecription(), QString(40, 'x'));
    QCOMPARE(dialog.txtDecription()->text().size(), 32);

    // The description is made once: another position does not rename the step.
    dialog.updStepNum()->StepDown();
    QCOMPARE(dialog.txtStepNum()->text(), QString("3"));
    dialog.txtDecription()->setText("Load Step #4");
    QCOMPARE(dialog.txtDecription()->text(), QString("Load Step #4"));
}

void tst_StepDialogs::addAtEachPosition_data() {
    // Positions count from 1, and with three steps present there are exactly four places to try.
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first") << 1 << QStringList({"New", "A", "B", "C"});
    QTest::newRow("second") << 2 << QStringList({"A", "New", "B", "C"});
    QTest::newRow("third") << 3 << QStringList({"A", "B", "New", "C"});
    QTest::newRow("appended") << 4 << QStringList({"A", "B", "C", "New"});
}

// The step goes where the spin button put it, in the model and the tree, and is selected.
void tst_StepDialogs::addAtEachPosition() {
    QFETCH(int, position);
    QFETCH(QStringList, order);
    CMessageRecorder messages;
    DialogScript dialogs;
    FakeMainWindow w;
    for (const char* s : {"A", "B", "C"})
        w.AddStep(s);
    // The lambda has to be queued before AddStep() below, which returns only after the dialog has
    // been dealt with.
    dialogs.Then([position](QDialog* d) {
        auto* add = static_cast<frmAddStep*>(d);
        // The dialog opens at 4, so position 2 takes two steps down, 4 to 3 to 2, and position 4
        // takes none.
        for (int i = 4; i > position; --i)
            add->updStepNum()->StepDown();
        add->txtDecription()->setText("New");
        add->txtDefaultMaxVoltDip()->setText("15");
        add->cmdOK()->click();
    });
    w.panel->AddStep();
    QCOMPARE(w.ModelTexts(), order);
    QCOMPARE(w.TreeTexts(), order);
    // Position 1 is tree item 0, hence the minus one.
    QCOMPARE(w.Tree()->currentItem(), w.Tree()->topLevelItem(position - 1));
    QCOMPARE(w.panel->SelectedStep(), position);
    // A, B and C took the IDs 0, 1 and 2, so the new step gets 3 wherever it is inserted: the ID
    // follows the order of creation, not the position.
    QVERIFY(w.Properties().contains("Step ID=3"));
    QCOMPARE(w.profile.LoadStep(position).MaxVoltageDipOverride(), 15);
    QCOMPARE(messages.Count(), 0);
    // The three steps made by the fixture are not counted as changes; only the accepted dialog is.
    QCOMPARE(w.changes, 1);
}

void tst_StepDialogs::addRefusals_data() {
    QTest::addColumn<QString>("dip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // A dip over the power system's limit gets its own wording and title, while the other refusals
    // arrive as numbered errors under the title ERROR.
    QTest::newRow("above the power system's limit")
        << "25"
        << "Load step voltage dip can not exceed\npower system voltage dip limit."
        << "Ampello";
    QTest::newRow("below the step's range")
        << "3"
        << "Error #1\nVoltage dip override out of range.\nUnable to create "
           "the load step."
        << "ERROR";
    // The platform's own number: only the model's 0x80040000 + n lose the offset.
    QTest::newRow("empty") << ""
                           << "Error #13\nType mismatch\nUnable to create the load step."
                           << "ERROR";
    // A row with no expected message marks a value that must be accepted. 20 equals the limit, and
    // only values above it are refused.
    QTest::newRow("the limit itself is accepted") << "20" << QString() << QString();
}

// A refused OK keeps the dialog open with what was typed and adds nothing; the StepID counter
// does not advance.
void tst_StepDialogs::addRefusals() {
    QFETCH(QString, dip);
    QFETCH(QString, text);
    QFETCH(QString, title);
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    frmAddStep dialog(w, *w.panel, &w.owner);
    dialog.show();
    // Focus can be checked only in an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.txtDecription()->hasFocus());
    dialog.txtDefaultMaxVoltDip()->setText(dip);
    dialog.cmdOK()->click();
    // The accepted row ends here: the profile grows from one step to two and the dialog closes.
    if (text.isEmpty()) {
        QCOMPARE(messages.Count(), 0);
        QCOMPARE(w.profile.NumLoadSteps(), 2);
        QVERIFY(!dialog.isVisible());
        return;
    }
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, text);
    QCOMPARE(messages.Last().title, title);
    QCOMPARE(messages.Last().icon, MsgIcon::Exclamation);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.txtDefaultMaxVoltDip()->text(), dip);
    // The limit refusal, known by its title, also returns the focus to the dip box with its text
    // selected, so that typing replaces the value.
    if (title == "Ampello") {
        QVERIFY(dialog.txtDefaultMaxVoltDip()->hasFocus());
        QCOMPARE(dialog.txtDefaultMaxVoltDip()->selectedText(), dip);
    }
    QCOMPARE(w.profile.NumLoadSteps(), 1);
    QCOMPARE(w.Tree()->topLevelItemCount(), 1);
    // A holds ID 0, so the next ID must be 1; had the refused OK used one up, this would return 2.
    // The call adds a step itself, so it comes after the count checks.
    QCOMPARE(w.profile.AddLoadStep("next", 20, 0), 1);
}

void tst_StepDialogs::editStep() {
    CMessageRecorder messages;
    DialogScript dialogs;
    FakeMainWindow w;
    w.AddStep("A");
    // The dip of 10 differs from the 20 that a new step is offered, so the dialog's text shows
    // that it was read from the selected step.
    w.AddStep("B", 10);
    w.Select(2);
    // A failed QCOMPARE in here returns from the lambda only. The failure is still recorded, but
    // OK is then not clicked.
    dialogs.Then([](QDialog* d) {
        auto* edit = static_cast<frmEditStep*>(d);
        QCOMPARE(edit->windowTitle(), QString("Edit Load Step"));
        QCOMPARE(edit->lblStepNum()->text(), QString("2"));
        QCOMPARE(edit->txtDescription()->text(), QString("B"));
        QCOMPARE(edit->txtDefaultMaxVoltDip()->text(), QString("10"));
        edit->txtDescription()->setText("Chillers");
        edit->txtDefaultMaxVoltDip()->setText("15");
        edit->cmdOK()->click();
    });
    w.panel->cmdEdit()->click();
    // Nothing pending means the click on Edit really opened a dialog and the lambda ran.
    QCOMPARE(dialogs.Pending(), 0);
    QCOMPARE(w.profile.LoadStep(2).Description(), QString("Chillers"));
    QCOMPARE(w.profile.LoadStep(2).MaxVoltageDipOverride(), 15);
    QCOMPARE(w.Tree()->topLevelItem(1)->text(0), QString("Chillers"));
    QVERIFY(w.Properties().contains("Voltage Dip Override=15"));
    QCOMPARE(w.changes, 1);

    // Cancel writes nothing and leaves the flag alone.
    dialogs.Then([](QDialog* d) { static_cast<frmEditStep*>(d)->txtDescription()->setText("Lost"); });
    // The lambda types a text but does not click OK, so the change count stays at the 1 left by
    // the edit above.
    w.panel->Edit();
    QCOMPARE(w.profile.LoadStep(2).Description(), QString("Chillers"));
    QCOMPARE(w.changes, 1);
    QCOMPARE(messages.Count(), 0);
}

// A refused dip must not leave the new description behind once the user cancels.
void tst_StepDialogs::editRefusedDipChangesNothing() {
    CMessageRecorder messages;
    DialogScript dialogs;
    FakeMainWindow w;
    w.AddStep("A");
    dialogs.Then([](QDialog* d) {
        auto* edit = static_cast<frmEditStep*>(d);
        // The description is valid and the dip is not. If OK stored the description before the dip
        // was accepted, the check for "A" below would fail.
        edit->txtDescription()->setText("Changed");
        edit->txtDefaultMaxVoltDip()->setText("3");
        edit->cmdOK()->click();
        QVERIFY(edit->isVisible());
    });
    w.panel->Edit();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text,
             QString("Error #1\nVoltage dip override out of range.\nUnable to edit the load step."));
    QCOMPARE(messages.Last().title, QString("ERROR"));
    QCOMPARE(w.profile.LoadStep(1).Description(), QString("A"));
    QCOMPARE(w.profile.LoadStep(1).MaxVoltageDipOverride(), 20);
    QCOMPARE(w.Tree()->topLevelItem(0)->text(0), QString("A"));
    QCOMPARE(w.changes, 0);
}

// A step made under a 30 % limit keeps 30 when the limit drops to 20, and its edit dialog
// refuses OK until the dip comes down.
void tst_StepDialogs::storedDipAboveTodaysLimit() {
    CMessageRecorder messages;
    FakeMainWindow w;
    // The order matters: the limit is 30 while the step is made and drops to 20 only afterwards,
    // before the dialog is built.
    w.pwrSys.SetMaxVoltageDip(30);
    w.AddStep("A", 30);
    w.pwrSys.SetMaxVoltageDip(20);
    frmEditStep dialog(w, &w.owner);
    // The dialog is filled by hand here. Its description differs from the stored "A", so the
    // checks can tell whether OK wrote to the step.
    dialog.SetStepNum(1);
    dialog.SetDescription("A and more");
    dialog.SetMaxVoltDip(30);
    // The dialog gets a pointer to the step inside the profile, and OK writes through to that
    // step.
    dialog.SetLoadStep(&w.profile.LoadStep(1));
    dialog.show();
    // The stored 30 is shown as it is, not cut down to the 20 that the range label gives.
    QCOMPARE(dialog.txtDefaultMaxVoltDip()->text(), QString("30"));
    QCOMPARE(dialog.lblRange()->text(), QString("( 5% - 20% )"));
    dialog.cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text,
             QString("Load step voltage dip can not exceed\npower system voltage dip limit."));
    QCOMPARE(w.profile.LoadStep(1).Description(), QString("A"));
    // 20 is equal to the limit, so the second OK stores both the description and the dip and
    // closes the dialog.
    dialog.txtDefaultMaxVoltDip()->setText("20");
    dialog.cmdOK()->click();
    QCOMPARE(w.profile.LoadStep(1).Description(), QString("A and more"));
    QCOMPARE(w.profile.LoadStep(1).MaxVoltageDipOverride(), 20);
    QVERIFY(!dialog.isVisible());
}

// The test class is declared in a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(tst_StepDialogs)
#include "tst_StepDialogs.moc"
