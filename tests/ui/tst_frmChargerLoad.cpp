// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CBatChrgLoad.h"
#include "CMessageRecorder.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "frmChargerLoad.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

using Fixture = LoadDialogFixture<frmChargerLoad>;

// Phase options, applications (industrial, telecom, residential), input types (ferro, SCR),
// then the type frame ("o" on, "-" off).
QString State(const frmChargerLoad& d) {
    // One letter per option: "x" chosen, "o" free, "-" greyed, "X" chosen but greyed. So "-oxo oox
    // X- -" reads: three-phase greyed, phase B chosen, residential chosen, ferro chosen inside a
    // greyed type frame.
    return OptionStates({{d.opt3Phase(), d.optPhaseA(), d.optPhaseB(), d.optPhaseC()},
                         {d.optIndustrial(), d.optTelecom(), d.optResidential()},
                         {d.optFerro(), d.optSCR()}}) +
           " " + EnabledStates({d.fraType()});
}

// Applies the words from left to right, which matters because a choice can grey or move others.
// setChecked works on a greyed button too, so a row can reach states a click cannot. A word
// outside the seven compared here selects SCR.
void Choose(frmChargerLoad& d, const QString& actions) {
    for (const QString& a : actions.split(' ', Qt::SkipEmptyParts)) {
        QAbstractButton* b = a == "3"             ? d.opt3Phase()
                             : a == "A"           ? d.optPhaseA()
                             : a == "B"           ? d.optPhaseB()
                             : a == "Industrial"  ? d.optIndustrial()
                             : a == "Telecom"     ? d.optTelecom()
                             : a == "Residential" ? d.optResidential()
                             : a == "Ferro"       ? d.optFerro()
                                                  : d.optSCR();
        b->setChecked(true);
    }
}

// The arguments are the load's own codes. Phases: 0 three-phase, 1 phase A, 2 phase B. Type: 0
// residential, 1 industrial, 2 telecom. Input: 0 SCR, 1 ferro. They are set directly, so a
// combination the dialog does not offer can be stored.
std::unique_ptr<CBatChrgLoad> StoredCharger(qint32 phases, qint32 type, qint32 input) {
    auto charger = std::make_unique<CBatChrgLoad>();
    charger->SetName("Gen batteries");
    charger->SetPhases(phases);
    charger->SetChargerType(type);
    charger->SetChargerInput(input);
    charger->SetBatteryVoltage(48);
    charger->SetChargeCurrent(12.5);
    return charger;
}

} // namespace

// Checks how the charger dialog's options depend on one another, what OK writes and refuses, and
// how a stored charger is shown. The rows of rules_data describe the option states in State's
// letters.
class tst_frmChargerLoad : public QObject {
    Q_OBJECT
private slots:
    // Needed for "12.5" to read and print with a point on any machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cancel();
    void rules_data();
    void rules();
    void written_data();
    void written();
    void refused_data();
    void refused();
    void pastedVoltage();
    void editShows_data();
    void editShows();
};

