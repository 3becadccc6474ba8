// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "CVFDLoad.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "frmVFDLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

using Fixture = LoadDialogFixture<frmVFDLoad>;

// Phase options and filter, then the type list ("o" on, "-" off).
QString State(const frmVFDLoad& d) {
    // "ooxo X -" reads as phase B selected, the filter ticked but greyed, and the type list
    // greyed.
    return OptionStates(
               {{d.opt3Phase(), d.optPhaseA(), d.optPhaseB(), d.optPhaseC()}, {d.chkInputFilter()}}) +
           " " + EnabledStates({d.cboType()});
}

// Phases are 0 for three-phase and 1 to 3 for A to C. The caller has to pass a matching input
// type: 1 to 4 for three-phase, 5 for a single phase. Efficiency 95 and limit 110 differ from the
// defaults of 90 and 125, so stored values can be told from defaults.
std::unique_ptr<CVFDLoad> StoredDrive(qint32 phases, qint32 inputType) {
    auto vfd = std::make_unique<CVFDLoad>();
    vfd->SetName("AHU-2");
    vfd->SetQuantity(3);
    vfd->SetPhases(phases);
    vfd->SetInputType(inputType);
    vfd->SetMtrRating(7.5);
    vfd->SetEfficiency(95);
    vfd->SetKVALimit(110);
    vfd->SetInputFilterInstalled(true);
    return vfd;
}

} // namespace

class tst_frmVFDLoad : public QObject {
    Q_OBJECT
private slots:
    // The tests enter and compare fractions such as 7.5 with a point, which the C locale
    // guarantees on any machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cancel();
    void opening_data();
    void opening();
    void written_data();
    void written();
    void refused_data();
    void refused();
    void keys();
    void editShows_data();
    void editShows();
    void editRoundTrips();
};

void tst_frmVFDLoad::opening_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("state");
    QTest::newRow("three-phase") << 3 << 3 << "xooo o o";
    QTest::newRow("single-phase") << 1 << 1 << "-x-- - -";
    // Equal to the plain single-phase row, and the next row equals the three-phase one: the
    // panel's count decides and the model's has no effect.
    QTest::newRow("panel single, model three") << 1 << 3 << "-x-- - -";
    QTest::newRow("panel three, model single") << 3 << 1 << "xooo o o";
}

void tst_frmVFDLoad::opening() {
    QFETCH(int, panel);
    QFETCH(int, model);
    QFETCH(QString, state);
    Fixture f(LoadTypeCode::VFD, panel, model);
    const frmVFDLoad& d = *f.dialog;
    QCOMPARE(State(d), state);
    QCOMPARE(d.windowTitle(), QString("VFD Load"));
    QCOMPARE(d.txtMtrRating()->text(), QString());
    QCOMPARE(d.txtEff()->text(), QString("90"));
    QCOMPARE(d.txtStartKVALimit()->text(), QString("125"));
    QCOMPARE(d.cboType()->currentText(), QString("6 pulse"));
    // Each list row carries the code to store, here row 3 with code 4.
    QCOMPARE(d.cboType()->itemData(3).toInt(), 4);
    QCOMPARE(d.txtQty()->toolTip(), QString());
}

void tst_frmVFDLoad::written_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("phaseB"); // chosen after the type and the filter
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("inputType");
    QTest::newRow("three-phase, 12 pulse") << 3 << 1 << false << 0 << 2;
    // Row 1 would be stored as 2; the later choice of phase B turns it into 5, the single-phase
    // input.
    QTest::newRow("12 pulse, filter, then phase B") << 3 << 1 << true << 2 << 5;
    QTest::newRow("single-phase system") << 1 << 0 << false << 1 << 5;
}

void tst_frmVFDLoad::written() {
    QFETCH(int, panel);
    QFETCH(int, type);
    QFETCH(bool, phaseB);
    QFETCH(int, phases);
    QFETCH(int, inputType);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::VFD, panel);
    frmVFDLoad& d = *f.dialog;
    d.cboType()->setCurrentIndex(type);
    // setChecked ticks the box even on a single-phase panel, where it is greyed, so every row can
    // expect the filter to be stored.
    d.chkInputFilter()->setChecked(true);
    // Phase B is chosen last to show that it greys the filter without clearing the tick.
    if (phaseB) {
        d.optPhaseB()->setChecked(true);
        QCOMPARE(State(d), QString("ooxo X -"));
    }
    d.txtMtrRating()->setText("7.5");
    QVERIFY(f.OK());
    QCOMPARE(messages.Count(), 0);
    const auto& vfd = *f.Stored<CVFDLoad>();
    QCOMPARE(vfd.name(), QString("<VFD>"));
    QCOMPARE(vfd.Phases(), phases);
    QCOMPARE(vfd.InputType(), inputType);
    // Stored as entered, without the factor of 1000 that the UPS rating has.
    QCOMPARE(vfd.MtrRating(), 7.5);
    QCOMPARE(vfd.Efficiency(), 90);
    QCOMPARE(vfd.KVALimit(), 125);
    QVERIFY(vfd.InputFilterInstalled());
}

