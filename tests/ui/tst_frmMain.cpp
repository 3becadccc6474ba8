/*
 * Runs the program's real main window under Qt Test and checks what it shows and does, from
 * start-up to closing. Apart from the caption test, the tests build a ProgramFolder, then an
 * AppUnderTest on its path, then a frmMain whose Load() performs start-up, and that order matters:
 * a damaged database or settings file has to be in place before the application opens it. Message
 * boxes are counted and answered by the recorder, and modal dialogs go to the function handed to
 * SetModalRunner(), so no test waits for a user. The window is a local of its test and is gone
 * before cleanup() releases the application and its folder.
 */
#include "CDesigner.h"
#include "CImageList.h"
#include "CLoad.h"
#include "CLoadProfile.h"
#include "CMessageRecorder.h"
#include "CProject.h"
#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "Twips.h"
#include "ctlSideBar.h"
#include "frmAbout.h"
#include "frmErrLog.h"
#include "frmMain.h"
#include "frmMtrLoad.h"
#include "frmSplash.h"
#include "mdlFormat.h"
#include "mdlLog.h"
#include "panLoadProfile.h"
#include "panProject.h"
#include "panPwrSys.h"
#include "panRecommend.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The names of a menu's items in order, separators by their names too.
QStringList ItemNames(const QMenu* menu) {
    // QMenu::actions() returns hidden items too, so the recent file entries appear in the list
    // even when no recent file is stored.
    QStringList names;
    for (const QAction* item : menu->actions())
        names << item->objectName();
    return names;
}

// The text keeps its ampersands, so comparing it checks the access key as well as the wording:
// "Save Project &As..." fails if the mark moves to another letter.
QString ShownText(const QAction* item) {
    return item->text();
}

} // namespace

// Qt Test runs the private slots as tests, takes the rows for a slot from the one with the same
// name plus _data, and calls init() and cleanup() around each row. None of the three members is
// therefore carried from one row to the next.
class tst_frmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpState();
    void menuTree_data();
    void menuTree();
    void fileMenuOrder();
    void toolbarButtonsAndTips();
    void sideBarItemsAndSelectionCodes();
    void caption_data();
    void caption();
    void webSitesOfEachBrand_data();
    void webSitesOfEachBrand();
    void startUpFailures_data();
    void startUpFailures();
    void motorTableFailureShownOnceTheWindowIsUp_data();
    void motorTableFailureShownOnceTheWindowIsUp();
    void damagedSettingsFileShownOnceTheWindowIsUp();
    void recentFiles_data();
    void recentFiles();
    void closeQuery_data();
    void closeQuery();
    void closingUnloadsTheLog();
    void aboutShowsTheDatabaseVersion();
    void motorDialogReadsTheCatalogue();
    void layout();
    void splashClosesOnItsTimer();
    void accessKeys_data();
    void accessKeys();

private:
    // Takes the SQL statements of the tests that need an altered database. m_app is built on its
    // path, so m_app is released first.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    // Exists before the application and the window, so boxes raised while they start are counted
    // too.
    std::unique_ptr<CMessageRecorder> m_messages;
};

// A new recorder per row makes Count() start from zero, which the tests rely on when they expect
// no box or exactly one.
void tst_frmMain::init() {
    m_messages = std::make_unique<CMessageRecorder>();
}

// A failed QVERIFY or QCOMPARE returns from the test at once, so the release is done here, where
// it happens after a failure as well. The application goes before the folder it works in.
void tst_frmMain::cleanup() {
    m_app.reset();
    m_folder.reset();
    m_messages.reset();
    // The runners set by the tests capture local variables by reference, and those no longer exist
    // here. The empty runner keeps a later row from calling into them.
    SetModalRunner({});
}

