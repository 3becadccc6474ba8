/*
 * Runs the main window: builds the menus, toolbar, side bar and four stacked panels, and carries
 * out their commands on the model reached through gApp. The constructor creates the controls; Load
 * must follow to fill them from the resources, the database and the settings. A side-bar choice
 * goes to SwitchPanel, which stores the project and power-system panels in the model before
 * another panel shows. New and open commands first ask about unsaved changes, and the file
 * commands share the current file name and the changed flag.
 */
#include "frmMain.h"

#include "AmpelloArt.h"
#include "ApplicationPrinter.h"
#include "CApplication.h"
#include "CDbConnection.h"
#include "CDesigner.h"
#include "CEditMenu.h"
#include "CError.h"
#include "CImageList.h"
#include "CLoadDialogLauncher.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "DesktopOpener.h"
#include "EntryCheck.h"
#include "FileDialogs.h"
#include "IDesignerResults.h"
#include "IMainWindowLinks.h"
#include "IProjectFileViews.h"
#include "IRecommendHost.h"
#include "MailComposer.h"
#include "MessageBoxes.h"
#include "Twips.h"
#include "clsTMX_HelpFile.h"
#include "clsTMX_Registry.h"
#include "ctlSideBar.h"
#include "frmAbout.h"
#include "frmDefaults.h"
#include "frmErrLog.h"
#include "frmOptions.h"
#include "frmSplash.h"
#include "mdlBeep.h"
#include "mdlDatabase.h"
#include "mdlMainPictures.h"
#include "mdlProjectChanged.h"
#include "mdlRegistry.h"
#include "mdlResources.h"
#include "mdlSkippable.h"
#include "mdlUtility.h"
#include "panLoadProfile.h"
#include "panProject.h"
#include "panPwrSys.h"
#include "panRecommend.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <optional>

namespace {

// Holds the window that Instance returns. The constructor sets it and the destructor clears it
// only if it still names that window, so destroying an older window does not unregister a newer
// one.
frmMain*& TheWindow() {
    static frmMain* window = nullptr;
    return window;
}

constexpr int kSplashInterval = 3000; // ms
// This and the layout constants below are in twips. At 96 dpi 15 twips make a pixel, so 12000 is
// 800 pixels and the side bar's 1335 is 89.
constexpr double kWindowWidth = 12000;
constexpr double kWindowHeight = 8500;
constexpr double kBarLeft = 0;
constexpr double kBarWidth = 1335;
constexpr double kBarGap = 40; // below the toolbar
constexpr double kMargin = 80; // above the status bar, beside the side bar, at the right edge
// The value does not fit a signed 32-bit integer as a positive number; the cast keeps its bits and
// gives -2147483646.
constexpr qint32 kHKeyLocalMachine = static_cast<qint32>(0x80000002u);

// The two web addresses of each brand, settings of the build.
const char* const kWebSites[2][2] = {{AMPELLO_WEB_SITE_1A, AMPELLO_WEB_SITE_1B},
                                     {AMPELLO_WEB_SITE_2A, AMPELLO_WEB_SITE_2B}};

// Gives the application object or raises CError 91 naming the caller. Code that uses it needs no
// null test of its own, but must be ready for the error or run inside Skippable.
CApplication& App(const char* source) {
    if (!gApp)
        throw CError(91, QString::fromLatin1(source),
                     QStringLiteral("Object variable or With block variable not set"));
    return *gApp;
}

} // namespace

// The main window as its panels and dialogs see it: the model of gApp, the window's own
// controls, and the unsaved-changes flag.
class CMainLinks final : public IMainWindowLinks, public IRecommendHost {
public:
    explicit CMainLinks(frmMain& window) : m_window(window) {}

    // The model objects are looked up through gApp at each call and not cached here, so the panels
    // can hold this adapter from construction on, before the model is needed.
    CLoadProfile& LoadProfile() override { return *App("frmMain::LoadProfile").LoadProfile(); }
    CPwrSys& PowerSystem() override { return *App("frmMain::PowerSystem").PowerSystem(); }
    ILoadProfileView& LoadProfilePanel() override { return *m_window.panLoadProfile; }
    // Answers from the panel's control and not from CPwrSys, which takes the panel's values only
    // when the panel is stored.
    qint32 PowerSystemPhases() override { return m_window.panPwrSys->Phases(); }
    // The leading :: is needed: inside this class the plain name finds the member, which takes no
    // argument, and the call would not compile.
    void SetProjectChanged() override { ::SetProjectChanged(true); }
    QWidget* OwnerWindow() override { return &m_window; }
    QString DBConnectStr() override { return App("frmMain::DBConnectStr").DBConnectStr(); }

    const CProject& Project() const override { return *App("frmMain::Project").Project(); }
    const CPwrSys& PowerSystem() const override { return *App("frmMain::PowerSystem").PowerSystem(); }
    const CLoadProfile& LoadProfile() const override { return *App("frmMain::LoadProfile").LoadProfile(); }
    bool IsMetric() const override { return App("frmMain::IsMetric").IsMetric(); }
    qint32 BrandLabel() const override { return App("frmMain::BrandLabel").BrandLabel(); }
    void SetExportMenuEnabled(bool bEnabled) override { m_window.mnuFileExport->setEnabled(bEnabled); }
    // A key that no button carries is passed over without an error.
    void SetToolbarButtonEnabled(const QString& sKey, bool bEnabled) override {
        if (QAction* button = m_window.ToolbarButton(sKey))
            button->setEnabled(bEnabled);
    }
    // Without the leading :: this would call itself without end.
    QPrinter* CurrentPrinter() override { return ::CurrentPrinter(); }

private:
    frmMain& m_window;
};

// The three editing panels as the project-file writer and reader see them.
class CMainProjectFileViews final : public IProjectFileViews {
public:
    explicit CMainProjectFileViews(frmMain& window) : m_window(window) {}

    void StoreProject(CProject& oProj) override { m_window.panProject->Store(oProj); }
    void StorePowerSystem(CPwrSys& oPS) override { m_window.panPwrSys->Store(oPS); }
    IProjectView& ProjectView() override { return *m_window.panProject; }
    IPwrSysView& PwrSysView() override { return *m_window.panPwrSys; }
    // Answers false when there is no application object, where the accessor of the same name in
    // CMainLinks raises an error.
    bool IsMetric() const override { return gApp && gApp->IsMetric(); }
    void SetPwrSysProjectName(const QString& sName) override { m_window.panPwrSys->SetProjectName(sName); }
    void SetModifiedDateTime(const QDateTime& when) override {
        m_window.panProject->SetModifiedDateTime(when);
    }
    void ClearAllLoads() override { m_window.panLoadProfile->ClearAllLoads(); }
    void DisplayNewStep(qint32 lStepNum, qint32 lStepID) override {
        m_window.panLoadProfile->DisplayNewStep(lStepNum, lStepID);
    }
    void DisplayNewLoad(qint32 lStepNum, qint32 lLoadID) override {
        m_window.panLoadProfile->DisplayNewLoad(lStepNum, lLoadID);
    }
    void ShowFileMessage(const QString& sText, const QString& sTitle) override {
        ShowMessage(sText, MsgButtons::OK, MsgIcon::Exclamation, sTitle, &m_window);
    }

private:
    frmMain& m_window;
};

