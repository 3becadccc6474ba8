// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CDbConnection.h"
#include "CMessageRecorder.h"
#include "CMotorPowerTable.h"
#include "CMtrLoad.h"
#include "EntryBox.h"
#include "EntryCheck.h"
#include "FixtureDb.h"
#include "LoadProfileFixture.h"
#include "MotorFixtures.h"
#include "frmAddLoad.h"
#include "frmMtrLoad.h"
#include "frmSSCurrentLimit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A motor table where the running kVA equals the horsepower and the running kW lies 0.5 above
// it; the starting power factor falls from 0.85 at 10 hp to 0.45 at 20 hp (0.65 at 15 hp).
CMotorPowerTable::Rows HandTable() {
    return {{1, 5, 10, 20, 100},
            {1.5, 5.5, 10.5, 20.5, 100.5},
            {1, 5, 10, 20, 100},
            {0.8, 0.85, 0.85, 0.45, 0.3}};
}

// The horsepower is the running kVA scaled so that 7.5 hp falls between the two running kVAs
// of 10 A at 480 V: 8.3138438763 (the square root of 3) gives 7.5000017 hp, letter G, and
// 8.31384 (1.73205) gives 7.4999982 hp, letter H. 4.8 kVA on one phase gives 4.33 hp, letter J.
CMotorPowerTable::Rows PhaseEdgeTable() {
    return {{0, 7.5}, {0, 9}, {0, 8.313842}, {0.85, 0.85}};
}

struct MotorWindow : FakeMainWindow {
    QString connect;
    QString DBConnectStr() override { return connect; }
};

// The main window with two steps, the first selected, at 480 V, and a fresh motor dialog.
struct MtrFixture {
    FixtureDb db{kMotorCatalogue};
    MotorWindow w;
    std::unique_ptr<CLoadDialog> owned;
    frmMtrLoad* d = nullptr;

    explicit MtrFixture(const QString& connect = QString(), qint32 phases = 3) {
        CMotorPowerTable::Instance().SetRows(HandTable());
        w.connect = connect.isNull() ? db.ConnectString() : connect;
        w.phases = phases;
        w.pwrSys.SetVoltage(480);
        w.AddStep("A");
        w.AddStep("B");
        w.Select(1);
        Open();
    }
    void Open() {
        owned = CLoadDialogLauncher::CreateDialog(LoadTypeCode::Mtr, w, &w.owner);
        d = static_cast<frmMtrLoad*>(owned.get());
    }
    bool ShowActive() {
        d->show();
        return QTest::qWaitForWindowActive(d);
    }
    // Types into a box as the user does, key by key, the box first emptied.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Leaves the box with Tab.
    void Leave(QLineEdit* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void Choose(QComboBox* list, const QString& text) {
        const int i = list->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    QString Letter() const { return d->cboCodeLetter()->currentText(); }
    QString KVA() const { return d->txtStartingKVA()->text(); }
    QString PF() const { return d->txtStartingPF()->text(); }
    const CMtrLoad& Stored(int step = 1, int id = 0) const {
        return static_cast<const CMtrLoad&>(*w.profile.LoadStep(step).LoadItem(id));
    }
    QLineEdit* Box(const QString& name) const { return d->findChild<QLineEdit*>(name); }
};

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

const QString kWarning =
    "The genset voltage dip adds to the reduced voltage of the motor starter to reduce starting torque.";

int Warnings(const CMessageRecorder& messages) {
    int n = 0;
    for (const MsgRequest& m : messages.Messages())
        n += m.title == "WARNING" && m.text == kWarning && m.icon == MsgIcon::Exclamation;
    return n;
}

} // namespace

class tst_frmMtrLoad : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanupTestCase() { CMotorPowerTable::Instance().Clear(); }
    void opening();
    void entryMethods();
    void estimateOncePerText_data();
    void estimateOncePerText();
    void failedEstimateWhileTyping_data();
    void failedEstimateWhileTyping();
    void enterAfterAFailingSize_data();
    void enterAfterAFailingSize();
    void defaultCodeLetter_data();
    void defaultCodeLetter();
    void ampsFollowThePhase();
    void startingKVA();
    void starterWarning();
    void currentLimitDialog_data();
    void currentLimitDialog();
    void loadedAndUnloaded_data();
    void loadedAndUnloaded();
    void typingOverStartingValues();
    void cancelTakesPartInTheEntryTest();
    void refusedOK_data();
    void refusedOK();
    void catalogueUnavailable();
    void motorTableMissing();
    void editRoundTrip_data();
    void editRoundTrip();
    void refusedEditLeavesTheMotorAlone();
    void editByAmpsKeepsStoredValues();
    void editSolidStateKeepsItsLimit();
    void wholeRoad();
};

void tst_frmMtrLoad::opening() {
    CMessageRecorder messages;
    MtrFixture f;
    QCOMPARE(f.d->windowTitle(), QString("Motor Load"));
    QCOMPARE(f.d->txtStepNum()->text(), QString("1"));
    QVERIFY(f.d->optLoaded()->isChecked());
    QVERIFY(f.d->optHorsepower()->isChecked());
    QCOMPARE(f.d->lblPower()->text(), QString("Horsepower"));
    QVERIFY(!f.d->txtRunAmps()->isVisibleTo(f.d));
    QCOMPARE(Items(f.d->cboCodeLetter()), QStringList({"F", "G", "H", "J", "K", "L", "M"}));
    QCOMPARE(f.d->cboCodeLetter()->currentIndex(), -1);
    QCOMPARE(Items(f.d->cboStartMethod()),
             QStringList({"Across the Line", "Autotransformer w/ 80% Tap", "Autotransformer w/ 65% Tap",
                          "Part Winding", "Wye-Delta", "Solid State"}));
    QCOMPARE(f.d->cboStartMethod()->currentIndex(), 0);
    QVERIFY(!f.d->cmdAdvanced()->isEnabled());
    QVERIFY(!f.d->chkFirePump()->isChecked());
    QCOMPARE(f.d->SolidStateCurrentLimit(), 300);
    QCOMPARE(f.KVA(), QString());
    QVERIFY(CausesValidation(f.d->cmdCancel()));
    QVERIFY(f.ShowActive());
    QVERIFY(f.d->txtQty()->hasFocus());
    QCOMPARE(messages.Count(), 0);
}

