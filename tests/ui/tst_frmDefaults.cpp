/*
 * Drives the defaults dialog through its own controls and then looks at three separate places: the
 * widgets, the defaults held in memory by gApp, and the settings store. Each test calls Start for
 * a fresh program folder, application and message recorder, may put values in the store with Save,
 * shows the dialog with Open, and clicks OK or Cancel. Stored then reads the store into a separate
 * object, so that a value taken in memory but not written, or the reverse, is noticed. The tests
 * with several cases get their rows from the function of the same name ending in _data, and
 * cleanup takes everything down after each row.
 */
#include "CDbConnection.h"
#include "CDefaults.h"
#include "CMessageRecorder.h"
#include "CPwrSys.h"
#include "CSpinButton.h"
#include "MainWindowFixture.h"
#include "frmDefaults.h"
#include "frmMain.h"
#include "mdlRegistry.h"

#include <QAction>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>

namespace {

// Defaults that differ from the built-in ones in every value.
CDefaults Saved() {
    // Altitude is in metres and temperature in Celsius. 1000 m is 3280.84 ft and 35.25 C is 95.45
    // F, so a display with one decimal cannot hold either; a save that took the shown text instead
    // of the kept value would change them.
    CDefaults d;
    d.SetUserName("J. Weller");
    d.SetCustomerName("Harbour Hospital");
    d.SetVoltageLL(208);
    d.SetConnectCode(2);
    d.SetFreq(50);
    d.SetFuel(2);
    d.SetDuty(1);
    d.SetNumParallelSets(3);
    d.SetAltitude(1000);
    d.SetAmbTemp(35.25);
    d.SetMaxVoltageDip(25);
    d.SetMaxFreqDip(10);
    d.SetMaxHarmonics(5);
    return d;
}

} // namespace

// The defaults dialog over the settings store and the sample catalogue.
class tst_frmDefaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void opensFromTheSettingsAndTheCatalogue();
    void unitsShownAndSavedExactly_data();
    void unitsShownAndSavedExactly();
    void leavingTheAltitudeBox_data();
    void leavingTheAltitudeBox();
    void refusedValuesWriteNothing_data();
    void refusedValuesWriteNothing();
    void wholeNumbersRoundHalfToEven_data();
    void wholeNumbersRoundHalfToEven();
    void savedValuesNoControlHolds();
    void eachFuelButtonSavedAsItsCode_data();
    void eachFuelButtonSavedAsItsCode();
    void databaseFailures_data();
    void databaseFailures();
    void failedSaveKeepsTheDialogOpen();
    void saveFailingPartWayIsTakenBack_data();
    void saveFailingPartWayIsTakenBack();
    void cancelWritesNothing();
    void toolsMenuShowsItOverTheMainWindow();

private:
    void Start(const QStringList& statements = {});
    // Uses show() and not exec(), so control comes back at once and the test itself can fill the
    // boxes and click the buttons.
    std::unique_ptr<frmDefaults> Open() {
        auto dialog = std::make_unique<frmDefaults>(m_app->App());
        dialog->show();
        return dialog;
    }
    // Writes straight to the store, past the dialog and gApp->Defaults(). SaveDefaults returns an
    // error only on failure, so an empty optional means that the values were written.
    void Save(const CDefaults& d) {
        QVERIFY(!d.SaveDefaults(*gApp->Registry(), gApp->BaseRegistrySubkey()).has_value());
    }
    // What the settings store holds now; false when it holds no defaults.
    bool Stored(CDefaults& d) {
        // ReadDefaults reports missing defaults by throwing, which is turned into false here so
        // that tests can also check that nothing was saved.
        try {
            d.ReadDefaults(*gApp->Registry(), gApp->BaseRegistrySubkey());
            return true;
        } catch (const CError&) {
            return false;
        }
    }
    // Leaves the box the way Tab does.
    static void TabOut(QLineEdit* box) {
        // The event is sent by hand because Qt delivers a real focus change only in an active
        // window. sendEvent is synchronous: the box's handler has finished when this returns, and
        // the kept value can be checked straight away.
        box->setFocus(Qt::TabFocusReason);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // Expects exactly one message since the recorder was created or cleared, so a test that has
    // already provoked one must call Clear first. Qt's check macros return from the function they
    // stand in, which is why helpers using them return void.
    void ExpectError(const QString& text) {
        QCOMPARE(m_messages->Count(), 1);
        QCOMPARE(m_messages->Last().text, text);
        QCOMPARE(m_messages->Last().title, QString("ERROR"));
        QCOMPARE(m_messages->Last().icon, MsgIcon::Stop);
    }

    // Members are destroyed in reverse order of declaration, so keep this order: the recorder goes
    // first, then the application, then the folder it was started on.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
};