namespace {

// One toolbar button. The key becomes the action's object name and its "Key" property, by which
// clicks are dispatched; the picture name goes to DrawToolbarPicture; tipId is the string resource
// of the tool tip.
struct Toolbutton {
    const char* key;
    const char* picture;
    int tipId;
};

// The order here is the order on the toolbar and also the order in the image list. BuildImageLists
// and BuildToolbar both walk this table, so a new entry gets its own picture without further
// change, but its key also needs a branch in tbrMain_ButtonClick.
constexpr Toolbutton kToolbar[] = {
    {"butNew", "New", 100},     {"butOpen", "Open", 101},     {"butSave", "Save", 102},
    {"butPrint", "Print", 103}, {"butExport", "Export", 104}, {"butCut", "Cut", 105},
    {"butCopy", "Copy", 106},   {"butPaste", "Paste", 107},   {"butHelp", "Help", 108},
};

// Toolbar groups are set apart as the buttons' commands are: project, report, edit, help.
bool SeparatorBefore(const QString& key) {
    // With the order of kToolbar this gives New, Open, Save; then Print, Export; then Cut, Copy,
    // Paste; then Help.
    return key == QLatin1String("butPrint") || key == QLatin1String("butCut") ||
           key == QLatin1String("butHelp");
}

// The parent owns the action. The design text stays as the caption wherever no string resource
// replaces it later.
QAction* NewItem(QObject* parent, const char* name, const QString& design) {
    auto* item = new QAction(design, parent);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QMenu* NewMenu(QWidget* parent, const char* name, const QString& design) {
    auto* menu = new QMenu(design, parent);
    menu->setObjectName(QString::fromLatin1(name));
    // The entry that a menu shows in its parent is a separate QAction, so it gets the name too and
    // can be found like any other item.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// Creates the controls in the order they depend on each other. Pointers that are filled later
// start as nullptr, and the timer and the client widget exist before anything is connected to
// them.
frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), barMain(nullptr), stkPanels(nullptr), panProject(nullptr), panPwrSys(nullptr),
      panLoadProfile(nullptr), panRecommend(nullptr), tbrMain(nullptr), imgOutlook(nullptr), imgMain(nullptr),
      tmrSplash(new QTimer(this)), sbrPanels{}, m_client(new QWidget(this)) {
    // Registered first, so that Instance already answers while the panels are being built.
    TheWindow() = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(QPixmap::fromImage(DrawApplicationIcon(32))));
    setWindowTitle(CaptionFor(QString(), 0));
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    // A coarse timer may fire up to 5 % early; the splash is to stay its full time.
    tmrSplash->setTimerType(Qt::PreciseTimer);
    connect(tmrSplash, &QTimer::timeout, this, &frmMain::tmrSplash_Timer);

    // Comes before the toolbar, which takes its icon size and pictures from imgMain.
    BuildImageLists();
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();

    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    barMain = new ctlSideBar(m_client);
    barMain->setObjectName(QStringLiteral("barMain"));
    connect(barMain, &ctlSideBar::ItemSelected, this, &frmMain::barMain_ItemSelected);

    // The four panels share one place; the stack shows one of them at a time.
    stkPanels = new QStackedWidget(m_client);
    stkPanels->setObjectName(QStringLiteral("stkPanels"));
    // The member has the same name as its class and hides it inside this window, so the class has
    // to be written with the leading ::.
    panProject = new ::panProject(stkPanels);
    // The adapters are made before the load-profile and recommend panels, whose constructors take
    // a reference to m_oLinks. They hold only a reference to the window and read its panel
    // pointers when called, so they can exist while some of those are still null.
    m_oLinks = std::make_unique<CMainLinks>(*this);
    m_oProjectFileViews = std::make_unique<CMainProjectFileViews>(*this);
    panPwrSys = new ::panPwrSys(stkPanels);
    panPwrSys->setObjectName(QStringLiteral("panPwrSys"));
    panLoadProfile = new ::panLoadProfile(*m_oLinks, stkPanels);
    panLoadProfile->setObjectName(QStringLiteral("panLoadProfile"));
    panRecommend = new ::panRecommend(*m_oLinks, stkPanels);
    panRecommend->setObjectName(QStringLiteral("panRecommend"));
    m_oLoadDialogs = std::make_unique<CLoadDialogLauncher>(*m_oLinks);
    for (QWidget* panel :
         std::initializer_list<QWidget*>{panProject, panPwrSys, panLoadProfile, panRecommend})
        stkPanels->addWidget(panel);
    // Tells eventFilter when the client area changes size, which is when the side bar and the
    // panels are laid out again.
    m_client->installEventFilter(this);
    // Sees the focus leave this window's boxes for the menu bar.
    qApp->installEventFilter(this);
    // The load-profile panel's Edit and Delete Step buttons share letters with two menus, which
    // keep them.
    InstallAccessKeyRule();
}

frmMain::~frmMain() {
    if (TheWindow() == this)
        TheWindow() = nullptr;
}

frmMain* frmMain::Instance() {
    return TheWindow();
}

void frmMain::BuildImageLists() {
    // The list is a child of the window because the side bar looks for it by name among the
    // window's children. Its pictures are numbered from 1, the numbers InitializeOutlookBar gives
    // its items.
    imgOutlook = new CImageList(QStringLiteral("imgOutlook"), this);
    for (int n = 1; n <= 4; ++n)
        imgOutlook->Add(DrawSideBarPicture(n));
    imgMain = new CImageList(QStringLiteral("imgMain"), this);
    for (const Toolbutton& button : kToolbar)
        imgMain->Add(DrawToolbarPicture(QString::fromLatin1(button.picture)));
}

// Builds the menus with built-in captions. LoadMenuCaptions and InitializeWebMenu later replace
// those that have a string resource; Export Spec and Save Report keep the text given here. The
// connections come last, when every item they name exists.
void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = NewMenu(this, "mnuFile", QStringLiteral("&File"));
    mnuFileNew = NewItem(this, "mnuFileNew", QStringLiteral("&New Project"));
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = NewItem(this, "mnuFileOpen", QStringLiteral("&Open Project..."));
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = NewItem(this, "mnuFileSave", QStringLiteral("&Save Project"));
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = NewItem(this, "mnuFileSaveAs", QStringLiteral("Save Project &As..."));
    mnuFileExport = NewItem(this, "mnuFileExport", QStringLiteral("Export Spec"));
    mnuFileSaveReport = NewItem(this, "mnuFileSaveReport", QStringLiteral("Save &Report..."));
    mnuFilePrint = NewItem(this, "mnuFilePrint", QStringLiteral("&Print..."));
    mnuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrintSetup = NewItem(this, "mnuFilePrintSetup", QStringLiteral("Print Set&up..."));
    mnuFileSend = NewMenu(this, "mnuFileSend", QStringLiteral("Sen&d To"));
    mnuFileSendMail = NewItem(this, "mnuFileSendMail", QStringLiteral("&Mail Recipient..."));
    mnuFileExit = NewItem(this, "mnuFileExit", QStringLiteral("E&xit"));
    // These three need a report; SetReportCommands enables them when the recommend panel comes
    // into view.
    for (QAction* item : {mnuFileExport, mnuFileSaveReport, mnuFilePrint})
        item->setEnabled(false);

    mnuFile->addAction(mnuFileNew);
    mnuFile->addAction(mnuFileOpen);
    mnuFile->addAction(mnuFileSave);
    mnuFile->addAction(mnuFileSaveAs);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    mnuFile->addAction(mnuFileExport);
    mnuFile->addAction(mnuFileSaveReport);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep2"));
    mnuFile->addAction(mnuFilePrint);
    mnuFile->addAction(mnuFilePrintSetup);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep3"));
    mnuFile->addMenu(mnuFileSend);
    mnuFileSend->addAction(mnuFileSendMail);
    mnuFileSep4 = mnuFile->addSeparator();
    mnuFileSep4->setObjectName(QStringLiteral("mnuFileSep4"));
    // Stays hidden with the four recent-file items below it until ShowRecentFiles has a path to
    // show; otherwise the menu would have two separators together.
    mnuFileSep4->setVisible(false);
    // The four items share one object name and are told apart by their Index property. Each
    // handler captures i by value, since the loop variable is gone by the time an item is chosen.
    for (int i = 0; i < 4; ++i) {
        QAction* item = NewItem(this, "mnuFileMRU", QString());
        item->setProperty("Index", i);
        item->setVisible(false);
        mnuFile->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuFileMRU_Click(i); });
        mnuFileMRU[i] = item;
    }
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep5"));
    mnuFile->addAction(mnuFileExit);
    bar->addMenu(mnuFile);

    mnuEdit = NewMenu(this, "mnuEdit", QStringLiteral("&Edit"));
    mnuEditCut = NewItem(this, "mnuEditCut", QStringLiteral("Cu&t"));
    mnuEditCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuEditCopy = NewItem(this, "mnuEditCopy", QStringLiteral("&Copy"));
    mnuEditCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = NewItem(this, "mnuEditPaste", QStringLiteral("&Paste"));
    mnuEditPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction* item : {mnuEditCut, mnuEditCopy, mnuEditPaste})
        mnuEdit->addAction(item);
    bar->addMenu(mnuEdit);

    mnuTools = NewMenu(this, "mnuTools", QStringLiteral("&Tools"));
    mnuToolsDefaults = NewItem(this, "mnuToolsDefaults", QStringLiteral("&Defaults..."));
    mnuToolsOptions = NewItem(this, "mnuToolsOptions", QStringLiteral("&Options..."));
    mnuTools->addAction(mnuToolsDefaults);
    mnuTools->addAction(mnuToolsOptions);
    bar->addMenu(mnuTools);

    mnuHelp = NewMenu(this, "mnuHelp", QStringLiteral("&Help"));
    mnuHelpTopics = NewItem(this, "mnuHelpTopics", QStringLiteral("Help &Topics"));
    mnuHelpWeb = NewMenu(this, "mnuHelpWeb", QStringLiteral("Corvane on the &Web"));
    // The handler and the Index property count from 1 while the array counts from 0, so item 0
    // calls mnuHelpWebSite_Click(1).
    for (int i = 0; i < 2; ++i) {
        QAction* item = NewItem(this, "mnuHelpWebSite", QString());
        item->setProperty("Index", i + 1);
        mnuHelpWeb->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuHelpWebSite_Click(i + 1); });
        mnuHelpWebSite[i] = item;
    }
    mnuHelpAbout = NewItem(this, "mnuHelpAbout", QStringLiteral("&About..."));
    mnuHelp->addAction(mnuHelpTopics);
    mnuHelp->addMenu(mnuHelpWeb);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep1"));
    mnuHelp->addAction(mnuHelpAbout);
    bar->addMenu(mnuHelp);

    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmMain::mnuFileSaveAs_Click);
    connect(mnuFileExport, &QAction::triggered, this, &frmMain::mnuFileExport_Click);
    connect(mnuFileSaveReport, &QAction::triggered, this, &frmMain::mnuFileSaveReport_Click);
    connect(mnuFilePrint, &QAction::triggered, this, &frmMain::mnuFilePrint_Click);
    connect(mnuFilePrintSetup, &QAction::triggered, this, &frmMain::mnuFilePrintSetup_Click);
    connect(mnuFileSendMail, &QAction::triggered, this, &frmMain::mnuFileSendMail_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    // The Edit items are enabled or disabled each time the menu is about to open, from the box it
    // is opened over; the hide signal ends that state.
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmMain::mnuEdit_Click);
    connect(mnuEdit, &QMenu::aboutToHide, this, &frmMain::mnuEdit_Closed);
    connect(mnuEditCut, &QAction::triggered, this, &frmMain::mnuEditCut_Click);
    connect(mnuEditCopy, &QAction::triggered, this, &frmMain::mnuEditCopy_Click);
    connect(mnuEditPaste, &QAction::triggered, this, &frmMain::mnuEditPaste_Click);
    connect(mnuToolsDefaults, &QAction::triggered, this, &frmMain::mnuToolsDefaults_Click);
    connect(mnuToolsOptions, &QAction::triggered, this, &frmMain::mnuToolsOptions_Click);
    connect(mnuHelpTopics, &QAction::triggered, this, &frmMain::mnuHelpTopics_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
}

