// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CMessageRecorder.h"
#include "CStepDialog.h"
#include "EntryBox.h"
#include "LoadProfileFixture.h"
#include "frmAddLoad.h"
#include "frmMiscLoad.h"

#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The main window with two steps, the second selected, and a fresh misc dialog for a new load.
struct MiscFixture {
    // Declared first and so destroyed last: the dialog is created with this window and must be
    // gone before it.
    FakeMainWindow w;
    std::unique_ptr<CLoadDialog> owned;
    // The same dialog as the one held above, under its own type; it owns nothing and is valid
    // until the next Open.
    frmMiscLoad* dialog = nullptr;

    explicit MiscFixture(qint32 phases = 3, bool phasesFail = false) {
        // The phase settings must be in place before Open, because the dialog chooses and enables
        // its phase options when it is created.
        w.phases = phases;
        w.phasesFail = phasesFail;
        w.AddStep("A");
        w.AddStep("B");
        Open();
    }
    // Replaces the dialog held so far, which destroys it, so pointers to its boxes must not be
    // kept across this call.
    void Open() {
        owned = CLoadDialogLauncher::CreateDialog(LoadTypeCode::Misc, w, &w.owner);
        // The cast is not checked at run time; it relies on the launcher answering the misc code
        // with this dialog type.
        dialog = static_cast<frmMiscLoad*>(owned.get());
    }
    bool ShowActive() {
        dialog->show();
        // Focus can be tested only in an active window. The result is false if activation does not
        // come in time, so callers wrap the call in QVERIFY.
        return QTest::qWaitForWindowActive(dialog);
    }
    // The step defaults to 1 although the dialog opens on step 2, so a load that lands in step 1
    // got there by the box and not by the selection in the tree.
    void Fill(const QString& qty, const QString& kW, const QString& pf, const QString& step = "1") {
        dialog->txtQty()->setText(qty);
        dialog->txtkW()->setText(kW);
        dialog->txtPF()->setText(pf);
        dialog->txtStepNum()->setText(step);
    }
    // Gives a null pointer if no line edit bears that object name.
    QLineEdit* Box(const QString& name) const { return dialog->findChild<QLineEdit*>(name); }
};

// Gives one letter for each option in the order three-phase, A, B, C. Being checked comes before
// being enabled, so an x does not tell whether the option could be clicked. A single-phase system
// reads "-x--": A chosen, the rest disabled.
QString PhaseStates(const CLoadDialog& d) {
    QString s;
    for (const QRadioButton* o : {d.opt3Phase(), d.optPhaseA(), d.optPhaseB(), d.optPhaseC()})
        s += QString(o->isChecked() ? "x" : o->isEnabled() ? "o" : "-");
    return s;
}

// A misc load of 1500 W at pf 0.8, three units on phase B, in step 1 of the fixture.
CMiscLoad& StoredLoad(FakeMainWindow& w) {
    auto load = std::make_unique<CMiscLoad>();
    load->SetName("Heater");
    load->SetDescription("Shop");
    load->SetRunningRealPower(1500);
    load->SetRunningPowerFactor(0.8);
    load->SetQuantity(3);
    load->SetPhases(LoadPhaseCode::PhaseB);
    // The step takes over the load, and the id it returns is the way to find it again; the local
    // pointer is empty from here on.
    const qint32 id = w.profile.LoadStep(1).AddLoad(std::move(load));
    // The load was put into the profile directly, so the panel has to be told to show it under
    // step 1.
    w.panel->DisplayNewLoad(1, id);
    // The reference leads to the load held by the step, so a test can see whether an edit changed
    // it.
    return static_cast<CMiscLoad&>(*w.profile.LoadStep(1).LoadItem(id));
}

} // namespace

