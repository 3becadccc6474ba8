/*
 * Runs the options dialog on a real application object and its engine, checking what the boxes
 * show on opening, what OK stores and what a refusal or Cancel leaves alone. Every test starts
 * from a new program folder, application and message recorder built by init. Open then supplies a
 * dialog whose unit callback appends to a list, and the test edits boxes, clicks a button and
 * compares gApp, the engine, the recorded messages and that list. The last test goes through the
 * main window's menu instead, with an installed modal runner playing the user.
 */
#include "CDesigner.h"
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "MainWindowFixture.h"
#include "Twips.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "panPwrSys.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The options dialog over the application's own options and its engine.
class tst_frmOptions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each data row as well as each plain test, so
    // every row gets its own folder, application and recorder.
    void init();
    void cleanup();
    void opening();
    void loadingCheck_data();
    void loadingCheck();
    void counts_data();
    void counts();
    void numberBoxesTakeDigitsOnly();
    void upDownRanges();
    void browse();
    void cancelStoresNothing();
    void unitsSwitchThePowerSystemPanelAtOnce();

private:
    // show() returns at once, unlike exec(), so the test itself can fill the boxes and click. The
    // callback captures this, so the dialog must not outlive the test object.
    std::unique_ptr<frmOptions> Open() {
        auto dialog = std::make_unique<frmOptions>(m_app->App(),
                                                   [this](bool bToMetric) { m_unitChanges << bToMetric; });
        dialog->show();
        return dialog;
    }
    CDesigner& Engine() { return *gApp->Designer(); }

    // Declared in the order they are built. The application is given the folder's path, so it has
    // to go before the folder does, both here and in cleanup.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
    // One entry for each run of the dialog's callback, true for a change to metric. An empty list
    // shows that the callback never ran.
    QList<bool> m_unitChanges;
};

void tst_frmOptions::init() {
    m_folder = std::make_unique<ProgramFolder>();
    // A failed check here makes Qt Test skip the test function, so no test runs on a half-built
    // application.
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    m_messages = std::make_unique<CMessageRecorder>();
    // The same test object serves all tests, so entries from the previous one would still be in
    // the list.
    m_unitChanges.clear();
    // A known starting path; the refusal and cancel tests compare against it to show that nothing
    // was stored.
    gApp->SetProjectPath("/projects/old");
}

void tst_frmOptions::cleanup() {
    // The installed functions capture locals of their test by reference. They are dropped here
    // because cleanup also runs when a failed comparison makes the test return early.
    SetFolderPicker({});
    SetModalRunner({});
    m_messages.reset();
    m_app.reset();
    m_folder.reset();
}

void tst_frmOptions::opening() {
    // 40 and 9 differ from the 16 and 5 the engine starts with, so the boxes pass only if they
    // were filled from the engine. Metric is likewise not the starting unit.
    Engine().SetMaxSetsRecommended(40);
    Engine().SetMaxSetsUndersized(9);
    gApp->SetIsMetric(true);
    auto d = Open();
    QCOMPARE(d->windowTitle(), QString("Options"));
    QCOMPARE(d->lblProjPath->text(), QString("Project Path"));
    QCOMPARE(d->cmdBrowseProjPath->text(), QString("&Browse..."));
    QCOMPARE(d->lblNumGensets->text(), QString("Max. Number of Gensets to Recommend"));
    QCOMPARE(d->lblNumUndersized->text(), QString("Max. Number of Undersized Gensets Shown"));
    QCOMPARE(d->lblMaxLoad->text(), QString("Max. Genset Loading ( % of full load )"));
    QCOMPARE(d->lblMinLoad->text(), QString("Min. Genset Loading ( % of full load )"));
    QCOMPARE(d->fraUnits->title(), QString("Units"));
    QCOMPARE(d->optMetric->text(), QString("&Metric"));
    QCOMPARE(d->optEnglish->text(), QString("&English"));
    QCOMPARE(d->cmdOK->text(), QString("OK"));
    QCOMPARE(d->cmdCancel->text(), QString("Cancel"));
    QVERIFY(d->cmdOK->isDefault());

    QCOMPARE(d->txtProjPath->text(), QString("/projects/old"));
    QCOMPARE(d->txtNumGensets->text(), QString("40"));
    QCOMPARE(d->txtNumUndersized->text(), QString("9"));
    QCOMPARE(d->txtMaxLoad->text(), QString("80"));
    QCOMPARE(d->txtMinLoad->text(), QString("30"));
    QVERIFY(d->optMetric->isChecked());
    QVERIFY(!d->optEnglish->isChecked());
    // alignment() is a set of flags that can also hold a vertical one, so the right-hand bit is
    // masked out instead of compared for equality.
    for (QLineEdit* box : {d->txtNumGensets, d->txtNumUndersized, d->txtMaxLoad, d->txtMinLoad})
        QVERIFY(box->alignment() & Qt::AlignRight);
    // Only a lower bound: a wider dialog still passes.
    QVERIFY(d->size().width() >= TwipsToPixelsX(5220, d.get()));
}