// Start-up clears the flag and the file name, dates the project, shows the project panel and
// leaves the report commands disabled.
void tst_frmMain::startUpState() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    // Set to true so that the false found after Load() proves a clearing and not just an untouched
    // initial value. The left-over file name planted below serves the same purpose.
    SetProjectChanged(true);

    frmMain w;
    QCOMPARE(frmMain::Instance(), &w);
    w.SetCurrentProjectFile("/tmp/left-over.prj");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(w.Load());
    QCOMPARE(m_messages->Count(), 0);

    QCOMPARE(w.windowTitle(), QString("Corvane Ampello"));
    QVERIFY(!ProjectChanged());
    QCOMPARE(w.CurrentProjectFile(), QString());
    QVERIFY(w.EditMenu() != nullptr);
    QVERIFY(w.MotorTableFailure().isEmpty());
    QVERIFY(CMotorPowerTable::Instance().Count() > 2);
    // A twip is 1/1440 inch, so the width of 12000 twips is 800 pixels at 96 dots per inch. The
    // window is passed along because the result depends on its screen's resolution.
    QCOMPARE(w.size(), TwipsToPixels(12000, 8500, &w));

    const CProject& project = *gApp->Project();
    // The lower bound is cut to its whole second, so a creation time kept without milliseconds
    // still passes. A start at 10:00:06.730 gives a bound of 10:00:05.000, counting the second
    // already taken off above.
    QVERIFY(project.Created() >= before.addMSecs(-before.time().msec()));
    QCOMPARE(project.LastModified(), project.Created());
    // QLocale() is the default locale, so the expected date follows the settings of the machine.
    // One text serves both labels, since a new project has equal creation and modification times.
    const QString when =
        FormatLongDate(project.Created(), QLocale()) + "; " + FormatLongTime(project.Created());
    QCOMPARE(w.panProject->lblCreated->text(), "Created: " + when);
    QCOMPARE(w.panProject->lblModified->text(), "Last Saved: " + when);

    // The cast is needed because QCOMPARE wants both sides to have the same type, and
    // currentWidget() returns a plain QWidget pointer.
    QCOMPARE(w.stkPanels->currentWidget(), static_cast<QWidget*>(w.panProject));
    QCOMPARE(w.stkPanels->count(), 4);
    QCOMPARE(w.panPwrSys->objectName(), QString("panPwrSys"));
    QVERIFY(w.panPwrSys != nullptr);
    QCOMPARE(w.panLoadProfile->objectName(), QString("panLoadProfile"));
    QCOMPARE(w.panRecommend->objectName(), QString("panRecommend"));

    for (const QAction* item : {w.mnuFilePrint, w.mnuFileExport, w.mnuFileSaveReport})
        QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    // QAction::isVisible() reports the action's own flag, so it can be checked although the window
    // has not been shown yet.
    QVERIFY(!w.mnuFileSep4->isVisible());
    for (const QAction* item : w.mnuFileMRU)
        QVERIFY(!item->isVisible());
    QVERIFY(!w.windowIcon().isNull());

    QCOMPARE(w.sbrPanels[0]->text(), QString("CAPS"));
    QCOMPARE(w.sbrPanels[1]->text(), QString("NUM"));
    QCOMPARE(w.sbrPanels[2]->text(), QString("INS"));
}

void tst_frmMain::menuTree_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    // The object name doubles as the name of the row in the test output. The defaults stand for an
    // item without a shortcut that is enabled right after start-up, so only exceptions spell these
    // out.
    const auto row = [](const char* name, const char* caption, const char* shortcut = "",
                        bool enabled = true) {
        QTest::newRow(name) << QString(name) << QString(caption) << QString(shortcut) << enabled;
    };
    row("mnuFile", "&File");
    row("mnuFileNew", "&New Project", "Ctrl+N");
    row("mnuFileOpen", "&Open Project...", "Ctrl+O");
    row("mnuFileSave", "&Save Project", "Ctrl+S");
    row("mnuFileSaveAs", "Save Project &As...");
    row("mnuFileExport", "Export Spec", "", false);
    row("mnuFileSaveReport", "Save &Report...", "", false);
    row("mnuFilePrint", "&Print...", "Ctrl+P", false);
    row("mnuFilePrintSetup", "Print Set&up...");
    row("mnuFileSend", "Sen&d To");
    row("mnuFileSendMail", "&Mail Recipient...");
    row("mnuFileExit", "E&xit");
    row("mnuEdit", "&Edit");
    row("mnuEditCut", "Cu&t", "Ctrl+X");
    row("mnuEditCopy", "&Copy", "Ctrl+C");
    row("mnuEditPaste", "&Paste", "Ctrl+V");
    row("mnuTools", "&Tools");
    row("mnuToolsDefaults", "&Defaults...");
    row("mnuToolsOptions", "&Options...");
    row("mnuHelp", "&Help");
    row("mnuHelpTopics", "Help &Topics");
    row("mnuHelpWeb", "Corvane on the &Web");
    row("mnuHelpAbout", "&About...");
}

