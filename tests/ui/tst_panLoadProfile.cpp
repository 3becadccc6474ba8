/*
 * Checks that the load profile panel's tree, buttons and property list keep step with the model
 * behind them. Tests build a fake main window, fill it through its AddStep and AddMisc helpers,
 * act on the panel by button click or direct call, and compare the tree's texts with the model's.
 * The window's change counter shows whether an action altered the profile, and a message recorder
 * shows whether an error was reported. Step numbers count from 1, while tree indexes, load indexes
 * and IDs count from 0.
 */
#include "CMessageRecorder.h"
#include "LoadProfileFixture.h"
#include "frmAddStep.h"

#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Walks only the top-level items, which are the steps; loads are their children and are passed
// over. The result is in display order.
QStringList StepIDs(const QTreeWidget* tree) {
    QStringList ids;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ids << tree->topLevelItem(i)->data(0, panLoadProfile::StepIDRole).toString();
    return ids;
}

QStringList ModelStepIDs(const CLoadProfile& profile) {
    QStringList ids;
    for (const CLoadStep& step : profile.Steps())
        ids << QString::number(step.StepID());
    return ids;
}

// Add Load, Delete Load, Delete Step, Edit, Move Up, Move Down.
QString ButtonStates(const panLoadProfile& panel) {
    QString s;
    // The order of this list fixes the meaning of the digits, so the expected strings in the tests
    // depend on it. For example, 101100 means that Add Load, Delete Step and Edit are on and the
    // other three are off.
    for (const QWidget* b : std::initializer_list<const QWidget*>{panel.cmdAddLoad(), panel.cmdDeleteLoad(),
                                                                  panel.cmdDeleteStep(), panel.cmdEdit(),
                                                                  panel.cmdMoveUp(), panel.cmdMoveDown()})
        s += b->isEnabled() ? '1' : '0';
    return s;
}

} // namespace

class tst_panLoadProfile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function and data row. The C locale gives the expected
    // numbers a decimal point, as in 3.750, whatever the machine's own settings are.
    void init() { QLocale::setDefault(QLocale::c()); }
    void treeTextsLooksAndIDs();
    void newStepSelectedNewLoadNot();
    void propertyPairs();
    void commandButtons_data();
    void commandButtons();
    void clearAllLoadsResets();
    void displayRefusesWhatTheModelLacks();
    void deleteLoad();
    void deleteStep();
    void deleteFirstStep();
    void moveSteps_data();
    void moveSteps();
    void moveLoadsTakeNewIDs();
    void moveIntoFullStepRefused();
    void stepLimit();
    void longProfileLaidOutOnce();
};

// A step put before three shown steps becomes step 1; the others move down with their IDs and loads.
void tst_panLoadProfile::treeTextsLooksAndIDs() {
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    w.AddStep("C");
    w.AddMisc(2, "pump", 1000);
    // The step goes into the model first, since the panel refuses a step the model lacks. A, B and
    // C took IDs 0 to 2, so this one gets 3 although it stands first.
    const qint32 id = w.profile.AddLoadStep("New", 20, 1);
    w.panel->DisplayNewStep(1, id);

    QCOMPARE(w.TreeTexts(), QStringList({"New", "A", "B", "B/pump", "C"}));
    QCOMPARE(w.TreeTexts(), w.ModelTexts());
    QCOMPARE(StepIDs(w.Tree()), QStringList({"3", "0", "1", "2"}));
    const QTreeWidgetItem* step = w.Tree()->topLevelItem(2);
    const QTreeWidgetItem* load = step->child(0);
    QCOMPARE(load->data(0, panLoadProfile::LoadIDRole).toInt(), 0);
    QCOMPARE(step->foreground(0).color(), QColor(0, 0, 255));
    QVERIFY(step->font(0).bold());
    QCOMPARE(load->foreground(0).color(), QColor(255, 0, 0));
    QVERIFY(!load->font(0).bold());
    QVERIFY(w.Tree()->updatesEnabled());
}

