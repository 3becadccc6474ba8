// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CAirCondLoad.h"
#include "CMessageRecorder.h"
#include "CMotorPowerTable.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "MotorFixtures.h"
#include "frmAirCondLoad.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using AirCondFixture = LoadDialogFixture<frmAirCondLoad>;

// Two rows whose line falls below 0 kW under 9 hp.
CMotorPowerTable::Rows FallingRows() {
    // The columns are hp, running kW, running kVA and starting power factor. At 1 hp the kVA line
    // is below 0 too, 2 - 1.1 x 9 = -7.9, so the expected message also shows that the real power
    // is reported first.
    return {{10, 20}, {1, 11}, {2, 13}, {0.5, 0.4}};
}

// Fills the one motor table of the process for the length of a test. Declare it before the
// fixture, so that the dialog is gone before the table is emptied.
class MotorTable {
public:
    explicit MotorTable(const CMotorPowerTable::Rows& rows) { CMotorPowerTable::Instance().SetRows(rows); }
    // Runs on a failed check as well, since those return from the test early. A test without a
    // MotorTable relies on this to find the table empty.
    ~MotorTable() { CMotorPowerTable::Instance().Clear(); }
    // A copy would empty the table at its own end while the first object is still in use.
    MotorTable(const MotorTable&) = delete;
    MotorTable& operator=(const MotorTable&) = delete;
};

// Found by object name, so that a data row can name its option as text. A misspelt name gives
// null, which Fill would dereference.
QRadioButton* Option(const frmAirCondLoad& d, const QString& name) {
    return d.findChild<QRadioButton*>(name);
}

// 10 tons, estimated from the sample rows: 20 hp, 16.59 kW, 19.68 kVA, 20 x 5.3 kVA.
std::unique_ptr<CAirCondLoad> TenTons() {
    // The estimates are set by hand, so a test can have this load without any motor table. BTU and
    // HP are not set and keep the "not entered" value of a new load, -10, which
    // refusedEditLeavesTheLoadAlone expects of HP.
    auto load = std::make_unique<CAirCondLoad>();
    load->SetName("Roof unit");
    load->SetQuantity(2);
    load->SetPhases(LoadPhaseCode::PhaseC);
    load->SetDataEntryMethod(AirCondEntryCode::Tons);
    load->SetTonnage(10);
    load->SetRunningRealPower(16590);
    load->SetRunningAppPower(19680);
    load->SetStartingAppPower(106000);
    load->SetStartingPF(0.41);
    return load;
}

// setText goes past the checks on single keys, as pasting does, so texts such as "1.2.3" reach OK.
// The name is left alone, and the step is always 1; a test that wants another step sets it
// afterwards.
void Fill(AirCondFixture& f, const QString& option, const QString& rating, const QString& qty = "1") {
    Option(*f.dialog, option)->setChecked(true);
    f.dialog->txtPower()->setText(rating);
    f.dialog->txtQty()->setText(qty);
    f.dialog->txtStepNum()->setText("1");
}

} // namespace

class tst_frmAirCondLoad : public QObject {
    Q_OBJECT
private slots:
    // The ratings in these tests are written with a point, so they must not depend on the locale
    // of the machine. The motor table is left to each test, because some need it empty.
    void init() { QLocale::setDefault(QLocale::c()); }
    void opening();
    void estimates_data();
    void estimates();
    void refused_data();
    void refused();
    void estimateThatCannotBeMade_data();
    void estimateThatCannotBeMade();
    void projectChangedOnFailedOK();
    void cancelRunsTheEntryTest();
    void editShowsTheLoad();
    void refusedEditLeavesTheLoadAlone();
};

void tst_frmAirCondLoad::opening() {
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    frmAirCondLoad& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Air Conditioning Load"));
    QCOMPARE(d.opt3Phase()->text(), QString("3 Phase"));
    QCOMPARE(d.optBTU()->text(), QString("BTU / hr"));
    QCOMPARE(d.optTonnage()->text(), QString("Tonnage"));
    QCOMPARE(d.optCompHP()->text(), QString("Compressor HP"));
    QVERIFY(d.optBTU()->isChecked());
    QCOMPARE(d.lblPowerTitle()->text(), QString("BTU / hr"));
    QCOMPARE(d.txtPower()->text(), QString());
    QCOMPARE(d.txtName()->toolTip(), QString("Brief Name of Load"));
    QCOMPARE(d.txtStepNum()->toolTip(), QString("Load Step Number"));
    QCOMPARE(d.txtQty()->text(), QString("1"));
    // One letter for each phase option, x for the chosen one: 3 Phase is the first, and phase C,
    // "ooox" in editShowsTheLoad, the last.
    QCOMPARE(PhaseStates(d), QString("xooo"));

    // The caption follows the chosen method; the rating stays.
    d.txtPower()->setText("12");
    d.optCompHP()->setChecked(true);
    QCOMPARE(d.lblPowerTitle()->text(), QString("Compressor HP"));
    d.optTonnage()->setChecked(true);
    QCOMPARE(d.lblPowerTitle()->text(), QString("Tonnage"));
    QCOMPARE(d.txtPower()->text(), QString("12"));
    QCOMPARE(messages.Count(), 0);
}

