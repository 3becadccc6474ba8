// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "CUPSLoad.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "frmUPSLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

using Fixture = LoadDialogFixture<frmUPSLoad>;

// Phase options, families, filter, then the loading, charging and type groups and the warning
// ("w" shown, "." hidden).
QString State(const frmUPSLoad& d) {
    // In each group "x" is selected, "o" is available, "-" is greyed and "X" is selected but
    // greyed. So "x--- xoo - --- w" means three-phase selected with A to C greyed, Paladex
    // selected with the other families open, filter, loading, charging and type greyed, and the
    // warning on. isVisibleTo tells whether the label would show with the dialog, which many tests
    // never show; isVisible would then be false.
    return OptionStates({{d.opt3Phase(), d.optPhaseA(), d.optPhaseB(), d.optPhaseC()},
                         {d.optPaladex(), d.optOffLine(), d.optOnLine()},
                         {d.chkInputFilter()}}) +
           " " + EnabledStates({d.txtLoading(), d.txtCharging(), d.cboType()}) + " " +
           (d.lblWarning()->isVisibleTo(&d) ? "w" : ".");
}

// Clicks by name: "3", "A", "B", "C", "Paladex", "OffLine", "OnLine".
void Choose(frmUPSLoad& d, const QString& actions) {
    // A name outside the list falls through to On Line without complaint, so a misspelled action
    // in a data row selects that.
    for (const QString& a : actions.split(' ', Qt::SkipEmptyParts)) {
        QAbstractButton* b = a == "3"         ? d.opt3Phase()
                             : a == "A"       ? d.optPhaseA()
                             : a == "B"       ? d.optPhaseB()
                             : a == "C"       ? d.optPhaseC()
                             : a == "Paladex" ? d.optPaladex()
                             : a == "OffLine" ? d.optOffLine()
                                              : d.optOnLine();
        // setChecked also works on a greyed option, which lets a row choose a phase under Paladex.
        // On an option that is already selected it changes nothing, so no rule runs.
        b->setChecked(true);
    }
}

// Phases are 0 for three-phase and 1 to 3 for A to C; families are 0 Paladex, 1 On Line and 2 Off
// Line. The other values differ from the dialog's defaults, such as loading 60 against 100 and
// charging 5 against 10, so a test can tell stored values from defaults. The input is twelve pulse
// even for a single-phase unit.
std::unique_ptr<CUPSLoad> StoredUPS(qint32 phases, qint32 family) {
    auto ups = std::make_unique<CUPSLoad>();
    ups->SetName("UPS-1");
    ups->SetDescription("Data room");
    ups->SetQuantity(2);
    ups->SetPhases(phases);
    ups->SetFamily(family);
    ups->SetInputType(RectifierInputCode::TwelvePulse);
    ups->SetOutputRating(80000);
    ups->SetLoading(60);
    ups->SetCharging(5);
    ups->SetInputFilterInstalled(true);
    return ups;
}

} // namespace

// Qt Test pairs each "_data" function with the test of the same name, so the two must be renamed
// together. A test without one runs once.
class tst_frmUPSLoad : public QObject {
    Q_OBJECT
private slots:
    // Fixes number formatting to the C locale, so expected texts do not vary with the machine's
    // settings.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cancel();
    void opening_data();
    void opening();
    void rules_data();
    void rules();
    void newLoadWritten_data();
    void newLoadWritten();
    void refused_data();
    void refused();
    void keys();
    void editShows_data();
    void editShows();
    void editRoundTrips();
    void editInASinglePhaseSystem_data();
    void editInASinglePhaseSystem();
    void greyedLoadingIsNeverWritten();
};