// Looks up one item by object name for each row, in a program started afresh, so the enabled
// states are those of a session in which nothing has been opened or calculated.
void tst_frmMain::menuTree() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    const QAction* item = nullptr;
    // findChildren() searches the whole tree below the window, so a menu title such as mnuFile is
    // found as the action that opens the menu. If several actions share the name, the last one is
    // checked.
    for (const QAction* candidate : w.findChildren<QAction*>(name))
        item = candidate;
    QVERIFY(item);
    QCOMPARE(ShownText(item), caption);
    // toString() gives the portable form by default, so "Ctrl+N" is expected on every platform. An
    // item without a shortcut gives an empty string.
    QCOMPARE(item->shortcut().toString(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
}

void tst_frmMain::fileMenuOrder() {
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    // The four recent file entries share one object name, hence its repetition. They are in the
    // list although they are hidden, so this checks their place between the fourth and fifth
    // separators.
    QCOMPARE(ItemNames(w.mnuFile),
             QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFileSep1",
                          "mnuFileExport", "mnuFileSaveReport", "mnuFileSep2", "mnuFilePrint",
                          "mnuFilePrintSetup", "mnuFileSep3", "mnuFileSend", "mnuFileSep4", "mnuFileMRU",
                          "mnuFileMRU", "mnuFileMRU", "mnuFileMRU", "mnuFileSep5", "mnuFileExit"}));
    QCOMPARE(ItemNames(w.mnuFileSend), QStringList({"mnuFileSendMail"}));
    QCOMPARE(ItemNames(w.mnuEdit), QStringList({"mnuEditCut", "mnuEditCopy", "mnuEditPaste"}));
    QCOMPARE(ItemNames(w.mnuTools), QStringList({"mnuToolsDefaults", "mnuToolsOptions"}));
    QCOMPARE(ItemNames(w.mnuHelp),
             QStringList({"mnuHelpTopics", "mnuHelpWeb", "mnuHelpSep1", "mnuHelpAbout"}));
    QStringList bar;
    for (const QAction* menu : w.menuBar()->actions())
        bar << menu->objectName();
    QCOMPARE(bar, QStringList({"mnuFile", "mnuEdit", "mnuTools", "mnuHelp"}));
    // The web sites stand in their captions: the addresses that are opened.
    for (const QAction* site : w.mnuHelpWebSite)
        QVERIFY2(site->text().startsWith("https://"), qPrintable(site->text()));
    QVERIFY(w.mnuHelpWeb->isEnabled());
}

void tst_frmMain::toolbarButtonsAndTips() {
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.ToolbarButton("butNew"));
    // QAction::toolTip() falls back to the action's text when no tip is set, so an empty result
    // means that neither has been filled in before Load().
    QCOMPARE(w.ToolbarButton("butNew")->toolTip(), QString()); // loaded at start-up
    QVERIFY(w.Load());
    QStringList keys;
    QStringList tips;
    for (const QAction* button : w.tbrMain->actions()) {
        // Separators are actions of the toolbar too. Taking them in would put empty entries into
        // both lists and fail the icon check.
        if (button->isSeparator())
            continue;
        keys << button->property("Key").toString();
        tips << button->toolTip();
        QVERIFY2(!button->icon().isNull(), qPrintable(keys.last()));
    }
    QCOMPARE(keys, QStringList({"butNew", "butOpen", "butSave", "butPrint", "butExport", "butCut", "butCopy",
                                "butPaste", "butHelp"}));
    QCOMPARE(tips, QStringList({"Create New Project", "Open Existing Project", "Save Project", "Print Report",
                                "Export Spec", "Cut", "Copy", "Paste", "Help"}));
    // As many pictures as there are keys in the list above.
    QCOMPARE(w.imgMain->Count(), 9);
    QVERIFY(w.ToolbarButton("butUnknown") == nullptr);
}

// The four items in order; releasing the mouse over an icon raises its selection code.
void tst_frmMain::sideBarItemsAndSelectionCodes() {
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    // The bar refers to its picture list by name, for both sizes, so the test also checks that a
    // lookup from the window by that name ends at the window's own list.
    QCOMPARE(w.barMain->LargeIcons(), QString("imgOutlook"));
    QCOMPARE(w.barMain->SmallIcons(), QString("imgOutlook"));
    QCOMPARE(CImageList::Find(&w, "imgOutlook"), w.imgOutlook);
    QCOMPARE(w.imgOutlook->Count(), 4);
    QCOMPARE(w.barMain->ItemCount(), 4);
    // Key and title are the same except for the fourth item, whose key is "Recommend" while the
    // user reads "View Gensets". Code that looks items up has to use the key.
    const QStringList keys{"Project", "Power System", "Load Profile", "Recommend"};
    const QStringList titles{"Project", "Power System", "Load Profile", "View Gensets"};
    // Items and pictures count from 1 but the raised codes from 0: item 3, Load Profile, has
    // picture 3 and code 2. The code matches the panel number that SwitchPanel() takes, where 0 is
    // the project panel and 2 the load profile.
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(w.barMain->Item(n).Key, keys.at(n - 1));
        QCOMPARE(w.barMain->Item(n).Title, titles.at(n - 1));
        QCOMPARE(int(w.barMain->Item(n).IconIndex), n);
        QCOMPARE(w.barMain->Item(n).RaiseValue, n - 1);
    }

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.barMain->Surface()->grab(); // the icon size is taken at paint
    // Set up after the window is shown, so that only the selections made by the mouse events below
    // are counted.
    QSignalSpy selected(w.barMain, &ctlSideBar::ItemSelected);
    for (int n = 1; n <= 4; ++n) {
        // IconRect() answers in twips while a mouse event carries pixels, so the centre is
        // converted for each axis before use.
        const QRectF icon = w.barMain->IconRect(n);
        const QPoint pos(TwipsToPixelsX(icon.center().x(), w.barMain),
                         TwipsToPixelsY(icon.center().y(), w.barMain));
        QMouseEvent release(QEvent::MouseButtonRelease, pos, w.barMain->Surface()->mapToGlobal(pos),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers the release before it returns, so the signals can be counted right
        // after the loop. No press is sent first: the release alone selects the item.
        QCoreApplication::sendEvent(w.barMain->Surface(), &release);
    }
    QCOMPARE(selected.count(), 4);
    for (int n = 0; n < 4; ++n)
        QCOMPARE(selected.at(n).at(0).toInt(), n);
}