void tst_frmAirCondLoad::estimates_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("rating");
    // The stored entry method: 0 for BTU/hr, 1 for tons, 2 for compressor hp.
    QTest::addColumn<int>("method");
    // Every rating is first turned into hp: BTU/hr divided by 6250, tons times 2. So 12000 BTU/hr
    // is 1.92 hp and 5 tons are 10 hp. The hp then selects a starting kVA per hp, and the running
    // power and starting power factor come from the motor table.
    QTest::addColumn<double>("startingVA");
    QTest::addColumn<double>("runningW");
    QTest::addColumn<double>("startingPF");
    // 1.92 hp x 8.5 kVA/hp; 1.49 kW + 0.42 x (1.92 - 1.49) kW between the 1.5 and 2 hp rows.
    QTest::newRow("12000 BTU/hr") << "optBTU"
                                  << "12000" << 0 << 16320.0 << 1851.2 << 0.6132;
    // 10 hp x 5.95 kVA/hp; the 10 hp row.
    QTest::newRow("5 tons") << "optTonnage"
                            << "5" << 1 << 59500.0 << 8480.0 << 0.45;
    // 1 hp x 9.5 kVA/hp.
    QTest::newRow("0.5 ton") << "optTonnage"
                             << "0.5" << 1 << 9500.0 << 1040.0 << 0.65;
    // 0.25 hp x 10.6 kVA/hp; extrapolated below the 0.5 hp row: 0.60 - 0.88 x 0.25 kW.
    QTest::newRow("0.25 hp") << "optCompHP"
                             << "0.25" << 2 << 2650.0 << 380.0 << 0.73;
    // 15 hp already belongs to the lower step: 15 x 5.3 = 79.5 kVA.
    QTest::newRow("15 hp takes 5.3") << "optCompHP"
                                     << "15" << 2 << 79500.0 << 12550.0 << 0.42;
    // Just under the step the smaller compressor starts with more: 14.99 x 5.95 = 89.1905 kVA. The
    // running power lies between the 10 and 15 hp rows: 12.55 - 0.01 x 0.814 = 12.54186 kW.
    QTest::newRow("14.99 hp takes 5.95") << "optCompHP"
                                         << "14.99" << 2 << 89190.5 << 12541.86 << 0.42006;
    // The largest rating accepted. This row and the next two are the same 1000 hp entered in three
    // ways, so their estimates must agree: 1000 x 5.3 = 5300 kVA.
    QTest::newRow("6250000 BTU/hr is 1000 hp") << "optBTU"
                                               << "6250000" << 0 << 5300000.0 << 777080.0 << 0.2;
    QTest::newRow("500 tons") << "optTonnage"
                              << "500" << 1 << 5300000.0 << 777080.0 << 0.2;
    QTest::newRow("1000 hp") << "optCompHP"
                             << "1000" << 2 << 5300000.0 << 777080.0 << 0.2;
}