// Each test builds a window with its own profile, so the counts of loads and of project changes
// start from nothing. The checks look at several places at once: the load in the step, the tree,
// the messages and the change counter. A refused or cancelled entry must leave the loads and the
// counter untouched.
class tst_frmMiscLoad : public QObject {
    Q_OBJECT
private slots:
    // With the C locale a point is the decimal separator, whatever the machine's own settings are,
    // so "1.5" is read as one and a half.
    void init() { QLocale::setDefault(QLocale::c()); }
    void opening_data();
    void opening();
    void newLoadStored_data();
    void newLoadStored();
    void newLoadRefused_data();
    void newLoadRefused();
    void fullStepRefusesTheLoad();
    void leavingBoxes();
    void cancelSkipsTheEntryTest();
    void editShowsTheLoad();
    void editKeepsThePhase_data();
    void editKeepsThePhase();
    void refusedEditLeavesTheLoadAlone();
    void wholeRoad();
    void tabOrder();
};

void tst_frmMiscLoad::opening_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("options"); // 3 phase, A, B, C: x checked, o enabled, - disabled
    QTest::newRow("three-phase system") << 3 << false << "xooo";
    QTest::newRow("single-phase system") << 1 << false << "-x--";
    // With no connection chosen the dialog acts as for a single-phase system: A is chosen and the
    // rest are disabled.
    QTest::newRow("no connection chosen") << 0 << false << "-x--";
    // If the number of phases cannot be had, all four options stay open, and no message appears.
    QTest::newRow("panel cannot be asked") << 3 << true << "xooo";
}

void tst_frmMiscLoad::opening() {
    QFETCH(int, phases);
    QFETCH(bool, fail);
    QFETCH(QString, options);
    CMessageRecorder messages;
    MiscFixture f(phases, fail);
    QCOMPARE(f.dialog->windowTitle(), QString("Misc. Linear Load"));
    QCOMPARE(f.dialog->opt3Phase()->text(), QString("3 Phase"));
    QCOMPARE(f.dialog->optPhaseC()->text(), QString("Phase C - N / C - A"));
    // The step number comes from the tree, where the second step is selected.
    QCOMPARE(f.dialog->txtStepNum()->text(), QString("2"));
    QCOMPARE(f.dialog->txtQty()->text(), QString("1"));
    QCOMPARE(f.dialog->txtPF()->text(), QString("1.00"));
    QCOMPARE(f.dialog->txtkW()->text(), QString());
    QVERIFY(!f.dialog->EditMode());
    QCOMPARE(PhaseStates(*f.dialog), options);
    QVERIFY(f.ShowActive());
    QVERIFY(f.dialog->txtQty()->hasFocus());
    // The quantity is selected as the dialog opens, so the first key typed replaces the 1.
    QCOMPARE(f.dialog->txtQty()->selectedText(), QString("1"));
    QVERIFY(!f.dialog->txtStepNum()->isReadOnly());
    QCOMPARE(messages.Count(), 0);
}

// The stored name and the text left in the name box are separate columns because they part company
// when nothing is typed. Powers are entered in kW and stored in watts, so 1.5 becomes 1500.
void tst_frmMiscLoad::newLoadStored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kW");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<double>("watts");
    QTest::addColumn<double>("storedPF");
    QTest::newRow("blanks trimmed") << "  Pump  "
                                    << "1.5"
                                    << "0.8"
                                    << "Pump"
                                    << "Pump" << 1500.0 << 0.8;
    // An empty name is stored as the kind's name, but the box itself stays empty. The 0 kW and the
    // factor of 1 are accepted limits.
    QTest::newRow("empty name") << ""
                                << "0"
                                << "1"
                                << "<Misc. Load>" << QString() << 0.0 << 1.0;
    // A name of blanks alone is trimmed to nothing and so treated as empty. 2000 kW and 0.6 are
    // limits that still pass; newLoadRefused_data has 2000.001 and 0.59 just beyond them.
    QTest::newRow("name of blanks") << "   "
                                    << "2000"
                                    << "0.6"
                                    << "<Misc. Load>" << QString() << 2000000.0 << 0.6;
    // The blanks at both ends go, but the tab stops the trimming at the front and stays in the
    // name.
    QTest::newRow("a tab is no blank") << " \tPump "
                                       << "1"
                                       << "1"
                                       << "\tPump"
                                       << "\tPump" << 1000.0 << 1.0;
}