// Builds the fixture in order of dependence, since the application needs the path of a finished
// folder. The statements are SQL that alters the sample catalogue, as in databaseFailures; with
// none, the catalogue stays as supplied.
void tst_frmDefaults::Start(const QStringList& statements) {
    m_folder = std::make_unique<ProgramFolder>(statements);
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    m_messages = std::make_unique<CMessageRecorder>();
}

// Qt Test runs this after every test function and every data row, failed ones included. The order
// is the reverse of Start. Dialogs are locals of the tests, so they are gone before the
// application is released.
void tst_frmDefaults::cleanup() {
    m_messages.reset();
    m_app.reset();
    m_folder.reset();
}

// Both pages come from the stored defaults, read again at the opening, and the catalogue's lists.
void tst_frmDefaults::opensFromTheSettingsAndTheCatalogue() {
    Start();
    Save(Saved());
    // Changes only the copy in memory. Had the dialog not read the store again on opening, this
    // name would turn up below in place of "J. Weller".
    gApp->Defaults()->SetUserName("changed since start-up");
    auto d = Open();
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(d->windowTitle(), QString("Defaults"));
    QCOMPARE(d->tabDefaults->currentIndex(), 0);
    QCOMPARE(d->tabDefaults->tabText(0), QString("Project"));
    QCOMPARE(d->tabDefaults->tabText(1), QString("Power System"));
    QCOMPARE(gApp->Defaults()->UserName(), QString("J. Weller"));
    QCOMPARE(d->txtUserName->text(), QString("J. Weller"));
    QCOMPARE(d->txtCustomerName->text(), QString("Harbour Hospital"));
    QCOMPARE(d->txtUserName->maxLength(), 64);
    QCOMPARE(d->txtCustomerName->maxLength(), 64);

    // The expected list contents are queried from the same catalogue instead of being written out,
    // so new sample rows do not break the counts. ORDER BY rowid makes row 0 a definite row to
    // compare with the first item.
    CDbConnection db;
    db.Open(gApp->DBConnectStr());
    const CDbRows connections = db.Select("Select * from Connections ORDER BY rowid");
    QCOMPARE(d->cboConn->count(), connections.Count());
    QCOMPARE(d->cboConn->itemText(0), connections.Row(0).value("Connection Type").toString());
    QCOMPARE(d->cboVolts->count(), db.Select("Select distinct VoltageLL from [Gensets]").Count());
    QCOMPARE(d->cboVolts->currentText(), QString("208"));
    // Compares the code attached to the selected item, here the 2 given to SetConnectCode, because
    // the code and not the row number is what gets saved.
    QCOMPARE(d->cboConn->currentData().toInt(), 2);
    QCOMPARE(d->cboAltTempRise->count(), 5);
    QCOMPARE(d->cboAltTempRise->itemText(0), QString("150C Standby"));
    QCOMPARE(d->cboAltTempRise->currentData().toInt(), 1);
    QVERIFY(d->optFreq50->isChecked());
    QVERIFY(!d->optFreq60->isChecked());
    QVERIFY(d->optGas->isChecked());
    QCOMPARE(d->txtParallelSets->text(), QString("3"));
    QCOMPARE(d->lblParallelSetsRange->text(), QString("( 1 - 16 )"));
    QCOMPARE(d->txtDefaultMaxVoltDip->text(), QString("25"));
    QCOMPARE(d->txtDefaultMaxFreqDip->text(), QString("10"));
    QCOMPARE(d->txtDefaultMaxHarmonics->text(), QString("5"));
    QCOMPARE(d->lblMaxVoltDip->text(), QString("Max. Voltage Dip  (%)"));
    QCOMPARE(d->optFreq60->text(), QString("60 Hz"));
    // These limits go with the refusals in refusedValuesWriteNothing: a dip of 40 lies above 35
    // and harmonics of 25 above 20.
    QCOMPARE(d->updDefaultMaxVoltDip->Min(), 5);
    QCOMPARE(d->updDefaultMaxVoltDip->Max(), 35);
    QCOMPARE(d->updDefaultMaxVoltDip->Increment(), 5);
    QCOMPARE(d->updDefaultMaxHarmonics->Max(), 20);
    QCOMPARE(d->updParallelSets->Max(), 16);

    // OK without a change saves what was read.
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    CDefaults stored;
    QVERIFY(Stored(stored));
    const CDefaults expected = Saved();
    QCOMPARE(stored.UserName(), expected.UserName());
    QCOMPARE(stored.VoltageLL(), 208);
    QCOMPARE(stored.ConnectCode(), 2);
    QCOMPARE(stored.Freq(), 50);
    QCOMPARE(stored.Fuel(), 2);
    QCOMPARE(stored.Duty(), 1);
    QCOMPARE(stored.NumParallelSets(), 3);
    // QCOMPARE allows doubles a relative difference of about one in 10^12, so a value that went
    // through a rounded text, such as 35.3 for 35.25, still fails.
    QCOMPARE(stored.Altitude(), 1000.0);
    QCOMPARE(stored.AmbTemp(), 35.25);
    QCOMPARE(stored.MaxVoltageDip(), 25);
    QCOMPARE(stored.MaxFreqDip(), 10);
    QCOMPARE(stored.MaxHarmonics(), 5);
}