// The rating is stored in its method's member, the other two marked not entered, beside the
// estimates of one unit.
void tst_frmAirCondLoad::estimates() {
    QFETCH(QString, option);
    QFETCH(QString, rating);
    QFETCH(int, method);
    QFETCH(double, startingVA);
    QFETCH(double, runningW);
    QFETCH(double, startingPF);
    MotorTable table(SampleMotorRows());
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    // Shown first, so that not being visible after OK means that OK closed it.
    f.dialog->show();
    // Three units, while the expected powers are those of one: an estimate multiplied by the
    // quantity would fail.
    Fill(f, option, rating, "3");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    const CAirCondLoad* load = f.Stored<CAirCondLoad>();
    QVERIFY(load);
    // No name was typed, so this one comes from the dialog.
    QCOMPARE(load->name(), QString("<Air Conditioner>"));
    QCOMPARE(load->Quantity(), 3);
    QCOMPARE(load->DataEntryMethod(), method);
    const double value = rating.toDouble();
    // -10 marks a rating as not entered. Only the member of the chosen method holds the typed
    // value, so no second rating can contradict it.
    QCOMPARE(load->BTU(), method == 0 ? value : -10.0);
    QCOMPARE(load->Tonnage(), method == 1 ? value : -10.0);
    QCOMPARE(load->HP(), method == 2 ? value : -10.0);
    // The products and interpolated values are not exact in binary, so a small difference is
    // allowed; a failure prints 17 digits to show how far off the value is.
    QVERIFY2(qAbs(load->StartingAppPower() - startingVA) < 1e-6,
             qPrintable(QString::number(load->StartingAppPower(), 'g', 17)));
    QVERIFY2(qAbs(load->RunningRealPower() - runningW) < 1e-6,
             qPrintable(QString::number(load->RunningRealPower(), 'g', 17)));
    QVERIFY2(qAbs(load->StartingPF() - startingPF) < 1e-9,
             qPrintable(QString::number(load->StartingPF(), 'g', 17)));
    // The table has no expected kVA column here. This only makes sure that an apparent power was
    // stored and that it exceeds the real power.
    QVERIFY(load->RunningAppPower() > load->RunningRealPower());
    QCOMPARE(f.w.changes, 1);
}

// The limits are the same compressor in each unit, 6250000 BTU/hr = 500 tons = 1000 hp. The limits
// themselves are accepted in estimates_data, so these rows lie just beyond them; 0 is refused in
// every method.
void tst_frmAirCondLoad::refused_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("empty rating") << "optBTU"
                                  << ""
                                  << "1"
                                  << "The A/C rating must be numeric."
                                  << "txtPower";
    // Digits and points pass one by one, but the whole text is no number. It gets the same words
    // as an empty box.
    QTest::newRow("pasted rating not a number") << "optTonnage"
                                                << "1.2.3"
                                                << "1"
                                                << "The A/C rating must be numeric."
                                                << "txtPower";
    QTest::newRow("0 BTU/hr") << "optBTU"
                              << "0"
                              << "1"
                              << "The A/C rating is out of range."
                              << "txtPower";
    QTest::newRow("0 tons") << "optTonnage"
                            << "0"
                            << "1"
                            << "The A/C rating is out of range."
                            << "txtPower";
    QTest::newRow("0 hp") << "optCompHP"
                          << "0"
                          << "1"
                          << "The A/C rating is out of range."
                          << "txtPower";
    QTest::newRow("above 6250000 BTU/hr") << "optBTU"
                                          << "6250001"
                                          << "1"
                                          << "The A/C rating is out of range."
                                          << "txtPower";
    QTest::newRow("above 500 tons") << "optTonnage"
                                    << "500.01"
                                    << "1"
                                    << "The A/C rating is out of range."
                                    << "txtPower";
    QTest::newRow("above 1000 hp") << "optCompHP"
                                   << "1000.1"
                                   << "1"
                                   << "The A/C rating is out of range."
                                   << "txtPower";
    QTest::newRow("empty quantity") << "optBTU"
                                    << "12000"
                                    << ""
                                    << "The quantity must be a positive integer."
                                    << "txtQty";
    // Both boxes are wrong and only the quantity is reported, which fixes the order of the tests:
    // quantity first, then rating.
    QTest::newRow("quantity 0 before an empty rating") << "optBTU"
                                                       << ""
                                                       << "0"
                                                       << "The quantity must be a positive integer."
                                                       << "txtQty";
    // A positive integer, yet refused: the quantity has an upper limit too, reported in the same
    // words.
    QTest::newRow("quantity 257") << "optBTU"
                                  << "12000"
                                  << "257"
                                  << "The quantity must be a positive integer."
                                  << "txtQty";
    // More than a 32-bit integer holds (2147483647). It must end in the ordinary refusal and not
    // in a number cut down to fit.
    QTest::newRow("quantity beyond 32 bits") << "optBTU"
                                             << "12000"
                                             << "99999999999"
                                             << "The quantity must be a positive integer."
                                             << "txtQty";
}

// Each refusal names its box in its own words; the box is selected and not coloured.
void tst_frmAirCondLoad::refused() {
    QFETCH(QString, option);
    QFETCH(QString, rating);
    QFETCH(QString, qty);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    MotorTable table(SampleMotorRows());
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    // A box has the focus only in an active window, so a plain show() would not do for the focus
    // check below.
    QVERIFY(f.ShowActive());
    Fill(f, option, rating, qty);
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, message);
    QCOMPARE(messages.Last().title, QString("ERROR"));
    QCOMPARE(messages.Last().icon, MsgIcon::Stop);
    QVERIFY(f.dialog->isVisible());
    QLineEdit* box = f.Box(focused);
    QVERIFY(box->hasFocus());
    // Holds for an empty box as well, where both texts are empty.
    QCOMPARE(box->selectedText(), box->text());
    // The failed colour belongs to the entry test that runs when a box is left, see
    // cancelRunsTheEntryTest. A refusal by OK leaves the colour alone.
    QCOMPARE(GetBoxColour(box), BoxColour::Normal);
    QCOMPARE(f.NumLoads(), 0);
}