void frmMain::BuildToolbar() {
    tbrMain = addToolBar(QStringLiteral("Toolbar"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setFloatable(false);
    tbrMain->setIconSize(imgMain->ImageSize());
    // Image lists count from 1. The counter moves once for each button and not for separators,
    // which keeps it in step with BuildImageLists.
    int picture = 1;
    for (const Toolbutton& button : kToolbar) {
        const QString key = QString::fromLatin1(button.key);
        if (SeparatorBefore(key))
            tbrMain->addSeparator();
        QAction* action = tbrMain->addAction(QIcon(imgMain->Picture(picture++)), QString());
        action->setObjectName(key);
        action->setProperty("Key", key);
    }
    // Print and Export have nothing to act on until a sizing run has made a report.
    ToolbarButton(QStringLiteral("butPrint"))->setEnabled(false);
    ToolbarButton(QStringLiteral("butExport"))->setEnabled(false);
    // One signal serves all the buttons, and the slot tells them apart by the "Key" property.
    connect(tbrMain, &QToolBar::actionTriggered, this, &frmMain::tbrMain_ButtonClick);
}

void frmMain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrMain"));
    const char* const texts[] = {"CAPS", "NUM", "INS"};
    for (int i = 0; i < 3; ++i) {
        sbrPanels[i] = new QLabel(QString::fromLatin1(texts[i]), bar);
        sbrPanels[i]->setObjectName(QString::fromLatin1(texts[i]));
        sbrPanels[i]->setAlignment(Qt::AlignCenter);
        sbrPanels[i]->setFrameShape(QFrame::StyledPanel);
        sbrPanels[i]->setFrameShadow(QFrame::Sunken);
        sbrPanels[i]->setMinimumWidth(TwipsToPixelsX(900, this));
        // Permanent widgets sit at the right end and are not covered by temporary status messages.
        bar->addPermanentWidget(sbrPanels[i]);
    }
}

// Searches the toolbar's actions by their "Key" property and gives nullptr when none matches.
// Separators have no key and read as an empty text, so the key asked for must not be empty.
QAction* frmMain::ToolbarButton(const QString& key) const {
    for (QAction* action : tbrMain->actions()) {
        if (action->property("Key").toString() == key)
            return action;
    }
    return nullptr;
}

frmSplash* frmMain::Splash() const {
    return m_splash;
}

// Brings the built window to its starting state and returns false if it cannot be used. The first
// part runs each step apart, so a missing caption or icon does not stop the next step; in the
// second part a CError is shown, the window is closed and nothing after the failed call runs.
bool frmMain::Load() {
    // Steps 1 to 11: a step that fails is passed over.
    Skippable([&] {
        m_splash = new frmSplash(this);
        m_splash->setObjectName(QStringLiteral("frmSplash"));
        m_splash->show();
    });
    Skippable([&] {
        tmrSplash->setInterval(kSplashInterval);
        tmrSplash->start();
    });
    LoadMenuCaptions();
    Skippable([&] {
        const QImage& icon = App("frmMain::Load").AppIcon();
        if (!icon.isNull())
            setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    });
    // The size is set before the frame is measured, because the centring uses the measured frame.
    // The available geometry leaves out desktop panels and docks.
    Skippable([&] {
        resize(TwipsToPixels(kWindowWidth, kWindowHeight, this));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    });
    Skippable([&] { App("frmMain::Load").Project()->SetCreationTime(); });
    Skippable([&] { UpdateCaption(App("frmMain::Load").Project()->ProjName()); });
    // The creation time has just been written into the model, so the flag is cleared after that
    // step and the program starts with an unchanged, untitled project.
    SetProjectChanged(false);
    m_sCurrentProjectFile.clear();
    Skippable([&] { InitializeWebMenu(); });
    Skippable([&] { InitializeToolTips(); });
    // A damaged settings file was kept aside while the model was built; say so once.
    m_settingsNotices = TakeRegistryNotices();

    // Steps 12 to 17: the first failure ends start-up.
    try {
        InitializeOutlookBar();
        InitializePanels();
        // A failure to load the table comes back as text and does not end start-up. It is kept for
        // ShowStartupNotices, which shows it once the window is up.
        m_sMotorTableFailure = LoadMotorPowerConversions(App("frmMain::Load").DBConnectStr());
        ShowRecentFiles();
        mnuFilePrint->setEnabled(false);
        mnuFileExport->setEnabled(false);
        mnuFileSaveReport->setEnabled(false);
        // Until this object exists PointEditMenuAt returns false, so the edit commands do nothing.
        m_oEditMenu = std::make_unique<CEditMenu>();
    } catch (const CError& e) {
        ShowErrorBox(e.Description(), this);
        close();
        return false;
    }
    return true;
}

void frmMain::LoadMenuCaptions() {
    // Sets one caption in its own Skippable. The string is loaded before the control is touched,
    // so a failed load leaves the built-in caption. The type test is made at compile time because
    // QMenu has setTitle and QAction has setText.
    const auto caption = [](auto* control, int id) {
        Skippable([&] {
            const QString text = LoadResString(id);
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(control)>, QMenu>)
                control->setTitle(text);
            else
                control->setText(text);
        });
    };
    caption(mnuFile, 50);
    caption(mnuFileNew, 51);
    caption(mnuFileOpen, 52);
    caption(mnuFileSave, 53);
    caption(mnuFileSaveAs, 54);
    caption(mnuFilePrint, 55);
    caption(mnuFilePrintSetup, 56);
    caption(mnuFileSend, 57);
    caption(mnuFileSendMail, 58);
    caption(mnuFileExit, 59);
    caption(mnuEdit, 70);
    caption(mnuEditCut, 71);
    caption(mnuEditCopy, 72);
    caption(mnuEditPaste, 73);
    caption(mnuTools, 75);
    caption(mnuToolsDefaults, 76);
    caption(mnuToolsOptions, 77);
    caption(mnuHelp, 85);
    caption(mnuHelpTopics, 86);
    caption(mnuHelpAbout, 89);
}

// Puts the project name before the brand's product title. Brand 0 joins strings 10 and 11, brand 1
// joins 20 and 21, and the name "Plant" gives "Plant - " followed by that title. A blank name
// gives the title alone, and a string that cannot be loaded gives the fixed title in the handler.
QString frmMain::CaptionFor(const QString& sProjectName, qint32 lBrandLabel) {
    try {
        QString brand;
        if (lBrandLabel == 0)
            brand = LoadResString(10) + QLatin1Char(' ') + LoadResString(11);
        else if (lBrandLabel == 1)
            brand = LoadResString(20) + QLatin1Char(' ') + LoadResString(21);
        const QString name = TrimBlanks(sProjectName);
        return name.isEmpty() ? brand : name + QStringLiteral(" - ") + brand;
    } catch (const CError&) {
        return QStringLiteral("Generator Set Sizing");
    }
}