void tst_frmUPSLoad::opening_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("model");
    // When set, the panel fails to answer the question about its phases.
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("state");
    // The first two columns after the name are phase counts, for the panel and for the model.
    QTest::newRow("three-phase") << 3 << 3 << false << "x--- xoo - --- w";
    QTest::newRow("single-phase") << 1 << 1 << false << "-x-- -xo - --- w";
    // The dialog asks the panel, not the model.
    QTest::newRow("panel single, model three") << 1 << 3 << false << "-x-- -xo - --- w";
    // A count of 0 is handled like a single-phase panel, even with a three-phase model.
    QTest::newRow("no connection on the panel") << 0 << 3 << false << "-x-- -xo - --- w";
    QTest::newRow("panel three, model single") << 3 << 1 << false << "x--- xoo - --- w";
    // With no answer from the panel the dialog opens as three-phase, although both counts here are
    // 1.
    QTest::newRow("panel cannot be asked") << 1 << 1 << true << "x--- xoo - --- w";
}

void tst_frmUPSLoad::opening() {
    QFETCH(int, panel);
    QFETCH(int, model);
    QFETCH(bool, fails);
    QFETCH(QString, state);
    // Created before the fixture, so a message raised while the dialog is being built is counted
    // too.
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::UPS, panel, model);
    // The failure can be switched on only once the fixture exists, so Open is called afterwards to
    // build the dialog under that setting. Take the reference after Open, not before.
    f.w.phasesFail = fails;
    f.Open();
    frmUPSLoad& d = *f.dialog;
    QCOMPARE(State(d), state);
    QCOMPARE(d.windowTitle(), QString("UPS Load"));
    QCOMPARE(d.optPaladex()->text(), QString("Paladex"));
    QCOMPARE(d.optOnLine()->text(), QString("On Line"));
    QCOMPARE(d.chkInputFilter()->text(), QString("Input Filtering Installed"));
    QCOMPARE(d.lblWarning()->text(),
             QString("IMPORTANT\r\nTo properly size Paladex and Off Line UPS loads, all "
                     "protected loads must be seperately entered, ON THE SAME LOAD "
                     "STEP AS THE UPS."));
    QCOMPARE(d.txtQty()->toolTip(), QString("Number of Identical Loads"));
    // The rating has no default, so a new load cannot be accepted until one is entered.
    QCOMPARE(d.txtRating()->text(), QString());
    QCOMPARE(d.txtLoading()->text(), QString("100"));
    QCOMPARE(d.txtCharging()->text(), QString("10"));
    // A new three-phase load starts on Paladex, where loading is greyed; the box still shows its
    // default of 100.
    QCOMPARE(GetBoxColour(d.txtLoading()), BoxColour::Disabled);
    QCOMPARE(d.cboType()->count(), 4);
    QCOMPARE(d.cboType()->currentText(), QString("6 pulse"));
    QCOMPARE(d.cboType()->itemText(2), QString(">12 pulse"));
    QVERIFY(!d.chkInputFilter()->isChecked());
    QCOMPARE(messages.Count(), 0);
}

void tst_frmUPSLoad::rules_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("state");
    // On Line with three phases is the one state with everything open: all phases, all families,
    // filter, loading, charging and type, and no warning.
    QTest::newRow("on line, three-phase") << 3 << "OnLine"
                                          << "xooo oox o ooo .";
    QTest::newRow("off line, three-phase") << 3 << "OffLine"
                                           << "xooo oxo o --- w";
    // A single phase greys the filter and the type list but leaves loading and charging open,
    // since On Line still uses them.
    QTest::newRow("on line then phase B") << 3 << "OnLine B"
                                          << "ooxo oox - oo- .";
    // Going back to three-phase opens the filter and the type list again, so the effect of phase B
    // can be undone.
    QTest::newRow("on line, B, then three-phase again") << 3 << "OnLine B 3"
                                                        << "xooo oox o ooo .";
    // A single phase chosen under Paladex (as an edit does) moves the unit to Off Line.
    QTest::newRow("paladex then phase C") << 3 << "OffLine Paladex C"
                                          << "ooox -xo - --- w";
    // Undoes what On Line opened: phases A to C, the filter and the three unit settings are greyed
    // again and the warning returns.
    QTest::newRow("paladex locks three-phase") << 3 << "OnLine Paladex"
                                               << "x--- xoo - --- w";
    // On a single-phase panel only phase A is open, and Paladex is greyed whichever of the other
    // two families is chosen.
    QTest::newRow("single-phase system, on line") << 1 << "OnLine"
                                                  << "-x-- -ox - oo- .";
    QTest::newRow("single-phase system, back to off line") << 1 << "OnLine OffLine"
                                                           << "-x-- -xo - --- w";
}