void tst_frmDefaults::unitsShownAndSavedExactly_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("altitude");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("altitudeUnits");
    QTest::addColumn<QString>("temperatureUnits");
    // 152.4 / 0.3048 = 500 ft, and 21.1111111111 x 9 / 5 + 32 = 70 F, so both texts look exact
    // although the stored temperature is not a round number.
    QTest::newRow("english") << false << "500"
                             << "70"
                             << "feet"
                             << "F";
    QTest::newRow("metric") << true << "152.4"
                            << "21.1"
                            << "meters"
                            << "C";
}

// The built-in 152.4 m and 21.1111111111 C, shown to one decimal; tabbing through both boxes
// and OK store them unchanged, not as shown.
void tst_frmDefaults::unitsShownAndSavedExactly() {
    QFETCH(bool, metric);
    QFETCH(QString, altitude);
    QFETCH(QString, temperature);
    QFETCH(QString, altitudeUnits);
    QFETCH(QString, temperatureUnits);
    Start();
    // Set before the dialog opens, because the texts and unit labels checked are those filled in
    // at the opening. Nothing was saved, so the built-in defaults are shown.
    gApp->SetIsMetric(metric);
    auto d = Open();
    QCOMPARE(d->txtAltitude->text(), altitude);
    QCOMPARE(d->txtAmbTemp->text(), temperature);
    QCOMPARE(d->lblAltitudeUnits->text(), altitudeUnits);
    QCOMPARE(d->lblAmbTempUnits->text(), temperatureUnits);
    // Leaving a box is where its text is turned into a kept value. With metric units, converting
    // the unchanged "21.1" again would replace 21.1111111111 by 21.1.
    TabOut(d->txtAltitude);
    TabOut(d->txtAmbTemp);
    QCOMPARE(d->KeptAltitude(), 152.4);
    QCOMPARE(d->KeptAmbTemp(), 21.1111111111);
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 0);
    CDefaults stored;
    QVERIFY(Stored(stored));
    QCOMPARE(stored.Altitude(), 152.4);
    QCOMPARE(stored.AmbTemp(), 21.1111111111);
}

void tst_frmDefaults::leavingTheAltitudeBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("kept");
    QTest::addColumn<QString>("error"); // "" when OK saves
    // Feet become metres by 0.3048: 1000 x 0.3048 = 304.8.
    QTest::newRow("1000 ft keeps 304.8 m") << "1000" << 304.8 << "";
    QTest::newRow("letters keep the earlier altitude and are refused on OK")
        << "high" << 152.4 << "Error #13\nThe altitude entered is not a number";
    // Leaving the box only converts: 20000 x 0.3048 = 6096 is kept although it is out of range,
    // and the range is judged on OK.
    QTest::newRow("20000 ft is 6096 m, refused on OK") << "20000" << 6096.0 << "Error #3\nInvalid altitude";
}

