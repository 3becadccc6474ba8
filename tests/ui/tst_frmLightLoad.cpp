// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CLightLoad.h"
#include "CMessageRecorder.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "frmLightLoad.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using LightFixture = LoadDialogFixture<frmLightLoad>;

// Ballast group, power-factor label and box enabled ("e") or disabled ("d"), the box's colour and text.
QString RuleState(const frmLightLoad& d) {
    // isEnabled is also false when a parent is disabled, so the second letter shows whether the
    // group's state reaches the buttons inside it.
    const auto onOff = [](const QWidget* w) { return QString(w->isEnabled() ? "e" : "d"); };
    const BoxColour colour = GetBoxColour(d.txtRunPF());
    return onOff(d.fraBallast()) + onOff(d.optElectronic()) + onOff(d.lblRunPF()) + onOff(d.txtRunPF()) +
           (colour == BoxColour::Disabled ? " grey "
            : colour == BoxColour::Failed ? " red "
                                          : " normal ") +
           d.txtRunPF()->text();
}

// Looks up by object name, so the strings in the data tables must match those names exactly,
// "optIncadescent" included. An unknown name gives null, which the callers dereference.
QRadioButton* Option(const frmLightLoad& d, const QString& name) {
    return d.findChild<QRadioButton*>(name);
}

// Builds the load handed to the edit tests. Power is in watts here while the dialog shows
// kilowatts, so 1500 appears as "1.5". The starting figures equal the running ones, just as the
// dialog stores them.
std::unique_ptr<CLightLoad> Lamp(qint32 type, qint32 ballast, double watts, double pf) {
    auto load = std::make_unique<CLightLoad>();
    load->SetName("Hall");
    load->SetDescription("North wing");
    load->SetQuantity(4);
    load->SetPhases(LoadPhaseCode::PhaseA);
    load->SetLightType(type);
    load->SetBallast(ballast);
    load->SetRunningRealPower(watts);
    load->SetRunningPowerFactor(pf);
    load->SetStartingRealPower(watts);
    load->SetStartingPowerFactor(pf);
    return load;
}

} // namespace

class tst_frmLightLoad : public QObject {
    Q_OBJECT
private slots:
    // The C locale fixes "." as the decimal separator; under a locale with a comma the typed and
    // expected texts such as "0.85" would no longer match.
    void init() { QLocale::setDefault(QLocale::c()); }
    void opening();
    void lampRules_data();
    void lampRules();
    void typingOverTheSelectedPowerFactor();
    void newLoadStored_data();
    void newLoadStored();
    void newLoadRefused_data();
    void newLoadRefused();
    void cancelSkipsTheEntryTest();
    void editShowsTheLoad_data();
    void editShowsTheLoad();
    void refusedEditLeavesTheLoadAlone();
};

void tst_frmLightLoad::opening() {
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    const frmLightLoad& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Lighting Load"));
    QCOMPARE(d.opt3Phase()->text(), QString("Evenly Distributed"));
    QCOMPARE(d.findChild<QGroupBox*>("fraType")->title(), QString("Type"));
    QCOMPARE(d.fraBallast()->title(), QString("Ballast"));
    QCOMPARE(d.optIncadescent()->text(), QString("Incandescent"));
    QCOMPARE(d.optFluoro()->text(), QString("Fluorescent"));
    QCOMPARE(d.optHID()->text(), QString("High Intensity Discharge"));
    QCOMPARE(d.optHighEffMagnetic()->text(), QString("High Efficiency Magnetic"));
    QCOMPARE(d.optElectronic()->text(), QString("Electronic"));
    QCOMPARE(d.optLowDistElectronic()->text(), QString("Low Distortion Electronic"));
    QCOMPARE(d.findChild<QLabel*>("lblRunKW")->text(), QString("Running kW"));
    QCOMPARE(d.lblRunPF()->text(), QString("Running pF"));
    // The object name and the accessor are spelled differently, yet both must lead to the same
    // box.
    QCOMPARE(d.findChild<QPlainTextEdit*>("txtDescription"), d.txtDecription());
    QCOMPARE(d.txtQty()->toolTip(), QString("Number of Identical Loads"));
    QCOMPARE(d.txtDecription()->toolTip(), QString("Detailed Description of Load"));

    QVERIFY(d.optIncadescent()->isChecked());
    // A ballast is preselected even though the group is disabled, so a choice is already there
    // when a lamp with a ballast is picked.
    QVERIFY(d.optHighEffMagnetic()->isChecked());
    QCOMPARE(RuleState(d), QString("dddd grey 1.00"));
    QVERIFY(!d.optHighEffMagnetic()->isEnabled() && !d.optLowDistElectronic()->isEnabled());
    QCOMPARE(d.txtRunKW()->text(), QString());
    QCOMPARE(d.txtStepNum()->text(), QString("2"));
    QCOMPARE(d.txtQty()->text(), QString("1"));
    // One letter for each phase option, with "x" on the chosen one. The first is the three-phase
    // choice, which newLoadStored stores without touching it; a load on phase A gives "oxoo".
    QCOMPARE(PhaseStates(d), QString("xooo"));
    QVERIFY(!d.EditMode());
    QCOMPARE(messages.Count(), 0);
}