// The enabling rules, each run when its option becomes selected, also by another rule.
void tst_frmUPSLoad::rules() {
    QFETCH(int, panel);
    QFETCH(QString, actions);
    QFETCH(QString, state);
    Fixture f(LoadTypeCode::UPS, panel);
    Choose(*f.dialog, actions);
    QCOMPARE(State(*f.dialog), state);
}

void tst_frmUPSLoad::newLoadWritten_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("type");    // cboType row
    QTest::addColumn<bool>("filter"); // ticked after the actions
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("phases");
    // Codes 1 to 4 are the list row plus one, so row 1, 12 pulse, is stored as 2. Code 5 is the
    // single-phase input, whichever row is selected.
    QTest::addColumn<int>("inputType");
    QTest::addColumn<bool>("storedFilter");
    QTest::newRow("new paladex") << 3 << "" << 0 << false << 0 << 0 << 1 << false;
    // The same untouched dialog as the row above, but on a single-phase panel: Off Line (2) on
    // phase A (1), with input 5 in place of 1.
    QTest::newRow("single-phase system") << 1 << "" << 0 << false << 2 << 1 << 5 << false;
    // The disabled filter box stays ticked and is written so.
    QTest::newRow("on line, 12 pulse, filter, then B") << 3 << "OnLine" << 1 << true << 1 << 2 << 5 << true;
    QTest::newRow("on line, three-phase, active") << 3 << "OnLine" << 3 << true << 1 << 0 << 4 << true;
}

void tst_frmUPSLoad::newLoadWritten() {
    QFETCH(int, panel);
    QFETCH(QString, actions);
    QFETCH(int, type);
    QFETCH(bool, filter);
    QFETCH(int, family);
    QFETCH(int, phases);
    QFETCH(int, inputType);
    QFETCH(bool, storedFilter);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::UPS, panel);
    frmUPSLoad& d = *f.dialog;
    Choose(d, actions);
    // Type and filter come after the actions because On Line has to open them first for a user;
    // setting them last also shows that OK reads the final choice.
    d.cboType()->setCurrentIndex(type);
    d.chkInputFilter()->setChecked(filter);
    // Phase B has to follow the type and the filter, to show what it does to choices already made.
    // The row is recognised by its name, so a renamed row must be renamed here as well; QByteArray
    // compares the text, not the pointer.
    if (QTest::currentDataTag() == QByteArray("on line, 12 pulse, filter, then B"))
        Choose(d, "B");
    // The box holds thousands: 2500 is stored as 2500000. It is also the highest whole rating
    // accepted, as 2501 is refused below.
    d.txtRating()->setText("2500");
    QVERIFY(f.OK());
    QCOMPARE(messages.Count(), 0);
    const auto& ups = *f.Stored<CUPSLoad>();
    QCOMPARE(ups.name(), QString("<UPS>"));
    QCOMPARE(ups.Family(), family);
    QCOMPARE(ups.Phases(), phases);
    QCOMPARE(ups.InputType(), inputType);
    QCOMPARE(ups.OutputRating(), 2500000.0);
    QCOMPARE(ups.Loading(), 100);
    QCOMPARE(ups.Charging(), 10);
    QCOMPARE(ups.InputFilterInstalled(), storedFilter);
    // One accepted OK must count as exactly one change.
    QCOMPARE(f.w.changes, 1);
}