void frmMain::UpdateCaption(const QString& sProjectName) {
    setWindowTitle(CaptionFor(sProjectName, App("frmMain::UpdateCaption").BrandLabel()));
}

std::array<QString, 2> frmMain::WebSitesFor(qint32 lBrandLabel) {
    // Brand 0 takes the first pair; any other value takes the second, so the index stays within
    // the table whatever number comes in.
    const auto& sites = kWebSites[lBrandLabel == 0 ? 0 : 1];
    return {QString::fromLatin1(sites[0]), QString::fromLatin1(sites[1])};
}

// Both addresses are written into the item captions, from which mnuHelpWebSite_Click reads them
// back. On a failure the whole submenu is disabled, so no item with an empty or old address can be
// chosen.
void frmMain::InitializeWebMenu() {
    try {
        const qint32 brand = App("frmMain::InitializeWebMenu").BrandLabel();
        mnuHelpWeb->setTitle(LoadBrandString(BrandText::WebMenu, brand));
        const std::array<QString, 2> sites = WebSitesFor(brand);
        // The caption is the address that is opened.
        mnuHelpWebSite[0]->setText(sites[0]);
        mnuHelpWebSite[1]->setText(sites[1]);
    } catch (const std::exception&) {
        mnuHelpWeb->setEnabled(false);
    }
}

void frmMain::InitializeToolTips() {
    for (const Toolbutton& button : kToolbar) {
        // Each button has its own Skippable, so one string that fails to load costs only its own
        // tip.
        Skippable([&] {
            if (QAction* action = ToolbarButton(QString::fromLatin1(button.key)))
                action->setToolTip(LoadResString(button.tipId));
        });
    }
}

// Each item gets a key, a title, a picture number counted from 1 and the value it raises when
// chosen. The raise values 0 to 3 are the selections SwitchPanel tests for, so the two must change
// together. A failure is turned into CError 31, the type that Load catches.
void frmMain::InitializeOutlookBar() {
    try {
        barMain->SetLargeIcons(QStringLiteral("imgOutlook"));
        barMain->SetSmallIcons(QStringLiteral("imgOutlook"));
        barMain->AddItem(QStringLiteral("Project"), LoadResString(125), 1, 0);
        barMain->AddItem(QStringLiteral("Power System"), LoadResString(126), 2, 1);
        barMain->AddItem(QStringLiteral("Load Profile"), LoadResString(127), 3, 2);
        barMain->AddItem(QStringLiteral("Recommend"), LoadResString(128), 4, 3);
    } catch (const std::exception&) {
        throw CError(31, QStringLiteral("frmMain.InitializeOutlookBar"),
                     QStringLiteral("Error adding buttons to the outlook bar."));
    }
}

// Connects the panels to the model before anything is displayed. The panel's model, the metric
// option and the dialog opener are set first, then the two editing panels are filled, and the
// minimum size is taken last.
void frmMain::InitializePanels() {
    CApplication& app = App("frmMain::InitializePanels");
    panPwrSys->SetPowerSystem(app.PowerSystem());
    // A function is passed and not a value, so the panel can ask for the present setting whenever
    // it needs it.
    panPwrSys->SetMetricOption([] { return gApp && gApp->IsMetric(); });
    // Only the raw pointer is handed over; m_oLoadDialogs keeps the ownership, so it has to last
    // as long as the load profile may open a dialog.
    app.LoadProfile()->SetDialogOpener(m_oLoadDialogs.get());
    // Wraps the application's designer once. SwitchPanel hands this same object to the recommend
    // panel at each sizing run, so it has to be made before the side bar is used.
    m_oDesignerResults = std::make_unique<DesignerResultsOf<CDesigner>>(*app.Designer());
    InitializeProjPanel();
    InitializePwrSysPanel();
    stkPanels->setCurrentWidget(panProject);
    // The lists are filled now, so the power-system panel knows its width.
    KeepPanelsWhole();
}

void frmMain::InitializeProjPanel() {
    // A failure here is reported and start-up goes on, unlike a failure to fill the connection
    // list, which ends it.
    try {
        App("frmMain::InitializeProjPanel").Project()->Display(*panProject);
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("An error occured while initializing the project information panel."),
                    MsgButtons::OK, MsgIcon::None, QString(), this);
    }
}

// Reads the lists for the power-system panel, fills them and then displays the model. The three
// stages fail differently: connections raise CError 30 and end start-up, voltages bring a message
// and default values, and the display brings only a message.
void frmMain::InitializePwrSysPanel() {
    const QString source = QStringLiteral("frmMain.InitializePwrSysPanel");
    // A query that fails leaves its rows empty; the panel's list then reports the failure.
    CDbRows connections;
    CDbRows voltages;
    {
        // The inner block ends the connection's life before the panel is filled; the rows are held
        // outside it and are used afterwards.
        CDbConnection db;
        // If the database does not open, both queries are skipped and both row sets stay empty.
        // Once it is open, each query has its own Skippable, so a failure of the first does not
        // prevent the second.
        Skippable([&] {
            db.Open(App("frmMain::InitializePwrSysPanel").DBConnectStr());
            Skippable(
                [&] { connections = db.Select(QStringLiteral("Select * from Connections ORDER BY rowid")); });
            // Each voltage once, in the order the table first holds it.
            Skippable([&] {
                // Grouping folds repeats and min(rowid) orders the groups by their first row: a
                // table holding 480, 208, 480, 240 gives 480, 208, 240.
                voltages = db.Select(
                    QStringLiteral("Select VoltageLL from [Gensets] GROUP BY VoltageLL ORDER BY min(rowid)"));
            });
        });
    }

    ::panPwrSys* panel = panPwrSys;
    try {
        panel->SetConnections(connections);
    } catch (const std::exception&) {
        throw CError(30, source,
                     QStringLiteral("Error initializing connection options in power system panel."));
    }
    try {
        panel->SetVoltages(voltages);
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral(
                        "An error occured while filling voltage selections.\nDefault values have been used."),
                    MsgButtons::OK, MsgIcon::None, QString(), this);
    }
    // Comes after both lists have had their rows, since the model's values are shown in a panel
    // that offers those lists.
    try {
        const CApplication& app = App("frmMain::InitializePwrSysPanel");
        app.PowerSystem()->Display(*panel, app.IsMetric());
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("An error occured while initializing the power system information."),
                    MsgButtons::OK, MsgIcon::None, QString(), this);
    }
}

// Called back by the options dialog, so the panel changes its units while that dialog is still
// running.
void frmMain::PwrSysUnitsChanged(bool bToMetric) {
    panPwrSys->SetMetricUnits(bToMetric);
}

// Reads the values named "1", "2" and so on until one is empty or cannot be read. A gap therefore
// ends the list: with 1, 2 and 4 stored, only the first two are returned. Any failure gives the
// paths read so far, or an empty list.
QStringList frmMain::GetRecentFiles() const {
    QStringList files;
    Skippable([&] {
        clsTMX_Registry& reg = *App("frmMain::GetRecentFiles").Registry();
        // The registry object belongs to the application and is shared, so root, subkey and the
        // create option are set afresh before each use.
        reg.SetRootKey(kHKeyLocalMachine);
        reg.SetSubKey(gApp->BaseRegistrySubkey() + QStringLiteral("Recent Files"));
        // Reading must not create the key; AddRecentFile is the one that does.
        reg.SetAutoCreate(false);
        // The reading has its own Skippable so that CloseKey still runs when the key cannot be
        // opened or a read fails.
        Skippable([&] {
            reg.OpenKey();
            for (int n = 1;; ++n) {
                // Declared inside the loop, so a read that fails leaves it empty and ends the
                // loop. One kept from the round before would make the loop endless.
                QString value;
                Skippable([&] { value = reg.Value(QString::number(n), clsTMX_Registry::rtText).toString(); });
                if (value.isEmpty())
                    break;
                files.append(value);
            }
        });
        Skippable([&] { reg.CloseKey(); });
    });
    return files;
}

// Looks in the menu items and not in the registry, so ShowRecentFiles must run after each
// AddRecentFile for the next test to be right. The comparison is exact, including case. An unused
// item holds an empty text, so an empty path counts as listed and is never stored.
bool frmMain::IsRecentFile(const QString& sPath) const {
    for (const QAction* item : mnuFileMRU)
        if (item->data().toString() == sPath)
            return true;
    return false;
}