// Covers the trimming rule and the brand choice. Only blanks at the two ends are dropped, so "
// North  Wing " keeps its double blank inside, and a tab counts as part of the name.
void tst_frmMain::caption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no name: the brand alone") << "" << 0 << "Corvane Ampello";
    QTest::newRow("blanks only count as no name") << "   " << 0 << "Corvane Ampello";
    QTest::newRow("a name before the brand") << "Plant 4" << 0 << "Plant 4 - Corvane Ampello";
    QTest::newRow("blanks trimmed, inner blanks kept")
        << "  North  Wing " << 0 << "North  Wing - Corvane Ampello";
    QTest::newRow("a tab is not a blank") << "\tLab" << 0 << "\tLab - Corvane Ampello";
    QTest::newRow("second brand") << "Plant 4" << 1 << "Plant 4 - Halvard Loadmark";
    QTest::newRow("another brand number has no brand text") << "" << 2 << "";
}

// CaptionFor() is called on the class, without a window or an application, which lets the rows try
// brand numbers other than the one the program runs as.
void tst_frmMain::caption() {
    QFETCH(QString, name);
    QFETCH(int, brand);
    QFETCH(QString, caption);
    QCOMPARE(frmMain::CaptionFor(name, brand), caption);
}

void tst_frmMain::webSitesOfEachBrand_data() {
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("first brand") << 0 << AMPELLO_WEB_SITE_1A << AMPELLO_WEB_SITE_1B;
    QTest::newRow("second brand") << 1 << AMPELLO_WEB_SITE_2A << AMPELLO_WEB_SITE_2B;
}

// Each brand has its own two addresses, and the Help menu shows those of the running brand.
void tst_frmMain::webSitesOfEachBrand() {
    QFETCH(int, brand);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(frmMain::WebSitesFor(brand)[0], first);
    QCOMPARE(frmMain::WebSitesFor(brand)[1], second);
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    // Only one brand can be running, so the row for another brand ends here after its addresses
    // have been compared. The menu check is left to the row that matches.
    if (gApp->BrandLabel() != brand)
        return;
    frmMain w;
    QVERIFY(w.Load());
    QCOMPARE(w.mnuHelpWebSite[0]->text(), first);
    QCOMPARE(w.mnuHelpWebSite[1]->text(), second);
}

// A failure from the side bar on ends start-up with its "ERROR" box, and the later steps do not
// run; the voltage list's failure is reported and start-up goes on.
void tst_frmMain::startUpFailures_data() {
    // The statements alter the database while the folder is made, sideBarTaken makes the window
    // itself the cause, and started is the result expected from Load(). The remaining columns
    // describe the one box that has to appear.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("sideBarTaken");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("side bar refuses its items")
        << QStringList() << true << false << "Error adding buttons to the outlook bar."
        << "ERROR" << int(MsgIcon::Stop);
    QTest::newRow("connection table unreadable")
        << QStringList({"DROP TABLE Connections"}) << false << false
        << "Error initializing connection options in power system panel."
        << "ERROR" << int(MsgIcon::Stop);
    // An empty table counts the same as a missing one: without connection options the power system
    // panel cannot be set up, and start-up ends with the same box.
    QTest::newRow("connection table empty") << QStringList({"DELETE FROM Connections"}) << false << false
                                            << "Error initializing connection options in power system panel."
                                            << "ERROR" << int(MsgIcon::Stop);
    // Renaming the column makes the query for voltages fail while the rest of the table stays
    // readable. Default voltages take their place, so Load() still returns true and the box has
    // neither the "ERROR" title nor an icon.
    QTest::newRow("voltage query fails")
        << QStringList({"ALTER TABLE Gensets RENAME COLUMN VoltageLL TO Volts"}) << false << true
        << "An error occured while filling voltage selections.\nDefault values have been used."
        << "Ampello" << int(MsgIcon::None);
}