// Panel and model are the phase counts of the connection that the fixture is given for each, with
// 0 for no connection. They differ in the last rows to show which of the two a rule asks.
void tst_frmChargerLoad::rules_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("state");
    QTest::newRow("three-phase opening") << 3 << 3 << ""
                                         << "xooo xo- xo o";
    // A single-phase system leaves phase A alone, chosen and with the other three greyed, and
    // residential is open from the start.
    QTest::newRow("single-phase opening") << 1 << 1 << ""
                                          << "-x-- xoo xo o";
    QTest::newRow("phase B frees residential") << 3 << 3 << "B"
                                               << "ooxo xoo xo o";
    // Residential greys the three-phase option and the type frame, with ferro chosen in it. The
    // chosen phase B stays.
    QTest::newRow("residential on B") << 3 << 3 << "B Residential"
                                      << "-oxo oox X- -";
    // Telecom gives three-phase back but keeps the frame greyed; industrial, in the next row,
    // frees the frame as well.
    QTest::newRow("then telecom") << 3 << 3 << "B Residential Telecom"
                                  << "ooxo oxo X- -";
    QTest::newRow("then industrial") << 3 << 3 << "B Residential Telecom Industrial"
                                     << "ooxo xoo xo o";
    QTest::newRow("three-phase after telecom") << 3 << 3 << "B Residential Telecom 3"
                                               << "xooo ox- X- -";
    // Only code can select the disabled three-phase option under Residential, as an edit does.
    QTest::newRow("three-phase moves residential to industrial") << 3 << 3 << "B Residential 3"
                                                                 << "xooo xo- xo o";
    QTest::newRow("single-phase system, telecom") << 1 << 1 << "Telecom"
                                                  << "-x-- oxo X- -";
    QTest::newRow("single-phase system, industrial") << 1 << 1 << "Telecom Industrial"
                                                     << "-x-- xoo xo o";
    // The opening asks the panel, telecom and industrial the model.
    QTest::newRow("no connection on the panel, model three") << 0 << 3 << ""
                                                             << "-x-- xoo xo o";
    // Choosing telecom opens three-phase because the model has three phases, while B and C stay
    // greyed as the panel left them at the opening.
    QTest::newRow("no connection, model three, telecom") << 0 << 3 << "Telecom"
                                                         << "ox-- oxo X- -";
    // The reverse case: the panel offers three-phase at the opening, but after residential the way
    // back to industrial asks the single-phase model, so the option stays greyed.
    QTest::newRow("panel three, model single, residential") << 3 << 1 << "A Residential Industrial"
                                                            << "-xoo xoo xo o";
}

void tst_frmChargerLoad::rules() {
    QFETCH(int, panel);
    QFETCH(int, model);
    QFETCH(QString, actions);
    QFETCH(QString, state);
    Fixture f(LoadTypeCode::BatChrg, panel, model);
    Choose(*f.dialog, actions);
    QCOMPARE(State(*f.dialog), state);
}

// Phases, type and input are the stored codes explained by their rows: the opening state without
// any action is three-phase 0, industrial 1, ferro 1.
void tst_frmChargerLoad::written_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("input");
    QTest::newRow("three-phase industrial ferro") << "" << 0 << 1 << 1;
    // The SCR choice stays in the greyed frame and is written.
    QTest::newRow("SCR then telecom") << "SCR Telecom" << 0 << 2 << 0;
    QTest::newRow("residential on C") << "Ferro B Residential" << 2 << 0 << 1;
}

void tst_frmChargerLoad::written() {
    QFETCH(QString, actions);
    QFETCH(int, phases);
    QFETCH(int, type);
    QFETCH(int, input);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::BatChrg, 3);
    Choose(*f.dialog, actions);
    // 0 V is a value and is accepted, unlike a blank box.
    f.dialog->txtBatVolts()->setText("0");
    f.dialog->txtChargeCurrent()->setText("12.5");
    QVERIFY(f.OK());
    QCOMPARE(messages.Count(), 0);
    const auto& charger = *f.Stored<CBatChrgLoad>();
    QCOMPARE(charger.name(), QString("<Battery Charger>"));
    QCOMPARE(charger.Phases(), phases);
    QCOMPARE(charger.ChargerType(), type);
    QCOMPARE(charger.ChargerInput(), input);
    QCOMPARE(charger.BatteryVoltage(), 0.0);
    QCOMPARE(charger.ChargeCurrent(), 12.5);
}

// A pasted minus sign is refused as a typed one is: no negative voltage reaches the load.
void tst_frmChargerLoad::pastedVoltage() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::BatChrg, 3);
    QVERIFY(f.ShowActive());
    QLineEdit* volts = f.dialog->txtBatVolts();
    volts->setFocus();
    QGuiApplication::clipboard()->setText("-48");
    // Ctrl+V goes through the box's key handling and its paste, which setText would pass by.
    QTest::keyClick(volts, Qt::Key_V, Qt::ControlModifier);
    // The paste is refused whole: the box stays empty instead of taking "48" without its sign. The
    // user gets a beep and no message box.
    QCOMPARE(volts->text(), QString());
    QCOMPARE(messages.Beeps(), 1);
    QGuiApplication::clipboard()->setText("48");
    QTest::keyClick(volts, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(volts->text(), QString("48"));
    f.dialog->txtChargeCurrent()->setText("12.5");
    QVERIFY(f.OK());
    QCOMPARE(messages.Count(), 0);
    // Still the beep of the first paste; the good one made none.
    QCOMPARE(messages.Beeps(), 1);
    QCOMPARE(f.Stored<CBatChrgLoad>()->BatteryVoltage(), 48.0);
}