void tst_frmAirCondLoad::estimateThatCannotBeMade_data() {
    QTest::addColumn<CMotorPowerTable::Rows>("rows");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("rating");
    // What follows the fixed first line of the message. In the last row 100 tons are 200 hp, and
    // the running power is still good at 8 + 0.8 x 190 = 160 kW, so only the starting power factor
    // can be the cause.
    QTest::addColumn<QString>("detail");
    QTest::newRow("no table") << CMotorPowerTable::Rows{} << "optCompHP"
                              << "10"
                              << "Error #3\nThe motor power conversion table is not loaded.";
    // A line needs two points, so a single row counts as no table, even for a rating that matches
    // it exactly.
    QTest::newRow("one row") << CMotorPowerTable::Rows{{10}, {8}, {10}, {0.5}} << "optCompHP"
                             << "10"
                             << "Error #3\nThe motor power conversion table is not loaded.";
    // 1 - 1 kW/hp x (10 - 1) hp = -8 kW.
    QTest::newRow("extrapolated below 0 kW") << FallingRows() << "optCompHP"
                                             << "1"
                                             << "Error #17\nRunning real power out of range.";
    // 0.5 - 0.01 x (200 - 10) = -1.4.
    QTest::newRow("starting power factor below 0")
        << CMotorPowerTable::Rows{{10, 20}, {8, 16}, {10, 20}, {0.5, 0.4}} << "optTonnage"
        << "100"
        << "Starting power factor out of range.";
}

// A rating whose powers the table cannot give is refused on OK instead of storing 0 W.
void tst_frmAirCondLoad::estimateThatCannotBeMade() {
    QFETCH(CMotorPowerTable::Rows, rows);
    QFETCH(QString, option);
    QFETCH(QString, rating);
    QFETCH(QString, detail);
    // Empty rows are set like any others, so the first case also runs with a table object in
    // place.
    MotorTable table(rows);
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    QVERIFY(f.ShowActive());
    Fill(f, option, rating);
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, "The A/C load can not be estimated from this rating.\n" + detail);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialog->txtPower()->hasFocus());
    QCOMPARE(f.dialog->txtPower()->selectedText(), rating);
    QCOMPARE(f.NumLoads(), 0);
    QCOMPARE(f.w.changes, 1); // as every refused OK of this dialog
}

// Every way out of a new load's OK marks the project changed, but a load its step refuses.
void tst_frmAirCondLoad::projectChangedOnFailedOK() {
    MotorTable table(SampleMotorRows());
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    QVERIFY(f.ShowActive());
    // An empty rating is the simplest refused OK: no load is stored, yet the project counts as
    // changed.
    Fill(f, "optBTU", "");
    f.dialog->cmdOK()->click();
    QCOMPARE(f.w.changes, 1);
    // Cancel adds no change of its own; the count stays at the 1 of the refused OK.
    f.dialog->Cancel();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.NumLoads(), 0);
    QCOMPARE(f.w.changes, 1);

    // The window and its count live on in the fixture, so the counts below go on from 1.
    f.Open();
    QVERIFY(f.ShowActive());
    Fill(f, "optBTU", "12000");
    // Set after Fill, which puts the step back to 1.
    f.dialog->txtStepNum()->setText("0");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("Error #100\nInvalid load step number."));
    QVERIFY(f.dialog->isVisible());
    // Still 1: here the load itself was good and its step was refused, the one way out of OK that
    // leaves the project unmarked.
    QCOMPARE(f.w.changes, 1);
    // The same dialog is used again, so a refused step must leave it able to store the load.
    f.dialog->txtStepNum()->setText("2");
    f.dialog->cmdOK()->click();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.w.profile.LoadStep(2).NumLoads(), 1);
    QCOMPARE(f.w.changes, 2);
}