void tst_frmOptions::loadingCheck_data() {
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("message"); // "" when OK closes the dialog
    QTest::addColumn<QString>("focus");
    // The two stored columns are the engine's values after OK. Refused rows expect the starting 80
    // and 30.
    QTest::addColumn<int>("storedMax");
    QTest::addColumn<int>("storedMin");
    const QString order = "Minimum loading can not be greater than maximum loading.";
    QTest::newRow("80 and 80 accepted") << "80"
                                        << "80"
                                        << ""
                                        << "" << 80 << 80;
    QTest::newRow("70 below 75") << "70"
                                 << "75" << order << "txtMaxLoad" << 80 << 30;
    // The empty box is read as 0 and 30 is greater than 0, so the order check refuses it.
    QTest::newRow("empty maximum counts as 0") << ""
                                               << "30" << order << "txtMaxLoad" << 80 << 30;
    QTest::newRow("both empty store 0 and 0") << ""
                                              << ""
                                              << ""
                                              << "" << 0 << 0;
    // 30 is not above 150, so the order check passes and the engine's upper limit is what refuses
    // the value.
    QTest::newRow("maximum 150 refused") << "150"
                                         << "30"
                                         << "Maximum loading can not be greater than 100 %."
                                         << "txtMaxLoad" << 80 << 30;
    // setText skips the key filter, as a paste would. The maximum of 50 is valid by itself, yet 80
    // stays stored because the minimum is refused.
    QTest::newRow("pasted negative minimum refused") << "50"
                                                     << "-5"
                                                     << "Minimum loading can not be less than 0 %."
                                                     << "txtMinLoad" << 80 << 30;
    // 92.5 lies midway between 92 and 93, and 0.5 between 0 and 1. Each goes to its even
    // neighbour, giving 92 and 0; rounding halves up would store 93 and 1.
    QTest::newRow("halves to even") << "92.5"
                                    << "0.5"
                                    << ""
                                    << "" << 92 << 0;
    QTest::newRow("100 and 0, the ends of the range, accepted") << "100"
                                                                << "0"
                                                                << ""
                                                                << "" << 100 << 0;
}

// The order of the two limits first, then the engine's range: a refused value keeps the dialog
// open with the focus in the box and stores nothing at all.
void tst_frmOptions::loadingCheck() {
    QFETCH(QString, maxText);
    QFETCH(QString, minText);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, storedMax);
    QFETCH(int, storedMin);
    auto d = Open();
    d->txtMaxLoad->setText(maxText);
    d->txtMinLoad->setText(minText);
    // Path and unit are changed along with the limits, so a refused row also proves that these
    // valid entries were held back.
    d->txtProjPath->setText("/projects/new");
    d->optMetric->setChecked(true);
    d->cmdOK->click();
    QCOMPARE(Engine().MaxLoading(), storedMax);
    QCOMPARE(Engine().MinLoading(), storedMin);
    if (message.isEmpty()) {
        QCOMPARE(m_messages->Count(), 0);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
        QCOMPARE(gApp->ProjectPath(), QString("/projects/new"));
        // The callback must have run exactly once; a second run would lengthen the list and fail.
        QCOMPARE(m_unitChanges, QList<bool>{true});
        return;
    }
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, message);
    QCOMPARE(m_messages->Last().title, QString("Options"));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Exclamation);
    QCOMPARE(m_messages->Last().buttons, MsgButtons::OK);
    QVERIFY(d->isVisible());
    // focusWidget() names the dialog's own focus child even while the window is not active, so the
    // check does not depend on the window system.
    QCOMPARE(d->focusWidget()->objectName(), focus);
    QCOMPARE(gApp->ProjectPath(), QString("/projects/old"));
    QVERIFY(!gApp->IsMetric());
    QVERIFY(m_unitChanges.isEmpty());
}