// The store starts empty, so after a refused OK the absence of any stored defaults proves that
// nothing was written.
void tst_frmDefaults::leavingTheAltitudeBox() {
    QFETCH(QString, typed);
    QFETCH(double, kept);
    QFETCH(QString, error);
    Start();
    auto d = Open();
    d->txtAltitude->setText(typed);
    TabOut(d->txtAltitude);
    QCOMPARE(d->KeptAltitude(), kept);
    d->cmdOK->click();
    CDefaults stored;
    if (error.isEmpty()) {
        QCOMPARE(m_messages->Count(), 0);
        QVERIFY(Stored(stored));
        QCOMPARE(stored.Altitude(), kept);
        return;
    }
    ExpectError(error);
    QVERIFY(d->isVisible());
    QCOMPARE(d->txtAltitude->text(), typed);
    // The dialog opens on page 0, so page 1 here means that the refusal brought forward the page
    // holding the faulty box.
    QCOMPARE(d->tabDefaults->currentIndex(), 1);
    // focusWidget() names the child that would have the focus even when the window is not active,
    // which hasFocus() would not do.
    QCOMPARE(d->focusWidget(), d->txtAltitude);
    QVERIFY(!Stored(stored));
}

// The box column holds the object name of a control, looked up with findChild. Each row spoils one
// value and leaves the others acceptable, so the message can only come from that one.
void tst_frmDefaults::refusedValuesWriteNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("gensets 0") << "txtParallelSets"
                               << "0"
                               << "Error #6\nInvalid number of parallel sets";
    // An empty text fails as a number before any range is considered, hence error 13 and not the
    // error 6 of the row above.
    QTest::newRow("gensets empty") << "txtParallelSets"
                                   << ""
                                   << "Error #13\nThe number of gensets in parallel entered is not a number";
    QTest::newRow("temperature 160 F") << "txtAmbTemp"
                                       << "160"
                                       << "Error #4\nInvalid ambient temperature";
    QTest::newRow("voltage dip 40") << "txtDefaultMaxVoltDip"
                                    << "40"
                                    << "Error #11\nInvalid maximum voltage dip";
    QTest::newRow("frequency dip 30") << "txtDefaultMaxFreqDip"
                                      << "30"
                                      << "Error #12\nInvalid maximum frequency dip";
    QTest::newRow("harmonics 25") << "txtDefaultMaxHarmonics"
                                  << "25"
                                  << "Error #10\nInvalid maximum harmonics";
    // The text column is not used for a list; the test clears the selection instead.
    QTest::newRow("no voltage selected") << "cboVolts"
                                         << ""
                                         << "Error #5\nNo voltage selected";
}

// A refused value, whichever it is, leaves both the defaults and the store as they were, even the
// values before it; the dialog stays open with the focus on it.
void tst_frmDefaults::refusedValuesWriteNothing() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, error);
    Start();
    Save(Saved());
    auto d = Open();
    // An acceptable change made along with the refused one. If OK took over values one at a time,
    // this name would be left behind in the defaults or the store.
    d->txtUserName->setText("Someone Else");
    QWidget* control = d->findChild<QWidget*>(box);
    QVERIFY(control);
    // A list is emptied by selecting index -1, a text box by its text, so the box named in a row
    // must be one of these two kinds.
    if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(-1);
    else
        qobject_cast<QLineEdit*>(control)->setText(text);
    d->cmdOK->click();
    ExpectError(error);
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget(), control);
    QCOMPARE(gApp->Defaults()->UserName(), QString("J. Weller"));
    CDefaults stored;
    QVERIFY(Stored(stored));
    QCOMPARE(stored.UserName(), QString("J. Weller"));
}

// Both rows are needed. Rounding halves up would give 3 and 23 in the first row, and cutting off
// the fraction would give 3 and 23 in the second; only rounding to the even neighbour satisfies
// both.
void tst_frmDefaults::wholeNumbersRoundHalfToEven_data() {
    QTest::addColumn<QString>("sets");
    QTest::addColumn<QString>("dip");
    QTest::addColumn<int>("storedSets");
    QTest::addColumn<int>("storedDip");
    QTest::newRow("2.5 and 22.5 go down") << "2.5"
                                          << "22.5" << 2 << 22;
    QTest::newRow("3.5 and 23.5 go up") << "3.5"
                                        << "23.5" << 4 << 24;
}