void frmMain::AddRecentFile(const QString& sPath) {
    // A file already listed keeps its place.
    if (IsRecentFile(sPath))
        return;
    Skippable([&] {
        clsTMX_Registry& reg = *App("frmMain::AddRecentFile").Registry();
        reg.SetRootKey(kHKeyLocalMachine);
        reg.SetSubKey(gApp->BaseRegistrySubkey() + QStringLiteral("Recent Files"));
        reg.SetAutoCreate(true);
        Skippable([&] {
            reg.OpenKey();
            // The oldest of four falls off.
            for (int k = 3; k >= 1; --k) {
                // Going down from 3 moves each value before its place is overwritten. With A, B,
                // C, D stored and X added, C goes to 4 over D, B to 3 and A to 2, and X then takes
                // 1. Empty places are not copied, and a failed move does not stop the others.
                Skippable([&] {
                    const QString value = reg.Value(QString::number(k), clsTMX_Registry::rtText).toString();
                    if (!value.isEmpty())
                        reg.SetValue(QString::number(k + 1), clsTMX_Registry::rtText, value);
                });
            }
            reg.SetValue(QStringLiteral("1"), clsTMX_Registry::rtText, sPath);
        });
        Skippable([&] { reg.CloseKey(); });
    });
}

// Fills the items from the front and shows only as many as there are paths, four at most. Items
// beyond the list are left as they are and nothing is hidden here.
void frmMain::ShowRecentFiles() {
    const QStringList files = GetRecentFiles();
    for (qsizetype i = 0; i < files.size() && i < static_cast<qsizetype>(mnuFileMRU.size()); ++i) {
        mnuFileSep4->setVisible(true);
        // The item keeps the path as it is; the caption doubles "&" so that it shows as typed.
        QString caption = files.at(i);
        // In a menu a single "&" marks the access key: "R&D.prj" has to be set as "R&&D.prj" to
        // read as typed. The path in the item's data stays unchanged, because that is what gets
        // opened.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        mnuFileMRU[i]->setText(caption);
        mnuFileMRU[i]->setData(files.at(i));
        mnuFileMRU[i]->setVisible(true);
    }
}

// Serves two purposes: it lays out the client area when that changes size, and it remembers which
// widget had the focus before the menu bar took it. Installed on the application, it sees the
// events of all objects, so the cheap tests on the event type come first.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize)
        ArrangeClient();
    // The cast is valid only because the event type has been tested just before it.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Leaves out the menu bar itself and widgets of other windows, so m_focusBeforeMenuBar
        // names a widget of this window that mnuEdit_Click can fall back on.
        if (widget && widget != menuWidget() && widget->window() == this) {
            m_focusBeforeMenuBar = widget;
            // A text box drops its selection when the menu bar takes the focus (Alt, a menu's
            // access key) and keeps it when a menu does; the Edit menu acts on that selection.
            if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                // The box is told of a focus loss to a popup instead. That event passes through
                // this same filter, but its reason differs, so it is not replaced again. Returning
                // true then keeps the first event from the box, which would otherwise drop its
                // selection after all.
                QFocusEvent asForAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
                QCoreApplication::sendEvent(line, &asForAMenu);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::ArrangeClient() {
    // The client area lies between the toolbar and the status bar, so the side bar's top, the
    // toolbar's height plus the gap, is the gap here.
    const double innerHeight = PixelsToTwipsY(m_client->height(), m_client);
    const double barTop = kBarGap;
    const double barHeight = innerHeight - barTop - kMargin;
    // Top, left and width are set first with the present height, so they are right even when the
    // new height is negative and the second call is skipped.
    barMain->setGeometry(
        TwipsToPixels(kBarLeft, barTop, kBarWidth, PixelsToTwipsY(barMain->height(), barMain), barMain));
    // A window too small for the bar keeps the bar's last height.
    if (barHeight >= 0)
        barMain->setGeometry(TwipsToPixels(kBarLeft, barTop, kBarWidth, barHeight, barMain));
    // Must come last, because the panels take their position from the side bar's new geometry.
    PositionPanel(stkPanels);
}

// The window may not shrink below the size at which every panel shows all its controls whole.
void frmMain::KeepPanelsWhole() {
    // A stacked widget's hint covers all its pages and not only the one in view, so the limit
    // holds whichever panel is chosen later.
    const QSize panels = stkPanels->minimumSizeHint();
    // One pixel each way for the rounding of the twips layout.
    const int width = TwipsToPixelsX(kBarLeft + kBarWidth + kMargin, m_client) + panels.width() +
                      TwipsToPixelsX(kMargin, m_client) + 1;
    const int height =
        TwipsToPixelsY(kBarGap, m_client) + panels.height() + TwipsToPixelsY(kMargin, m_client) + 1;
    // The limit is set on the client widget; the main window's layout adds the menu bar, toolbar
    // and status bar around it.
    m_client->setMinimumSize(width, height);
}

// Puts the panel beside the side bar with the same top and height, and fills the rest of the width
// up to the right margin. The side bar must already be placed.
void frmMain::PositionPanel(QWidget* panel) {
    const double tpx = TwipsPerPixelX(m_client);
    const double tpy = TwipsPerPixelY(m_client);
    const QRect bar = barMain->geometry();
    const double top = bar.y() * tpy;
    const double height = bar.height() * tpy;
    const double left = (bar.x() + bar.width()) * tpx + kMargin;
    // At 15 twips to the pixel, a bar 89 pixels wide at 0 puts the left edge at 1335 + 80 = 1415.
    // A client 800 pixels wide has 12000 twips, so the panel gets 12000 - 1415 - 80 = 10505.
    const double width = PixelsToTwipsX(m_client->width(), m_client) - left - kMargin;
    // The first value refused ends this panel's placement.
    QRect r = panel->geometry();
    r.moveTop(TwipsToPixelsY(top, m_client));
    // With no room in height only the new top is applied; the panel keeps its left edge and its
    // size.
    if (height < 0) {
        panel->setGeometry(r);
        return;
    }
    r.setHeight(TwipsToPixelsY(height, m_client));
    r.moveLeft(TwipsToPixelsX(left, m_client));
    // With no room in width the new top, height and left edge are applied and the old width stays.
    if (width < 0) {
        panel->setGeometry(r);
        return;
    }
    r.setWidth(TwipsToPixelsX(width, m_client));
    panel->setGeometry(r);
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The splash stays in front of the window it belongs to until its timer closes it.
    if (m_splash && m_splash->isVisible())
        m_splash->raise();
    // A window is shown again after being hidden or minimised, so the flag limits the start-up
    // notices to the first time.
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // Once the window is up, so that the box has the window behind it.
        QTimer::singleShot(0, this, &frmMain::ShowStartupNotices);
    }
}