// The clicks are made in order and the state is compared once, after the last. The letters follow
// RuleState: "eeee normal 0.85" means group, button, label and box are all enabled, the box has
// its normal colour and it holds 0.85.
void tst_frmLightLoad::lampRules_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("state");
    QTest::newRow("fluorescent") << QStringList{"optFluoro"} << "eeee normal 0.85";
    QTest::newRow("high intensity discharge") << QStringList{"optHID"} << "eeee normal 0.85";
    QTest::newRow("fluorescent then HID keeps the text")
        << QStringList{"optFluoro", "optHID"} << "eeee normal 0.85";
    QTest::newRow("back to incandescent resets 1.00")
        << QStringList{"optFluoro", "optIncadescent"} << "dddd grey 1.00";
}

// A lamp with a ballast takes a power factor; choosing incandescent again puts "1.00" back.
void tst_frmLightLoad::lampRules() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, state);
    LightFixture f(LoadTypeCode::Light);
    // The clicks are delivered through the window, so it has to be shown and active before the
    // first one.
    QVERIFY(f.ShowActive());
    for (const QString& name : clicks) {
        QRadioButton* option = Option(*f.dialog, name);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); // on its circle
        QVERIFY(option->isChecked());
        // Gives the box a value other than the default once a ballast lamp enables it. In the last
        // row "optFluoro" leads to 0.85, then "optIncadescent" disables the box, this step is
        // skipped, and the "1.00" seen at the end comes from the dialog.
        if (f.dialog->txtRunPF()->isEnabled() && f.dialog->txtRunPF()->text() == "1.00")
            f.dialog->txtRunPF()->setText("0.85");
    }
    QCOMPARE(RuleState(*f.dialog), state);
}

void tst_frmLightLoad::typingOverTheSelectedPowerFactor() {
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    QVERIFY(f.ShowActive());
    // The power-factor box is disabled for incandescent, so a ballast lamp must be chosen before
    // anything can be typed into it.
    f.dialog->optFluoro()->setChecked(true);
    f.dialog->txtRunKW()->setText("1");
    // The box holds "1.00", which already has a separator. With all of it selected, the typed "."
    // replaces the text instead of counting as a second separator.
    SelectAllText(f.dialog->txtRunPF());
    QTest::keyClicks(f.dialog->txtRunPF(), ".85");
    QCOMPARE(f.dialog->txtRunPF()->text(), QString(".85"));
    QCOMPARE(messages.Beeps(), 0);

    // The kW box has no such step: its own separator refuses a second one.
    SelectAllText(f.dialog->txtRunKW());
    f.dialog->txtRunKW()->setText("1.5");
    f.dialog->txtRunKW()->selectAll();
    // All of "1.5" is selected here too, yet the period is refused: the text stays and one beep is
    // counted, where the power-factor box gave none.
    QTest::keyClick(f.dialog->txtRunKW(), Qt::Key_Period);
    QCOMPARE(f.dialog->txtRunKW()->text(), QString("1.5"));
    QCOMPARE(messages.Beeps(), 1);

    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(f.Stored<CLightLoad>());
    // The text ".85", without a leading zero, is accepted and stored as 0.85.
    QCOMPARE(f.Stored<CLightLoad>()->RunningPowerFactor(), 0.85);
}