// Showing a new load leaves the selection and the property list as they were: a selected step
// keeps its earlier totals until it is selected again.
void tst_panLoadProfile::newStepSelectedNewLoadNot() {
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    QCOMPARE(w.Tree()->currentItem(), w.Tree()->topLevelItem(1));
    QCOMPARE(w.panel->SelectedStep(), 2);
    w.AddMisc(2, "pump", 2500);
    QCOMPARE(w.Tree()->currentItem(), w.Tree()->topLevelItem(1));
    QVERIFY(w.Properties().contains("Running kW=0.000"));
    // Step 2 is already current, so step 1 is selected in between to make the return a real change
    // of selection.
    w.Select(1);
    w.Select(2);
    QVERIFY(w.Properties().contains("Running kW=2.500"));
}

void tst_panLoadProfile::propertyPairs() {
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    w.AddStep("Third", 15);
    auto load = std::make_unique<CMiscLoad>();
    load->SetName("heater");
    load->SetRunningRealPower(1500);
    load->SetRunningPowerFactor(0.8);
    load->SetQuantity(2);
    load->SetPhases(2);
    // AddLoad takes the pointer by move, so the load is set up beforehand and the test goes on
    // with the returned ID.
    const qint32 id = w.profile.LoadStep(3).AddLoad(std::move(load));
    w.panel->DisplayNewLoad(3, id);

    w.Select(1);
    QCOMPARE(w.panel->SelectedStep(), 1);
    w.Select(3);
    // 2 x 1.5 kW at pf 0.8: 3 kW, 3.75 kVA.
    QCOMPARE(w.Properties(),
             QStringList({"Step ID=2", "Description=Third", "Voltage Dip Override=15", "Running kW=3.000",
                          "Running kVA=3.750", "Starting kW=3.000", "Starting kVA=3.750"}));
    w.Select(1);
    w.Select(3, 0);
    QCOMPARE(w.panel->SelectedStep(), 3);
    // A load lists its values for a single unit, 1.500 kW, while the step's total above counted
    // the quantity of 2. The phases value set as 2 is shown as 1 - B.
    QCOMPARE(w.Properties(), QStringList({"ID=0", "Name=heater", "Qty=2", "Phases=1 - B", "Running kW=1.500",
                                          "Running PF=0.80"}));
}

// A load's Move buttons depend on where its step stands: Move Up needs a step before it and Move
// Down a step after it. So the load in the middle of three steps has both, and the load of an only
// step has neither.
void tst_panLoadProfile::commandButtons_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("load");
    QTest::addColumn<QString>("states"); // add load, delete load, delete step, edit, up, down
    QTest::newRow("only step") << 1 << 1 << false << "101100";
    QTest::newRow("load of the only step") << 1 << 1 << true << "010100";
    QTest::newRow("first of two") << 2 << 1 << false << "101101";
    QTest::newRow("load of the first of two") << 2 << 1 << true << "010101";
    QTest::newRow("last of three") << 3 << 3 << false << "101110";
    QTest::newRow("load in the middle step") << 3 << 2 << true << "010111";
}

void tst_panLoadProfile::commandButtons() {
    QFETCH(int, steps);
    QFETCH(int, step);
    QFETCH(bool, load);
    QFETCH(QString, states);
    FakeMainWindow w;
    QCOMPARE(ButtonStates(*w.panel), QString("000000"));
    QVERIFY(w.panel->cmdAddStep()->isEnabled());
    for (int i = 1; i <= steps; ++i) {
        w.AddStep(QString("S%1").arg(i));
        w.AddMisc(i, "load", 100);
    }
    w.Select(step, load ? 0 : -1);
    QCOMPARE(ButtonStates(*w.panel), states);
}

void tst_panLoadProfile::clearAllLoadsResets() {
    FakeMainWindow w;
    w.AddStep("A");
    w.AddMisc(1, "x", 10);
    // Add Step is turned off by hand here, so that the last check proves that ClearAllLoads turns
    // it on again.
    w.panel->cmdAddStep()->setEnabled(false);
    w.panel->ClearAllLoads();
    QCOMPARE(w.Tree()->topLevelItemCount(), 0);
    QCOMPARE(w.panel->tlsPropertyDisplay()->topLevelItemCount(), 0);
    QCOMPARE(w.panel->SelectedStep(), 0);
    QCOMPARE(ButtonStates(*w.panel), QString("000000"));
    QVERIFY(w.panel->cmdAddStep()->isEnabled());
}