// OK adds the load to the typed step, shows it under that step and marks the project changed.
void tst_frmMiscLoad::newLoadStored() {
    QFETCH(QString, name);
    QFETCH(QString, kW);
    QFETCH(QString, pf);
    QFETCH(QString, storedName);
    QFETCH(QString, nameBox);
    QFETCH(double, watts);
    QFETCH(double, storedPF);
    CMessageRecorder messages;
    MiscFixture f;
    f.dialog->show();
    f.Fill("2", kW, pf, "1");
    f.dialog->txtName()->setText(name);
    // The description is stored as typed, outer blanks included, unlike the name.
    f.dialog->txtDecription()->setPlainText("  on the roof ");
    f.dialog->optPhaseC()->setChecked(true);
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    // The closed dialog can still be read because the fixture owns it; closing only hides it.
    QCOMPARE(f.dialog->txtName()->text(), nameBox);
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 1);
    // Load ids in a step start at 0 while steps count from 1, so the first load of the first step
    // is item 0 of step 1.
    const auto* load = static_cast<const CMiscLoad*>(f.w.profile.LoadStep(1).LoadItem(0));
    QCOMPARE(load->name(), storedName);
    QCOMPARE(load->Description(), QString("  on the roof "));
    QCOMPARE(load->Quantity(), 2);
    QCOMPARE(load->Phases(), LoadPhaseCode::PhaseC);
    QCOMPARE(load->RunningRealPower(), watts);
    QCOMPARE(load->RunningPowerFactor(), storedPF);
    QCOMPARE(f.w.TreeTexts(), QStringList({"A", "A/" + storedName, "B"}));
    QCOMPARE(f.w.Tree()->currentItem()->text(0), QString("B")); // the new load is not selected
    QCOMPARE(f.w.changes, 1);
}

// Each row has one fault and is otherwise valid. An empty last column means that no box is checked
// for the failed colour and focus, as in the rows about the step number.
void tst_frmMiscLoad::newLoadRefused_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("kW");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failedBox");
    QTest::newRow("quantity 0") << "0"
                                << "1"
                                << "1"
                                << "1"
                                << "Error #2\nLoad quantity out of range"
                                << "txtQty";
    QTest::newRow("quantity 257") << "257"
                                  << "1"
                                  << "1"
                                  << "1"
                                  << "Error #2\nLoad quantity out of range"
                                  << "txtQty";
    // An empty box cannot be read as a number and gets the general text; the numbered errors are
    // for values that were read but lie out of range.
    QTest::newRow("empty quantity") << ""
                                    << "1"
                                    << "1"
                                    << "1"
                                    << "A numeric value must be entered."
                                    << "txtQty";
    QTest::newRow("empty kW") << "1"
                              << ""
                              << "1"
                              << "1"
                              << "A numeric value must be entered."
                              << "txtkW";
    QTest::newRow("kW above 2000") << "1"
                                   << "2000.001"
                                   << "1"
                                   << "1"
                                   << "Error #17\nRunning real power out of range"
                                   << "txtkW";
    QTest::newRow("pf 0.59") << "1"
                             << "1"
                             << "0.59"
                             << "1"
                             << "Error #16\nRunning power factor out of range"
                             << "txtPF";
    QTest::newRow("pf 1.01") << "1"
                             << "1"
                             << "1.01"
                             << "1"
                             << "Error #16\nRunning power factor out of range"
                             << "txtPF";
    // The second point spoils the number, so the text is refused as a whole and not read as 1.0.
    QTest::newRow("pf not a number") << "1"
                                     << "1"
                                     << "1.0.1"
                                     << "1"
                                     << "A numeric value must be entered."
                                     << "txtPF";
    QTest::newRow("step 0") << "1"
                            << "1"
                            << "1"
                            << "0"
                            << "Error #100\nInvalid load step number." << QString();
    // The fixture has two steps, so 3 is the first number past the end.
    QTest::newRow("step beyond the last") << "1"
                                          << "1"
                                          << "1"
                                          << "3"
                                          << "Error #100\nInvalid load step number." << QString();
    // An empty step box gives the same error as a wrong number, not the text about a numeric
    // value.
    QTest::newRow("empty step") << "1"
                                << "1"
                                << "1"
                                << ""
                                << "Error #100\nInvalid load step number." << QString();
}

