/*
 * Drives CLoadProfile through adds, lookups, deletions, moves and dialog requests, then compares
 * step order, IDs and errors. A step is reached by position, which counts from 1 and shifts with
 * the order, or by StepID, which counts from 0 and stays with the step. Each test builds its own
 * profile, so the expected IDs follow from the adds made before. Refused adds and moves must throw
 * a CError and leave the profile as it was.
 */
#include "CError.h"
#include "CLoadDialogOpener.h"
#include "CLoadProfile.h"

#include <QtTest>

namespace {

// Logs calls as texts in the order received, a message as "title: text", so one list comparison
// covers both dialogs and messages.
class RecordingOpener : public CLoadDialogOpener {
public:
    QStringList calls;
    void OpenLoadDialog(qint32 LoadType) override { calls << QString("dialog %1").arg(LoadType); }
    void ShowInformation(const QString& text, const QString& title) override { calls << title + ": " + text; }
};

QString Order(const CLoadProfile& p) {
    QStringList names;
    for (const CLoadStep& s : p.Steps())
        names << s.Description();
    return names.join(",");
}

// A, B, C at positions 1 to 3 with StepIDs 0 to 2.
void AddABC(CLoadProfile& p) {
    p.AddLoadStep("A", 20, 0);
    p.AddLoadStep("B", 20, 0);
    p.AddLoadStep("C", 20, 0);
}

// Fits only errors numbered ObjectError(100); a step's own refusal carries another number. A
// failed check returns from this helper, and the calling test carries on after it.
void ExpectProfileError(const std::function<void()>& call, const QString& source,
                        const QString& description) {
    try {
        call();
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(100));
        QCOMPARE(e.Source(), source);
        QCOMPARE(e.Description(), description);
    }
}

} // namespace

class tst_CLoadProfile : public QObject {
    Q_OBJECT
private slots:
    void addLoadStepPositions_data();
    void addLoadStepPositions();
    void failedAddLeavesIDCounter();
    void stepIDsNeverReused();
    void findAndDelete();
    void moveSteps_data();
    void moveSteps();
    void loadInputForms();
};

// With n steps, positions 1 to n + 1 insert and 0 appends. For A, B, C that makes 4 the last valid
// position and 5 the first refused.
void tst_CLoadProfile::addLoadStepPositions_data() {
    QTest::addColumn<bool>("withABC");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("order"); // empty: refused
    QTest::newRow("empty, 0 appends") << false << 0 << "new";
    QTest::newRow("empty, 1 appends") << false << 1 << "new";
    QTest::newRow("empty, 2 refused") << false << 2 << "";
    QTest::newRow("empty, -1 refused") << false << -1 << "";
    QTest::newRow("ABC, 1 inserts first") << true << 1 << "new,A,B,C";
    QTest::newRow("ABC, 2 inserts before B") << true << 2 << "A,new,B,C";
    QTest::newRow("ABC, 4 appends") << true << 4 << "A,B,C,new";
    QTest::newRow("ABC, 0 appends") << true << 0 << "A,B,C,new";
    QTest::newRow("ABC, 5 refused") << true << 5 << "";
}

void tst_CLoadProfile::addLoadStepPositions() {
    QFETCH(bool, withABC);
    QFETCH(int, position);
    QFETCH(QString, order);
    CLoadProfile p;
    if (withABC)
        AddABC(p);
    const QString before = Order(p);
    try {
        const qint32 id = p.AddLoadStep("new", 12, position);
        QVERIFY(!order.isEmpty());
        // AddABC has used IDs 0 to 2, so the next is 3.
        QCOMPARE(id, withABC ? 3 : 0);
        QCOMPARE(Order(p), order);
        const CLoadStep* step = p.LoadStepByID(id);
        QVERIFY(step);
        QCOMPARE(step->MaxVoltageDipOverride(), 12);
        // indexOf counts from 0 and positions from 1: in "A,new,B,C" the new step has index 1 and
        // position 2. Comparing addresses shows that both lookups reach the same object.
        QCOMPARE(&p.LoadStep(qint32(order.split(',').indexOf("new")) + 1), step);
    } catch (const CError& e) {
        QVERIFY(order.isEmpty());
        QCOMPARE(e.Number(), ObjectError(100));
        QCOMPARE(Order(p), before);
    }
}

void tst_CLoadProfile::failedAddLeavesIDCounter() {
    CLoadProfile p;
    p.AddLoadStep("A", 20, 0);
    try {
        p.AddLoadStep("bad", 40, 0);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(1));
        QCOMPARE(e.Source(), QString("CLoadStep::MaxVoltageDipOverride"));
    }
    // With one step the last valid position is 2, so 3 is refused. Neither failed add may use up
    // an ID, so B still gets 1.
    QVERIFY_THROWS_EXCEPTION(CError, p.AddLoadStep("bad", 20, 3));
    QCOMPARE(p.NumLoadSteps(), 1);
    QCOMPARE(p.AddLoadStep("B", 20, 0), 1);
}