// Each entry method has its caption; changing the method empties the size and starting boxes,
// clears the code letter and goes back to "Across the Line", keeping the rest.
void tst_frmMtrLoad::entryMethods() {
    CMessageRecorder messages;
    MtrFixture f;
    QVERIFY(f.ShowActive());
    f.Type(f.d->txtPower(), "10");
    f.Choose(f.d->cboStartMethod(), "Solid State");
    QVERIFY(f.d->cmdAdvanced()->isEnabled());
    f.d->chkFirePump()->setChecked(true);
    SetBoxColour(f.d->txtStartingKVA(), BoxColour::Failed);

    const struct {
        QRadioButton* option;
        const char* caption;
        bool amps;
    } methods[] = {{f.d->optAmps(), "Starting Amps", true},
                   {f.d->optRunningKW(), "Running kW", false},
                   {f.d->optHorsepower(), "Horsepower", false}};
    for (const auto& m : methods) {
        f.d->txtRunAmps()->setText("5");
        m.option->setChecked(true);
        QCOMPARE(f.d->lblPower()->text(), QString(m.caption));
        QCOMPARE(f.d->txtRunAmps()->isVisibleTo(f.d), m.amps);
        QCOMPARE(f.d->lblRunAmps()->isVisibleTo(f.d), m.amps);
        QCOMPARE(f.d->txtPower()->text(), QString());
        QCOMPARE(f.d->txtRunAmps()->text(), QString());
        QCOMPARE(f.d->cboCodeLetter()->currentIndex(), -1);
        QCOMPARE(f.d->cboStartMethod()->currentIndex(), 0);
        QVERIFY(!f.d->cmdAdvanced()->isEnabled());
        QCOMPARE(f.KVA(), QString());
        QCOMPARE(GetBoxColour(f.d->txtStartingKVA()), BoxColour::Normal);
    }
    QVERIFY(f.d->chkFirePump()->isChecked());
    QCOMPARE(f.d->txtStepNum()->text(), QString("1"));
    QCOMPARE(Warnings(messages), 1); // the first solid-state choice above, never again
    f.Choose(f.d->cboStartMethod(), "Wye-Delta");
    QCOMPARE(Warnings(messages), 1);
    QCOMPARE(messages.Count(), 1);
}

void tst_frmMtrLoad::estimateOncePerText_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("runAmps");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("kVA");
    // 10 hp on G: 63 kVA locked rotor, across the line.
    QTest::newRow("horsepower") << 0 << "10" << QString() << "G"
                                << "63.00";
    // 10.5 kW is 10 hp in the hand table.
    QTest::newRow("running kW") << 1 << "10.5" << QString() << "G"
                                << "63.00";
    // 10 A at 480 V three-phase: 8.3138438763 kVA, so 8.3138 hp, G: 52.38 kVA.
    QTest::newRow("amps") << 2 << "60"
                          << "10"
                          << "G"
                          << "52.38";
}

// The size entry is estimated once per new text: the defaults it fills in can be typed over
// and survive leaving the box or writing the same text again, until the text changes.
void tst_frmMtrLoad::estimateOncePerText() {
    QFETCH(int, method);
    QFETCH(QString, power);
    QFETCH(QString, runAmps);
    QFETCH(QString, letter);
    QFETCH(QString, kVA);
    CMessageRecorder messages;
    MtrFixture f;
    QVERIFY(f.ShowActive());
    QRadioButton* options[] = {f.d->optHorsepower(), f.d->optRunningKW(), f.d->optAmps()};
    options[method]->setChecked(true);
    QLineEdit* sizeBox = f.d->txtPower();
    f.Type(f.d->txtPower(), power);
    if (method == 2) {
        QCOMPARE(f.KVA(), QString()); // the starting amps wait for the running amps
        f.Type(f.d->txtRunAmps(), runAmps);
        QCOMPARE(f.KVA(), QString()); // estimated on leaving only
        f.Leave(f.d->txtRunAmps());
        sizeBox = f.d->txtRunAmps();
    }
    QCOMPARE(f.Letter(), letter);
    QCOMPARE(f.PF(), QString("0.85"));
    QCOMPARE(f.KVA(), kVA);

    f.Choose(f.d->cboCodeLetter(), "K"); // a new letter recalculates; then the kVA is typed over
    f.d->txtStartingKVA()->setText("99");
    f.d->txtStartingPF()->setText("0.3");
    f.Leave(f.d->txtPower());
    f.Leave(sizeBox);
    f.d->txtPower()->setText(power);
    QCOMPARE(f.KVA(), QString("99"));
    QCOMPARE(f.PF(), QString("0.3"));
    QCOMPARE(f.Letter(), QString("K"));

    // Emptying the power box empties the starting values and keeps the letter; the same text
    // written again was estimated before and is not estimated again.
    f.d->txtPower()->clear();
    QCOMPARE(f.KVA(), QString());
    QCOMPARE(f.PF(), QString());
    QCOMPARE(f.Letter(), QString("K"));
    f.d->txtPower()->setText(power);
    f.Leave(f.d->txtPower());
    QCOMPARE(f.KVA(), QString());
    QCOMPARE(f.Letter(), QString("K"));
    QCOMPARE(messages.Count(), 0);
}

void tst_frmMtrLoad::failedEstimateWhileTyping_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("shownAtOnce");
    QTest::newRow("typed") << "typed" << 0;
    QTest::newRow("pasted") << "pasted" << 0;
    QTest::newRow("written by the edit copy") << "edit" << 1;
}