// The lamp and ballast columns hold object names, kW and pf the text to enter. An empty pf leaves
// that box alone. The remaining columns are what the stored load must hold, with the power in
// watts.
void tst_frmLightLoad::newLoadStored_data() {
    QTest::addColumn<QString>("lamp");
    QTest::addColumn<QString>("ballast");
    QTest::addColumn<QString>("kW");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("storedBallast");
    QTest::addColumn<double>("watts");
    QTest::addColumn<double>("storedPF");
    // Electronic is selected but 0 is stored, because an incandescent lamp ignores the ballast
    // choice. 1.5 kW becomes 1500 W, and the untouched "1.00" gives the power factor of 1.
    QTest::newRow("incandescent stores no ballast, pf 1") << "optIncadescent"
                                                          << "optElectronic"
                                                          << "1.5"
                                                          << "" << 0 << 0 << 1500.0 << 1.0;
    // Zero is a valid power: only an empty box is refused as blank, as the refusal rows show.
    QTest::newRow("incandescent of 0 W") << "optIncadescent"
                                         << "optHighEffMagnetic"
                                         << "0"
                                         << "" << 0 << 0 << 0.0 << 1.0;
    // 0.6 is the lowest power factor accepted; the refusal table has 0.59 just below it.
    QTest::newRow("fluorescent, electronic, pf 0.6") << "optFluoro"
                                                     << "optElectronic"
                                                     << "2"
                                                     << "0.6" << 1 << 2 << 2000.0 << 0.6;
    // Both upper limits at once: 2000 kW, stored as 2000000 W, and a power factor of 1. The
    // refusal table steps just past them with 2000.5 and 1.01.
    QTest::newRow("HID, low distortion, 2000 kW, pf 1") << "optHID"
                                                        << "optLowDistElectronic"
                                                        << "2000"
                                                        << "1" << 2 << 3 << 2000000.0 << 1.0;
    QTest::newRow("fluorescent, magnetic") << "optFluoro"
                                           << "optHighEffMagnetic"
                                           << "0.25"
                                           << "0.9" << 1 << 1 << 250.0 << 0.9;
}

// The starting figures follow the running ones; the name placeholder stands in for an empty name.
void tst_frmLightLoad::newLoadStored() {
    QFETCH(QString, lamp);
    QFETCH(QString, ballast);
    QFETCH(QString, kW);
    QFETCH(QString, pf);
    QFETCH(int, type);
    QFETCH(int, storedBallast);
    QFETCH(double, watts);
    QFETCH(double, storedPF);
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    f.dialog->show();
    Option(*f.dialog, lamp)->setChecked(true);
    // setChecked works on a disabled button as well, which is how the incandescent rows can select
    // a ballast that a user could not click.
    Option(*f.dialog, ballast)->setChecked(true);
    f.dialog->txtRunKW()->setText(kW);
    if (!pf.isEmpty())
        f.dialog->txtRunPF()->setText(pf);
    // The dialog opens with step 2; changing it to 1 is what puts the new load under "A" in the
    // tree checked below.
    f.dialog->txtStepNum()->setText("1");
    f.dialog->txtQty()->setText("3");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    const CLightLoad* load = f.Stored<CLightLoad>();
    QVERIFY(load);
    QCOMPARE(load->name(), QString("<Lighting>"));
    QCOMPARE(load->Quantity(), 3);
    // No phase option was touched, so this is the choice the dialog opens with.
    QCOMPARE(load->Phases(), LoadPhaseCode::ThreePhase);
    QCOMPARE(load->LightType(), type);
    QCOMPARE(load->Ballast(), storedBallast);
    QCOMPARE(load->RunningRealPower(), watts);
    QCOMPARE(load->RunningPowerFactor(), storedPF);
    QCOMPARE(load->StartingRealPower(), watts);
    QCOMPARE(load->StartingPowerFactor(), storedPF);
    QCOMPARE(f.w.TreeTexts(), QStringList({"A", "A/<Lighting>", "B"}));
    // Storing counts as exactly one change, however many properties were set; cancelled and
    // refused entries must leave the count at 0.
    QCOMPARE(f.w.changes, 1);
}