// With both parameters blank the voltage is named, so it is checked first. A lone separator is not
// blank but holds no number and has its own message. The quantity row has two good parameters, so
// that its refusal can be reached.
void tst_frmChargerLoad::refused_data() {
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("amps");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("all blank") << ""
                               << ""
                               << "1"
                               << "txtBatVolts"
                               << "Parameter can not be blank.";
    QTest::newRow("separator alone") << "48"
                                     << "."
                                     << "1"
                                     << "txtChargeCurrent"
                                     << "Parameter must numeric.";
    QTest::newRow("quantity 0") << "48"
                                << "10"
                                << "0"
                                << "txtQty"
                                << "Error #2\nLoad quantity out of range";
}

void tst_frmChargerLoad::refused() {
    QFETCH(QString, volts);
    QFETCH(QString, amps);
    QFETCH(QString, qty);
    QFETCH(QString, box);
    QFETCH(QString, message);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::BatChrg, 3);
    f.dialog->txtBatVolts()->setText(volts);
    f.dialog->txtChargeCurrent()->setText(amps);
    f.dialog->txtQty()->setText(qty);
    QVERIFY(!f.OK());
    // One helper checks the message and the box it points at, so a row has to name the box as well
    // as the text.
    f.ExpectRefusedOK(messages, message, box);
}

// For an unchanged OK, writtenPhases is what the load holds afterwards. It differs from the stored
// phases in the first row alone, where residential rules three-phase out.
void tst_frmChargerLoad::editShows_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("writtenPhases");
    // A residential charger stored as three-phase opens, and is written, on phase A.
    QTest::newRow("residential stored three-phase") << 0 << 0 << 1 << "-xoo oox X- -" << 1;
    QTest::newRow("industrial SCR") << 0 << 1 << 0 << "xooo xo- ox o" << 0;
    // SCR stays chosen inside the greyed frame, so saving a telecom charger does not turn its
    // input into ferro.
    QTest::newRow("telecom SCR on B") << 2 << 2 << 0 << "ooxo oxo -X -" << 2;
}

void tst_frmChargerLoad::editShows() {
    QFETCH(int, phases);
    QFETCH(int, type);
    QFETCH(int, input);
    QFETCH(QString, state);
    QFETCH(int, writtenPhases);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::BatChrg, 3);
    CBatChrgLoad& charger = f.Edit(StoredCharger(phases, type, input));
    QCOMPARE(State(*f.dialog), state);
    QCOMPARE(f.dialog->txtBatVolts()->text(), QString("48"));
    QCOMPARE(f.dialog->txtChargeCurrent()->text(), QString("12.5"));
    // Nothing is edited before OK, so a value that differs afterwards was changed by showing or
    // saving it.
    QVERIFY(f.OK());
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(charger.Phases(), writtenPhases);
    QCOMPARE(charger.ChargerType(), type);
    QCOMPARE(charger.ChargerInput(), input);
    QCOMPARE(charger.BatteryVoltage(), 48.0);
    QCOMPARE(charger.ChargeCurrent(), 12.5);
    QCOMPARE(charger.name(), QString("Gen batteries"));
}

// The caption, and Cancel closing the dialog whatever the boxes hold.
void tst_frmChargerLoad::cancel() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::BatChrg, 3);
    QCOMPARE(f.dialog->windowTitle(), QString("Battery Charger Load"));
    QVERIFY(f.ShowActive());
    f.dialog->txtQty()->setFocus();
    f.dialog->txtQty()->setText("1.2.3");
    // The mouse click takes the focus off a box that holds no number. This dialog lets it go,
    // where the air conditioner dialog would hold the user in the box.
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.NumLoads(), 0);
    QCOMPARE(f.w.changes, 0);
    QCOMPARE(messages.Count(), 0);
}

// The moc file is included below for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(tst_frmChargerLoad)
#include "tst_frmChargerLoad.moc"