void tst_frmMain::startUpFailures() {
    QFETCH(QStringList, statements);
    QFETCH(bool, sideBarTaken);
    QFETCH(bool, started);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    m_folder = std::make_unique<ProgramFolder>(statements);
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());

    frmMain w;
    // Takes the key "Project" before start-up wants it for its own first item, which makes the
    // adding of the items in Load() fail.
    if (sideBarTaken)
        w.barMain->AddItem("Project", "Project", 1, 0);
    // Shown before Load() so that a failed start-up can be seen to take the window down again. A
    // window never shown would pass the visibility check below for the wrong reason.
    w.show();
    QCOMPARE(w.Load(), started);
    // Exactly one box in every row: a failure that ends start-up must not set off further messages
    // from later steps.
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, message);
    QCOMPARE(m_messages->Last().title, title);
    QCOMPARE(int(m_messages->Last().icon), icon);
    QCOMPARE(m_messages->Last().buttons, MsgButtons::OK);

    // The steps before the failure ran.
    QCOMPARE(w.windowTitle(), QString("Corvane Ampello"));
    QCOMPARE(w.ToolbarButton("butNew")->toolTip(), QString("Create New Project"));
    QVERIFY(gApp->Project()->Created().isValid());
    // The later ones ran only when start-up went on.
    QCOMPARE(w.isVisible(), started);
    QCOMPARE(w.EditMenu() != nullptr, started);
    // The motor table is reached through Instance() and not through the window, so a count of zero
    // also means that nothing loaded for an earlier test is left in it.
    QCOMPARE(CMotorPowerTable::Instance().Count() > 0, started);
}

void tst_frmMain::motorTableFailureShownOnceTheWindowIsUp_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("failure"); // a part of the text shown
    QTest::newRow("empty table") << "DELETE FROM [Motor Power Conversions]"
                                 << "holds 0 usable row(s)";
    // Gives the row with the highest HP a RunningKW of 0.001, far below its smaller neighbours.
    // The table still has all its rows, but the kW column falls at the end instead of ascending.
    QTest::newRow("kW column falls")
        << "UPDATE [Motor Power Conversions] SET RunningKW = 0.001 WHERE HP = (SELECT max(HP) FROM "
           "[Motor Power Conversions])"
        << "The RunningKW column of the motor power conversion table does not ascend";
}

// A bad motor table does not stop start-up: Load() returns true and only stores the text. The box
// waits for the window, so the count is zero before show() and one after it.
void tst_frmMain::motorTableFailureShownOnceTheWindowIsUp() {
    QFETCH(QString, damage);
    QFETCH(QString, failure);
    m_folder = std::make_unique<ProgramFolder>(QStringList({damage}));
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    QVERIFY(!w.MotorTableFailure().isEmpty());
    QCOMPARE(m_messages->Count(), 0);
    w.show();
    QTRY_COMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, w.MotorTableFailure());
    QVERIFY2(w.MotorTableFailure().contains(failure), qPrintable(w.MotorTableFailure()));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Exclamation);
    // A second show must not repeat the box. The short wait gives one that was queued by mistake
    // the time to arrive before the count is checked.
    w.hide();
    w.show();
    QTest::qWait(20);
    QCOMPARE(m_messages->Count(), 1); // once
}

// The options and recent files of a damaged settings file are kept aside, not wiped: start-up
// says so once, and the store goes on empty.
void tst_frmMain::damagedSettingsFileShownOnceTheWindowIsUp() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    const QString settings = m_folder->SettingsPath() + "/HKEY_LOCAL_MACHINE.json";
    // The text breaks off inside the "values" list, so it cannot be parsed as JSON. The four
    // backslashes in the source are two in the file, which JSON reads as one.
    const QByteArray damaged = "{\"keys\": [{\"path\": \"Software\\\\Corvane\", \"values\": [";
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // Lines left by earlier tests are dropped, so that the notice found in the log near the end
    // comes from this run.
    ClearPendingLogLines();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    // The damaged file is already set aside when the application has been built, before any window
    // exists. The end of the new name is not fixed, so it is found by pattern, and exactly one
    // copy may be there.
    const QStringList kept =
        QDir(m_folder->SettingsPath()).entryList({"HKEY_LOCAL_MACHINE.json.damaged-*"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile copy(m_folder->SettingsPath() + "/" + kept.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy has to match byte for byte, since it is all that remains of the user's options.
    QCOMPARE(copy.readAll(), damaged);

    frmMain w;
    QVERIFY(w.Load());
    QCOMPARE(w.SettingsNotices().size(), 1);
    QCOMPARE(m_messages->Count(), 0);
    w.show();
    QTRY_COMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, w.SettingsNotices().first());
    QVERIFY2(m_messages->Last().text.contains(kept.first()), qPrintable(m_messages->Last().text));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Exclamation);
    QVERIFY(PendingLogLines().join("\n").contains(w.SettingsNotices().first()));
    w.hide();
    w.show();
    QTest::qWait(20);
    QCOMPARE(m_messages->Count(), 1); // once
    // Leaves no lines of this test for the next one that reads the pending log.
    ClearPendingLogLines();
}