void tst_frmOptions::counts_data() {
    QTest::addColumn<QString>("recommended");
    QTest::addColumn<QString>("undersized");
    QTest::addColumn<int>("storedRecommended");
    QTest::addColumn<int>("storedUndersized");
    // 16 and 5 are the starting values. An empty count leaves them alone, whereas an empty loading
    // box counts as 0.
    QTest::newRow("empty boxes leave both") << ""
                                            << "" << 16 << 5;
    // 0 is stored for the gensets although their arrows stop at 1: the arrow range does not bind
    // typed text.
    QTest::newRow("typed 0 stores 0") << "0"
                                      << "0" << 0 << 0;
    // The boxes are judged separately: x1 leaves 16 in place without a message, while the 7 beside
    // it is stored.
    QTest::newRow("pasted text leaves it") << "x1"
                                           << "7" << 16 << 7;
}

void tst_frmOptions::counts() {
    QFETCH(QString, recommended);
    QFETCH(QString, undersized);
    QFETCH(int, storedRecommended);
    QFETCH(int, storedUndersized);
    auto d = Open();
    d->txtNumGensets->setText(recommended);
    d->txtNumUndersized->setText(undersized);
    d->cmdOK->click();
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(Engine().MaxSetsRecommended(), storedRecommended);
    QCOMPARE(Engine().MaxSetsUndersized(), storedUndersized);
}

// Digits only, at most three of them unless part of the text is selected.
void tst_frmOptions::numberBoxesTakeDigitsOnly() {
    auto d = Open();
    QLineEdit* box = d->txtMaxLoad;
    box->clear();
    box->setFocus();
    // The letter and the minus sign are dropped with a beep each, 1, 2 and 3 fill the box, and 4
    // is one digit too many: three beeps.
    QTest::keyClicks(box, "1a2-34");
    QCOMPARE(box->text(), QString("123"));
    QCOMPARE(m_messages->Beeps(), 3);
    // Selects the third character, so the 9 replaces the 3 and the length stays at three.
    box->setSelection(2, 1);
    QTest::keyClicks(box, "9");
    QCOMPARE(box->text(), QString("129"));
    QCOMPARE(m_messages->Beeps(), 3);
    QLineEdit* under = d->txtNumUndersized;
    under->clear();
    // This box takes two digits, so the 3 is refused and the count goes from 3 to 4.
    QTest::keyClicks(under, "123");
    QCOMPARE(under->text(), QString("12"));
    QCOMPARE(m_messages->Beeps(), 4);
}

void tst_frmOptions::upDownRanges() {
    auto d = Open();
    QCOMPARE(d->updNumGensets->Min(), 1);
    QCOMPARE(d->updNumGensets->Max(), 100);
    QCOMPARE(d->updNumUndersized->Min(), 0);
    QCOMPARE(d->updNumUndersized->Max(), 10);
    for (CSpinButton* spin : {d->updMaxLoad, d->updMinLoad}) {
        QCOMPARE(spin->Min(), 0);
        QCOMPARE(spin->Max(), 100);
    }
    // The first step reaches the limit and the second tries to pass it: 99, 100, 100 here, and 1,
    // 0, 0 below.
    d->txtNumGensets->setText("99");
    d->updNumGensets->StepUp();
    d->updNumGensets->StepUp();
    QCOMPARE(d->txtNumGensets->text(), QString("100"));
    d->txtNumUndersized->setText("1");
    d->updNumUndersized->StepDown();
    d->updNumUndersized->StepDown();
    QCOMPARE(d->txtNumUndersized->text(), QString("0"));
}