// The panel passes the model's refusal on and neither adds an item nor leaves redrawing off.
void tst_panLoadProfile::displayRefusesWhatTheModelLacks() {
    FakeMainWindow w;
    w.AddStep("A");
    try {
        w.panel->DisplayNewStep(2, 7);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(100));
        QCOMPARE(e.Description(), QString("Invalid load step number."));
    }
    QVERIFY_THROWS_EXCEPTION(CError, w.panel->DisplayNewLoad(1, 0)); // the step holds no load 0
    QVERIFY_THROWS_EXCEPTION(CError, w.panel->DisplayNewLoad(0, 0));
    QCOMPARE(w.TreeTexts(), QStringList({"A"}));
    QVERIFY(w.Tree()->updatesEnabled());
}

void tst_panLoadProfile::deleteLoad() {
    // Declared before the window so that it is destroyed after it, and can record messages for as
    // long as the panel exists.
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    w.AddMisc(1, "first", 1000);
    w.AddMisc(1, "second", 2000);
    w.Select(1, 0);
    w.panel->cmdDeleteLoad()->click();
    QCOMPARE(w.TreeTexts(), QStringList({"A", "A/second"}));
    QCOMPARE(w.ModelTexts(), w.TreeTexts());
    QCOMPARE(w.changes, 1);
    // The item the tree takes next is refreshed, and it still exists in the model.
    QCOMPARE(w.Tree()->currentItem()->text(0), QString("second"));
    QVERIFY(w.Properties().contains("ID=1"));
    // Nothing is selected by hand in between: this click relies on the selection having moved to
    // the remaining load. With that one gone too, the step becomes current and its total falls to
    // zero.
    w.panel->cmdDeleteLoad()->click();
    QCOMPARE(w.Tree()->currentItem()->text(0), QString("A"));
    QVERIFY(w.Properties().contains("Running kW=0.000"));
    QCOMPARE(ButtonStates(*w.panel), QString("101100"));
    QCOMPARE(messages.Count(), 0);
}

void tst_panLoadProfile::deleteStep() {
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    w.AddMisc(2, "pump", 1000);
    w.Select(2);
    w.panel->cmdDeleteStep()->click();
    QCOMPARE(w.TreeTexts(), QStringList({"A"}));
    QCOMPARE(w.ModelTexts(), w.TreeTexts());
    QCOMPARE(w.changes, 1);
    QCOMPARE(w.panel->SelectedStep(), 1);
    // Now the only step is deleted, which leaves the buttons as in an empty panel. Unlike
    // ClearAllLoads, this doesn't set the selected step number back to 0.
    w.panel->cmdDeleteStep()->click();
    QCOMPARE(w.profile.NumLoadSteps(), 0);
    QCOMPARE(ButtonStates(*w.panel), QString("000000"));
    QVERIFY(w.panel->cmdAddStep()->isEnabled());
    QCOMPARE(w.panel->tlsPropertyDisplay()->topLevelItemCount(), 0);
    QCOMPARE(w.panel->SelectedStep(), 1); // kept, as the deleted step's number
    QCOMPARE(w.changes, 2);
    QCOMPARE(messages.Count(), 0);
}

// The step after the deleted one moves up to its number: tree, model and property list agree.
void tst_panLoadProfile::deleteFirstStep() {
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    w.AddMisc(1, "lights", 1000);
    w.AddMisc(2, "pump", 3000);
    w.Select(1);
    w.panel->cmdDeleteStep()->click();
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(w.TreeTexts(), QStringList({"B", "B/pump"}));
    QCOMPARE(w.ModelTexts(), w.TreeTexts());
    QCOMPARE(StepIDs(w.Tree()), ModelStepIDs(w.profile));
    QCOMPARE(w.Tree()->currentItem()->text(0), QString("B"));
    QCOMPARE(w.panel->SelectedStep(), 1);
    // 3.000 can come only from B's pump; the deleted step's lights would give 1.000. So this shows
    // that the list was filled from the step now numbered 1.
    QVERIFY(w.Properties().contains("Running kW=3.000"));
    QCOMPARE(ButtonStates(*w.panel), QString("101100"));
    QCOMPARE(w.changes, 1);
}