// A refused OK reports once, marks the failing box, keeps the dialog open with what was typed
// and adds nothing.
void tst_frmMiscLoad::newLoadRefused() {
    QFETCH(QString, qty);
    QFETCH(QString, kW);
    QFETCH(QString, pf);
    QFETCH(QString, step);
    QFETCH(QString, message);
    QFETCH(QString, failedBox);
    CMessageRecorder messages;
    MiscFixture f;
    // The checks on focus and selection below need an active window, so showing the dialog alone
    // would not do.
    QVERIFY(f.ShowActive());
    f.Fill(qty, kW, pf, step);
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, message);
    QCOMPARE(messages.Last().title, QString("ERROR"));
    QCOMPARE(messages.Last().icon, MsgIcon::Stop);
    QVERIFY(f.dialog->isVisible());
    // The factor stays as typed, even when it is itself the text refused.
    QCOMPARE(f.dialog->txtPF()->text(), pf);
    if (!failedBox.isEmpty()) {
        QLineEdit* box = f.Box(failedBox);
        QCOMPARE(GetBoxColour(box), BoxColour::Failed);
        QVERIFY(box->hasFocus());
        // The failed text is selected so that typing replaces it. For an empty box both sides are
        // empty and the check holds as well.
        QCOMPARE(box->selectedText(), box->text());
    }
    // Both steps are counted, so a load that went into the other step by mistake would show up
    // too.
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads() + f.w.profile.LoadStep(2).NumLoads(), 0);
    QCOMPARE(f.w.changes, 0);

    // Put right, the same dialog adds the load.
    f.Fill("1", "1", "1", "1");
    f.dialog->cmdOK()->click();
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 1);
    QCOMPARE(f.w.changes, 1);
}

// The 258th load of a step is refused, also when loads were deleted meanwhile.
void tst_frmMiscLoad::fullStepRefusesTheLoad() {
    CMessageRecorder messages;
    MiscFixture f;
    // The loop runs from 0 to 256 and so adds 257 loads.
    for (int i = 0; i <= 256; ++i)
        f.w.AddMisc(1, "x", 10);
    f.w.Select(1, 0);
    // Deleting the first load leaves 256, yet the next one is refused: the room in a step does not
    // come back with a deletion.
    f.w.panel->DeleteLoad();
    f.dialog->show();
    f.Fill("1", "1", "1", "1");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("Error #3\nMaximum number of loads per step exceeded."));
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 256);
    // The tree must agree with the profile, so the refused load may not appear there either.
    QCOMPARE(f.w.Tree()->topLevelItem(0)->childCount(), 256);
}