void tst_frmUPSLoad::refused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank rating") << "txtRating"
                                  << ""
                                  << "Parameter can not be blank.";
    // Spaces alone count as blank, not as text that is not a number.
    QTest::newRow("rating of blanks") << "txtRating"
                                      << "  "
                                      << "Parameter can not be blank.";
    QTest::newRow("pasted text") << "txtRating"
                                 << "2a"
                                 << "Parameter must numeric.";
    // From here the text is a number but out of range, and the message carries an error number.
    QTest::newRow("rating 2501") << "txtRating"
                                 << "2501"
                                 << "Error #22\nOutput rating out of range.";
    QTest::newRow("quantity 0") << "txtQty"
                                << "0"
                                << "Error #2\nLoad quantity out of range";
    QTest::newRow("loading 49") << "txtLoading"
                                << "49"
                                << "Error #23\nPercent loading out of range.";
    QTest::newRow("charging 26") << "txtCharging"
                                 << "26"
                                 << "Error #24\nPercent battery charging out of range.";
    // Blank is refused here only because On Line reads this box; greyedLoadingIsNeverWritten has
    // the same blank accepted under Off Line.
    QTest::newRow("blank charging") << "txtCharging"
                                    << ""
                                    << "Parameter can not be blank.";
}

// On line, so that every box is read; the failing box is marked and gets the focus.
void tst_frmUPSLoad::refused() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::UPS, 3);
    frmUPSLoad& d = *f.dialog;
    Choose(d, "OnLine");
    // A valid rating, so that in the rows about other boxes only the box under test can fail. The
    // rating rows overwrite it.
    d.txtRating()->setText("100");
    auto* failing = d.findChild<QLineEdit*>(box);
    failing->setText(text);
    QVERIFY(!f.OK());
    f.ExpectRefusedOK(messages, message, box);
    // A family choice gives the loading and charging boxes their colour back.
    Choose(d, "OffLine OnLine");
    // The detour through Off Line is needed because On Line is already selected and choosing it
    // again would run no rule. Rating and quantity are left out, as a family choice is not
    // expected to recolour them.
    if (failing == d.txtLoading() || failing == d.txtCharging())
        QCOMPARE(GetBoxColour(failing), BoxColour::Normal);
}

void tst_frmUPSLoad::keys() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::UPS, 3);
    frmUPSLoad& d = *f.dialog;
    d.show();
    // The leading 0 and the point are refused with a beep each, leaving 25.
    QCOMPARE(TypeInto(d.txtRating(), "0.25"), QString("25"));
    QCOMPARE(messages.Beeps(), 2);
    Choose(d, "OnLine");
    // Emptied first, because the box opens with 100 and is already full.
    d.txtLoading()->clear();
    // The leading 0 is dropped, 1, 0 and 0 are taken, and the 5 would be a fourth digit.
    QCOMPARE(TypeInto(d.txtLoading(), "01005"), QString("100"));
    d.txtCharging()->clear();
    // Unlike loading, charging takes a leading 0, since 0 is a value its arrows can reach. The 5
    // is refused as a third digit.
    QCOMPARE(TypeInto(d.txtCharging(), "025"), QString("02"));
    // The arrows stay within their limits.
    d.txtLoading()->setText("100");
    d.updLoading()->StepUp();
    QCOMPARE(d.txtLoading()->text(), QString("100"));
    d.txtCharging()->setText("0");
    d.updCharging()->StepDown();
    QCOMPARE(d.txtCharging()->text(), QString("0"));
}

void tst_frmUPSLoad::editShows_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("state");
    // The capital X in the third group is the stored filter: still ticked, but greyed under
    // Paladex.
    QTest::newRow("three-phase paladex") << 3 << 0 << 0 << "x--- xoo X --- w";
    QTest::newRow("three-phase off line") << 3 << 0 << 2 << "xooo oxo x --- w";
    QTest::newRow("three-phase on line") << 3 << 0 << 1 << "xooo oox x ooo .";
    // Paladex goes with three-phase only, so a unit stored on phase B is shown as three-phase.
    QTest::newRow("phase B paladex") << 3 << 2 << 0 << "x--- xoo X --- w";
    // Off Line keeps the stored phase, and Paladex is greyed for as long as a single phase is
    // selected.
    QTest::newRow("phase B off line") << 3 << 2 << 2 << "ooxo -xo X --- w";
    QTest::newRow("phase C on line") << 3 << 3 << 1 << "ooox -ox X oo- .";
    // A system that is no longer three-phase.
    QTest::newRow("single-phase system, three-phase on line") << 1 << 0 << 1 << "-x-- -ox X oo- .";
    // Paladex has no single-phase form to move to, so both stored choices stay selected on greyed
    // options. Only Off Line and On Line can be clicked.
    QTest::newRow("single-phase system, paladex") << 1 << 0 << 0 << "X--- Xoo X --- w";
}