// Each row gives the three entries, the exact message and the object name of the box to be marked.
// The entries not under test are valid, except in the quantity 0 row, where kW is empty as well.
void tst_frmLightLoad::newLoadRefused_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("kW");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failedBox");
    QTest::newRow("empty kW") << "1"
                              << ""
                              << "0.9"
                              << "Parameter can not be blank."
                              << "txtRunKW";
    // Blanks alone count as empty, so the message is the one for a blank entry and not the one for
    // a non-numeric entry.
    QTest::newRow("kW of blanks") << "1"
                                  << "  "
                                  << "0.9"
                                  << "Parameter can not be blank."
                                  << "txtRunKW";
    // Text like this cannot be typed, since the box refuses a second separator, but setText
    // bypasses the key check just as pasting would.
    QTest::newRow("pasted kW not a number") << "1"
                                            << "1.2.3"
                                            << "0.9"
                                            << "Parameter must numeric."
                                            << "txtRunKW";
    QTest::newRow("kW above 2000") << "1"
                                   << "2000.5"
                                   << "0.9"
                                   << "Error #17\nRunning real power out of range"
                                   << "txtRunKW";
    QTest::newRow("pf 0.59") << "1"
                             << "1"
                             << "0.59"
                             << "Error #16\nRunning power factor out of range"
                             << "txtRunPF";
    QTest::newRow("pf 1.01") << "1"
                             << "1"
                             << "1.01"
                             << "Error #16\nRunning power factor out of range"
                             << "txtRunPF";
    // Two entries are wrong here. Expecting the quantity message fixes the order of the checks:
    // quantity comes before power.
    QTest::newRow("quantity 0 before the power") << "0"
                                                 << ""
                                                 << "0.9"
                                                 << "Error #2\nLoad quantity out of range"
                                                 << "txtQty";
    QTest::newRow("quantity 257") << "257"
                                  << "1"
                                  << "0.9"
                                  << "Error #2\nLoad quantity out of range"
                                  << "txtQty";
    QTest::newRow("empty quantity") << ""
                                    << "1"
                                    << "0.9"
                                    << "Parameter can not be blank."
                                    << "txtQty";
    // 99999999999 is beyond 2147483647, so the conversion to a number fails first and gives the
    // overflow error, not the range error that 257 gets.
    QTest::newRow("quantity beyond 32 bits") << "99999999999"
                                             << "1"
                                             << "0.9"
                                             << "Error #6\nOverflow"
                                             << "txtQty";
}

// The first failure is reported once; that box takes the focus, selected and light red.
void tst_frmLightLoad::newLoadRefused() {
    QFETCH(QString, qty);
    QFETCH(QString, kW);
    QFETCH(QString, pf);
    QFETCH(QString, message);
    QFETCH(QString, failedBox);
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    // The refused box is expected to take the focus, which needs an active window.
    QVERIFY(f.ShowActive());
    // Fluorescent enables the power-factor box, so the pf entry of the row takes part in the
    // check.
    f.dialog->optFluoro()->setChecked(true);
    f.dialog->txtQty()->setText(qty);
    f.dialog->txtRunKW()->setText(kW);
    f.dialog->txtRunPF()->setText(pf);
    // click() presses the button without moving the focus, so no box is left and the checks made
    // by OK itself report the failure.
    f.dialog->cmdOK()->click();
    f.ExpectRefusedOK(messages, message, failedBox);
}

// Cancel closes the dialog while a box holds what is not a number; a click on OK is held by the
// box's test on leaving.
void tst_frmLightLoad::cancelSkipsTheEntryTest() {
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    QVERIFY(f.ShowActive());
    // The box must have the focus first, or the click on OK would not count as leaving it.
    f.dialog->txtRunKW()->setFocus();
    f.dialog->txtRunKW()->setText("1..2");
    // A real mouse click, unlike click(), tries to move the focus to OK. That triggers the box's
    // test, which keeps the focus in the box and stops OK from acting.
    QTest::mouseClick(f.dialog->cmdOK(), Qt::LeftButton);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialog->txtRunKW()->hasFocus());
    QCOMPARE(GetBoxColour(f.dialog->txtRunKW()), BoxColour::Failed);
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    // Neither button brought up a message: the failed entry was only marked by its colour.
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(f.NumLoads(), 0);
    QCOMPARE(f.w.changes, 0);
}