void tst_frmVFDLoad::refused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank rating") << "txtMtrRating"
                                  << ""
                                  << "Parameter can not be blank.";
    QTest::newRow("rating 0") << "txtMtrRating"
                              << "0"
                              << "Error #25\nMotor rating out of range.";
    // Fractions count: half a unit above 1000 is already refused.
    QTest::newRow("rating 1000.5") << "txtMtrRating"
                                   << "1000.5"
                                   << "Error #25\nMotor rating out of range.";
    // The key filter lets a 7 through because it can begin a valid two-digit value, so the range
    // check at OK has to catch it when it stands alone.
    QTest::newRow("efficiency 7") << "txtEff"
                                  << "7"
                                  << "Error #26\nDrive efficiency out of range.";
    QTest::newRow("limit 151") << "txtStartKVALimit"
                               << "151"
                               << "Error #27\nRun/Start KVA limit out of range.";
    // A fraction can be typed here, as keys shows, so this is refused for its size and not for its
    // form.
    QTest::newRow("limit 1.5") << "txtStartKVALimit"
                               << "1.5"
                               << "Error #27\nRun/Start KVA limit out of range.";
    // A lone point is neither blank nor a number, so it gets the message about numeric input.
    QTest::newRow("separator alone") << "txtStartKVALimit"
                                     << "."
                                     << "Parameter must numeric.";
    QTest::newRow("quantity 257") << "txtQty"
                                  << "257"
                                  << "Error #2\nLoad quantity out of range";
}

void tst_frmVFDLoad::refused() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::VFD, 3);
    // A valid rating, so that only the box under test can fail; the rating rows replace it.
    f.dialog->txtMtrRating()->setText("10");
    auto* failing = f.dialog->findChild<QLineEdit*>(box);
    failing->setText(text);
    QVERIFY(!f.OK());
    f.ExpectRefusedOK(messages, message, box);
}

void tst_frmVFDLoad::keys() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::VFD, 3);
    frmVFDLoad& d = *f.dialog;
    d.show();
    d.txtEff()->clear();
    // No accepted efficiency starts with 6, so the first key is refused: beep one.
    QCOMPARE(TypeInto(d.txtEff(), "6"), QString());
    // Each of these may open a two-digit value and is taken without a beep.
    for (const char* first : {"7", "8", "9"}) {
        d.txtEff()->clear();
        QCOMPARE(TypeInto(d.txtEff(), first), QString(first));
    }
    d.txtEff()->clear();
    // The third digit is refused: beep two.
    QCOMPARE(TypeInto(d.txtEff(), "955"), QString("95"));
    d.txtStartKVALimit()->clear();
    // The second point and the 0 after it are both refused: beeps three and four.
    QCOMPARE(TypeInto(d.txtStartKVALimit(), "1.5.0"), QString("1.5"));
    // The minus sign and the letter are refused, beeps five and six, which makes up the total
    // checked next.
    QCOMPARE(TypeInto(d.txtMtrRating(), "-7.5x"), QString("7.5"));
    QCOMPARE(messages.Beeps(), 6);
    // 99 is the top of the arrows' range, so a step up changes nothing.
    d.txtEff()->setText("99");
    d.updEff()->StepUp();
    QCOMPARE(d.txtEff()->text(), QString("99"));
}

void tst_frmVFDLoad::editShows_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("phases");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("type");
    QTest::newRow("three-phase, active") << 3 << 0 << "xooo x o"
                                         << "Active";
    // Phase A on a three-phase panel: every phase stays open, but the filter is greyed with its
    // tick kept and the list falls back to its first row.
    QTest::newRow("single-phase drive") << 3 << 1 << "oxoo X -"
                                        << "6 pulse";
    // The stored three-phase choice is shown on its disabled option.
    QTest::newRow("three-phase drive, single-phase system") << 1 << 0 << "Xo-- x o"
                                                            << "Active";
}

void tst_frmVFDLoad::editShows() {
    QFETCH(int, panel);
    QFETCH(int, phases);
    QFETCH(QString, state);
    QFETCH(QString, type);
    Fixture f(LoadTypeCode::VFD, panel);
    // Three-phase drives get code 4, Active, and single-phase ones get 5, which has no row in the
    // list.
    f.Edit(StoredDrive(phases, phases == 0 ? 4 : 5));
    QCOMPARE(State(*f.dialog), state);
    QCOMPARE(f.dialog->cboType()->currentText(), type);
    QCOMPARE(f.dialog->txtMtrRating()->text(), QString("7.5"));
    QCOMPARE(f.dialog->txtEff()->text(), QString("95"));
    QCOMPARE(f.dialog->txtStartKVALimit()->text(), QString("110"));
    // While the greyed three-phase option is still selected, the filter and the type list stay
    // open. Choosing phase A leaves that option for good, as it can no longer be clicked, and
    // greys both.
    if (panel == 1) {
        f.dialog->optPhaseA()->setChecked(true);
        QCOMPARE(State(*f.dialog), QString("-x-- X -"));
    }
}

void tst_frmVFDLoad::editRoundTrips() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::VFD, 3);
    // OK follows without any edit, so each value must survive the trip into the boxes and back:
    // input 2 through the list row, 7.5 through its text.
    CVFDLoad& vfd = f.Edit(StoredDrive(0, 2));
    QVERIFY(f.OK());
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(vfd.Phases(), 0);
    QCOMPARE(vfd.InputType(), 2);
    QCOMPARE(vfd.MtrRating(), 7.5);
    QCOMPARE(vfd.Efficiency(), 95);
    QCOMPARE(vfd.KVALimit(), 110);
    QVERIFY(vfd.InputFilterInstalled());
    QCOMPARE(vfd.name(), QString("AHU-2"));
    QCOMPARE(vfd.Quantity(), 3);
}

// Cancel takes part in the entry test: a quantity that is not a number holds it; Esc closes.
void tst_frmVFDLoad::cancel() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::VFD, 3);
    // The quantity box is common to the load dialogs, so the check is kept in the shared fixture.
    f.ExpectCancelHeldByTheQuantity();
}

QTEST_MAIN(tst_frmVFDLoad)
#include "tst_frmVFDLoad.moc"