void tst_frmDefaults::wholeNumbersRoundHalfToEven() {
    QFETCH(QString, sets);
    QFETCH(QString, dip);
    QFETCH(int, storedSets);
    QFETCH(int, storedDip);
    Start();
    auto d = Open();
    d->txtParallelSets->setText(sets);
    // Neither 22 nor 24 is a multiple of the spin button's step of 5, so a typed value is not
    // forced onto the steps.
    d->txtDefaultMaxVoltDip->setText(dip);
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 0);
    CDefaults stored;
    QVERIFY(Stored(stored));
    QCOMPARE(stored.NumParallelSets(), storedSets);
    QCOMPARE(stored.MaxVoltageDip(), storedDip);
    // A successful OK updates the defaults in memory as well as the store, with the same rounded
    // number.
    QCOMPARE(gApp->Defaults()->NumParallelSets(), storedSets);
}

// A stored frequency of neither 50 nor 60 shows no button on and saves 60; a connection code that
// no row holds leaves the list without a selection, and OK says so instead of saving.
void tst_frmDefaults::savedValuesNoControlHolds() {
    Start();
    // These codes match no control, so they have to be written to the store directly.
    CDefaults odd = Saved();
    odd.SetFreq(55);
    odd.SetConnectCode(99);
    odd.SetFuel(7);
    Save(odd);
    auto d = Open();
    QVERIFY(!d->optFreq50->isChecked());
    QVERIFY(!d->optFreq60->isChecked());
    for (QRadioButton* fuel : {d->optDiesel, d->optGas, d->optLP, d->optGasoline, d->optAnyFuel})
        QVERIFY(!fuel->isChecked());
    QCOMPARE(d->cboConn->currentIndex(), -1);
    d->cmdOK->click();
    ExpectError("Error #5\nNo connection selected");

    // Forgets the refusal, so that the count of 0 below speaks for the second OK alone.
    m_messages->Clear();
    d->cboConn->setCurrentIndex(0);
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 0);
    CDefaults stored;
    QVERIFY(Stored(stored));
    QCOMPARE(stored.Freq(), 60);
    // With no fuel button on, 0 is saved, the same code as for optAnyFuel; the unknown 7 is not
    // carried over.
    QCOMPARE(stored.Fuel(), 0);
    QCOMPARE(stored.ConnectCode(), d->cboConn->itemData(0).toInt());
}

void tst_frmDefaults::eachFuelButtonSavedAsItsCode_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::newRow("Diesel") << "optDiesel" << 1;
    QTest::newRow("Nat. Gas") << "optGas" << 2;
    QTest::newRow("L.P.") << "optLP" << 3;
    QTest::newRow("Gasoline") << "optGasoline" << 4;
    QTest::newRow("Any Fuel") << "optAnyFuel" << 0;
}

// The button clicked is saved as its own code, and the next opening shows that button alone.
void tst_frmDefaults::eachFuelButtonSavedAsItsCode() {
    QFETCH(QString, button);
    QFETCH(int, code);
    Start();
    CDefaults saved = Saved();
    // Starts from a different code, so that the button is not already on and the click is a real
    // change: 4 gives 0, and 0 gives 1.
    saved.SetFuel((code + 1) % 5);
    Save(saved);
    auto d = Open();
    d->findChild<QRadioButton*>(button)->click();
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 0);
    CDefaults stored;
    QVERIFY(Stored(stored));
    QCOMPARE(stored.Fuel(), code);
    // The second dialog is built, and has read the store, before the assignment destroys the
    // first.
    d = Open();
    for (QRadioButton* fuel : {d->optDiesel, d->optGas, d->optLP, d->optGasoline, d->optAnyFuel})
        QCOMPARE(fuel->isChecked(), fuel->objectName() == button);
}