// 0.3 kW lies below the hand table: extended it is -0.2 hp, which selects no letter, so the
// starting kVA cannot be worked out (and neither can those of "0" and "0." on the way). The user's
// half-typed sizes say nothing; leaving the box reports the final one once. A size the dialog
// writes itself reports at once. A size that can be estimated is estimated as it is typed.
void tst_frmMtrLoad::failedEstimateWhileTyping() {
    QFETCH(QString, entry);
    QFETCH(int, shownAtOnce);
    CMessageRecorder messages;
    MtrFixture f;
    CMtrLoad stored;
    if (entry == "edit") {
        stored.SetDataEntryMethod(MotorEntryMethod::RunningKW);
        stored.SetRunningRealPower(300);
        stored.SetRunningAppPower(400);
        stored.SetStartingAppPower(5000);
        stored.SetStartingPF(0.5);
        // Its letter is selected after the size is written: only the size's estimate fails.
        stored.SetCodeLetter("K");
        f.d->SetCurrentLoad(stored, 1);
    } else {
        f.d->optRunningKW()->setChecked(true);
    }
    QVERIFY(f.ShowActive());
    QLineEdit* power = f.d->txtPower();
    power->setFocus();
    if (entry == "typed") {
        QTest::keyClicks(power, "0.3");
    } else if (entry == "pasted") {
        QGuiApplication::clipboard()->setText("0.3");
        QTest::keySequence(power, QKeySequence::Paste);
    }
    QCOMPARE(power->text(), QString("0.3"));
    QCOMPARE(messages.Count(), shownAtOnce);
    f.Leave(power);
    f.Leave(power);
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, QString("Error #9\nNo code letter is selected."));
    QCOMPARE(messages.Last().icon, MsgIcon::Stop);

    // 1 kW is 0.5 hp (M), 12 kW 11.5 hp (G): 11.5 x 6.3 = 72.45 kVA across the line.
    power->setFocus();
    power->selectAll();
    QTest::keyClick(power, '1');
    QCOMPARE(f.Letter(), QString("M"));
    QTest::keyClick(power, '2');
    QCOMPARE(f.Letter(), QString("G"));
    QCOMPARE(f.KVA(), QString("72.45"));
    f.d->txtStartingKVA()->setText("99"); // typed over: leaving the estimated size keeps it
    f.Leave(power);
    QCOMPARE(f.KVA(), QString("99"));
    QCOMPARE(messages.Count(), 1);
}

void tst_frmMtrLoad::enterAfterAFailingSize_data() {
    const QString estimate = "Error #9\nNo code letter is selected.";
    const QString ok = "Error #18\nRunning apparent power (VA) out of range.";
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("typed, then Enter") << "typed" << QStringList{estimate, ok};
    QTest::newRow("pasted, then Enter") << "pasted" << QStringList{estimate, ok};
    QTest::newRow("typed, left, then Enter") << "left" << QStringList{estimate, ok};
    // The running amps are estimated only when their box is left: the starting kVA stays empty.
    QTest::newRow("running amps typed, then Enter") << "amps" << QStringList{"Value can not be blank."};
}

// Enter takes OK with the focus still in the size box. The estimate that typing left failed runs
// first, so the user learns why it failed (no code letter for -0.2 hp) before OK's own refusal:
// the same two boxes as leaving the box and then OK, and the estimate is not shown twice.
void tst_frmMtrLoad::enterAfterAFailingSize() {
    QFETCH(QString, entry);
    QFETCH(QStringList, shown);
    CMessageRecorder messages;
    MtrFixture f;
    (entry == "amps" ? f.d->optAmps() : f.d->optRunningKW())->setChecked(true);
    QVERIFY(f.ShowActive());
    QLineEdit* box = f.d->txtPower();
    box->setFocus();
    if (entry == "pasted") {
        QGuiApplication::clipboard()->setText("0.3");
        QTest::keySequence(box, QKeySequence::Paste);
    } else if (entry == "amps") {
        QTest::keyClicks(box, "2");
        box = f.d->txtRunAmps();
        box->setFocus();
        QTest::keyClicks(box, "0.3");
    } else {
        QTest::keyClicks(box, "0.3");
    }
    if (entry == "left")
        f.Leave(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QStringList texts;
    for (const MsgRequest& m : messages.Messages())
        texts << m.text;
    QCOMPARE(texts, shown);
    QVERIFY(f.d->isVisible());
}

void tst_frmMtrLoad::defaultCodeLetter_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("pf");
    QTest::newRow("15 hp") << 0 << "15"
                           << "F"
                           << "0.65";
    QTest::newRow("14.99 hp") << 0 << "14.99"
                              << "G"
                              << "0.65";
    QTest::newRow("7.5 hp") << 0 << "7.5"
                            << "G"
                            << "0.85";
    QTest::newRow("5 hp") << 0 << "5"
                          << "H"
                          << "0.85";
    QTest::newRow("3 hp") << 0 << "3"
                          << "J"
                          << "0.82"; // 0.825, the half to the even digit
    QTest::newRow("1.5 hp") << 0 << "1.5"
                            << "K"
                            << "0.81";
    QTest::newRow("1 hp") << 0 << "1"
                          << "L"
                          << "0.8";
    QTest::newRow("0.99 hp") << 0 << "0.99"
                             << "M"
                             << "0.8";
    QTest::newRow("0 hp") << 0 << "0"
                          << "M"
                          << "0.79";
    // 0.2 kW lies below the table: extended, it is -0.3 hp, which keeps the letter chosen.
    QTest::newRow("negative estimate") << 1 << "0.2"
                                       << "K"
                                       << "0.78";
}

void tst_frmMtrLoad::defaultCodeLetter() {
    QFETCH(int, method);
    QFETCH(QString, power);
    QFETCH(QString, letter);
    QFETCH(QString, pf);
    CMessageRecorder messages;
    MtrFixture f;
    (method == 1 ? f.d->optRunningKW() : f.d->optHorsepower())->setChecked(true);
    f.Choose(f.d->cboCodeLetter(), "K");
    f.d->txtPower()->setText(power);
    QCOMPARE(f.Letter(), letter);
    QCOMPARE(f.PF(), pf);
    QCOMPARE(messages.Count(), 0);
}