// type, ballast and pf describe the load before editing. The next three columns are what the
// dialog must show, and the last two are the codes held after OK with nothing changed.
void tst_frmLightLoad::editShowsTheLoad_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ballast");
    QTest::addColumn<double>("pf");
    QTest::addColumn<QString>("lamp");
    QTest::addColumn<QString>("ballastShown");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<int>("storedBallast");
    QTest::newRow("fluorescent, electronic") << 1 << 2 << 0.9 << "optFluoro"
                                             << "optElectronic"
                                             << "eeee normal 0.90" << 1 << 2;
    // Ballast 0 has no button of its own, so magnetic is shown, and OK then stores it as 1. Merely
    // opening and confirming such a load changes it.
    QTest::newRow("fluorescent without a ballast stores magnetic") << 1 << 0 << 0.9 << "optFluoro"
                                                                   << "optHighEffMagnetic"
                                                                   << "eeee normal 0.90" << 1 << 1;
    // Type 7 matches no lamp, so the dialog falls back to HID and OK stores 2 in its place.
    // Ballast 3 is known and comes through unchanged.
    QTest::newRow("unknown lamp type shows HID") << 7 << 3 << 0.85 << "optHID"
                                                 << "optLowDistElectronic"
                                                 << "eeee normal 0.85" << 2 << 3;
    // The magnetic button is checked, but the ballast stays 0 after OK because the lamp is
    // incandescent.
    QTest::newRow("incandescent") << 0 << 0 << 1.0 << "optIncadescent"
                                  << "optHighEffMagnetic"
                                  << "dddd grey 1.00" << 0 << 0;
}

void tst_frmLightLoad::editShowsTheLoad() {
    QFETCH(int, type);
    QFETCH(int, ballast);
    QFETCH(double, pf);
    QFETCH(QString, lamp);
    QFETCH(QString, ballastShown);
    QFETCH(QString, state);
    QFETCH(int, storedType);
    QFETCH(int, storedBallast);
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    // The load stays reachable through this reference, so the same object can be compared after
    // OK. The dialog is already filled at this point, before it is shown.
    CLightLoad& load = f.Edit(Lamp(type, ballast, 1500, pf));
    QVERIFY(f.dialog->EditMode());
    QVERIFY(Option(*f.dialog, lamp)->isChecked());
    QVERIFY(Option(*f.dialog, ballastShown)->isChecked());
    QCOMPARE(RuleState(*f.dialog), state);
    QCOMPARE(f.dialog->txtRunKW()->text(), QString("1.5"));
    QCOMPARE(f.dialog->txtName()->text(), QString("Hall"));
    QCOMPARE(f.dialog->txtQty()->text(), QString("4"));
    QCOMPARE(PhaseStates(*f.dialog), QString("oxoo"));

    f.dialog->show();
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(load.LightType(), storedType);
    QCOMPARE(load.Ballast(), storedBallast);
    QCOMPARE(load.RunningRealPower(), 1500.0);
    // The box shows two decimals, so 0.9 goes out as "0.90" and must come back as the same number.
    QCOMPARE(load.RunningPowerFactor(), pf);
    // OK counts as a change even when every entry was left as it was.
    QCOMPARE(f.w.changes, 1);
}

// A refused power after the lamp type was changed leaves lamp, ballast and powers as they were.
void tst_frmLightLoad::refusedEditLeavesTheLoadAlone() {
    CMessageRecorder messages;
    LightFixture f(LoadTypeCode::Light);
    // Starts from a lamp with a ballast and a power factor below 1, so that a partly stored
    // incandescent choice would show up in the values checked below.
    CLightLoad& load = f.Edit(Lamp(LightTypeCode::Fluorescent, BallastCode::Electronic, 1500, 0.9));
    f.dialog->show();
    f.dialog->txtName()->setText("Renamed");
    f.dialog->txtQty()->setText("8");
    f.dialog->optIncadescent()->setChecked(true);
    // 3000 is above the limit of 2000 kW. The new name, quantity and lamp type are acceptable on
    // their own, so only the power stops OK.
    f.dialog->txtRunKW()->setText("3000");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("Error #17\nRunning real power out of range"));
    QVERIFY(f.dialog->isVisible());
    // The refusal leaves the dialog open, so it is closed by hand before the load is examined.
    f.dialog->Cancel();
    QCOMPARE(load.name(), QString("Hall"));
    QCOMPARE(load.Quantity(), 4);
    QCOMPARE(load.LightType(), LightTypeCode::Fluorescent);
    QCOMPARE(load.Ballast(), BallastCode::Electronic);
    QCOMPARE(load.RunningRealPower(), 1500.0);
    // Incandescent stores a power factor of 1, so 0.9 here shows that the lamp change never
    // reached the starting figures.
    QCOMPARE(load.StartingPowerFactor(), 0.9);
    QCOMPARE(f.w.changes, 0);
}

QTEST_MAIN(tst_frmLightLoad)
#include "tst_frmLightLoad.moc"