void tst_frmMain::recentFiles_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none stored") << QStringList() << QStringList();
    QTest::newRow("two") << QStringList({"/p/b.prj", "/p/a.prj"}) << QStringList({"/p/b.prj", "/p/a.prj"});
    QTest::newRow("more than four: the first four")
        << QStringList({"/1.prj", "/2.prj", "/3.prj", "/4.prj", "/5.prj"})
        << QStringList({"/1.prj", "/2.prj", "/3.prj", "/4.prj"});
    QTest::newRow("a path with an ampersand") << QStringList({"/R&D/x.prj"}) << QStringList({"/R&D/x.prj"});
}

void tst_frmMain::recentFiles() {
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    // The list is stored after the application exists, because the registry key comes from it, and
    // before Load(), which fills the menu from what is stored.
    if (!stored.isEmpty())
        StoreRecentFiles(gApp->BaseRegistrySubkey(), stored);
    frmMain w;
    QVERIFY(w.Load());
    QCOMPARE(w.mnuFileSep4->isVisible(), !shown.isEmpty());
    // The menu has four fixed entries, and those without a path are hidden. With two paths stored,
    // entries 0 and 1 are visible and 2 and 3 are not.
    for (int i = 0; i < 4; ++i) {
        const QAction* item = w.mnuFileMRU[i];
        QCOMPARE(item->isVisible(), i < shown.size());
        if (i < shown.size()) {
            QCOMPARE(item->data().toString(), shown.at(i));
            // In a menu text a single ampersand marks an access key and a doubled one prints as a
            // sign, so "/R&&D/x.prj" is folded back to "/R&D/x.prj" before comparing. The item's
            // data holds the path without doubling, ready for opening the file.
            QCOMPARE(QString(item->text()).replace("&&", "&"), shown.at(i));
        }
    }
}

void tst_frmMain::closeQuery_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    // The answer is No although no question is expected: if one were asked, it would keep the
    // window open and the row would fail.
    QTest::newRow("nothing changed: closes without asking") << false << int(MsgAnswer::No) << false << true;
    QTest::newRow("changed, No: stays") << true << int(MsgAnswer::No) << true << false;
    QTest::newRow("changed, Yes: closes") << true << int(MsgAnswer::Yes) << true << true;
}

void tst_frmMain::closeQuery() {
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    w.show();
    QTest::qWait(0);
    // Set after Load(), which clears the flag at the end of start-up. The recorder is then emptied
    // and given its answer before Exit is triggered, because the question is answered within
    // trigger().
    SetProjectChanged(changed);
    m_messages->Clear();
    m_messages->Answer(static_cast<MsgAnswer>(answer));
    w.mnuFileExit->trigger();
    QCOMPARE(m_messages->Count(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_messages->Last().text, QString("The project has been changed.\nExit anyway?"));
        QCOMPARE(m_messages->Last().title, QString("Ampello"));
        QCOMPARE(m_messages->Last().icon, MsgIcon::Question);
        QCOMPARE(m_messages->Last().buttons, MsgButtons::YesNo);
    }
    QCOMPARE(!w.isVisible(), closed);
    QCOMPARE(ProjectChanged(), changed); // the question changes nothing
}

void tst_frmMain::closingUnloadsTheLog() {
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    w.show();
    frmErrLog::Load()->LogMessage("kept while the window is up");
    // The project is unchanged, so close() succeeds without a question. The log form was brought
    // up just before, which gives the closing something to unload.
    QVERIFY(w.close());
    QVERIFY(frmErrLog::Loaded() == nullptr);
}

void tst_frmMain::aboutShowsTheDatabaseVersion() {
    // The added row carries a version text that no real database would have, so finding it in the
    // dialog proves that it was read from this database.
    m_folder = std::make_unique<ProgramFolder>(
        QStringList({"INSERT INTO Properties (ID, Version) VALUES (99, '9.99 (test build)')"}));
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QCOMPARE(gApp->Designer()->DatabaseVersion(), QString("9.99 (test build)"));
    frmMain w;
    QVERIFY(w.Load());
    QString title, version, product;
    QWidget* owner = nullptr;
    // The runner stands in for the dialog's own event loop. It copies the texts while the dialog
    // exists, as they may not be readable once trigger() has returned. If the dialog never came,
    // the strings would stay empty and the comparisons below would fail.
    SetModalRunner([&](QDialog* dialog) {
        auto* about = qobject_cast<frmAbout*>(dialog);
        if (!about)
            return 0;
        title = about->windowTitle();
        version = about->lblVersion->text();
        product = about->lblTitle->text();
        owner = about->parentWidget();
        return 1;
    });
    w.mnuHelpAbout->trigger();
    QCOMPARE(title, QString("Corvane Ampello"));
    QCOMPARE(product, QString("Ampello 8.0.0"));
    QCOMPARE(version, QString("Database Version 9.99 (test build)"));
    QCOMPARE(owner, &w);
}