// Leaving a whole-number box rewrites it as the whole number it stands for; a box that is not a
// number fails its test on leaving, turns light red and keeps the focus, without a message.
void tst_frmMiscLoad::leavingBoxes() {
    CMessageRecorder messages;
    MiscFixture f;
    QVERIFY(f.ShowActive());
    QLineEdit* qty = f.dialog->txtQty();
    // Sets the focus anew each time because an accepted text has let it move on, then tabs out and
    // returns what the box holds afterwards.
    const auto leave = [&](const QString& text) {
        qty->setFocus();
        qty->setText(text);
        QTest::keyClick(qty, Qt::Key_Tab);
        return qty->text();
    };
    QCOMPARE(leave("007"), QString("7"));
    // A half goes to the even neighbour: 2.5 becomes 2 and the 3.5 below becomes 4. Rounding
    // halves up would give 3 for the first.
    QCOMPARE(leave("2.5"), QString("2"));
    QCOMPARE(leave("3.5"), QString("4"));
    // An empty box may be left and stays empty; it is not filled with 0.
    QCOMPARE(leave(""), QString());
    QVERIFY(!qty->hasFocus());
    QCOMPARE(leave("1x"), QString("1x"));
    QVERIFY(qty->hasFocus());
    QCOMPARE(GetBoxColour(qty), BoxColour::Failed);
    QCOMPARE(messages.Count(), 0);
    // The box still has the focus and the failed colour from 1x; a valid number lets the focus go
    // and restores the colour.
    QCOMPARE(leave("12"), QString("12"));
    QCOMPARE(GetBoxColour(qty), BoxColour::Normal);
}

// Cancel closes the dialog while a box holds what is not a number; OK is held by the box's test.
void tst_frmMiscLoad::cancelSkipsTheEntryTest() {
    CMessageRecorder messages;
    MiscFixture f;
    QVERIFY(f.ShowActive());
    f.dialog->txtkW()->setFocus();
    // Two points make this no number, so the box's own test fails.
    f.dialog->txtkW()->setText("1.2.3");
    // The mouse press on OK would take the focus from the box, so the test runs first and holds
    // it. The click does not get as far as the checks of OK, which is why no message is counted
    // below.
    QTest::mouseClick(f.dialog->cmdOK(), Qt::LeftButton);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialog->txtkW()->hasFocus());
    QCOMPARE(GetBoxColour(f.dialog->txtkW()), BoxColour::Failed);
    // The box is still in its failed state here, which shows that Cancel gets past the test even
    // straight after a refusal.
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 0);
    QCOMPARE(f.w.changes, 0);
}

// A load on phase B of a system that has since become single-phase keeps its phase.
void tst_frmMiscLoad::editShowsTheLoad() {
    CMessageRecorder messages;
    MiscFixture f(1);
    CMiscLoad& load = StoredLoad(f.w);
    // The load must be in the step before it is handed over. From here on the dialog is in edit
    // mode, and the number passed is shown as its step.
    f.dialog->SetCurrentLoad(load, 1);
    QVERIFY(f.dialog->EditMode());
    QCOMPARE(f.dialog->txtStepNum()->text(), QString("1"));
    QCOMPARE(f.dialog->txtkW()->text(), QString("1.5"));
    // The factor is shown with two decimals, so the stored 0.8 reads 0.80.
    QCOMPARE(f.dialog->txtPF()->text(), QString("0.80"));
    QCOMPARE(f.dialog->txtQty()->text(), QString("3"));
    QCOMPARE(f.dialog->txtName()->text(), QString("Heater"));
    QCOMPARE(f.dialog->txtDecription()->toPlainText(), QString("Shop"));
    // Phase A is open as on any single-phase system, three-phase and C are disabled, and B is
    // chosen because the load is on it.
    QCOMPARE(PhaseStates(*f.dialog), QString("-ox-"));
    QVERIFY(f.ShowActive());
    QVERIFY(f.dialog->txtStepNum()->isReadOnly());
    QVERIFY(!f.dialog->txtStepNum()->hasFrame());

    // setText works on a read-only box as well. Step 2 exists, so if the number were read the load
    // could end up there, which the counts of both steps below rule out.
    f.dialog->txtStepNum()->setText("2"); // not read in edit mode
    f.dialog->txtkW()->setText("2");
    f.dialog->cmdOK()->click();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(load.Phases(), LoadPhaseCode::PhaseB);
    // Read through the reference taken before the edit, so the new power has reached the load in
    // the step and no second load was added.
    QCOMPARE(load.RunningRealPower(), 2000.0);
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 1);
    QCOMPARE(f.w.profile.LoadStep(2).NumLoads(), 0);
    QCOMPARE(f.w.changes, 1);
    QCOMPARE(messages.Count(), 0);
}