// A chosen folder fills the box; a cancelled picker keeps what the box held.
void tst_frmOptions::browse() {
    // One answer is used up per click, the empty one standing for a cancelled picker. takeFirst
    // needs a non-empty list, so a third request would have no answer.
    QStringList answers{"", "/projects/chosen"};
    QString title;
    QWidget* pickerOwner = nullptr;
    SetFolderPicker([&](QWidget* owner, const QString& t) {
        title = t;
        pickerOwner = owner;
        return answers.takeFirst();
    });
    auto d = Open();
    d->cmdBrowseProjPath->click();
    QCOMPARE(title, QString("Choose Directory"));
    QCOMPARE(pickerOwner, static_cast<QWidget*>(d.get()));
    QCOMPARE(d->txtProjPath->text(), QString("/projects/old"));
    d->cmdBrowseProjPath->click();
    QCOMPARE(d->txtProjPath->text(), QString("/projects/chosen"));
    d->cmdOK->click();
    QCOMPARE(gApp->ProjectPath(), QString("/projects/chosen"));
}

void tst_frmOptions::cancelStoresNothing() {
    auto d = Open();
    // Every entry is valid, so Cancel is the only reason why none of them is stored.
    d->txtMaxLoad->setText("90");
    d->txtNumGensets->setText("3");
    d->txtProjPath->setText("/elsewhere");
    d->optMetric->setChecked(true);
    d->cmdCancel->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(Engine().MaxLoading(), 80);
    QCOMPARE(Engine().MaxSetsRecommended(), 16);
    QCOMPARE(gApp->ProjectPath(), QString("/projects/old"));
    QVERIFY(!gApp->IsMetric());
    QVERIFY(m_unitChanges.isEmpty());
}

// Tools > Options from the main window: choosing Metric shows the power-system panel's altitude
// and temperature in metres and degrees C as soon as OK is pressed, and English brings feet and
// degrees F back.
void tst_frmOptions::unitsSwitchThePowerSystemPanelAtOnce() {
    frmMain w;
    QVERIFY(w.Load());
    // Drops whatever loading the main window recorded, so the later counts of 0 concern the
    // options dialog alone.
    m_messages->Clear();
    // Found by object name, so these names must stay as they are: findChild gives null when
    // nothing matches.
    auto* altitude = w.panPwrSys->findChild<QLineEdit*>("txtAltitude");
    auto* temperature = w.panPwrSys->findChild<QLineEdit*>("txtAmbTemp");
    auto* units = w.panPwrSys->findChild<QLabel*>("lblAltitudeUnits");
    QCOMPARE(altitude->text(), QString("500"));
    QCOMPARE(temperature->text(), QString("70"));
    int shown = 0;
    bool metric = true;
    SetModalRunner([&](QDialog* dialog) {
        // Counting the runs makes the test fail if the menu action opens no dialog, or more than
        // one.
        ++shown;
        auto* options = qobject_cast<frmOptions*>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        (metric ? options->optMetric : options->optEnglish)->setChecked(true);
        options->cmdOK->click();
        return options->result();
    });
    w.mnuToolsOptions->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(m_messages->Count(), 0);
    QVERIFY(gApp->IsMetric());
    // 500 feet × 0.3048 is 152.4 metres, and (70 − 32) × 5 / 9 is 21.11, shown as 21.1.
    QCOMPARE(altitude->text(), QString("152.4"));
    QCOMPARE(temperature->text(), QString("21.1"));
    QCOMPARE(units->text(), QString("meters"));

    // The runner holds this variable by reference, so its second run picks English.
    metric = false;
    w.mnuToolsOptions->trigger();
    QCOMPARE(shown, 2);
    QCOMPARE(m_messages->Count(), 0);
    QVERIFY(!gApp->IsMetric());
    QCOMPARE(altitude->text(), QString("500"));
    // The shown 21.1 converts back to 69.98, so the panel must round or keep a finer value to
    // return to 70.
    QCOMPARE(temperature->text(), QString("70"));
    QCOMPARE(units->text(), QString("feet"));
}

QTEST_MAIN(tst_frmOptions)
#include "tst_frmOptions.moc"