// 10 A at 480 V: 8.3138438763 kVA on three phases, 4.8 on phase A, and 8.31384 when three-phase
// is chosen again, which the phase-edge table tells apart by the letter. OK stores the running
// kVA of the phase chosen, with the square root of 3.
void tst_frmMtrLoad::ampsFollowThePhase() {
    CMessageRecorder messages;
    MtrFixture f;
    CMotorPowerTable::Instance().SetRows(PhaseEdgeTable());
    f.d->optAmps()->setChecked(true);
    QVERIFY(f.ShowActive());
    f.Type(f.d->txtPower(), "60");
    f.Type(f.d->txtRunAmps(), "10");
    f.Leave(f.d->txtRunAmps());
    QCOMPARE(f.Letter(), QString("G"));

    f.d->optPhaseA()->setChecked(true);
    QCOMPARE(f.Letter(), QString("J"));
    f.d->txtStartingKVA()->setText("40");
    f.d->optPhaseB()->setChecked(true); // one phase to another: no estimate
    f.d->optPhaseC()->setChecked(true);
    QCOMPARE(f.Letter(), QString("J"));
    QCOMPARE(f.KVA(), QString("40"));
    f.d->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    const CMtrLoad& onC = f.Stored();
    QCOMPARE(onC.RunningAppPower(), 4800.0);
    QCOMPARE(onC.RunningRealPower(), 4800.0 * 9 / 8.313842);
    QCOMPARE(onC.RunningAmps(), 10.0);
    QCOMPARE(onC.StartingAmps(), 60.0);
    QCOMPARE(onC.Phases(), LoadPhaseCode::PhaseC);

    f.Open();
    f.d->optAmps()->setChecked(true);
    f.d->optPhaseA()->setChecked(true);
    QVERIFY(f.ShowActive());
    f.Type(f.d->txtPower(), "60");
    f.Type(f.d->txtRunAmps(), "10");
    f.Leave(f.d->txtRunAmps());
    QCOMPARE(f.Letter(), QString("J"));
    f.d->opt3Phase()->setChecked(true);
    QCOMPARE(f.Letter(), QString("H")); // 1.73205
    f.d->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(f.Stored(1, 1).RunningAppPower(), 8313.8438763306);
    QCOMPARE(f.Stored(1, 1).CodeLetter(), QString("H"));

    // After another method and back, the same running amps are estimated again.
    f.Open();
    f.d->optAmps()->setChecked(true);
    QVERIFY(f.ShowActive());
    f.Type(f.d->txtPower(), "60");
    f.Type(f.d->txtRunAmps(), "10");
    f.Leave(f.d->txtRunAmps());
    f.d->txtStartingKVA()->setText("40");
    f.d->optHorsepower()->setChecked(true);
    f.d->optAmps()->setChecked(true);
    f.Type(f.d->txtPower(), "60");
    f.Type(f.d->txtRunAmps(), "10");
    f.Leave(f.d->txtRunAmps());
    QCOMPARE(f.Letter(), QString("G"));
    QVERIFY(f.KVA() != QString("40"));
    // Only the starting amps changed: estimated again from the running amps.
    f.d->txtStartingKVA()->setText("40");
    f.Type(f.d->txtPower(), "7");
    QVERIFY(f.KVA() != QString("40"));
    QCOMPARE(messages.Count(), 0);
}

// 10 hp on G (6.3 kVA/hp) is 63 kVA locked rotor; the starting methods scale it by their
// multiplier, and a solid-state starter limits it to its share of the 10 kVA running.
void tst_frmMtrLoad::startingKVA() {
    CMessageRecorder messages;
    DialogScript dialogs;
    MtrFixture f;
    f.d->txtPower()->setText("10");
    QCOMPARE(f.KVA(), QString("63.00"));
    f.Choose(f.d->cboStartMethod(), "Autotransformer w/ 80% Tap");
    QCOMPARE(f.KVA(), QString("42.84"));
    f.Choose(f.d->cboStartMethod(), "Wye-Delta");
    QCOMPARE(f.KVA(), QString("20.79"));
    f.Choose(f.d->cboStartMethod(), "Solid State");
    QCOMPARE(f.KVA(), QString("30.00")); // 300 % of 10 kVA, below 63

    const auto setLimit = [&](const QString& limit) {
        dialogs.Then([limit](QDialog* dialog) {
            auto* ss = static_cast<frmSSCurrentLimit*>(dialog);
            ss->txtCurrentLimit()->setText(limit);
            ss->cmdOK()->click();
        });
        f.d->cmdAdvanced()->click();
    };
    setLimit("600");
    QCOMPARE(f.d->SolidStateCurrentLimit(), 600);
    QCOMPARE(f.KVA(), QString("60.00")); // 60 below 63
    f.Choose(f.d->cboCodeLetter(), "F");
    QCOMPARE(f.KVA(), QString("50.00")); // the locked rotor's 50 below 60
    setLimit("300");
    QCOMPARE(f.KVA(), QString("30.00"));

    // The same entry again does not recalculate.
    f.d->txtStartingKVA()->setText("12");
    f.Choose(f.d->cboCodeLetter(), "F");
    f.Choose(f.d->cboStartMethod(), "Solid State");
    QCOMPARE(f.KVA(), QString("12"));
    QCOMPARE(dialogs.Shown(), QStringList({"frmSSCurrentLimit", "frmSSCurrentLimit"}));
    QCOMPARE(messages.Count(), 1); // the starter warning
}

// The warning shows the first time a reduced-voltage method is chosen in a dialog for a new
// load, and never in a dialog for an existing load.
void tst_frmMtrLoad::starterWarning() {
    CMessageRecorder messages;
    MtrFixture f;
    f.Choose(f.d->cboStartMethod(), "Across the Line");
    QCOMPARE(messages.Count(), 0);
    f.Choose(f.d->cboStartMethod(), "Autotransformer w/ 80% Tap");
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(Warnings(messages), 1);
    f.Choose(f.d->cboStartMethod(), "Wye-Delta");
    f.Choose(f.d->cboStartMethod(), "Across the Line");
    f.Choose(f.d->cboStartMethod(), "Part Winding");
    QCOMPARE(messages.Count(), 1);

    f.d->txtPower()->setText("10");
    f.d->cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(f.Stored().StartingMethod(), StartingMethodCode::PartWinding);
    f.Open();
    f.d->SetCurrentLoad(const_cast<CMtrLoad&>(f.Stored()), 1);
    QCOMPARE(f.d->cboStartMethod()->currentText(), QString("Part Winding"));
    f.Choose(f.d->cboStartMethod(), "Wye-Delta");
    f.Choose(f.d->cboStartMethod(), "Solid State");
    QCOMPARE(messages.Count(), 1);
}

void tst_frmMtrLoad::currentLimitDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("100") << "100" << true;
    QTest::newRow("600") << "600" << true;
    QTest::newRow("99") << "99" << false;
    QTest::newRow("601") << "601" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