// Messages are compared whole, so a change of wording in the dialog must be made here too. In row
// A both selections are missing and OK names the voltage, which shows that the voltage is checked
// before the connection. Row C leaves both lists usable, so its OK succeeds.
void tst_frmDefaults::databaseFailures_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("removeDatabase");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("connectionsUsable");
    QTest::addColumn<bool>("voltagesUsable");
    QTest::addColumn<QString>("okError");
    QTest::newRow("A: the database cannot be opened")
        << QStringList() << true
        << "An error occured while attempting to populate the voltage and connection dropdown boxes.\n"
           "You will not be able set default values for these inputs."
        << false << false << "Error #5\nNo voltage selected";
    QTest::newRow("B: no connection table")
        << QStringList{"ALTER TABLE Connections RENAME TO Wiring"} << false
        << "An error occured while attempting to populate the connection dropdown box.\n"
           "You will not be able set a default value for this input."
        << false << true << "Error #5\nNo connection selected";
    QTest::newRow("C: no voltage column")
        << QStringList{"ALTER TABLE Gensets RENAME COLUMN VoltageLL TO Volts"} << false
        << "An error occured while attempting to populate the voltage dropdown box.\n"
           "Not all voltages may be available to set as a default value for this input."
        << true << true << "";
}

void tst_frmDefaults::databaseFailures() {
    QFETCH(QStringList, statements);
    QFETCH(bool, removeDatabase);
    QFETCH(QString, message);
    QFETCH(bool, connectionsUsable);
    QFETCH(bool, voltagesUsable);
    QFETCH(QString, okError);
    Start(statements);
    // The file is removed only after Start, so the application starts with its database and the
    // failure is met when the dialog fills its lists.
    if (removeDatabase)
        QVERIFY(QFile::remove(m_folder->DatabaseFile()));
    auto d = Open();
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, message);
    QCOMPARE(m_messages->Last().title, QString("Ampello"));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Stop);
    QCOMPARE(d->cboConn->isEnabled(), connectionsUsable);
    QCOMPARE(d->lblConn->isEnabled(), connectionsUsable);
    QCOMPARE(d->cboVolts->isEnabled(), voltagesUsable);
    QCOMPARE(d->lblVolts->isEnabled(), voltagesUsable);
    if (!connectionsUsable)
        QCOMPARE(d->cboConn->currentIndex(), -1);
    if (removeDatabase)
        QCOMPARE(d->cboVolts->count(), 0);
    // Only row C contains this phrase: row A speaks of "dropdown boxes" and row B of the
    // connection box. In that case the list falls back to ten fixed voltages from 190 to 600
    // instead of staying empty.
    if (message.contains("voltage dropdown box.")) {
        QCOMPARE(d->cboVolts->count(), 10);
        QCOMPARE(d->cboVolts->itemText(0), QString("190"));
        QCOMPARE(d->cboVolts->itemText(9), QString("600"));
        QCOMPARE(d->cboVolts->currentText(), QString("480")); // the built-in default
    }
    // The message from the opening has been checked; ExpectError below counts only what OK
    // reports.
    m_messages->Clear();
    d->cmdOK->click();
    if (okError.isEmpty()) {
        QCOMPARE(m_messages->Count(), 0);
        return;
    }
    ExpectError(okError);
    CDefaults stored;
    QVERIFY(!Stored(stored));
}

// The store refusing the write is reported; the dialog stays open and the defaults are not taken.
void tst_frmDefaults::failedSaveKeepsTheDialogOpen() {
    Start();
    auto d = Open();
    // An ordinary file stands where a directory is needed. No settings folder can be created
    // beneath it, so the save fails whatever rights the user running the tests has.
    QFile blocker(QDir(m_folder->SettingsPath()).filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Redirected after Open, so that the opening reads the normal store and only the save meets
    // the blocked path.
    qputenv("AMPELLO_SETTINGS_DIR", blocker.fileName().toUtf8() + "/settings");
    d->txtUserName->setText("Someone Else");
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 1);
    // The error number depends on how the system refuses the path, so only the beginning and the
    // end of the message are fixed.
    QVERIFY2(m_messages->Last().text.startsWith("Error #"), qPrintable(m_messages->Last().text));
    QVERIFY(m_messages->Last().text.endsWith("\nThe defaults could not be saved."));
    QCOMPARE(m_messages->Last().title, QString("ERROR"));
    QVERIFY(d->isVisible());
    QCOMPARE(gApp->Defaults()->UserName(), QString());
    // The variable belongs to the whole process and would outlast this test, so it is pointed back
    // at the real settings folder.
    qputenv("AMPELLO_SETTINGS_DIR", m_folder->SettingsPath().toUtf8());
}