void tst_frmUPSLoad::editShows() {
    QFETCH(int, panel);
    QFETCH(int, phases);
    QFETCH(int, family);
    QFETCH(QString, state);
    Fixture f(LoadTypeCode::UPS, panel);
    f.Edit(StoredUPS(phases, family));
    frmUPSLoad& d = *f.dialog;
    QCOMPARE(State(d), state);
    // The stored 80000 is divided by 1000 for display.
    QCOMPARE(d.txtRating()->text(), QString("80"));
    QCOMPARE(d.txtLoading()->text(), QString("60"));
    QCOMPARE(d.txtCharging()->text(), QString("5"));
    QVERIFY(d.chkInputFilter()->isChecked());
    // The unit always holds twelve pulse, but the list shows it only when three-phase ends up
    // selected. With a single phase the list stays on its first row.
    if (d.opt3Phase()->isChecked())
        QCOMPARE(d.cboType()->currentText(), QString("12 pulse"));
    else
        QCOMPARE(d.cboType()->currentText(), QString("6 pulse"));
}

// OK without a change writes back what was stored; a single-phase system rewrites an on-line
// three-phase unit onto phase A with a single-phase input.
void tst_frmUPSLoad::editRoundTrips() {
    CMessageRecorder messages;
    {
        Fixture f(LoadTypeCode::UPS, 3);
        // The reference is used only inside this block, while its fixture is alive.
        CUPSLoad& ups = f.Edit(StoredUPS(0, 1));
        QVERIFY(f.OK());
        QCOMPARE(ups.Phases(), 0);
        QCOMPARE(ups.Family(), 1);
        QCOMPARE(ups.InputType(), 2);
        QCOMPARE(ups.OutputRating(), 80000.0);
        QCOMPARE(ups.Loading(), 60);
        QCOMPARE(ups.Charging(), 5);
        QCOMPARE(ups.InputFilterInstalled(), true);
        QCOMPARE(ups.name(), QString("UPS-1"));
        QCOMPARE(ups.Quantity(), 2);
    }
    {
        Fixture f(LoadTypeCode::UPS, 1);
        // The same unit as above: phases go from 0 to 1 and the input type from 2 to 5 although
        // nothing was edited.
        CUPSLoad& ups = f.Edit(StoredUPS(0, 1));
        QVERIFY(f.OK());
        QCOMPARE(ups.Phases(), 1);
        QCOMPARE(ups.InputType(), 5);
    }
    QCOMPARE(messages.Count(), 0);
}

void tst_frmUPSLoad::editInASinglePhaseSystem_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("storedFamily");
    QTest::addColumn<int>("storedInputType");
    QTest::newRow("on line stored three-phase") << 0 << 1 << ""
                                                << "-x-- -ox X oo- ." << 1 << 5;
    QTest::newRow("on line stored on B") << 2 << 1 << ""
                                         << "-x-- -ox X oo- ." << 1 << 5;
    // The stored phase C is not kept, since a single-phase system offers A alone.
    QTest::newRow("on line stored on C") << 3 << 1 << ""
                                         << "-x-- -ox X oo- ." << 1 << 5;
    // The click lands on a greyed option, so state and result equal those of the row without
    // clicks.
    QTest::newRow("on line, paladex cannot be clicked") << 0 << 1 << "Paladex"
                                                        << "-x-- -ox X oo- ." << 1 << 5;
    // Opens as "X--- Xoo X --- w"; the click on Off Line moves the unit to phase A, so family 2
    // and input 5 are stored.
    QTest::newRow("paladex, then off line") << 0 << 0 << "OffLine"
                                            << "-x-- -xo X --- w" << 2 << 5;
    QTest::newRow("paladex, then on line") << 0 << 0 << "OnLine"
                                           << "-x-- -ox X oo- ." << 1 << 5;
    QTest::newRow("paladex, off line, then paladex cannot be clicked") << 0 << 0 << "OffLine Paladex"
                                                                       << "-x-- -xo X --- w" << 2 << 5;
}