// OK takes a limit from 100 to 600 and refuses the rest with a light red box and no message;
// Cancel closes without the test and keeps the limit. The starting kVA follows either way.
void tst_frmMtrLoad::currentLimitDialog() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    CMessageRecorder messages;
    DialogScript dialogs;
    MtrFixture f;
    f.d->txtPower()->setText("10");
    f.Choose(f.d->cboStartMethod(), "Solid State");
    f.d->txtStartingKVA()->setText("1");
    QVERIFY(f.ShowActive());
    messages.Clear();

    dialogs.Then([&](QDialog* dialog) {
        auto* ss = static_cast<frmSSCurrentLimit*>(dialog);
        ss->activateWindow(); // as the modal run would
        QTRY_VERIFY(ss->isActiveWindow());
        QCOMPARE(ss->windowTitle(), QString("Solid State Starter"));
        QCOMPARE(ss->lblQuery()->text(),
                 QString("What percentage of running current is the starting current?"));
        QCOMPARE(ss->lblLimits()->text(), QString("( 100% - 600% )"));
        QCOMPARE(ss->txtCurrentLimit()->text(), QString("300"));
        QVERIFY(ss->txtCurrentLimit()->hasFocus());
        QTest::keyClicks(ss->txtCurrentLimit(), "12a34"); // digits only, three at most
        QCOMPARE(ss->txtCurrentLimit()->text(), QString("123"));
        ss->txtCurrentLimit()->setText(typed);
        QTest::mouseClick(ss->cmdOK(), Qt::LeftButton);
        QCOMPARE(ss->isVisible(), !accepted);
        if (accepted)
            return;
        QCOMPARE(GetBoxColour(ss->txtCurrentLimit()), BoxColour::Failed);
        QVERIFY(ss->txtCurrentLimit()->hasFocus());
        ss->cmdOK()->click(); // OK tests again
        QVERIFY(ss->isVisible());
        ss->txtCurrentLimit()->setText(typed == "1" ? "2" : "1");
        QCOMPARE(GetBoxColour(ss->txtCurrentLimit()), BoxColour::Normal); // any change clears the mark
        ss->txtCurrentLimit()->setText(typed);
        QTest::mouseClick(ss->cmdCancel(), Qt::LeftButton);
        QVERIFY(!ss->isVisible());
        QCOMPARE(GetBoxColour(ss->txtCurrentLimit()), BoxColour::Normal);
    });
    f.d->cmdAdvanced()->click();
    QCOMPARE(dialogs.Pending(), 0);
    QCOMPARE(f.d->SolidStateCurrentLimit(), accepted ? typed.toInt() : 300);
    // 10 hp on G: 63 kVA locked rotor against the limit's share of 10 kVA.
    QCOMPARE(f.KVA(), accepted ? QString(typed == "100" ? "10.00" : "60.00") : QString("30.00"));
    QCOMPARE(messages.Count(), 0);

    // Advanced is open to the solid-state method only.
    f.Choose(f.d->cboStartMethod(), "Across the Line");
    QVERIFY(!f.d->cmdAdvanced()->isEnabled());
}

void tst_frmMtrLoad::loadedAndUnloaded_data() {
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("unloaded");
    QTest::addColumn<QString>("loadedAgain");
    QTest::newRow("0.85") << "0.85"
                          << "0.5525"
                          << "0.85";
    QTest::newRow("not above 1 on the way back") << "0.9"
                                                 << "0.585"
                                                 << "0.9";
    QTest::newRow("not a number stays") << "x"
                                        << "x"
                                        << "x";
    QTest::newRow("empty stays") << ""
                                 << ""
                                 << "";
}

void tst_frmMtrLoad::loadedAndUnloaded() {
    QFETCH(QString, pf);
    QFETCH(QString, unloaded);
    QFETCH(QString, loadedAgain);
    CMessageRecorder messages;
    MtrFixture f;
    f.d->txtStartingPF()->setText(pf);
    f.d->optUnloaded()->setChecked(true);
    QCOMPARE(f.PF(), unloaded);
    f.d->optLoaded()->setChecked(true);
    QCOMPARE(f.PF(), loadedAgain);

    // Unloaded, a value typed above 0.65 would go above 1 on the way back.
    if (pf == "0.9") {
        f.d->optUnloaded()->setChecked(true);
        f.d->txtStartingPF()->setText("0.9");
        f.d->optLoaded()->setChecked(true);
        QCOMPARE(f.PF(), QString("1"));
        // A new estimate while unloaded takes 0.65 of the table's value.
        f.d->optUnloaded()->setChecked(true);
        f.d->txtPower()->setText("10");
        QCOMPARE(f.PF(), QString("0.5525"));
    }
    QCOMPARE(messages.Count(), 0);
}

// A selected power factor gives way to the first key, separator included; the starting kVA
// keeps the plain decimal filter.
void tst_frmMtrLoad::typingOverStartingValues() {
    CMessageRecorder messages;
    MtrFixture f;
    QVERIFY(f.ShowActive());
    f.d->txtPower()->setText("10");
    SelectAllText(f.d->txtStartingPF());
    QTest::keyClicks(f.d->txtStartingPF(), ".5");
    QCOMPARE(f.PF(), QString(".5"));
    QTest::keyClicks(f.d->txtStartingPF(), "-.x");
    QCOMPARE(f.PF(), QString(".5"));
    SelectAllText(f.d->txtStartingKVA());
    QTest::keyClicks(f.d->txtStartingKVA(), ".7");
    QCOMPARE(f.KVA(), QString("7"));
    QCOMPARE(messages.Count(), 0);
}

// Cancel is held by a box that is not a number; Esc closes the dialog all the same.
void tst_frmMtrLoad::cancelTakesPartInTheEntryTest() {
    CMessageRecorder messages;
    MtrFixture f;
    QVERIFY(f.ShowActive());
    f.d->txtQty()->setFocus();
    f.d->txtQty()->setText("1.2.3");
    QTest::mouseClick(f.d->cmdCancel(), Qt::LeftButton);
    QVERIFY(f.d->isVisible());
    QVERIFY(f.d->txtQty()->hasFocus());
    QCOMPARE(GetBoxColour(f.d->txtQty()), BoxColour::Failed);
    QTest::keyClick(f.d->txtQty(), Qt::Key_Escape);
    QVERIFY(!f.d->isVisible());
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 0);
    QCOMPARE(messages.Count(), 0);
}