void frmMain::ShowStartupNotices() {
    for (const QString& notice : m_settingsNotices)
        ShowMessage(notice, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    if (!m_sMotorTableFailure.isEmpty())
        ShowMessage(m_sMotorTableFailure, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
}

// Asks before changes are lost; Yes closes without saving and No keeps the window open. If the
// question itself fails, the window closes all the same, so an error here cannot make the program
// impossible to leave.
void frmMain::closeEvent(QCloseEvent* event) {
    try {
        if (ProjectChanged()) {
            // The window can be closed after a start-up that failed, so a missing application
            // object falls back to brand 0.
            const qint32 brand = gApp ? gApp->BrandLabel() : 0;
            const MsgAnswer answer =
                ShowMessage(QStringLiteral("The project has been changed.\nExit anyway?"), MsgButtons::YesNo,
                            MsgIcon::Question, LoadBrandString(BrandText::Product, brand), this);
            if (answer == MsgAnswer::No) {
                event->ignore();
                return;
            }
        }
    } catch (const std::exception&) {
    }
    event->accept();
    Skippable([&] {
        if (m_splash)
            m_splash->close();
    });
    // Load creates the log window without a parent, so it is not deleted together with this one.
    Skippable([] { frmErrLog::Unload(); });
}

void frmMain::tmrSplash_Timer() {
    // A QTimer repeats by default; stopping it makes this run once for each start.
    tmrSplash->stop();
    if (m_splash) {
        m_splash->close();
        delete m_splash.data();
    }
}

void frmMain::barMain_ItemSelected(qint32 lRaiseValue) {
    try {
        SwitchPanel(lRaiseValue);
    } catch (const CError& e) {
        ShowErrorBox(CommandErrorText(e), this);
    }
}

// Changes the panel in view. The project and power-system panels are stored in the model first,
// because the panel being opened may work from what was typed in them. The selection is the raise
// value of a side-bar item: 0 project, 1 power system, 2 load profile, 3 recommend; another value
// stores and changes nothing in view.
void frmMain::SwitchPanel(qint32 lSelection) {
    CApplication& app = App("frmMain::SwitchPanel");
    panProject->Store(*app.Project());
    if (lSelection == 1) {
        // The power-system panel is where a refused field is put right, so it always opens; the
        // refusal is still reported once it is in view.
        std::optional<CError> refused;
        // The refusal is held, not handled: it is thrown again below, after the panel has been
        // shown and the report commands are off.
        try {
            panPwrSys->Store(*app.PowerSystem());
        } catch (const CError& e) {
            refused = e;
        }
        panPwrSys->SetProjectName(panProject->ProjectName());
        ShowOnly(panPwrSys);
        SetReportCommands(false);
        if (refused)
            throw *refused;
        return;
    }
    // For the other panels a refused field raises its error here, before anything in view changes,
    // so the user stays where the report commands and the panel still match.
    panPwrSys->Store(*app.PowerSystem());
    switch (lSelection) {
    case 0:
        ShowOnly(panProject);
        SetReportCommands(false);
        break;
    case 2:
        // The name is taken from the project panel at each switch, so a name just typed appears
        // here without a separate update.
        panLoadProfile->SetProjectName(panProject->ProjectName());
        ShowOnly(panLoadProfile);
        SetReportCommands(false);
        break;
    case 3: {
        const CLoadProfile& profile = *app.LoadProfile();
        // Steps are numbered from 1. The count is tested first, so step 1 is asked for only when
        // it exists. Only the first step is checked for loads; the return below leaves the former
        // panel in view.
        if (profile.NumLoadSteps() < 1 || profile.LoadStep(1).NumLoads() < 1) {
            Beep();
            // The application's title, whatever the brand.
            ShowMessage(QStringLiteral("At least one load and load step must be entered."), MsgButtons::OK,
                        MsgIcon::Exclamation, QString(), this);
            return;
        }
        ShowOnly(panRecommend);
        SetReportCommands(true);
        panRecommend->SetDesigner(m_oDesignerResults.get());
        // The order matters: the designer first selects the gensets, then chooses the sets among
        // them, and only then does the panel display the result.
        app.Designer()->SelectGensets();
        app.Designer()->ChooseSets();
        panRecommend->DisplayChosenSets();
        break;
    }
    default:
        break;
    }
}

// Writes to m_sCurrentProjectFile, which the caller must have set. The CProjectFile is made anew
// for each write and works on the live model and panels. A clock is passed on only when
// m_projectFileClock has been set; otherwise the file object keeps its own.
void frmMain::WriteProjectFile() {
    CApplication& app = App("frmMain::WriteProjectFile");
    CProjectFile file(*app.Project(), *app.PowerSystem(), *app.LoadProfile(), m_oProjectFileViews.get());
    file.SetBrandLabel(app.BrandLabel());
    if (m_projectFileClock)
        file.SetClock(m_projectFileClock);
    file.WriteProjectFile(m_sCurrentProjectFile);
}

// Reads straight into the application's model and through the views into the panels. It changes
// neither the current file name nor the report; TakeReadProject does that from the result.
ProjectFileRead frmMain::ReadProjectFile(const QString& sPath) {
    CApplication& app = App("frmMain::ReadProjectFile");
    CProjectFile file(*app.Project(), *app.PowerSystem(), *app.LoadProfile(), m_oProjectFileViews.get());
    file.SetBrandLabel(app.BrandLabel());
    return file.ReadProjectFile(sPath);
}

void frmMain::ShowOnly(QWidget* panel) {
    stkPanels->setCurrentWidget(panel);
}

// Keeps the menu and the toolbar in step. Save Report has no toolbar button, which is why three
// items are set but only two keys.
void frmMain::SetReportCommands(bool bEnabled) {
    mnuFileSaveReport->setEnabled(bEnabled);
    mnuFilePrint->setEnabled(bEnabled);
    mnuFileExport->setEnabled(bEnabled);
    for (const char* key : {"butPrint", "butExport"})
        if (QAction* button = ToolbarButton(QString::fromLatin1(key)))
            button->setEnabled(bEnabled);
}

// Runs the same handlers as the menu items, so a command behaves alike from both places.
void frmMain::tbrMain_ButtonClick(QAction* button) {
    if (!button)
        return;
    const QString key = button->property("Key").toString();
    // A failure inside a command that does not handle it itself ends that command silently.
    Skippable([&] {
        if (key == QLatin1String("butNew"))
            mnuFileNew_Click();
        else if (key == QLatin1String("butOpen"))
            mnuFileOpen_Click();
        else if (key == QLatin1String("butSave"))
            mnuFileSave_Click();
        else if (key == QLatin1String("butExport"))
            mnuFileExport_Click();
        else if (key == QLatin1String("butPrint"))
            mnuFilePrint_Click();
        else if (key == QLatin1String("butCut"))
            mnuEditCut_Click();
        else if (key == QLatin1String("butCopy"))
            mnuEditCopy_Click();
        else if (key == QLatin1String("butPaste"))
            mnuEditPaste_Click();
        else if (key == QLatin1String("butHelp"))
            mnuHelpTopics_Click();
    });
}

QString frmMain::ProductTitle() const {
    return LoadBrandString(BrandText::Product, gApp ? gApp->BrandLabel() : 0);
}

// Decides whether a command may replace the open project. Discarded means that there was nothing
// to save or that the user gave it up, Saved lets the command go on after a save was asked for,
// and Stop ends it.
frmMain::UnsavedChanges frmMain::AskAboutUnsavedChanges() {
    if (!ProjectChanged())
        return UnsavedChanges::Discarded;
    switch (
        ShowMessage(LoadResString(110), MsgButtons::YesNoCancel, MsgIcon::Question, ProductTitle(), this)) {
    case MsgAnswer::No:
        return UnsavedChanges::Discarded;
    case MsgAnswer::Yes:
        break;
    // Takes in Cancel and any other answer, so the project is given up only on an explicit No.
    default:
        return UnsavedChanges::Stop;
    }
    try {
        // SaveProject returns false when its file dialog is cancelled, and that stops the calling
        // command too.
        return SaveProject() ? UnsavedChanges::Saved : UnsavedChanges::Stop;
    } catch (const CError&) {
        const MsgAnswer anyway =
            ShowMessage(LoadResString(111) + QStringLiteral("\nOpen a new project anyway?"),
                        MsgButtons::YesNo, MsgIcon::Exclamation, ProductTitle(), this);
        return anyway == MsgAnswer::Yes ? UnsavedChanges::Saved : UnsavedChanges::Stop;
    }
}

// Resets the model and the panels part by part. One failed part does not keep the others from
// being reset; the first error is raised at the end, when the window is in a known state.
void frmMain::NewProject() {
    std::optional<CError> failure;
    // Runs one part and keeps only the first CError, since later ones may just follow from it.
    // Errors of other types are not held and leave NewProject at once.
    const auto step = [&](auto&& run) {
        try {
            run();
        } catch (const CError& e) {
            if (!failure)
                failure = e;
        }
    };
    // Fetched outside the steps, so without an application object the error is raised before
    // anything has been changed.
    CApplication& app = App("frmMain::NewProject");
    SetProjectChanged(false);
    m_sCurrentProjectFile.clear();

    // Each model part is reset before its panel displays it; the other way round, the panel would
    // show the old values again.
    step([&] { app.PowerSystem()->ResetDefaults(); });
    step([&] { app.PowerSystem()->Display(*panPwrSys, app.IsMetric()); });
    step([&] { panPwrSys->SetProjectName(QString()); });

    step([&] { app.Project()->SetCreationTime(); });
    step([&] { app.Project()->ResetDefaults(); });
    step([&] { app.Project()->Display(*panProject); });
    step([&] { panProject->SetProjectName(QString()); });

    step([&] { app.LoadProfile()->DeleteAllLoadSteps(); });
    step([&] { panLoadProfile->ClearAllLoads(); });
    step([&] { panLoadProfile->SetProjectName(QString()); });

    // No report of the previous project may be printed or exported over the new one.
    step([&] { panRecommend->ClearReport(); });
    // Has to follow the resets, because SwitchPanel stores the project and power-system panels
    // back in the model. Panels still holding the old project would undo the reset.
    step([&] { SwitchPanel(0); });
    if (failure) {
        // A failed step may have stopped the switch before the project panel came into view.
        ShowOnly(panProject);
        SetReportCommands(false);
        // A half-reset project is never taken for a clean one.
        SetProjectChanged(true);
        throw *failure;
    }
}

void frmMain::mnuFileNew_Click() {
    if (AskAboutUnsavedChanges() == UnsavedChanges::Stop)
        return;
    try {
        NewProject();
    } catch (const CError& e) {
        ShowErrorBox(CommandErrorText(e), this);
    }
}

namespace {

// Shared by the open and save dialogs, so that both offer the same files.
QStringList ProjectFilters() {
    // "*" and not "*.*", which misses names without a dot.
    return {QStringLiteral("Project Files (*.prj)"), QStringLiteral("All Files (*)")};
}

} // namespace

// Returns true when the file was written and false when the user cancelled the name dialog; a
// failed write raises its CError. An untitled project is passed to SaveProjectAs.
bool frmMain::SaveProject() {
    if (m_sCurrentProjectFile.isEmpty())
        return SaveProjectAs();
    WriteProjectFile();
    // The project is already on disk here, so trouble with the recent list does not turn the save
    // into a failure.
    Skippable([&] {
        AddRecentFile(m_sCurrentProjectFile);
        ShowRecentFiles();
    });
    return true;
}

// Asks for a file name, writes the project there and makes that file the current one. An empty
// answer is a cancel and leaves everything as it was.
bool frmMain::SaveProjectAs() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = LoadResString(121);
    request.folder = DialogStartFolder(App("frmMain::SaveProjectAs").ProjectPath());
    request.proposedName = ProposedFileName(QStringLiteral("prj"));
    request.filters = ProjectFilters();
    request.defaultSuffix = QStringLiteral("prj");
    request.confirmOverwrite = true;
    request.owner = this;
    const QString file = ShowFileDialog(request);
    if (file.isEmpty())
        return false;

    // WriteProjectFile writes to the member, so the new name has to be set before the write. The
    // old one is kept so that a failed write can put it back before the error goes on to the
    // caller.
    const QString previous = m_sCurrentProjectFile;
    m_sCurrentProjectFile = file;
    try {
        WriteProjectFile();
    } catch (const CError&) {
        // A file that was not written is not the project's file.
        m_sCurrentProjectFile = previous;
        throw;
    }
    Skippable([&] {
        AddRecentFile(m_sCurrentProjectFile);
        ShowRecentFiles();
    });
    // Reached only after a successful write, so a failed one leaves the project marked as changed.
    SetProjectChanged(false);
    return true;
}

void frmMain::mnuFileSave_Click() {
    try {
        SaveProject();
    } catch (const CError& e) {
        ShowErrorBox(CommandErrorText(e), this);
    }
}

void frmMain::mnuFileSaveAs_Click() {
    try {
        SaveProjectAs();
    } catch (const CError& e) {
        ShowErrorBox(CommandErrorText(e), this);
    }
}

// Asks for a file and reads it. No value means the user cancelled; otherwise the reader's result
// is returned after it has been taken over. A read error is raised again under this function's
// name with its number and text kept. Unsaved changes must have been dealt with before the call.
std::optional<ProjectFileRead> frmMain::OpenProject() {
    const CApplication& app = App("frmMain::OpenProject");
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = LoadResString(122);
    request.folder = DialogStartFolder(app.ProjectPath());
    request.filters = ProjectFilters();
    request.defaultSuffix = QStringLiteral("prj");
    request.owner = this;
    const QString file = ShowFileDialog(request);
    if (file.isEmpty())
        return std::nullopt;

    ProjectFileRead result = ProjectFileRead::Refused;
    try {
        result = ReadProjectFile(file);
    } catch (const CError& e) {
        throw CError(e.Number(), QStringLiteral("frmMain::OpenProject"), e.Description());
    }
    TakeReadProject(file, result);
    return result;
}

// Brings the window in line with what the reader did. Both the open dialog and the recent-file
// items end here, so that file name, changed flag, report and panel names are treated alike.
void frmMain::TakeReadProject(const QString& sPath, ProjectFileRead result) {
    // A refused file leaves the open project, its file and its unsaved changes as they were.
    if (result == ProjectFileRead::Refused)
        return;
    // A file read only in part is not the project's file: a plain Save would write the part over the
    // whole, so the project goes untitled and Save asks for a name. It stays marked as changed, as
    // the reader left it.
    m_sCurrentProjectFile = result == ProjectFileRead::Loaded ? sPath : QString();
    if (result == ProjectFileRead::Loaded)
        SetProjectChanged(false);
    // The old report belongs to the former project, so it is cleared and its commands are disabled
    // until the next sizing run.
    Skippable([&] { panRecommend->ClearReport(); });
    SetReportCommands(false);
    Skippable([&] {
        const QString name = App("frmMain::TakeReadProject").Project()->ProjName();
        panPwrSys->SetProjectName(name);
        panLoadProfile->SetProjectName(name);
    });
}

// Asks about unsaved changes, then opens a file. With nothing to save or the changes given up, the
// project panel is shown first. That switch is inside the try, so an error from it is reported in
// the same box as a failed read.
void frmMain::OpenProjectCommand() {
    try {
        switch (AskAboutUnsavedChanges()) {
        case UnsavedChanges::Stop:
            return;
        case UnsavedChanges::Discarded:
            SwitchPanel(0);
            break;
        case UnsavedChanges::Saved:
            // The panel in view stays in view.
            break;
        }
        OpenProject();
    } catch (const CError& e) {
        ShowMessage(QStringLiteral("Unable to open project file.\n") + e.Description(), MsgButtons::OK,
                    MsgIcon::Exclamation, ProductTitle(), this);
    }
}

void frmMain::mnuFileOpen_Click() {
    OpenProjectCommand();
}

// Proposes the current file's name, or else the project name, with the wanted extension.
// "plant.v2.prj" gives "plant.v2.rtf", since only the last suffix is taken off, and a project
// called "Hall A/B" gives "Hall A_B.rtf". With neither name the proposal is empty.
QString frmMain::ProposedFileName(const QString& sExtension) const {
    // The project's own name, never what another dialog left.
    QString base;
    if (!m_sCurrentProjectFile.isEmpty())
        base = QFileInfo(m_sCurrentProjectFile).completeBaseName();
    else
        base = panProject->ProjectName().trimmed();
    // A project name is no path: a "/" in it would send the dialog into a folder that is not there.
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (base.isEmpty())
        return QString();
    return base + QLatin1Char('.') + sExtension;
}

// Exports the data behind the report now in the recommend panel, which is why the command is
// enabled only while that panel is in view. A cancelled dialog ends it without a message.
void frmMain::mnuFileExport_Click() {
    try {
        const CApplication& app = App("frmMain::mnuFileExport_Click");
        FileDialogRequest request;
        request.title = QStringLiteral("Export Spec. Data");
        request.folder = DialogStartFolder(app.ProjectPath());
        request.proposedName = ProposedFileName(QStringLiteral("aps"));
        request.filters = {QStringLiteral("Spec. Export Files (*.aps)"), QStringLiteral("All Files (*)")};
        request.defaultSuffix = QStringLiteral("aps");
        // The export keeps what else an existing file holds, so replacing it is no question.
        request.confirmOverwrite = false;
        request.owner = this;
        const QString file = ShowFileDialog(request);
        if (file.isEmpty())
            return;
        panRecommend->ExportSpec(file);
    } catch (const std::exception&) {
        ShowErrorBox(QStringLiteral("An error occured while attempting to export the spec."), this);
    }
}

void frmMain::mnuFileSaveReport_Click() {
    try {
        FileDialogRequest request;
        request.title = QStringLiteral("Save Report");
        request.folder = DialogStartFolder(App("frmMain::mnuFileSaveReport_Click").ProjectPath());
        request.proposedName = ProposedFileName(QStringLiteral("rtf"));
        request.filters = {QStringLiteral("Rich Text Files (*.rtf)"), QStringLiteral("All Files (*)")};
        request.defaultSuffix = QStringLiteral("rtf");
        request.confirmOverwrite = true;
        request.owner = this;
        const QString file = ShowFileDialog(request);
        if (file.isEmpty())
            return;
        panRecommend->SaveReport(file);
    } catch (const std::exception&) {
        ShowErrorBox(QStringLiteral("An error occured while attempting to save the report."), this);
    }
}

void frmMain::mnuFilePrint_Click() {
    try {
        // The recommend panel does the printing; this handler only turns a failure into a message.
        panRecommend->PrintReport();
    } catch (const std::exception&) {
        ShowErrorBox(QStringLiteral("An error occured while attempting to print the report."), this);
    }
}

void frmMain::mnuFilePrintSetup_Click() {
    try {
        // A cancel keeps the printer as it was and is no error.
        RunPrintSetup(ApplicationPrinter(), this);
    } catch (const std::exception&) {
        ShowErrorBox(QStringLiteral("An error occured while attempting to setup the printer."), this);
    }
}

void frmMain::mnuFileSendMail_Click() {
    try {
        // The project is written first, so the attachment holds the present state. A cancelled
        // name dialog ends the command without a message, while a failed write is reported below.
        if (!SaveProject())
            return;
    } catch (const CError&) {
        ShowMessage(QStringLiteral("Can not save project file for attachment."), MsgButtons::OK,
                    MsgIcon::Stop, QString(), this);
        return;
    }
    if (m_sCurrentProjectFile.isEmpty())
        return;
    // The outcome arrives through the function passed here, so the message about a composer that
    // did not open belongs in it and not after the call.
    ComposeMailWithAttachment(m_sCurrentProjectFile, this, [this](bool bTaken) {
        if (!bTaken)
            ShowMessage(QStringLiteral("Unable to open the desktop's mail composer."), MsgButtons::OK,
                        MsgIcon::Stop, QString(), this);
    });
}

// The index counts from 0, as the items were built. The path goes straight to the reader without a
// file dialog, then through the same TakeReadProject as a file chosen there.
void frmMain::mnuFileMRU_Click(int index) {
    // The path as the item keeps it; the caption has its "&" doubled.
    const QString path = mnuFileMRU.at(static_cast<std::size_t>(index))->data().toString();
    if (path.isEmpty())
        return;
    if (AskAboutUnsavedChanges() == UnsavedChanges::Stop)
        return;
    try {
        TakeReadProject(path, ReadProjectFile(path));
    } catch (const CError& e) {
        // Only a file that is not found gets the second chance, and Yes opens the file dialog
        // instead of trying the same path again. Other errors are just shown.
        if (e.Number() == ErrNum::FileNotFound) {
            const MsgAnswer again = ShowMessage(QStringLiteral("Project file not found.\nTry Again?"),
                                                MsgButtons::YesNo, MsgIcon::Stop, QString(), this);
            if (again == MsgAnswer::Yes)
                OpenProjectCommand();
            return;
        }
        ShowErrorBox(CommandErrorText(e), this);
    }
}

// Gives the widget back if it can be the target of an edit command: a text box of this window that
// is visible and enabled. A null pointer or anything else gives nullptr, so callers can pass
// whatever had the focus.
QWidget* frmMain::EditBoxOf(QWidget* widget) const {
    // A box on a panel that has gone out of view is no target.
    if (!widget || widget->window() != this || !widget->isVisible() || !widget->isEnabled())
        return nullptr;
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget))
        return widget;
    return nullptr;
}

