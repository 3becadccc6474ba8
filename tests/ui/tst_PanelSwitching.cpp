/*
 * Drives the main window's panel switches and compares the shown panel, the stored project data
 * and the recorded messages. Most tests call the side bar's slot directly through Select(), which
 * goes round any check tied to a mouse click; the two tests about refused entries click the bar
 * itself. The macro has to precede any inclusion of QtTest, and makes those clicks travel through
 * Qt's window-system event handling as real ones do. Each test starts from a fresh program folder,
 * application and window, built in that order because each needs the one before.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "CDefaults.h"
#include "CDesigner.h"
#include "CFileDialogRecorder.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMessageRecorder.h"
#include "CMiscLoad.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "Twips.h"
#include "ctlSideBar.h"
#include "frmMain.h"
#include "mdlResources.h"
#include "panLoadProfile.h"
#include "panProject.h"
#include "panPwrSys.h"
#include "panRecommend.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

// The side bar's four panels and the sizing request, over the sample catalogue.
class tst_PanelSwitching : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchingStoresBothPanels();
    void refusedStoreKeepsThePanel();
    void refusedEntryCheckSwallowsTheSideBarClick();
    void unknownDefaultConnectionCanBeCorrected();
    void refusedEntryCheckedWhileTheWindowIsInactive();
    void viewGensetsRefusedWithoutLoads_data();
    void viewGensetsRefusedWithoutLoads();
    void sizingRequestShowsTheRecommendation();
    void noMatchShowsTheSearchFailureReport();

private:
    // Codes 0, 1 and 2 select the project, power-system and load-profile panels, and 3 asks for
    // sizing. The slot is found by name and runs before the call returns, so a test can check the
    // result on the next line.
    void Select(qint32 code) {
        QMetaObject::invokeMethod(m_window.get(), "barMain_ItemSelected", Q_ARG(qint32, code));
    }
    void AddMiscLoad(qint32 lStepNum, double watts);
    bool ReportCommands(bool on) const;
    // Gives null when the panel has no such box; callers use the result unchecked, so a renamed
    // box crashes the test.
    QLineEdit* Box(QWidget* panel, const char* name) const { return panel->findChild<QLineEdit*>(name); }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<frmMain> m_window;
};

void tst_PanelSwitching::init() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    m_messages = std::make_unique<CMessageRecorder>();
    m_window = std::make_unique<frmMain>();
    QVERIFY(m_window->Load());
    // Messages from loading are dropped, so the counts in the tests start at zero.
    m_messages->Clear();
}

// Takes things down in the reverse of init(), the window before the application it works on.
// Resetting an empty pointer does nothing, so this also copes with an init() that stopped halfway
// and with being called twice.
void tst_PanelSwitching::cleanup() {
    m_window.reset();
    m_messages.reset();
    m_app.reset();
    m_folder.reset();
}

// Steps count from 1. Missing steps are added empty until lStepNum exists, and only that last one
// gets the load: (2, 50000) on an empty profile gives an empty step 1 and a loaded step 2. With
// watts at 0 or below, the steps stay empty.
void tst_PanelSwitching::AddMiscLoad(qint32 lStepNum, double watts) {
    CLoadProfile& profile = *gApp->LoadProfile();
    while (profile.NumLoadSteps() < lStepNum)
        profile.AddLoadStep(QString(), 20, profile.NumLoadSteps() + 1);
    if (watts <= 0)
        return;
    auto load = std::make_unique<CMiscLoad>();
    load->SetName("Receptacles");
    load->SetRunningRealPower(watts);
    // At this factor a running load of 150000 W amounts to 150000 / 0.8 = 187500 VA.
    load->SetRunningPowerFactor(0.8);
    profile.LoadStep(lStepNum).AddLoad(std::move(load));
}

// True only if the three menu items and two buttons agree with the argument. In a mixed state both
// ReportCommands(true) and ReportCommands(false) are false, so one is not the negation of the
// other.
bool tst_PanelSwitching::ReportCommands(bool on) const {
    const frmMain& w = *m_window;
    return w.mnuFileSaveReport->isEnabled() == on && w.mnuFilePrint->isEnabled() == on &&
           w.mnuFileExport->isEnabled() == on && w.ToolbarButton("butPrint")->isEnabled() == on &&
           w.ToolbarButton("butExport")->isEnabled() == on;
}

void tst_PanelSwitching::switchingStoresBothPanels() {
    frmMain& w = *m_window;
    Box(w.panProject, "txtName")->setText("North Wing");
    Select(1);
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);
    QCOMPARE(gApp->Project()->ProjName(), QString("North Wing"));
    QCOMPARE(w.panPwrSys->ProjectName(), QString("North Wing")); // before any save
    // The value is only typed into the box; the check after the switch shows that leaving the
    // panel is what stores it.
    Box(w.panPwrSys, "txtMaxVoltDip")->setText("25");
    Select(2);
    QCOMPARE(w.stkPanels->currentWidget(), w.panLoadProfile);
    QCOMPARE(gApp->PowerSystem()->MaxVoltageDip(), 25);
    QCOMPARE(w.panLoadProfile->ProjectName(), QString("North Wing"));
    Select(0);
    QCOMPARE(w.stkPanels->currentWidget(), w.panProject);
    QVERIFY(ReportCommands(false));
    QCOMPARE(m_messages->Count(), 0);
}

void tst_PanelSwitching::refusedStoreKeepsThePanel() {
    frmMain& w = *m_window;
    Select(1);
    Box(w.panPwrSys, "txtMaxVoltDip")->setText("99");
    Select(2);
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().title, QString("ERROR"));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Stop);
    QVERIFY2(m_messages->Last().text.startsWith("ERROR: "), qPrintable(m_messages->Last().text));
    // The model keeps its earlier 20, so the refused 99 was not stored even in passing.
    QCOMPARE(gApp->PowerSystem()->MaxVoltageDip(), 20);
}

// A click on another side-bar item while a box holds a refused entry: the box's own check
// answers, the click never reaches the bar, so no switch runs and no second box follows.
void tst_PanelSwitching::refusedEntryCheckSwallowsTheSideBarClick() {
    frmMain& w = *m_window;
    Select(1);
    w.show();
    // The window must be on screen before the box can take the focus, and the box must have it for
    // its check to answer the click.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit* alt = Box(w.panPwrSys, "txtAltitude");
    alt->setFocus();
    QTRY_VERIFY(alt->hasFocus());
    alt->setText("abc");
    m_messages->Clear();

    QWidget* surface = w.barMain->Surface();
    // Icons are numbered one higher than the codes given to Select(): icon 3 is the panel that
    // Select(2) opens. The rectangle is in twips, while mouseClick needs pixels of the surface.
    const QRectF icon = w.barMain->IconRect(3); // "Load Profile"
    QVERIFY(icon.width() > 0);
    const QPoint centre(TwipsToPixelsX(icon.center().x(), surface),
                        TwipsToPixelsY(icon.center().y(), surface));
    QTest::mouseClick(surface, Qt::LeftButton, {}, centre);

    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, QString("Invalid altitude entered"));
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);
    QVERIFY(alt->hasFocus());

    // Put right, the same click switches.
    alt->setText("500");
    QTest::mouseClick(surface, Qt::LeftButton, {}, centre);
    // Still the one message from the first click, so the corrected entry raised none.
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(w.stkPanels->currentWidget(), w.panLoadProfile);
}

// A stored default connection that the catalogue lacks leaves no connection chosen. The
// power-system panel still opens, the refusal names the field, and once a connection is chosen
// every switch works again.
void tst_PanelSwitching::unknownDefaultConnectionCanBeCorrected() {
    // The application built by init() has already taken its defaults, so everything is torn down
    // and rebuilt once the unknown code is stored.
    cleanup();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    {
        CDefaults defaults;
        defaults.SetConnectCode(99);
        clsTMX_Registry reg;
        defaults.SaveDefaults(reg, QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\"));
    }
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    QCOMPARE(gApp->PowerSystem()->ConnectCode(), 99);
    m_messages = std::make_unique<CMessageRecorder>();
    m_window = std::make_unique<frmMain>();
    QVERIFY(m_window->Load());
    frmMain& w = *m_window;
    // Loading reports the problem once. This message is kept rather than cleared, so the counts
    // below run on from 1.
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text,
             QString("An error occured while initializing the power system information."));
    const QString refusal = "ERROR: 7\nInvalid number of phases: no Connection is selected";

    // Going from the project to the load profile is refused although the power-system panel is not
    // the one shown: its missing connection blocks the way.
    Select(2);
    QCOMPARE(w.stkPanels->currentWidget(), w.panProject);
    QCOMPARE(m_messages->Count(), 2);
    QCOMPARE(m_messages->Last().text, refusal);

    // The same refusal is reported, but this time the panel opens, since the connection can only
    // be chosen there.
    Select(1);
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);
    QCOMPARE(m_messages->Count(), 3);
    QCOMPARE(m_messages->Last().text, refusal);
    QCOMPARE(m_messages->Last().title, QString("ERROR"));
    QVERIFY(ReportCommands(false));

    auto* conn = w.panPwrSys->findChild<QComboBox*>("cboConn");
    // findData gives -1 for an unknown code, which would clear the choice, hence the index check
    // that follows.
    conn->setCurrentIndex(conn->findData(2));
    QVERIFY(conn->currentIndex() >= 0);
    Select(2);
    QCOMPARE(m_messages->Count(), 3);
    QCOMPARE(w.stkPanels->currentWidget(), w.panLoadProfile);
    QCOMPARE(gApp->PowerSystem()->ConnectCode(), 2);
    QCOMPARE(gApp->PowerSystem()->Phases(), 3);
    Select(1);
    QCOMPARE(m_messages->Count(), 3);
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);

    // The corrected project saves.
    QTemporaryDir out;
    // The recorder supplies the file name, so saving does not wait for a dialog.
    CFileDialogRecorder files;
    files.Choose(out.filePath("corrected.prj"));
    QVERIFY(QMetaObject::invokeMethod(&w, "mnuFileSave_Click"));
    QCOMPARE(m_messages->Count(), 3);
    QVERIFY(QFile::exists(out.filePath("corrected.prj")));
}

// Without a window manager the main window stays inactive once a message box has gone, so the
// application has no focus widget; the window's own box must still be checked on a click.
void tst_PanelSwitching::refusedEntryCheckedWhileTheWindowIsInactive() {
    frmMain& w = *m_window;
    Select(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit* sets = Box(w.panPwrSys, "txtParallelSets");
    sets->setFocus();
    QTRY_VERIFY(sets->hasFocus());
    sets->setText("2.5");
    m_messages->Clear();

    QWidget other; // takes the activation as the message box did, and keeps it
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    // These two lines confirm the situation under test: the application reports no focus widget,
    // yet the window still remembers its box.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(w.focusWidget(), sets);

    QWidget* surface = w.barMain->Surface();
    const QRectF icon = w.barMain->IconRect(3); // "Load Profile"
    const QPoint centre(TwipsToPixelsX(icon.center().x(), surface),
                        TwipsToPixelsY(icon.center().y(), surface));
    QTest::mouseClick(surface, Qt::LeftButton, {}, centre);

    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, QString("Invalid number of gensets entered"));
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);
    // Still 1: the 2.5 was neither stored nor rounded.
    QCOMPARE(gApp->PowerSystem()->GensetsInParallel(), 1);
}

void tst_PanelSwitching::viewGensetsRefusedWithoutLoads_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("secondStepLoaded");
    QTest::newRow("no step") << 0 << false;
    // A load of 50000 W in step 2 does not make up for an empty step 1.
    QTest::newRow("empty first step, loaded second") << 2 << true;
}

void tst_PanelSwitching::viewGensetsRefusedWithoutLoads() {
    QFETCH(int, steps);
    QFETCH(bool, secondStepLoaded);
    if (steps > 0)
        AddMiscLoad(steps, secondStepLoaded ? 50000 : 0);
    frmMain& w = *m_window;
    // Moving to the power-system panel first shows that a refusal keeps the current panel, not
    // merely the one shown at the start.
    Select(1);
    Select(3);
    QCOMPARE(w.stkPanels->currentWidget(), w.panPwrSys);
    QCOMPARE(m_messages->Beeps(), 1);
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, QString("At least one load and load step must be entered."));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Exclamation);
    QCOMPARE(m_messages->Last().title, QString("Ampello"));
    QVERIFY(ReportCommands(false));
}

void tst_PanelSwitching::sizingRequestShowsTheRecommendation() {
    AddMiscLoad(1, 150000);
    frmMain& w = *m_window;
    Select(3);
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(w.stkPanels->currentWidget(), w.panRecommend);
    QVERIFY(ReportCommands(true));
    const CDesigner& d = *gApp->Designer();
    QVERIFY(d.NumChosenSets() > 0);
    auto* avail = w.panRecommend->findChild<QComboBox*>("cboAvailGensets");
    // The list offers one entry for each chosen set in the designer's order, so entry 0 must begin
    // with the model number of set 0.
    QCOMPARE(avail->count(), d.NumChosenSets());
    QVERIFY(avail->itemText(0).startsWith(d.SetModelNum(0)));
    const QString report = w.panRecommend->findChild<CReportView*>("rtfRecommend")->toPlainText();
    QVERIFY2(report.contains(d.SetModelNum(0)), qPrintable(report.left(300)));

    // Leaving the panel for any other takes the report commands away; coming back sizes again.
    for (const qint32 code : {1, 2, 0}) {
        // Each round leaves the recommendation and returns, so the commands are seen going off and
        // on again for all three other panels.
        Select(code);
        QVERIFY2(ReportCommands(false), qPrintable(QString("to panel %1").arg(code)));
        Select(3);
        QVERIFY(ReportCommands(true));
    }
    QCOMPARE(m_messages->Count(), 0);
}

void tst_PanelSwitching::noMatchShowsTheSearchFailureReport() {
    AddMiscLoad(1, 150000);
    frmMain& w = *m_window;
    // No natural-gas set at 600 V in the catalogue.
    CPwrSys& ps = *gApp->PowerSystem();
    ps.SetVoltage(600);
    ps.SetFuel(2);
    // A switch stores what the panel's boxes hold, so the new voltage and fuel are shown there
    // first; otherwise the old entries could overwrite them during Select(3).
    ps.Display(*w.panPwrSys, false);
    Select(3);
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(gApp->Designer()->NumChosenSets(), 0);
    const QString report = w.panRecommend->findChild<CReportView*>("rtfRecommend")->toPlainText();
    QVERIFY2(report.contains(LoadResString(850)), qPrintable(report));
    // The failure report can be printed and saved but not exported. ReportCommands() cannot
    // express this mixed state, so the commands are checked one by one.
    QVERIFY(w.mnuFilePrint->isEnabled());
    QVERIFY(w.mnuFileSaveReport->isEnabled());
    QVERIFY(!w.mnuFileExport->isEnabled());
    QVERIFY(!w.ToolbarButton("butExport")->isEnabled());
}

QTEST_MAIN(tst_PanelSwitching)
#include "tst_PanelSwitching.moc"