void tst_frmMtrLoad::refusedOK_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("runAmps");
    QTest::addColumn<QString>("kVA");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("failedBox");
    const int stop = int(MsgIcon::Stop);
    const int exclamation = int(MsgIcon::Exclamation);
    QTest::newRow("empty horsepower") << 0 << ""
                                      << ""
                                      << "50"
                                      << "0.3"
                                      << "Value can not be blank." << exclamation << "txtPower";
    QTest::newRow("empty starting kVA") << 0 << "10"
                                        << ""
                                        << ""
                                        << "0.3"
                                        << "Value can not be blank." << exclamation << "txtStartingKVA";
    QTest::newRow("empty running amps") << 2 << "60"
                                        << ""
                                        << "50"
                                        << "0.3"
                                        << "Value can not be blank." << exclamation << "txtRunAmps";
    QTest::newRow("starting kVA not a number") << 0 << "10"
                                               << ""
                                               << "1.2.3"
                                               << "0.3"
                                               << "Error #13\nType mismatch" << stop << "txtStartingKVA";
    QTest::newRow("horsepower above 1000") << 0 << "1000.5"
                                           << ""
                                           << "50"
                                           << "0.3"
                                           << "Error #15\nHorsepower out of range." << stop << "txtPower";
    QTest::newRow("900 kW") << 1 << "900"
                            << ""
                            << "50"
                            << "0.3"
                            << "Error #17\nRunning real power out of range." << stop << "txtPower";
    // 1100 A at 480 V three-phase is 914.5 kVA, 915 kW in the hand table.
    QTest::newRow("amps beyond the running power")
        << 2 << "6000"
        << "1100"
        << "50"
        << "0.3"
        << "Error #17\nRunning real power out of range." << stop << "txtRunAmps";
    QTest::newRow("starting kVA above 25000")
        << 0 << "10"
        << ""
        << "25000.01"
        << "0.3"
        << "Error #18\nStarting apparent power (VA) out of range." << stop << "txtStartingKVA";
    QTest::newRow("starting pf above 1")
        << 0 << "10"
        << ""
        << "50"
        << "1.01"
        << "Error #16\nStarting power factor out of range." << stop << "txtStartingPF";
    QTest::newRow("negative starting pf pasted")
        << 0 << "10"
        << ""
        << "50"
        << "-0.1"
        << "Error #16\nStarting power factor out of range." << stop << "txtStartingPF";
    QTest::newRow("no code letter") << 0 << "10"
                                    << ""
                                    << "50"
                                    << "0.3"
                                    << "Error #19\nCode letter is invalid." << stop << "txtStartingPF";
}

// A refused OK reports on the box that failed, marks it and keeps the dialog open; nothing is added.
void tst_frmMtrLoad::refusedOK() {
    QFETCH(int, method);
    QFETCH(QString, power);
    QFETCH(QString, runAmps);
    QFETCH(QString, kVA);
    QFETCH(QString, pf);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, failedBox);
    CMessageRecorder messages;
    MtrFixture f;
    QVERIFY(f.ShowActive());
    QRadioButton* options[] = {f.d->optHorsepower(), f.d->optRunningKW(), f.d->optAmps()};
    options[method]->setChecked(true);
    f.d->txtPower()->setText(power);
    f.d->txtRunAmps()->setText(runAmps);
    f.Choose(f.d->cboCodeLetter(), "G");
    if (QTest::currentDataTag() == QByteArray("no code letter"))
        f.d->cboCodeLetter()->setCurrentIndex(-1);
    f.d->txtStartingKVA()->setText(kVA);
    f.d->txtStartingPF()->setText(pf);
    messages.Clear();
    f.d->cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, message);
    QCOMPARE(messages.Last().title, QString("ERROR"));
    QCOMPARE(int(messages.Last().icon), icon);
    QVERIFY(f.d->isVisible());
    QLineEdit* box = f.Box(failedBox);
    QCOMPARE(GetBoxColour(box), BoxColour::Failed);
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), box->text());
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 0);
    QCOMPARE(f.w.changes, 0);
}

// Without the two tables the letters F to M are offered, every attempt at the starting kVA
// reports that it cannot be worked out, and a hand-typed motor is stored all the same.
void tst_frmMtrLoad::catalogueUnavailable() {
    FixtureDb bare({"CREATE TABLE Properties (Version TEXT)"});
    CMessageRecorder messages;
    for (const QString& connect : {bare.ConnectString(), QString("")}) {
        messages.Clear();
        MtrFixture f(connect);
        QCOMPARE(Items(f.d->cboCodeLetter()), QStringList({"F", "G", "H", "J", "K", "L", "M"}));
        QCOMPARE(messages.Count(), 0);
        f.d->txtPower()->setText("10");
        QCOMPARE(messages.Count(), 1);
        QVERIFY(messages.Last().text.startsWith("Error #9\n"));
        QCOMPARE(messages.Last().icon, MsgIcon::Stop);
        QCOMPARE(messages.Last().title, QString("ERROR"));
        QCOMPARE(f.Letter(), QString("G"));
        QCOMPARE(f.PF(), QString("0.85"));
        QCOMPARE(f.KVA(), QString());
        f.Choose(f.d->cboCodeLetter(), "H");
        QCOMPARE(messages.Count(), 2);
        f.Choose(f.d->cboStartMethod(), "Solid State");
        QCOMPARE(messages.Count(), 4); // the failure, then the starter warning
        QCOMPARE(messages.Last().text, kWarning);
        f.Choose(f.d->cboStartMethod(), "Part Winding");
        QCOMPARE(messages.Count(), 5);
        QCOMPARE(f.KVA(), QString());

        f.d->txtStartingKVA()->setText("40");
        f.d->txtStartingPF()->setText("0.4");
        f.d->cmdOK()->click();
        QCOMPARE(messages.Count(), 5);
        const CMtrLoad& motor = f.Stored(1, f.w.profile.LoadStep(1).NumLoads() - 1);
        QCOMPARE(motor.StartingAppPower(), 40000.0);
        QCOMPARE(motor.StartingPF(), 0.4);
        QCOMPARE(motor.CodeLetter(), QString("H"));
        QCOMPARE(motor.StartingMethod(), StartingMethodCode::PartWinding);
    }
}