QWidget* frmMain::EditCommandBox() const {
    // While the menu is open the focus may be on the menu bar, so the box remembered at opening
    // counts. It is tested again, because it may have been hidden or disabled since.
    if (m_bEditMenuOpen)
        return EditBoxOf(m_editMenuBox);
    // The window's own focus child, also while a message box has the activation.
    return EditBoxOf(focusWidget());
}

// Makes the box the target of m_oEditMenu and returns false when there is no box or the menu
// object has not been made yet. Cut, Copy and Paste act on the last box set, so this must run
// before each of them.
bool frmMain::PointEditMenuAt(QWidget* box) {
    if (!box || !m_oEditMenu)
        return false;
    // The read-only test comes first, because an editable QTextEdit is also a QTextEdit and must
    // reach the last branch to be treated as a text box.
    if (auto* rtf = qobject_cast<QTextEdit*>(box); rtf && rtf->isReadOnly())
        m_oEditMenu->SetActiveRTFBox(rtf);
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        m_oEditMenu->SetActiveTextBox(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        m_oEditMenu->SetActiveTextBox(plain);
    else if (auto* text = qobject_cast<QTextEdit*>(box))
        m_oEditMenu->SetActiveTextBox(text);
    return true;
}

// Chosen in the open Edit menu, a command acts on the box the menu was opened over; from its
// shortcut or the toolbar, on the box that has the focus when it runs.
void frmMain::mnuEditCut_Click() {
    Skippable([&] {
        // The box is set before CanCut is asked, and the && keeps that order: without a box
        // neither CanCut nor Cut is called.
        if (PointEditMenuAt(EditCommandBox()) && m_oEditMenu->CanCut())
            m_oEditMenu->Cut();
    });
}

void frmMain::mnuEditCopy_Click() {
    Skippable([&] {
        if (PointEditMenuAt(EditCommandBox()) && m_oEditMenu->CanCopy())
            m_oEditMenu->Copy();
    });
}

void frmMain::mnuEditPaste_Click() {
    Skippable([&] {
        if (PointEditMenuAt(EditCommandBox()) && m_oEditMenu->CanPaste())
            m_oEditMenu->Paste();
    });
}

// Runs just before the Edit menu opens. It finds the box the menu is opened over, remembers it for
// the command that may follow, and enables each item by what that box allows.
void frmMain::mnuEdit_Click() {
    // Opened from the keyboard after Alt alone, the menu bar has the focus already.
    QWidget* opener = focusWidget();
    if (opener && opener == menuWidget())
        opener = m_focusBeforeMenuBar;
    // Set before the flag below, since EditCommandBox reads this member as soon as the flag is
    // true.
    m_editMenuBox = EditBoxOf(opener);
    m_bEditMenuOpen = true;
    bool bCut = false;
    bool bCopy = false;
    bool bPaste = false;
    try {
        if (PointEditMenuAt(m_editMenuBox)) {
            // The three questions are asked apart, so a failure in one disables only its own item.
            // With no box all three stay false.
            Skippable([&] { bCut = m_oEditMenu->CanCut(); });
            Skippable([&] { bCopy = m_oEditMenu->CanCopy(); });
            Skippable([&] { bPaste = m_oEditMenu->CanPaste(); });
        }
    } catch (const std::exception&) {
    }
    mnuEditCut->setEnabled(bCut);
    mnuEditCopy->setEnabled(bCopy);
    mnuEditPaste->setEnabled(bPaste);
}

void frmMain::mnuEdit_Closed() {
    // The command chosen in the menu runs once the menu has closed.
    QTimer::singleShot(0, this, [this] {
        // The menu may have been opened again before this runs; then the flag has to stay set for
        // the new opening.
        if (!mnuEdit->isVisible())
            m_bEditMenuOpen = false;
    });
}

void frmMain::mnuToolsDefaults_Click() {
    Skippable([&] {
        frmDefaults dialog(App("frmMain::mnuToolsDefaults_Click"), this);
        RunModal(&dialog);
    });
}

void frmMain::mnuToolsOptions_Click() {
    Skippable([&] {
        // The dialog gets a function to call when the units change, so it needs to know nothing of
        // the power-system panel.
        frmOptions dialog(
            App("frmMain::mnuToolsOptions_Click"), [this](bool bToMetric) { PwrSysUnitsChanged(bToMetric); },
            this);
        RunModal(&dialog);
    });
}

void frmMain::mnuHelpTopics_Click() {
    try {
        clsTMX_HelpFile& help = *App("frmMain::mnuHelpTopics_Click").HelpFile();
        // The help object is told the native handle of this window as the one that asks for help,
        // and must know it before ShowHelp runs.
        help.SetRequestingWindow(static_cast<quintptr>(winId()));
        help.ShowHelp();
    } catch (const std::exception&) {
        ShowErrorBox(QStringLiteral("Help not available."), this);
    }
}

void frmMain::mnuHelpWebSite_Click(int index) {
    // Serves both as the callback for the opener's result and for a failure that comes before the
    // opener was asked.
    const auto told = [this](bool bStarted) {
        if (!bStarted)
            ShowErrorBox(QStringLiteral("Unable to run the desktop's web browser."), this);
    };
    // Becomes true only after the opener has been called without an error. From then on the
    // callback reports the outcome; before that the line at the end does.
    bool bAsked = false;
    Skippable([&] {
        // The caption is the address that is opened.
        const QString address = mnuHelpWebSite.at(static_cast<std::size_t>(index - 1))->text();
        // Strict mode takes the text as written and does not repair it: a malformed address gives
        // an invalid QUrl and not some other address.
        OpenWithDesktop(QUrl(address, QUrl::StrictMode), this, told);
        bAsked = true;
    });
    if (!bAsked)
        told(false);
}

void frmMain::mnuFileExit_Click() {
    // Goes through closeEvent, so leaving by the menu asks about unsaved changes just as the
    // window's close button does.
    close();
}

void frmMain::mnuHelpAbout_Click() {
    Skippable([&] {
        frmAbout about(this);
        // Only the database version is passed; the program version and build date keep the values
        // the box's constructor took from the build.
        about.SetDatabaseVersion(App("frmMain::mnuHelpAbout_Click").Designer()->DatabaseVersion());
        RunModal(&about);
    });
}