// The motor dialog of the running program reads its code letters and starting multipliers from
// the program's own database, and its estimates from the table read at start-up.
void tst_frmMain::motorDialogReadsTheCatalogue() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    QStringList letters;
    QString kVA;
    SetModalRunner([&](QDialog* dialog) {
        auto* motor = qobject_cast<frmMtrLoad*>(dialog);
        if (!motor)
            return 0;
        for (int i = 0; i < motor->cboCodeLetter()->count(); ++i)
            letters << motor->cboCodeLetter()->itemText(i);
        // Only the power is entered; code letter and starting method stay at what the dialog
        // chose. The starting kVA is read straight afterwards, so it has to follow the typed text
        // without any button.
        motor->txtPower()->setText("10");
        kVA = motor->txtStartingKVA()->text();
        // 0 is QDialog::Rejected, so the dialog ends as if cancelled.
        return 0;
    });
    gApp->LoadProfile()->DisplayNewLoadInputForm(LoadTypeCode::Mtr);
    QCOMPARE(letters.size(), 19); // A to V, without I, O and Q
    QCOMPARE(letters.mid(5, 7), QStringList({"F", "G", "H", "J", "K", "L", "M"}));
    QCOMPARE(kVA, QString("59.50")); // 10 hp on G at 5.95 kVA/hp, across the line
    QCOMPARE(m_messages->Count(), 0);
}

// The side bar hangs 40 twips below the toolbar; the panels start 1415 twips from the left and
// end 80 twips inside the window. Shrinking to nothing shows no error and the next resize lays
// the window out again.
void tst_frmMain::layout() {
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Run again after every change of size. A failed check inside returns from the lambda only:
    // the test is marked as failed but goes on with the next size.
    const auto check = [&] {
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // 1 is added to get the edge. The same holds for bottom() and right() below.
        const int toolbarBottom = w.tbrMain->geometry().bottom() + 1;
        const QRect bar(w.barMain->mapTo(&w, QPoint(0, 0)), w.barMain->size());
        // One pixel of tolerance covers the rounding from twips: 40 twips are 2.67 pixels at 96
        // dots per inch.
        QVERIFY(qAbs(bar.top() - toolbarBottom - TwipsToPixelsY(40, &w)) <= 1);
        QCOMPARE(bar.left(), 0);
        // The bar's 1335 twips and a gap of 80 give the 1415 at which the panels start, so
        // changing one of these figures means changing another.
        QVERIFY(qAbs(bar.width() - TwipsToPixelsX(1335, &w)) <= 1);
        const int statusTop = w.statusBar()->geometry().top();
        QVERIFY(qAbs(statusTop - (bar.bottom() + 1) - TwipsToPixelsY(80, &w)) <= 1);
        const QRect panels(w.stkPanels->mapTo(&w, QPoint(0, 0)), w.stkPanels->size());
        QVERIFY(qAbs(panels.left() - TwipsToPixelsX(1415, &w)) <= 1);
        QVERIFY(qAbs(w.width() - (panels.right() + 1) - TwipsToPixelsX(80, &w)) <= 1);
        QCOMPARE(panels.top(), bar.top());
        QCOMPARE(panels.height(), bar.height());
        QCOMPARE(w.panProject->size(), w.stkPanels->size());
    };
    check();
    w.resize(900, 700);
    // A window manager may apply a new size later, so the test polls until the size has arrived
    // before it measures.
    QTRY_COMPARE(w.size(), QSize(900, 700));
    check();
    w.resize(1, 1);
    QTest::qWait(20);
    w.showMinimized();
    QTest::qWait(20);
    w.showNormal();
    w.resize(760, 540);
    QTRY_COMPARE(w.size(), QSize(760, 540));
    check();
    QCOMPARE(m_messages->Count(), 0);
}