// Without the motor power conversion table the estimate reports once and stops: the letter of
// a typed horsepower is chosen, the boxes after it keep their text.
void tst_frmMtrLoad::motorTableMissing() {
    CMessageRecorder messages;
    MtrFixture f;
    CMotorPowerTable::Instance().Clear();
    f.d->txtStartingPF()->setText("0.3");
    f.d->txtPower()->setText("10");
    QCOMPARE(messages.Count(), 1);
    QVERIFY(messages.Last().text.startsWith("Error #"));
    QVERIFY(messages.Last().text.endsWith("\nThe motor power conversion table is not loaded."));
    QCOMPARE(f.Letter(), QString("G"));
    QCOMPARE(f.PF(), QString("0.3"));
    f.d->optRunningKW()->setChecked(true);
    f.d->txtPower()->setText("10");
    QCOMPARE(messages.Count(), 2);
    QCOMPARE(f.d->cboCodeLetter()->currentIndex(), -1);
}

void tst_frmMtrLoad::editRoundTrip_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("runAmps");
    QTest::addColumn<int>("phase");
    QTest::newRow("horsepower") << 0 << "10" << QString() << 0;
    QTest::newRow("running kW") << 1 << "20.5" << QString() << 2;
    QTest::newRow("amps") << 2 << "60"
                          << "10" << 0;
    QTest::newRow("amps on phase A") << 2 << "40.5"
                                     << "12.25" << 1;
}

// A motor entered through the dialog, opened again and confirmed without a change, keeps every
// field; the edit shows the stored values.
void tst_frmMtrLoad::editRoundTrip() {
    QFETCH(int, method);
    QFETCH(QString, power);
    QFETCH(QString, runAmps);
    QFETCH(int, phase);
    CMessageRecorder messages;
    MtrFixture f;
    QRadioButton* options[] = {f.d->optHorsepower(), f.d->optRunningKW(), f.d->optAmps()};
    QRadioButton* phases[] = {f.d->opt3Phase(), f.d->optPhaseA(), f.d->optPhaseB(), f.d->optPhaseC()};
    QVERIFY(f.ShowActive());
    options[method]->setChecked(true);
    phases[phase]->setChecked(true);
    f.d->txtName()->setText("Pump");
    f.d->txtQty()->setText("2");
    f.Type(f.d->txtPower(), power);
    if (!runAmps.isEmpty()) {
        f.Type(f.d->txtRunAmps(), runAmps);
        f.Leave(f.d->txtRunAmps());
    }
    f.d->optUnloaded()->setChecked(true);
    f.Choose(f.d->cboStartMethod(), "Wye-Delta");
    f.d->txtStartingKVA()->setText("33.3");
    f.d->chkFirePump()->setChecked(true);
    f.d->cmdOK()->click();
    QCOMPARE(f.w.profile.LoadStep(1).NumLoads(), 1);
    CMtrLoad& stored = const_cast<CMtrLoad&>(f.Stored());
    QCOMPARE(stored.StartingAppPower(), 33300.0);
    QCOMPARE(stored.DataEntryMethod(), method);
    QCOMPARE(stored.StartsLoaded(), false);
    QCOMPARE(stored.FirePump(), true);
    QCOMPARE(stored.Phases(), phase);

    const auto fields = [](const CMtrLoad& m) {
        return QVariantList{m.name(),
                            m.Quantity(),
                            m.Phases(),
                            m.StartsLoaded(),
                            m.StartingMethod(),
                            m.CodeLetter(),
                            m.FirePump(),
                            m.DataEntryMethod(),
                            m.HP(),
                            m.RunningRealPower(),
                            m.RunningAppPower(),
                            m.StartingAppPower(),
                            m.RunningAmps(),
                            m.StartingAmps(),
                            m.StartingPF(),
                            m.SolidStateCurrentLimit()};
    };
    const QVariantList before = fields(stored);
    f.Open();
    f.d->SetCurrentLoad(stored, 1);
    QRadioButton* editOptions[] = {f.d->optHorsepower(), f.d->optRunningKW(), f.d->optAmps()};
    QVERIFY(editOptions[method]->isChecked());
    QCOMPARE(f.d->txtPower()->text(), power);
    QCOMPARE(f.d->txtRunAmps()->text(), runAmps.isNull() ? QString("") : runAmps);
    QCOMPARE(f.KVA(), QString("33.3"));
    QVERIFY(f.d->optUnloaded()->isChecked());
    QVERIFY(f.d->chkFirePump()->isChecked());
    QCOMPARE(f.d->cboStartMethod()->currentText(), QString("Wye-Delta"));
    QVERIFY(f.ShowActive());
    f.Leave(f.d->txtPower());
    f.d->cmdOK()->click();
    // The starter warning of the new load, unless a change of entry method put it off.
    QCOMPARE(messages.Count(), method == 0 ? 1 : 0);
    QCOMPARE(fields(stored), before);
    QCOMPARE(f.w.changes, 2);
}

// The edit works on a copy: a refused running power after a new name, quantity and entry method
// leaves the motor as it was, the not-entered marks of its method included.
void tst_frmMtrLoad::refusedEditLeavesTheMotorAlone() {
    CMessageRecorder messages;
    MtrFixture f;
    auto motor = std::make_unique<CMtrLoad>();
    motor->SetName("Fan");
    motor->SetDataEntryMethod(MotorEntryMethod::RunningKW);
    motor->SetRunningRealPower(10500);
    motor->SetRunningAppPower(10000);
    motor->SetStartingAppPower(63000);
    motor->SetStartingPF(0.85);
    motor->SetCodeLetter("G");
    f.w.profile.LoadStep(1).AddLoad(std::move(motor));
    CMtrLoad& stored = const_cast<CMtrLoad&>(f.Stored());
    f.d->SetCurrentLoad(stored, 1);
    QCOMPARE(f.d->txtPower()->text(), QString("10.5"));
    f.d->show();
    f.d->txtName()->setText("Renamed");
    f.d->txtQty()->setText("4");
    f.d->optHorsepower()->setChecked(true);
    f.d->txtPower()->setText("1000");
    f.d->txtStartingKVA()->setText("50");
    f.d->txtStartingPF()->setText("0.3");
    f.d->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("Error #17\nRunning real power out of range."));
    f.d->Cancel();
    QCOMPARE(stored.name(), QString("Fan"));
    QCOMPARE(stored.Quantity(), 1);
    QCOMPARE(stored.DataEntryMethod(), MotorEntryMethod::RunningKW);
    QCOMPARE(stored.HP(), CMtrLoad::kNotEntered);
    QCOMPARE(stored.RunningRealPower(), 10500.0);
    QCOMPARE(stored.StartingAppPower(), 63000.0);
    QCOMPARE(f.w.changes, 0);
}