// Cancel takes part in the entry test: a step or quantity box that is not a number holds it.
void tst_frmAirCondLoad::cancelRunsTheEntryTest() {
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    QVERIFY(f.ShowActive());
    // The entry test runs when the focus leaves the box, so the box must have it first.
    f.dialog->txtQty()->setFocus();
    f.dialog->txtQty()->setText("1x");
    // A real mouse click, because click() would press the button without moving the focus and the
    // entry test would not be asked.
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialog->txtQty()->hasFocus());
    QCOMPARE(GetBoxColour(f.dialog->txtQty()), BoxColour::Failed);
    // An empty box passes the entry test, so Cancel gets through, although OK refuses an empty
    // quantity.
    f.dialog->txtQty()->setText("");
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(f.w.changes, 0);
    QCOMPARE(f.NumLoads(), 0);
}

void tst_frmAirCondLoad::editShowsTheLoad() {
    MotorTable table(SampleMotorRows());
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    // The reference stays good after OK and through the second opening below, since the edit
    // changes the load in place.
    CAirCondLoad& load = f.Edit(TenTons());
    QVERIFY(f.dialog->optTonnage()->isChecked());
    QCOMPARE(f.dialog->lblPowerTitle()->text(), QString("Tonnage"));
    // The rating as it was entered, 10 tons, and not the 20 hp it stands for.
    QCOMPARE(f.dialog->txtPower()->text(), QString("10"));
    QCOMPARE(f.dialog->txtQty()->text(), QString("2"));
    QCOMPARE(PhaseStates(*f.dialog), QString("ooox"));

    // Estimated again from the box: 5 tons is 10 hp.
    f.dialog->show();
    f.dialog->txtPower()->setText("5");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(load.Tonnage(), 5.0);
    // The 10 hp row itself, 8.48 kW. The load has a quantity of 2, and the estimate is still that
    // of one unit.
    QCOMPARE(load.RunningRealPower(), 8480.0);
    QCOMPARE(load.StartingAppPower(), 59500.0);
    QCOMPARE(f.w.changes, 1);

    // A method the dialog does not offer leaves the opening's BTU choice and an empty box, so what
    // is typed then is stored as BTU/hr, as the caption says.
    load.SetDataEntryMethod(7);
    // A fresh opening, so the Tonnage choice of the first edit can not linger and pass for the
    // default.
    f.Open();
    f.dialog->SetCurrentLoad(load, 1);
    QVERIFY(f.dialog->optBTU()->isChecked());
    QCOMPARE(f.dialog->txtPower()->text(), QString());
    f.dialog->txtPower()->setText("12000");
    f.dialog->show();
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    // The unknown method 7 is replaced by that of the option shown, and the rating goes to the
    // matching member.
    QCOMPARE(load.DataEntryMethod(), 0);
    QCOMPARE(load.BTU(), 12000.0);
}

// No MotorTable on purpose: the second OK below needs the table empty.
void tst_frmAirCondLoad::refusedEditLeavesTheLoadAlone() {
    CMessageRecorder messages;
    AirCondFixture f(LoadTypeCode::AirCond);
    CAirCondLoad& load = f.Edit(TenTons());
    f.dialog->show();
    // A new name beside a bad rating: if OK wrote its fields one by one before testing them all,
    // the name would change although the edit was refused.
    f.dialog->txtName()->setText("Renamed");
    f.dialog->optCompHP()->setChecked(true);
    f.dialog->txtPower()->setText("2000");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("The A/C rating is out of range."));
    // A refused edit marks the project changed too, as a refused new load does.
    QCOMPARE(f.w.changes, 1);

    // With no table, a valid rating in a new method has no estimates: refused as well.
    f.dialog->txtPower()->setText("3");
    f.dialog->cmdOK()->click();
    // 3 hp is within the limits, so the refusal can only come from the estimate. Only the start is
    // compared; the details are covered by estimateThatCannotBeMade.
    QVERIFY(messages.Last().text.startsWith("The A/C load can not be estimated from this rating.\n"));
    QCOMPARE(f.w.changes, 2);
    f.dialog->Cancel();
    // From here on the values are those of TenTons, field by field, after two refusals and a
    // Cancel.
    QCOMPARE(load.name(), QString("Roof unit"));
    QCOMPARE(load.DataEntryMethod(), AirCondEntryCode::Tons);
    QCOMPARE(load.Tonnage(), 10.0);
    // Still not entered: neither the 2000 nor the 3 typed as compressor hp reached the load.
    QCOMPARE(load.HP(), -10.0);
    QCOMPARE(load.RunningRealPower(), 16590.0);
    QCOMPARE(load.RunningAppPower(), 19680.0);
    QCOMPARE(load.StartingAppPower(), 106000.0);
    QCOMPARE(load.StartingPF(), 0.41);
}

QTEST_MAIN(tst_frmAirCondLoad)
#include "tst_frmAirCondLoad.moc"