// The phase codes are turned into int to match the column type, which QFETCH has to name exactly.
void tst_frmMiscLoad::editKeepsThePhase_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("options");
    QTest::newRow("three-phase") << int(LoadPhaseCode::ThreePhase) << "xooo";
    QTest::newRow("phase A") << int(LoadPhaseCode::PhaseA) << "oxoo";
    QTest::newRow("phase B") << int(LoadPhaseCode::PhaseB) << "ooxo";
    QTest::newRow("phase C") << int(LoadPhaseCode::PhaseC) << "ooox";
}

// On a three-phase system an edit confirmed without changes stores the load's own phase.
void tst_frmMiscLoad::editKeepsThePhase() {
    QFETCH(int, phase);
    QFETCH(QString, options);
    CMessageRecorder messages;
    MiscFixture f;
    CMiscLoad& load = StoredLoad(f.w);
    // Overrides phase B from StoredLoad. This has to come before SetCurrentLoad, which sets the
    // options from the load.
    load.SetPhases(phase);
    f.dialog->SetCurrentLoad(load, 1);
    QCOMPARE(PhaseStates(*f.dialog), options);
    f.dialog->show();
    // Nothing is typed, so the phase stored here comes from the option chosen when the load was
    // shown.
    f.dialog->cmdOK()->click();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(load.Phases(), phase);
    QCOMPARE(messages.Count(), 0);
}

// The edit works on a copy: a refused power after a new name, description, phase and quantity
// leaves the load as it was when the user then cancels.
void tst_frmMiscLoad::refusedEditLeavesTheLoadAlone() {
    CMessageRecorder messages;
    MiscFixture f;
    CMiscLoad& load = StoredLoad(f.w);
    f.dialog->SetCurrentLoad(load, 1);
    f.dialog->show();
    f.dialog->txtName()->setText("Renamed");
    f.dialog->txtDecription()->setPlainText("Elsewhere");
    f.dialog->opt3Phase()->setChecked(true);
    f.dialog->txtQty()->setText("5");
    // 3000 kW is above the limit of 2000. It is the one invalid entry, while the four before it
    // are valid and would be kept if OK wrote straight into the load.
    f.dialog->txtkW()->setText("3000");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("Error #17\nRunning real power out of range"));
    QVERIFY(f.dialog->isVisible());
    // Called directly, without the button, after the refusal has left the dialog open.
    f.dialog->Cancel();
    QCOMPARE(load.name(), QString("Heater"));
    QCOMPARE(load.Description(), QString("Shop"));
    QCOMPARE(load.Phases(), LoadPhaseCode::PhaseB);
    QCOMPARE(load.Quantity(), 3);
    QCOMPARE(load.RunningRealPower(), 1500.0);
    QCOMPARE(f.w.changes, 0);
}