// The remembered texts are those of the stored motor: leaving the amps boxes unchanged keeps
// the stored letter and starting values; a changed starting amps text estimates again.
void tst_frmMtrLoad::editByAmpsKeepsStoredValues() {
    CMessageRecorder messages;
    MtrFixture f;
    auto motor = std::make_unique<CMtrLoad>();
    motor->SetDataEntryMethod(MotorEntryMethod::Current);
    motor->SetStartingAmps(60);
    motor->SetRunningAmps(10);
    motor->SetRunningRealPower(8813.8);
    motor->SetRunningAppPower(8313.8);
    motor->SetStartingAppPower(77000);
    motor->SetStartingPF(0.25);
    motor->SetCodeLetter("K");
    f.w.profile.LoadStep(1).AddLoad(std::move(motor));
    CMtrLoad& stored = const_cast<CMtrLoad&>(f.Stored());

    f.d->SetCurrentLoad(stored, 1);
    QCOMPARE(f.Letter(), QString("K"));
    QCOMPARE(f.KVA(), QString("77"));
    QCOMPARE(f.PF(), QString("0.25"));
    QVERIFY(f.ShowActive());
    f.Leave(f.d->txtPower());
    f.Leave(f.d->txtRunAmps());
    QCOMPARE(f.Letter(), QString("K"));
    QCOMPARE(f.KVA(), QString("77"));
    QCOMPARE(f.PF(), QString("0.25"));
    f.d->cmdOK()->click();
    QCOMPARE(stored.StartingAppPower(), 77000.0);
    QCOMPARE(stored.CodeLetter(), QString("K"));

    f.Open();
    f.d->SetCurrentLoad(stored, 1);
    QVERIFY(f.ShowActive());
    f.Type(f.d->txtPower(), "61");
    QCOMPARE(f.Letter(), QString("G"));
    QCOMPARE(f.KVA(), QString("52.38"));
    QCOMPARE(f.PF(), QString("0.85"));
    QCOMPARE(messages.Count(), 0);
}

// A solid-state motor stored with a 200 % limit and a hand-typed starting kVA shows that kVA
// and works later recalculations with 200 %.
void tst_frmMtrLoad::editSolidStateKeepsItsLimit() {
    CMessageRecorder messages;
    DialogScript dialogs;
    MtrFixture f;
    auto motor = std::make_unique<CMtrLoad>();
    motor->SetHP(10);
    motor->SetRunningRealPower(10500);
    motor->SetRunningAppPower(10000);
    motor->SetStartingAppPower(45000);
    motor->SetStartingPF(0.85);
    motor->SetCodeLetter("G");
    motor->SetStartingMethod(StartingMethodCode::SolidState);
    motor->SetSolidStateCurrentLimit(200);
    f.w.profile.LoadStep(1).AddLoad(std::move(motor));
    CMtrLoad& stored = const_cast<CMtrLoad&>(f.Stored());

    f.d->SetCurrentLoad(stored, 1);
    QCOMPARE(f.KVA(), QString("45"));
    QCOMPARE(f.d->SolidStateCurrentLimit(), 200);
    QVERIFY(f.d->cmdAdvanced()->isEnabled());
    f.Choose(f.d->cboCodeLetter(), "F");
    QCOMPARE(f.KVA(), QString("20.00")); // 200 % of 10 kVA
    dialogs.Then([](QDialog* dialog) {
        auto* ss = static_cast<frmSSCurrentLimit*>(dialog);
        QCOMPARE(ss->txtCurrentLimit()->text(), QString("200"));
        ss->Cancel();
    });
    f.d->txtStartingKVA()->setText("1");
    f.d->cmdAdvanced()->click();
    QCOMPARE(f.KVA(), QString("20.00"));
    f.d->Cancel();
    QCOMPARE(stored.StartingAppPower(), 45000.0);
    QCOMPARE(stored.CodeLetter(), QString("G"));
    QCOMPARE(messages.Count(), 0);
}

// Add a step, add a motor through the add-load dialog, see it in the tree, edit and cancel.
void tst_frmMtrLoad::wholeRoad() {
    CMessageRecorder messages;
    DialogScript dialogs;
    FixtureDb db{kMotorCatalogue};
    MotorWindow w;
    w.connect = db.ConnectString();
    w.pwrSys.SetVoltage(480);
    CMotorPowerTable::Instance().SetRows(HandTable());
    w.AddStep("Pumps");
    w.Select(1);
    dialogs.Then([](QDialog* d) {
        auto* add = static_cast<frmAddLoad*>(d);
        add->lstLoads()->setCurrentRow(5);
        add->cmdOK()->click();
    });
    dialogs.Then([](QDialog* d) {
        auto* motor = qobject_cast<frmMtrLoad*>(d);
        QVERIFY(motor);
        QVERIFY(!motor->EditMode());
        motor->txtPower()->setText("15");
        motor->cmdOK()->click();
    });
    w.panel->cmdAddLoad()->click();
    QCOMPARE(dialogs.Shown(), QStringList({"frmAddLoad", "frmMtrLoad"}));
    QCOMPARE(w.TreeTexts(), QStringList({"Pumps", "Pumps/<Motor>"}));
    QCOMPARE(w.changes, 1);
    w.Select(1, 0);
    QVERIFY(w.Properties().contains("Code Letter=F"));
    QVERIFY(w.Properties().contains("Starting kVA=75.000")); // 15 hp on F, 5 kVA/hp

    dialogs.Then([](QDialog* d) {
        auto* motor = static_cast<frmMtrLoad*>(d);
        QVERIFY(motor->EditMode());
        QCOMPARE(motor->txtPower()->text(), QString("15"));
        motor->txtName()->setText("Renamed");
        motor->txtPower()->setText("20");
        motor->Cancel();
    });
    w.panel->cmdEdit()->click();
    QCOMPARE(w.TreeTexts(), QStringList({"Pumps", "Pumps/<Motor>"}));
    QVERIFY(w.Properties().contains("HP=15"));
    QCOMPARE(w.changes, 1);
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(dialogs.Pending(), 0);
}

QTEST_MAIN(tst_frmMtrLoad)
#include "tst_frmMtrLoad.moc"