// The button strings describe the moved step at its new place. The first two rows end in the same
// order, but C ends second of three and can go either way, while B ends last and can't go down.
void tst_panLoadProfile::moveSteps_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("last step up") << 3 << true << QStringList({"A", "A/a", "C", "B", "B/b"}) << "101111";
    QTest::newRow("middle step down") << 2 << false << QStringList({"A", "A/a", "C", "B", "B/b"}) << "101110";
    QTest::newRow("first step down") << 1 << false << QStringList({"B", "B/b", "A", "A/a", "C"}) << "101111";
    QTest::newRow("first step up: nothing")
        << 1 << true << QStringList({"A", "A/a", "B", "B/b", "C"}) << "101101";
}

// The moved step keeps its StepID and its loads, and stays selected at its new place.
void tst_panLoadProfile::moveSteps() {
    QFETCH(int, step);
    QFETCH(bool, up);
    QFETCH(QStringList, order);
    QFETCH(QString, buttons);
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    w.AddStep("C");
    w.AddMisc(1, "a", 10);
    w.AddMisc(2, "b", 10);
    w.Select(step);
    const QString moved = w.Tree()->currentItem()->text(0);
    // The methods are called directly, because the Move Up button is off for the first step and a
    // click on it would never reach MoveUp.
    up ? w.panel->MoveUp() : w.panel->MoveDown();
    QCOMPARE(w.TreeTexts(), order);
    QCOMPARE(w.ModelTexts(), order);
    QCOMPARE(StepIDs(w.Tree()), ModelStepIDs(w.profile));
    QCOMPARE(w.Tree()->currentItem()->text(0), moved);
    QCOMPARE(ButtonStates(*w.panel), buttons);
    QCOMPARE(w.changes, order == QStringList({"A", "A/a", "B", "B/b", "C"}) ? 0 : 1);
    QCOMPARE(messages.Count(), 0);
}

// A load moved to step 1 and back takes a fresh ID each time; IDs are never handed out twice.
void tst_panLoadProfile::moveLoadsTakeNewIDs() {
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    w.AddMisc(1, "a", 10);
    w.AddMisc(2, "b0", 10);
    w.AddMisc(2, "b1", 20);
    w.Select(2, 1);
    w.panel->MoveUp();
    QCOMPARE(w.TreeTexts(), QStringList({"A", "A/a", "A/b1", "B", "B/b0"}));
    QCOMPARE(w.ModelTexts(), w.TreeTexts());
    QTreeWidgetItem* item = w.Tree()->currentItem();
    QCOMPARE(item->text(0), QString("b1"));
    // Step 1 has given ID 0 to a, so b1 gets the next one, 1. That it equals b1's former ID in
    // step 2 is chance, as IDs are counted per step.
    QCOMPARE(item->data(0, panLoadProfile::LoadIDRole).toInt(), 1);
    QCOMPARE(w.profile.LoadStep(1).LoadItem(1)->name(), QString("b1"));
    QCOMPARE(item->foreground(0).color(), QColor(255, 0, 0));
    QVERIFY(w.Properties().contains("ID=1"));
    QCOMPARE(ButtonStates(*w.panel), QString("010101"));

    w.panel->MoveDown();
    item = w.Tree()->currentItem();
    QCOMPARE(w.TreeTexts(), QStringList({"A", "A/a", "B", "B/b0", "B/b1"}));
    // In step 2, IDs 0 and 1 were used by b0 and b1, so the returning load gets 2 and a lookup of
    // ID 1 finds nothing.
    QCOMPARE(item->data(0, panLoadProfile::LoadIDRole).toInt(), 2);
    QCOMPARE(w.profile.LoadStep(2).LoadItem(2)->name(), QString("b1"));
    QCOMPARE(w.profile.LoadStep(2).LoadItem(1), nullptr);
    QCOMPARE(w.changes, 2);
    QCOMPARE(messages.Count(), 0);
}