void tst_frmMain::splashClosesOnItsTimer() {
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    QVERIFY(w.Splash() != nullptr);
    QCOMPARE(w.Splash()->parentWidget(), &w);
    QCOMPARE(w.tmrSplash->interval(), 3000);
    // Qt's default coarse timer may be off by 5 percent, which is 150 ms on this interval; a
    // precise one keeps to the millisecond where it can.
    QCOMPARE(w.tmrSplash->timerType(), Qt::PreciseTimer);
    QVERIFY(w.tmrSplash->isActive());
    // Above the main window, which a window manager raises when it is shown after the splash.
    QVERIFY(w.Splash()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // After two of the three seconds the splash still has to be there. About one second is left
    // then, well within the 3000 ms allowed below for it to go.
    QTest::qWait(2000);
    QVERIFY(w.Splash() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(w.Splash() == nullptr, 3000);
    QVERIFY(!w.tmrSplash->isActive());
}

void tst_frmMain::accessKeys_data() {
    // panel is the number given to SwitchPanel(), and focus names the widget that gets the key,
    // with "tree" for the load profile's display. outcome is a menu's object name, "step deleted",
    // or the object name of the dialog that should open.
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("stepSelected");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome");
    const int alt = Qt::AltModifier;
    const int none = Qt::NoModifier;
    QTest::newRow("Alt+E, a step selected: the Edit menu")
        << 2 << true << "tree" << int(Qt::Key_E) << alt << "mnuEdit";
    QTest::newRow("Alt+T, a step selected: the Tools menu, nothing deleted")
        << 2 << true << "tree" << int(Qt::Key_T) << alt << "mnuTools";
    // Without a selected step the buttons are disabled and cannot compete for the letter; the menu
    // has to open just as it does when they are enabled.
    QTest::newRow("Alt+E, Edit button disabled")
        << 2 << false << "tree" << int(Qt::Key_E) << alt << "mnuEdit";
    QTest::newRow("Alt+T, Delete Step disabled")
        << 2 << false << "tree" << int(Qt::Key_T) << alt << "mnuTools";
    QTest::newRow("Alt+E on the project panel")
        << 0 << true << "txtName" << int(Qt::Key_E) << alt << "mnuEdit";
    QTest::newRow("Alt+T on the project panel")
        << 0 << true << "txtName" << int(Qt::Key_T) << alt << "mnuTools";
    // The menu titles claim F, E, T and H. A is free, so it reaches the button on the panel.
    QTest::newRow("Alt+A, a letter no menu claims: Add Load")
        << 2 << true << "tree" << int(Qt::Key_A) << alt << "frmAddLoad";
    QTest::newRow("Space on Delete Step: the step goes")
        << 2 << true << "cmdDeleteStep" << int(Qt::Key_Space) << none << "step deleted";
    QTest::newRow("Space on Edit: the step's dialog")
        << 2 << true << "cmdEdit" << int(Qt::Key_Space) << none << "frmEditStep";
}

// A letter that a menu title claims opens that menu on every panel, whatever button claims it
// too; the buttons keep their captions and are still reached by the keyboard, and a letter no
// menu title claims stays with its button.
void tst_frmMain::accessKeys() {
    QFETCH(int, panel);
    QFETCH(bool, stepSelected);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);
    m_folder = std::make_unique<ProgramFolder>();
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    frmMain w;
    QVERIFY(w.Load());
    w.show();
    // Keyboard focus needs an active window; one that is merely visible would not do.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    CLoadProfile& profile = *gApp->LoadProfile();
    const qint32 id = profile.AddLoadStep("Pumps", 20, 1);
    w.panLoadProfile->DisplayNewStep(1, id);
    // Takes the step off the panel while the profile keeps it, which is why the count of 1 below
    // holds for these rows too.
    if (!stepSelected)
        w.panLoadProfile->ClearAllLoads();
    w.SwitchPanel(panel);
    QWidget* box = focus == "tree"      ? static_cast<QWidget*>(w.panLoadProfile->tlsProfileDisplay())
                   : focus == "txtName" ? w.panProject->findChild<QWidget*>(focus)
                                        : w.panLoadProfile->findChild<QWidget*>(focus);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Collects the name of each dialog that opens. The runner returns 0, which closes it as
    // cancelled, so an opened dialog changes nothing in the profile.
    QStringList dialogs;
    SetModalRunner([&](QDialog* dialog) {
        dialogs << dialog->objectName();
        return 0;
    });

    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (outcome.startsWith("mnu")) {
        auto* menu = w.findChild<QMenu*>(outcome);
        QTRY_VERIFY(menu->isVisible());
        // An open menu would take the keyboard and fail the last check. With the menu closed, the
        // empty dialog list and the single step show that the button with the same letter did not
        // act as well.
        menu->close();
        QCOMPARE(dialogs, QStringList());
        QCOMPARE(profile.NumLoadSteps(), 1);
    } else if (outcome == "step deleted") {
        // Polled, because the button may act only after the key event has been handled.
        QTRY_COMPARE(profile.NumLoadSteps(), 0);
        QCOMPARE(dialogs, QStringList());
    } else {
        QTRY_COMPARE(dialogs, QStringList{outcome});
    }
    QVERIFY(!w.mnuEdit->isVisible() && !w.mnuTools->isVisible());
    // The conflict must not be settled by dropping the marks: both buttons still carry the letters
    // E and T that the menus claim.
    QCOMPARE(w.panLoadProfile->findChild<QPushButton*>("cmdEdit")->text(), QString("&Edit..."));
    QCOMPARE(w.panLoadProfile->findChild<QPushButton*>("cmdDeleteStep")->text(), QString("Delete S&tep"));
    QCOMPARE(m_messages->Count(), 0);
}

// Supplies main() with a QApplication, which widgets need. The include after it is required
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