// Add a step, add a misc load to it, see it, edit and cancel, edit and confirm.
void tst_frmMiscLoad::wholeRoad() {
    CMessageRecorder messages;
    DialogScript dialogs;
    FakeMainWindow w;
    // The handler has to be queued before the click, because the dialog opens during the click and
    // the handler is what closes it.
    dialogs.Then([](QDialog* d) { static_cast<CStepDialog*>(d)->cmdOK()->click(); });
    w.panel->cmdAddStep()->click();
    QCOMPARE(w.TreeTexts(), QStringList({"Load Step #1"}));
    QVERIFY(w.panel->cmdAddLoad()->isEnabled());

    dialogs.Then([](QDialog* d) {
        auto* add = static_cast<frmAddLoad*>(d);
        // Rows count from 0, so this is the fifth kind in the list; the cast in the next handler
        // proves that it is the misc load.
        add->lstLoads()->setCurrentRow(4);
        add->cmdOK()->click();
    });
    // One click on the panel's button opens two dialogs in turn, the list of kinds and then the
    // dialog for the chosen kind, so two handlers wait in that order.
    dialogs.Then([](QDialog* d) {
        auto* misc = qobject_cast<frmMiscLoad*>(d);
        // The checked cast gives null for another dialog type. QVERIFY then leaves the lambda, not
        // the test, before the pointer is used.
        QVERIFY(misc);
        QCOMPARE(misc->txtStepNum()->text(), QString("1"));
        misc->txtName()->setText("Pump");
        misc->txtkW()->setText("10");
        misc->cmdOK()->click();
    });
    w.panel->cmdAddLoad()->click();
    QCOMPARE(dialogs.Shown(), QStringList({"frmAddStep", "frmAddLoad", "frmMiscLoad"}));
    QCOMPARE(w.TreeTexts(), QStringList({"Load Step #1", "Load Step #1/Pump"}));
    QVERIFY(w.Properties().contains("Running kW=10.000"));
    // One change for the step and one for the load.
    QCOMPARE(w.changes, 2);

    // An edit needs the load itself selected: step 1, first load under it.
    w.Select(1, 0);
    QVERIFY(w.Properties().contains("Name=Pump"));
    dialogs.Then([](QDialog* d) {
        auto* misc = static_cast<frmMiscLoad*>(d);
        QVERIFY(misc->EditMode());
        misc->txtName()->setText("Big pump");
        // The new name is typed and then dropped: neither the tree nor the change counter may
        // move.
        misc->Cancel();
    });
    w.panel->cmdEdit()->click();
    QCOMPARE(w.TreeTexts(), QStringList({"Load Step #1", "Load Step #1/Pump"}));
    QCOMPARE(w.changes, 2);

    dialogs.Then([](QDialog* d) {
        auto* misc = static_cast<frmMiscLoad*>(d);
        misc->txtName()->setText("Big pump");
        misc->txtkW()->setText("12.5");
        misc->cmdOK()->click();
    });
    w.panel->cmdEdit()->click();
    QCOMPARE(w.TreeTexts(), QStringList({"Load Step #1", "Load Step #1/Big pump"}));
    QVERIFY(w.Properties().contains("Running kW=12.500"));
    QCOMPARE(w.changes, 3);
    // With the step selected instead of the load, the panel must show the edited power too. The
    // step holds this one unit, so both read 12.500.
    w.Select(1);
    QVERIFY(w.Properties().contains("Running kW=12.500"));
    QCOMPARE(messages.Count(), 0);
    // No handler is left waiting, so each expected dialog did open.
    QCOMPARE(dialogs.Pending(), 0);
}

// Tab runs top to bottom: the frame's boxes, the phase options, the kind's own boxes below the
// line, then OK and Cancel.
void tst_frmMiscLoad::tabOrder() {
    CMessageRecorder messages;
    MiscFixture f;
    QVERIFY(f.ShowActive());
    f.dialog->txtStepNum()->setFocus();
    // Setting the focus may take effect with a delay, so the check is repeated until it holds or
    // time runs out.
    QTRY_VERIFY(f.dialog->txtStepNum()->hasFocus());
    QStringList order{QApplication::focusWidget()->objectName()};
    // Eight Tabs after the starting box give nine names. The kW box is still empty, and the walk
    // gets past it because a blank box may be left.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order.join(' '),
             QString("txtStepNum txtQty txtName txtDecription opt3Phase txtkW txtPF cmdOK cmdCancel"));
    QCOMPARE(messages.Count(), 0);
}

// Creates the application and runs the slots above; the moc file included after it holds the code
// for the Q_OBJECT class declared in this source file.
QTEST_MAIN(tst_frmMiscLoad)
#include "tst_frmMiscLoad.moc"