void tst_panLoadProfile::moveIntoFullStepRefused() {
    CMessageRecorder messages;
    FakeMainWindow w;
    w.AddStep("A");
    w.AddStep("B");
    // The loop includes both 0 and 256, which makes 257 loads, as many as a step takes.
    for (int i = 0; i <= 256; ++i)
        w.AddMisc(1, "x", 10);
    w.AddMisc(2, "b", 10);
    w.Select(2, 0);
    w.panel->MoveUp();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, QString("Error #3\nMaximum number of loads per step exceeded."));
    QCOMPARE(messages.Last().title, QString("ERROR"));
    QCOMPARE(messages.Last().icon, MsgIcon::Exclamation);
    // The load is still in step 2 under its old ID: a refused move must leave both the load and
    // its ID untouched.
    QCOMPARE(w.profile.LoadStep(2).LoadItem(0)->name(), QString("b"));
    QCOMPARE(w.Tree()->topLevelItem(1)->child(0)->data(0, panLoadProfile::LoadIDRole).toInt(), 0);
    QCOMPARE(w.Tree()->topLevelItem(0)->childCount(), 257);
    QCOMPARE(w.changes, 0);
}

// Add Step turns itself off once 256 steps stand; Delete Step turns it on again.
void tst_panLoadProfile::stepLimit() {
    CMessageRecorder messages;
    DialogScript dialogs;
    FakeMainWindow w;
    for (int i = 0; i < 255; ++i)
        w.AddStep("s");
    // The answer is queued before the click, since the dialog opens during the click and the
    // checks follow straight after it.
    dialogs.Then([](QDialog* d) { static_cast<frmAddStep*>(d)->cmdOK()->click(); });
    w.panel->cmdAddStep()->click();
    QCOMPARE(dialogs.Shown(), QStringList({"frmAddStep"}));
    QCOMPARE(w.profile.NumLoadSteps(), 256);
    QCOMPARE(w.Tree()->topLevelItemCount(), 256);
    QCOMPARE(w.Tree()->currentItem()->text(0), QString("Load Step #256"));
    QVERIFY(!w.panel->cmdAddStep()->isEnabled());
    QCOMPARE(w.changes, 1);

    // A cancelled Add Step changes nothing and leaves the flag alone.
    w.panel->cmdDeleteStep()->click();
    QVERIFY(w.panel->cmdAddStep()->isEnabled());
    const int changes = w.changes;
    w.panel->cmdAddStep()->click();
    QCOMPARE(w.profile.NumLoadSteps(), 255);
    QCOMPARE(w.changes, changes);
    QCOMPARE(messages.Count(), 0);
}

// A profile shown step by step and load by load, as a project file is read, with the panel in
// view: the tree lays itself out (and sets its scroll range) once the event loop runs, not once
// per step, which made a long profile quadratic. The last step ends current and in view.
void tst_panLoadProfile::longProfileLaidOutOnce() {
    FakeMainWindow w;
    w.owner.resize(w.panel->size());
    w.owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.owner));
    int layouts = 0;
    // A change in the scroll bar's range stands for one layout. The connection is made after the
    // window is exposed, so that the layouts of the first showing aren't counted.
    connect(w.Tree()->verticalScrollBar(), &QScrollBar::rangeChanged, this, [&] { ++layouts; });

    w.panel->ClearAllLoads();
    const int steps = 300;
    for (int i = 1; i <= steps; ++i)
        w.AddStep(QString("Step %1").arg(i));
    for (int i = 1; i <= steps; ++i)
        w.AddMisc(i, QString("Load %1").arg(i), 1000);
    // The event loop hasn't run since the connection was made, so a layout counted by now would
    // come directly from a clear or add call.
    QCOMPARE(layouts, 0);
    QCOMPARE(w.panel->SelectedStep(), steps);
    QTreeWidgetItem* last = w.Tree()->topLevelItem(steps - 1);
    QCOMPARE(w.Tree()->currentItem(), last);
    QCOMPARE(w.TreeTexts(), w.ModelTexts());

    // QTRY_VERIFY runs the event loop while it waits, which gives the postponed layout its chance.
    QTRY_VERIFY(layouts > 0);
    QTRY_VERIFY(w.Tree()->viewport()->rect().contains(w.Tree()->visualItemRect(last)));
    QVERIFY(last->isSelected());
    QCOMPARE(w.Tree()->selectedItems(), QList<QTreeWidgetItem*>({last}));
    w.Select(150, 0);
    QCOMPARE(w.panel->SelectedStep(), 150);
    QVERIFY(w.Properties().contains("Name=Load 150"));
}

QTEST_MAIN(tst_panLoadProfile)
#include "tst_panLoadProfile.moc"