// A system that is no longer three-phase: whatever was stored, the user's clicks end on phase A
// with a single-phase input, never on a three-phase Paladex.
void tst_frmUPSLoad::editInASinglePhaseSystem() {
    QFETCH(int, phases);
    QFETCH(int, family);
    QFETCH(QString, clicks);
    QFETCH(QString, state);
    QFETCH(int, storedFamily);
    QFETCH(int, storedInputType);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::UPS, 1);
    CUPSLoad& ups = f.Edit(StoredUPS(phases, family));
    frmUPSLoad& d = *f.dialog;
    // Real mouse events need a window that is shown and active.
    QVERIFY(f.ShowActive());
    // Real clicks instead of Choose: a greyed option ignores the mouse but would obey setChecked.
    // The rows where Paladex cannot be clicked depend on that difference.
    for (const QString& name : clicks.split(' ', Qt::SkipEmptyParts))
        QTest::mouseClick(name == "Paladex"   ? d.optPaladex()
                          : name == "OffLine" ? d.optOffLine()
                                              : d.optOnLine(),
                          Qt::LeftButton);
    QCOMPARE(State(d), state);
    QVERIFY(f.OK());
    QCOMPARE(ups.Family(), storedFamily);
    QCOMPARE(ups.Phases(), 1);
    QCOMPARE(ups.InputType(), storedInputType);
    QCOMPARE(messages.Count(), 0);
}

// Under Paladex and Off Line the greyed loading and charging play no part: a stale value there
// neither blocks OK nor reaches the load.
void tst_frmUPSLoad::greyedLoadingIsNeverWritten() {
    CMessageRecorder messages;
    {
        Fixture f(LoadTypeCode::UPS, 3);
        Choose(*f.dialog, "OnLine");
        // While On Line is selected, 30 is below the accepted range and a blank is refused, so
        // either would hold OK.
        f.dialog->txtLoading()->setText("30");
        f.dialog->txtCharging()->setText("");
        // Must come after the two entries: it greys both boxes with the stale text still in them.
        Choose(*f.dialog, "OffLine");
        f.dialog->txtRating()->setText("10");
        QVERIFY(f.OK());
        // A new load keeps its own 100 and 10, not the 30 and the blank.
        QCOMPARE(f.Stored<CUPSLoad>()->Loading(), 100);
        QCOMPARE(f.Stored<CUPSLoad>()->Charging(), 10);
    }
    {
        Fixture f(LoadTypeCode::UPS, 3);
        CUPSLoad& ups = f.Edit(StoredUPS(0, 2));
        f.dialog->txtLoading()->setText("49");
        QVERIFY(f.OK());
        // An edited load keeps what was stored, 60, and gets neither the 49 in the box nor the
        // default of 100.
        QCOMPARE(ups.Loading(), 60);
        QCOMPARE(ups.Charging(), 5);
    }
    QCOMPARE(messages.Count(), 0);
}

// Cancel takes part in the entry test: a quantity that is not a number holds it; Esc closes.
void tst_frmUPSLoad::cancel() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::UPS, 3);
    // The steps are in the shared fixture, so a change there affects the other load dialogs that
    // use it.
    f.ExpectCancelHeldByTheQuantity();
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(tst_frmUPSLoad)
#include "tst_frmUPSLoad.moc"