// Each row gives the fault to plant and the system error number expected in the message; different
// faults may share a number.
void tst_frmDefaults::saveFailingPartWayIsTakenBack_data() {
    QTest::addColumn<RegFault>("fault");
    QTest::addColumn<int>("systemError");
    QTest::newRow("settings file cut short by a full disk") << RegFault::SaveCut << 29;
    QTest::newRow("lock file cut short by a full disk") << RegFault::LockCut << 29;
    QTest::newRow("lock file refused") << RegFault::LockRefused << 5;
    QTest::newRow("lock held by another copy") << RegFault::LockHeld << 33;
}

// One value refused by the store while the others are written: the store is put back as it was
// before the OK, the defaults keep their values and the dialog stays open.
void tst_frmDefaults::saveFailingPartWayIsTakenBack() {
    QFETCH(RegFault, fault);
    QFETCH(int, systemError);
    Start();
    Save(Saved());
    auto d = Open();
    d->txtUserName->setText("Someone Else");
    // 20 is the top of the allowed range, so the dialog's own checks pass and the failure comes
    // from the store.
    d->txtDefaultMaxHarmonics->setText("20");
    int changes = 0;
    // The counter equals 5 only once: earlier changes go through and have to be undone, and later
    // ones, those that put the old values back included, meet no fault. The number depends on the
    // order in which the values are saved, so a new value saved before "Freq" moves the fault to
    // another one.
    SetRegistryFaultPlanter([&] { return ++changes == 5 ? fault : RegFault::None; }); // "Freq"
    d->cmdOK->click();
    // The planter refers to locals of this function and must be removed before they go out of
    // scope.
    SetRegistryFaultPlanter({});
    ExpectError(
        QString("Error #1009\nUnknown Error No. %1\nThe defaults could not be saved.").arg(systemError));
    QVERIFY(d->isVisible());
    QCOMPARE(gApp->Defaults()->UserName(), QString("J. Weller"));
    QCOMPARE(gApp->Defaults()->MaxHarmonics(), 5);
    CDefaults stored;
    QVERIFY(Stored(stored));
    QCOMPARE(stored.UserName(), QString("J. Weller"));
    QCOMPARE(stored.Freq(), 50);
    QCOMPARE(stored.MaxHarmonics(), 5);
}

// Both edits are values that OK would accept, so Cancel alone keeps them out. The empty name and
// the single set are the built-in defaults, and the store still holds nothing.
void tst_frmDefaults::cancelWritesNothing() {
    Start();
    auto d = Open();
    d->txtUserName->setText("Someone Else");
    d->txtParallelSets->setText("4");
    d->cmdCancel->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(gApp->Defaults()->UserName(), QString());
    QCOMPARE(gApp->Defaults()->NumParallelSets(), 1);
    CDefaults stored;
    QVERIFY(!Stored(stored));
}

// Tools > Defaults shows a fresh dialog modally, owned by the main window; the open project's
// power system is not changed by it.
void tst_frmDefaults::toolsMenuShowsItOverTheMainWindow() {
    Start();
    // Created after Start, which sets up the application it runs in, and destroyed as a local
    // before cleanup releases that application.
    frmMain w;
    QVERIFY(w.Load());
    // Drops anything reported while the main window loaded, so the final count covers the dialogs
    // alone.
    m_messages->Clear();
    QList<QWidget*> owners;
    // Takes the place of the blocking modal run: it works the dialog by its controls and hands
    // back its result. Any other kind of dialog is rejected, which would leave an owner missing
    // from the list.
    SetModalRunner([&](QDialog* dialog) {
        auto* defaults = qobject_cast<frmDefaults*>(dialog);
        if (!defaults)
            return int(QDialog::Rejected);
        owners << defaults->parentWidget();
        defaults->txtParallelSets->setText("2");
        defaults->cmdOK->click();
        return defaults->result();
    });
    // Triggered twice to show that the menu works again after an accepted dialog; both runs must
    // record the main window as owner.
    w.mnuToolsDefaults->trigger();
    w.mnuToolsDefaults->trigger();
    // The runner holds a reference to owners, so it is taken out before that list goes away.
    SetModalRunner({});
    QCOMPARE(owners, (QList<QWidget*>{&w, &w}));
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(gApp->Defaults()->NumParallelSets(), 2);
    // The saved default became 2 while the open project keeps its 1.
    QCOMPARE(gApp->PowerSystem()->GensetsInParallel(), 1);
}

QTEST_MAIN(tst_frmDefaults)
#include "tst_frmDefaults.moc"
