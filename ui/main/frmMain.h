#pragma once

#include "CProjectFile.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class CEditMenu;
class CImageList;
class CLoadDialogLauncher;
class CMainLinks;
class CMainProjectFileViews;
class IDesignerResults;
class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolBar;
class ctlSideBar;
class frmSplash;
class panLoadProfile;
class panProject;
class panPwrSys;
class panRecommend;

// The application's one main window: menus, toolbar, status bar, the side bar along its left
// edge and, beside it, the stacked area that shows one of the four panels at a time. It exists
// once for the whole run; other windows reach it through Instance().
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window; nullptr while there is none.
    static frmMain* Instance();

    // Start-up. The first eleven steps ignore their failures; from the side bar on, the first
    // failure is shown in an "ERROR" box and ends start-up: the window then closes itself and
    // false is returned.
    bool Load();

    // The project panel, then the power-system panel; the project panel is left in view.
    // Failures of the power-system lists go to the caller.
    void InitializePanels();
    // Shows the project in its panel; a failure is reported and start-up goes on.
    void InitializeProjPanel();
    // The power-system panel follows the metric option at once.
    void PwrSysUnitsChanged(bool bToMetric);

    // Full path of the open project file; "" while the project is untitled.
    const QString& CurrentProjectFile() const { return m_sCurrentProjectFile; }
    void SetCurrentProjectFile(const QString& path) { m_sCurrentProjectFile = path; }

    // Writes the whole model, the panels stored first, to CurrentProjectFile. Raises when the
    // save fails (see CProjectFile::WriteProjectFile); the old file is then left as it was.
    void WriteProjectFile();
    // Reads the file at sPath into the model and the panels. Raises before anything changed when
    // it cannot be opened (53 when it does not exist). Refused: another format version, the
    // reader's message was shown. LoadedWithWarnings: the reader's warning was shown and the
    // project is marked as changed; the caller leaves the unsaved-changes flag set.
    ProjectFileRead ReadProjectFile(const QString& sPath);
    // The save time of WriteProjectFile; the clock by default (tests).
    void SetProjectFileClock(CProjectFile::Clock clock) { m_projectFileClock = std::move(clock); }

    // The cut, copy and paste commands; created by the last step of start-up.
    CEditMenu* EditMenu() const { return m_oEditMenu.get(); }

    // The caption for a project name: the name trimmed of blanks, " - " and the brand text, or
    // the brand text alone for an empty name; brand 0 "Corvane Ampello", 1 "Halvard Loadmark",
    // any other "".
    static QString CaptionFor(const QString& sProjectName, qint32 lBrandLabel);
    // The brand's two web addresses, settings of the build: brand 0 the first brand's, any other
    // the second brand's.
    static std::array<QString, 2> WebSitesFor(qint32 lBrandLabel);

    // The toolbar button with this key ("butNew" ... "butHelp"); nullptr for an unknown key.
    QAction* ToolbarButton(const QString& key) const;
    // Shows the panel of a selection code (0 project, 1 power system, 2 load profile, 3 the
    // sizing of the load profile), storing the two editing panels first. Errors reach the caller.
    void SwitchPanel(qint32 lSelection);
    // The splash window while it is up.
    frmSplash* Splash() const;
    // What went wrong reading the motor power conversion table at start-up; "" when nothing.
    const QString& MotorTableFailure() const { return m_sMotorTableFailure; }
    // What the settings store found wrong while the model was built (a damaged file kept aside).
    const QStringList& SettingsNotices() const { return m_settingsNotices; }

    // The recent project files stored in the settings, newest first; empty when there are none.
    QStringList GetRecentFiles() const;
    // Puts the stored recent files into the File menu.
    void ShowRecentFiles();
    // Stores the path as the newest recent file unless the menu lists it already.
    void AddRecentFile(const QString& sPath);
    // Whether one of the recent-file items holds exactly this path (letter case counts).
    bool IsRecentFile(const QString& sPath) const;

    ctlSideBar* barMain;
    QStackedWidget* stkPanels;
    ::panProject* panProject;
    ::panPwrSys* panPwrSys;
    ::panLoadProfile* panLoadProfile;
    ::panRecommend* panRecommend;
    QToolBar* tbrMain;
    CImageList* imgOutlook;
    CImageList* imgMain;
    QTimer* tmrSplash;
    std::array<QLabel*, 3> sbrPanels; // "CAPS", "NUM", "INS"

    QMenu* mnuFile;
    QAction* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileExport;
    QAction* mnuFileSaveReport;
    QAction* mnuFilePrint;
    QAction* mnuFilePrintSetup;
    QMenu* mnuFileSend;
    QAction* mnuFileSendMail;
    QAction* mnuFileSep4;
    std::array<QAction*, 4> mnuFileMRU;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QMenu* mnuTools;
    QAction* mnuToolsDefaults;
    QAction* mnuToolsOptions;
    QMenu* mnuHelp;
    QAction* mnuHelpTopics;
    QMenu* mnuHelpWeb;
    std::array<QAction*, 2> mnuHelpWebSite; // items (1) and (2)
    QAction* mnuHelpAbout;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void tmrSplash_Timer();
    void barMain_ItemSelected(qint32 lRaiseValue);
    void tbrMain_ButtonClick(QAction* button);
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExport_Click();
    void mnuFileSaveReport_Click();
    void mnuFilePrint_Click();
    void mnuFilePrintSetup_Click();
    void mnuFileSendMail_Click();
    void mnuFileMRU_Click(int index);
    void mnuFileExit_Click();
    void mnuEdit_Click();
    void mnuEdit_Closed();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuToolsDefaults_Click();
    void mnuToolsOptions_Click();
    void mnuHelpTopics_Click();
    void mnuHelpWebSite_Click(int index);
    void mnuHelpAbout_Click();

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void BuildImageLists();
    void LoadMenuCaptions();
    void UpdateCaption(const QString& sProjectName);
    void InitializeWebMenu();
    void InitializeToolTips();
    void InitializeOutlookBar();
    void InitializePwrSysPanel();
    void ArrangeClient();
    void KeepPanelsWhole();
    void PositionPanel(QWidget* panel);
    void ShowStartupNotices();
    void ShowOnly(QWidget* panel);
    void SetReportCommands(bool bEnabled);
    // The widget itself when it is a text box or the report view of this window, in view and
    // enabled; nullptr for anything else.
    QWidget* EditBoxOf(QWidget* widget) const;
    // The box an edit command acts on: while the Edit menu is open, the one that had the focus when
    // it opened; otherwise the one that has the focus now.
    QWidget* EditCommandBox() const;
    // Hands the box to the edit commands; false when there is none.
    bool PointEditMenuAt(QWidget* box);
    // The project file's base name, else the project's name, with the extension; "" while the
    // project has neither.
    QString ProposedFileName(const QString& sExtension) const;
    // The product name: the title of the project commands' questions.
    QString ProductTitle() const;

    // What became of the unsaved changes before a command replaces the project: Stop ends the
    // command; Discarded when there were none or the user let them go; Saved when they were
    // saved, or the save failed and the user chose to go on anyway.
    enum class UnsavedChanges { Stop, Discarded, Saved };
    UnsavedChanges AskAboutUnsavedChanges();
    // Resets the model and the panels to a new, untitled project. Every step runs; the first
    // failure is raised at the end and the project is then left marked as changed. Either way the
    // project panel ends in view and the report commands off.
    void NewProject();
    // True when saved, false when the Save As dialog was cancelled; a failed save raises and
    // leaves CurrentProjectFile and the unsaved-changes flag as they were.
    bool SaveProject();
    bool SaveProjectAs();
    // The Open dialog and the read: nullopt when the dialog was cancelled. A file that cannot be
    // read raises with the source "frmMain::OpenProject".
    std::optional<ProjectFileRead> OpenProject();
    // The Open Project command, also run by "Try Again?" of a missing recent file.
    void OpenProjectCommand();
    // After a read: a loaded file becomes the project's file and the previous project's report
    // goes; a refused one changes nothing.
    void TakeReadProject(const QString& sPath, ProjectFileRead result);

    QWidget* m_client;
    QPointer<frmSplash> m_splash;
    QString m_sCurrentProjectFile;
    QString m_sMotorTableFailure;
    QStringList m_settingsNotices;
    std::unique_ptr<CEditMenu> m_oEditMenu;
    // Opening a menu from the keyboard moves the focus to the menu bar before a command of the menu
    // runs, so the Edit menu keeps the box that had the focus when it opened, from its opening
    // until it has closed and its command has run.
    QPointer<QWidget> m_editMenuBox;
    bool m_bEditMenuOpen = false;
    // The window's focus widget before the menu bar last took the focus.
    QPointer<QWidget> m_focusBeforeMenuBar;
    std::unique_ptr<CMainLinks> m_oLinks;
    std::unique_ptr<CMainProjectFileViews> m_oProjectFileViews;
    CProjectFile::Clock m_projectFileClock;
    std::unique_ptr<CLoadDialogLauncher> m_oLoadDialogs;
    std::unique_ptr<IDesignerResults> m_oDesignerResults;
    bool m_bShownOnce = false;
};