void tst_CLoadProfile::stepIDsNeverReused() {
    CLoadProfile p;
    AddABC(p);
    // Takes a StepID, not a position. Removing the highest ID shows that the next one is not
    // derived from the steps still held.
    p.DeleteLoadStep(2);
    QCOMPARE(p.AddLoadStep("D", 20, 0), 3);
    p.DeleteAllLoadSteps();
    QCOMPARE(p.NumLoadSteps(), 0);
    QCOMPARE(p.AddLoadStep("E", 20, 0), 4);
}

void tst_CLoadProfile::findAndDelete() {
    CLoadProfile p;
    AddABC(p);
    QCOMPARE(p.LoadStep(2).Description(), QString("B"));
    ExpectProfileError([&] { p.LoadStep(0); }, "CLoadProfile::LoadStep", "Invalid load step number.");
    ExpectProfileError([&] { p.LoadStep(4); }, "CLoadProfile::LoadStep", "Invalid load step number.");
    // A negative ID is an error, while an unused one such as 7 gives nullptr.
    ExpectProfileError([&] { p.LoadStepByID(-1); }, "CLoadProfile::LoadStepByID", "Invalid load step ID.");
    QCOMPARE(p.LoadStepByID(1)->Description(), QString("B"));
    QCOMPARE(p.LoadStepByID(7), nullptr);

    p.DeleteLoadStep(1);
    QCOMPARE(Order(p), QString("A,C"));
    QCOMPARE(p.LoadStepByID(1), nullptr);
    p.DeleteLoadStep(1); // gone already: silent
    p.DeleteLoadStep(42);
    QCOMPARE(Order(p), QString("A,C"));
    // Positions follow the order; identities stay.
    QCOMPARE(p.LoadStep(2).StepID(), 2);
}

// Raising swaps a step with the next one, lowering with the previous one. The end steps have no
// neighbour to swap with, so nothing changes, while positions outside 1 to 3 throw.
void tst_CLoadProfile::moveSteps_data() {
    QTest::addColumn<bool>("raise"); // else lower
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("order"); // empty: refused
    QTest::newRow("raise 1") << true << 1 << "B,A,C";
    QTest::newRow("raise 2") << true << 2 << "A,C,B";
    QTest::newRow("raise last: nothing") << true << 3 << "A,B,C";
    QTest::newRow("lower 3") << false << 3 << "A,C,B";
    QTest::newRow("lower 2") << false << 2 << "B,A,C";
    QTest::newRow("lower first: nothing") << false << 1 << "A,B,C";
    QTest::newRow("raise 0 refused") << true << 0 << "";
    QTest::newRow("lower 4 refused") << false << 4 << "";
}

void tst_CLoadProfile::moveSteps() {
    QFETCH(bool, raise);
    QFETCH(int, position);
    QFETCH(QString, order);
    CLoadProfile p;
    AddABC(p);
    if (order.isEmpty()) {
        ExpectProfileError([&] { raise ? p.RaiseLoadStep(position) : p.LowerLoadStep(position); },
                           raise ? "CLoadProfile::RaiseLoadStep" : "CLoadProfile::LowerLoadStep",
                           "Invalid load step number.");
        QCOMPARE(Order(p), QString("A,B,C"));
        return;
    }
    raise ? p.RaiseLoadStep(position) : p.LowerLoadStep(position);
    QCOMPARE(Order(p), order);
}

void tst_CLoadProfile::loadInputForms() {
    CLoadProfile p;
    // Without an opener even type 4, which has a dialog, is an error.
    ExpectProfileError([&] { p.DisplayNewLoadInputForm(4); }, "CLoadProfile::DisplayNewLoadInputForm",
                       "No load entry dialogs are available.");
    RecordingOpener opener;
    p.SetDialogOpener(&opener);
    // Types 9 and -1 have no dialog, so the opener gets a message instead and five calls leave
    // five entries.
    for (qint32 type : {0, 4, 8, 9, -1})
        p.DisplayNewLoadInputForm(type);
    QCOMPARE(opener.calls, QStringList({"dialog 0", "dialog 4", "dialog 8", "DEBUG: Load not implemented.",
                                        "DEBUG: Load not implemented."}));
}

QTEST_GUILESS_MAIN(tst_CLoadProfile)
#include "tst_CLoadProfile.moc"
