/*
 * Runs the main window's report, printing, edit, help and web commands and checks what they write,
 * show, copy or start. The init() method builds a fresh program and window for each test or data
 * row, and cleanup() undoes it along with the process-wide state: printer, print setup, help
 * engine and PATH. Dialogs and message boxes are recorders that take queued answers and keep the
 * requests for checking. Tests that need a report call SizeTheProfile() first; those that depend
 * on focus show the window, since a hidden window gives no widget the focus.
 */
#include "ApplicationPrinter.h"
#include "CDesigner.h"
#include "CFileDialogRecorder.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMessageRecorder.h"
#include "CMiscLoad.h"
#include "CReportView.h"
#include "MainWindowFixture.h"
#include "clsTMX_HelpFile.h"
#include "ctlSideBar.h"
#include "frmMain.h"
#include "panProject.h"
#include "panRecommend.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The home folder, and with it the desktop's folders, moved to a folder of the test while it lives.
class ScopedHome {
public:
    // Both old values are read before either is replaced. XDG_CONFIG_HOME moves too because the
    // desktop's folder settings are read from there, and the real user's could otherwise name a
    // documents folder outside the test's home.
    explicit ScopedHome(const QString& path)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("HOME", path.toUtf8());
        qputenv("XDG_CONFIG_HOME", (path + "/.config").toUtf8());
    }
    // An unset variable and an empty one both read as empty, so m_hadConfig decides whether
    // XDG_CONFIG_HOME is written back or removed.
    ~ScopedHome() {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray m_home;
    QByteArray m_config;
    bool m_hadConfig;
};

} // namespace

// The main window's report, edit, help and web commands, over the sample catalogue, with every
// dialog and box answered by a script.
class tst_ReportCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reportDialogs_data();
    void reportDialogs();
    void dialogFoldersWithoutAProjectPath_data();
    void dialogFoldersWithoutAProjectPath();
    void printToAPdfFile();
    void printSetupCancelled();
    void errorBoxes_data();
    void errorBoxes();
    void editMenuEnabling_data();
    void editMenuEnabling();
    void editCommandsActOnTheBoxFocusedNow();
    void editMenuActsOnTheBoxItWasOpenedOver_data();
    void editMenuActsOnTheBoxItWasOpenedOver();
    void copyFromTheReportView();
    void helpTopics();
    void webSites_data();
    void webSites();

private:
    frmMain& W() { return *m_window; }
    // Looks the view up by its object name below the recommendation panel; the result is null if
    // no such child exists.
    CReportView* View() { return W().panRecommend->findChild<CReportView*>("rtfRecommend"); }
    // Calls a slot by name, so private ones can be reached too. The call is direct within one
    // thread: the command has finished on return. An unknown name fails the QVERIFY, but that
    // returns from this helper only, and the calling test runs on.
    void Invoke(const char* slot) { QVERIFY(QMetaObject::invokeMethod(m_window.get(), slot)); }
    // Triggers what the window does when the menu is about to open, without showing a menu that
    // would take the focus.
    void OpenEditMenu() { emit W().mnuEdit->aboutToShow(); }
    // Compares the three states exactly, so an item that is on when it should be off fails as
    // well.
    bool EditItems(bool cut, bool copy, bool paste) const {
        return m_window->mnuEditCut->isEnabled() == cut && m_window->mnuEditCopy->isEnabled() == copy &&
               m_window->mnuEditPaste->isEnabled() == paste;
    }
    void SizeTheProfile();

    // The objects build on one another from top to bottom, as init() creates them. The window uses
    // the application and the recorders, so cleanup() resets it before them.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CFileDialogRecorder> m_dialogs;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<QTemporaryDir> m_out;
    // Read once, when the test object is made and before a test changes PATH, so cleanup() can put
    // back the real value however often webSites() runs.
    QByteArray m_path = qgetenv("PATH");
};

// The recorders stand before the window loads, so a box raised during loading is caught instead of
// waiting for a user. The closing Clear() drops such messages, and the tests count from zero.
void tst_ReportCommands::init() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    m_messages = std::make_unique<CMessageRecorder>();
    m_dialogs = std::make_unique<CFileDialogRecorder>();
    m_out = std::make_unique<QTemporaryDir>();
    ResetApplicationPrinter();
    m_window = std::make_unique<frmMain>();
    QVERIFY(m_window->Load());
    m_messages->Clear();
}

// Runs after a failed test too, where some pointers may still be null; resetting those does
// nothing. The print setup and help functions are emptied because the ones set by tests can refer
// to local variables that no longer exist.
void tst_ReportCommands::cleanup() {
    m_window.reset();
    ResetApplicationPrinter();
    SetPrintSetupRunner({});
    qputenv("PATH", m_path);
    SetHelpEngine({});
    m_dialogs.reset();
    m_messages.reset();
    m_app.reset();
    m_folder.reset();
    m_out.reset();
}

// One load on step 1 and "View Gensets": the panel shows the first recommended genset's report.
void tst_ReportCommands::SizeTheProfile() {
    // Steps are numbered from 1, so the step just added is LoadStep(1). Real power of 150000 at a
    // power factor of 0.8 makes 187500 of apparent power to size for.
    CLoadProfile& profile = *gApp->LoadProfile();
    profile.AddLoadStep(QString(), 20, 1);
    auto load = std::make_unique<CMiscLoad>();
    load->SetName("Receptacles");
    load->SetRunningRealPower(150000);
    load->SetRunningPowerFactor(0.8);
    // The step takes ownership; the local pointer is null from here on.
    profile.LoadStep(1).AddLoad(std::move(load));
    W().SwitchPanel(3);
    // Guards the tests built on this helper: without a chosen set, SetModelNum(0) and the report
    // text would have nothing to give. A failure here returns to the caller, which goes on.
    QVERIFY(gApp->Designer()->NumChosenSets() > 0);
    QVERIFY(!View()->toPlainText().isEmpty());
}

void tst_ReportCommands::reportDialogs_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("confirmOverwrite");
    QTest::newRow("Export Spec") << "mnuFileExport_Click"
                                 << "Export Spec. Data"
                                 << "aps" << QStringList{"Spec. Export Files (*.aps)", "All Files (*)"}
                                 << false;
    QTest::newRow("Save Report") << "mnuFileSaveReport_Click"
                                 << "Save Report"
                                 << "rtf" << QStringList{"Rich Text Files (*.rtf)", "All Files (*)"} << true;
}

// Cancel writes nothing and says nothing; a chosen file holds what the panel exported or saved.
// Each dialog proposes the project's name with its own extension, whatever the other one left.
void tst_ReportCommands::reportDialogs() {
    QFETCH(QString, slot);
    QFETCH(QString, title);
    QFETCH(QString, suffix);
    QFETCH(QStringList, filters);
    QFETCH(bool, confirmOverwrite);
    SizeTheProfile();
    gApp->SetProjectPath(m_out->path());
    // The project's folder differs from the project path on purpose. The dialog must start in the
    // project path and take only the base name from the file, so "North Wing.prj" proposes "North
    // Wing.aps" or "North Wing.rtf".
    W().SetCurrentProjectFile("/projects/North Wing.prj");
    const QByteArray name = slot.toLatin1();

    m_dialogs->Cancel();
    Invoke(name.constData());
    QCOMPARE(m_dialogs->Count(), 1);
    const FileDialogRequest request = m_dialogs->Last();
    QCOMPARE(request.kind, FileDialogKind::Save);
    QCOMPARE(request.title, title);
    QCOMPARE(request.folder, m_out->path());
    QCOMPARE(request.proposedName, "North Wing." + suffix);
    QCOMPARE(request.filters, filters);
    QCOMPARE(request.defaultSuffix, suffix);
    QCOMPARE(request.confirmOverwrite, confirmOverwrite);
    QCOMPARE(request.owner, static_cast<QWidget*>(m_window.get()));
    QCOMPARE(m_messages->Count(), 0);
    QVERIFY(QDir(m_out->path()).entryList(QDir::Files).isEmpty());

    // The other dialog in between leaves nothing behind.
    m_dialogs->Cancel();
    // Runs whichever of the two commands this row is not about, and cancels it. A name or suffix
    // remembered by a shared dialog would show in the next proposal.
    Invoke(suffix == "aps" ? "mnuFileSaveReport_Click" : "mnuFileExport_Click");
    const QString file = m_out->filePath("chosen." + suffix);
    m_dialogs->Choose(file);
    Invoke(name.constData());
    QCOMPARE(m_dialogs->Last().proposedName, "North Wing." + suffix);
    QCOMPARE(m_messages->Count(), 0);
    QVERIFY(QFile::exists(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so no byte of the file is lost or merged before
    // the comparison.
    const QString content = QString::fromLatin1(saved.readAll());
    if (suffix == "aps") {
        const CDesigner& d = *gApp->Designer();
        // Set 0 is the first recommended genset, the one the panel shows. The line ends are part
        // of the check: each entry must close with a carriage return and a line feed.
        QVERIFY2(content.contains("[Model No]\r\nmodel=" + d.SetModelNum(0) + "\r\n"), qPrintable(content));
        QVERIFY(content.contains("[Alternator]\r\nalternator=" + d.SetAltNum(0) + "\r\n"));
    } else {
        QCOMPARE(content, View()->TextRTF());
    }
}

void tst_ReportCommands::dialogFoldersWithoutAProjectPath_data() {
    QTest::addColumn<bool>("documents");
    QTest::newRow("the documents folder") << true;
    QTest::newRow("no documents folder: the home folder") << false;
}

// With no project folder set, each of the four file dialogs starts in the documents folder, or
// the home folder when there is none, and the setting stays empty; an untitled project proposes
// no name.
void tst_ReportCommands::dialogFoldersWithoutAProjectPath() {
    QFETCH(bool, documents);
    QTemporaryDir home;
    // The folder is made in the first row only; in the second the condition is already true and
    // mkdir() is not called.
    QVERIFY(!documents || QDir(home.path()).mkdir("Documents"));
    // Declared after the temporary folder, so it is destroyed first and the environment is back
    // before that folder is removed.
    const ScopedHome scopedHome(home.path());
    const QString expected = documents ? home.filePath("Documents") : home.path();
    gApp->SetProjectPath(QString());
    for (const char* slot :
         {"mnuFileExport_Click", "mnuFileSaveReport_Click", "mnuFileSaveAs_Click", "mnuFileOpen_Click"}) {
        m_dialogs->Cancel();
        Invoke(slot);
        // Compared as QDir and not as text, so a different spelling of the same folder, such as a
        // closing slash, does not fail the test.
        QCOMPARE(QDir(m_dialogs->Last().folder), QDir(expected));
        QCOMPARE(m_dialogs->Last().proposedName, QString());
    }
    QCOMPARE(m_dialogs->Count(), 4);
    // The fallback folder serves the dialogs only and must not be stored as the user's setting.
    QCOMPARE(gApp->ProjectPath(), QString());
    QCOMPARE(m_messages->Count(), 0);
}

// Print Setup chooses a PDF file; Print then prints the report on it, with no dialog of its own.
void tst_ReportCommands::printToAPdfFile() {
    const QString pdfToText = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdfToText.isEmpty(), "pdftotext (poppler-utils) is needed");
    SizeTheProfile();
    const QString pdf = m_out->filePath("report.pdf");
    int setups = 0;
    // Stands in for the system's setup dialog: it changes the printer it is handed, and returning
    // true means the setup was accepted. It refers to local variables of this test, which
    // cleanup() makes harmless by emptying the runner.
    SetPrintSetupRunner([&](QPrinter& printer, QWidget* owner) {
        ++setups;
        // QCOMPARE contains a plain return, which does not compile in a function returning bool,
        // so it sits in a lambda of its own that returns nothing.
        [&] { QCOMPARE(owner, static_cast<QWidget*>(m_window.get())); }();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Invoke("mnuFilePrintSetup_Click");
    Invoke("mnuFilePrint_Click");
    // One setup for two commands: Print used the printer as Print Setup left it and did not ask
    // again.
    QCOMPARE(setups, 1);
    QCOMPARE(m_messages->Count(), 0);
    ResetApplicationPrinter(); // ends the file

    QProcess p;
    // The final "-" sends the text to standard output instead of a file. Runs of blanks and line
    // ends are then reduced to single spaces.
    p.start(pdfToText, {"-layout", pdf, "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(gApp->Designer()->SetModelNum(0)), qPrintable(text.left(400)));
    // Page and view break their lines differently, so single words are looked for and not whole
    // lines. The size check makes sure there really are twenty to look for.
    const QStringList words = View()->toPlainText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QVERIFY(words.size() > 20);
    for (const QString& word : words.mid(0, 20))
        QVERIFY2(text.contains(word), qPrintable(word));
}

// A cancelled setup keeps the printer and says nothing; the next file dialog still reports its
// own cancel.
void tst_ReportCommands::printSetupCancelled() {
    SizeTheProfile();
    const QString pdf = m_out->filePath("kept.pdf");
    ApplicationPrinter().setOutputFileName(pdf);
    SetPrintSetupRunner([](QPrinter&, QWidget*) { return false; });
    Invoke("mnuFilePrintSetup_Click");
    QCOMPARE(m_messages->Count(), 0);
    // The current printer must still be the shared one, with the file name set above.
    QCOMPARE(CurrentPrinter(), &ApplicationPrinter());

    m_dialogs->Cancel();
    Invoke("mnuFileSaveReport_Click");
    QCOMPARE(m_dialogs->Count(), 1);
    QCOMPARE(m_messages->Count(), 0);
    // Nothing was printed or saved, so neither kept.pdf nor a report may have appeared.
    QVERIFY(QDir(m_out->path()).entryList(QDir::Files).isEmpty());
}

void tst_ReportCommands::errorBoxes_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("text");
    QTest::newRow("export to a missing folder") << "mnuFileExport_Click"
                                                << "An error occured while attempting to export the spec.";
    QTest::newRow("save to a missing folder") << "mnuFileSaveReport_Click"
                                              << "An error occured while attempting to save the report.";
    QTest::newRow("print with no printer and no file")
        << "mnuFilePrint_Click"
        << "An error occured while attempting to print the report.";
    QTest::newRow("print setup failing") << "mnuFilePrintSetup_Click"
                                         << "An error occured while attempting to setup the printer.";
}

void tst_ReportCommands::errorBoxes() {
    QFETCH(QString, slot);
    QFETCH(QString, text);
    SizeTheProfile();
    // Each cause of failure is set up for every row, and the slot called meets its own: a missing
    // folder here, no printer or output file, or a setup that throws.
    m_dialogs->Choose(m_out->filePath("gone/report.file"));
    // What a machine without a printer offers until a file is chosen.
    ApplicationPrinter().setOutputFileName(QString());
    ApplicationPrinter().setPrinterName(QString());
    // The return type is spelled out because a lambda that only throws would be taken to return
    // nothing. The thrown "Printer error" must not reach the user; the box shows the command's own
    // text.
    SetPrintSetupRunner(
        [](QPrinter&, QWidget*) -> bool { throw CError(482, "PrintSetup", "Printer error"); });
    Invoke(slot.toLatin1().constData());
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, text);
    QCOMPARE(m_messages->Last().title, QString("ERROR"));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Stop);
    QCOMPARE(m_messages->Last().buttons, MsgButtons::OK);
    // A failed export or save must not create the missing folder either.
    QVERIFY(!QDir(m_out->filePath("gone")).exists());
}

void tst_ReportCommands::editMenuEnabling_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("clipboardText");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("paste");
    QTest::newRow("project box, selection, text on the clipboard")
        << "box" << true << true << true << true << true;
    QTest::newRow("project box, selection, empty clipboard")
        << "box" << true << false << true << true << false;
    QTest::newRow("project box, nothing selected") << "box" << false << true << false << false << true;
    // Paste follows the clipboard even here, where the view is read-only; copyFromTheReportView()
    // checks that choosing it leaves the report as it was.
    QTest::newRow("read-only report view, selection") << "report" << true << true << false << true << true;
    // In this row and the next there is a selection and clipboard text, yet the three items are
    // off: what counts is which widget has the focus.
    QTest::newRow("side bar") << "bar" << true << true << false << false << false;
    QTest::newRow("box on a panel out of view") << "hidden" << true << true << false << false << false;
}

void tst_ReportCommands::editMenuEnabling() {
    QFETCH(QString, focus);
    QFETCH(bool, selection);
    QFETCH(bool, clipboardText);
    QFETCH(bool, cut);
    QFETCH(bool, copy);
    QFETCH(bool, paste);
    // Only the report row needs text in the view. In the others the cursor below moves over
    // whatever the view holds, which has no bearing on their result.
    if (focus == "report")
        SizeTheProfile();
    W().show();
    QLineEdit* box = W().panProject->txtName;
    box->setText("North Wing");
    // Selects in both the box and the view, so that only the focus decides which selection counts.
    // Without this block the box has none: setText() leaves nothing selected, and neither does a
    // plain setFocus().
    if (selection) {
        box->selectAll();
        QTextCursor cursor(View()->document());
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        View()->setTextCursor(cursor);
    }
    if (focus == "box" || focus == "hidden")
        box->setFocus();
    else if (focus == "report")
        View()->setFocus();
    else
        W().barMain->Surface()->setFocus();
    // Comes after the focus was given, because a box on a panel out of view could not take it. The
    // row tests what remains once its panel is switched away.
    if (focus == "hidden")
        W().stkPanels->setCurrentWidget(W().panRecommend);
    // The clipboard outlives a row, so it is either filled or emptied each time.
    if (clipboardText)
        QGuiApplication::clipboard()->setText("pasted");
    else
        QGuiApplication::clipboard()->clear();

    OpenEditMenu();
    QVERIFY(EditItems(cut, copy, paste));
}

// The menu was opened over a selection and closed again; when Cut runs from its shortcut or the
// toolbar the focus is on the side bar, and nothing is cut. The toolbar's buttons act on the
// box focused at that moment.
void tst_ReportCommands::editCommandsActOnTheBoxFocusedNow() {
    W().show();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    QLineEdit* box = W().panProject->txtName;
    box->setText("North Wing");
    box->selectAll();
    box->setFocus();
    // popup() returns at once, where exec() would block the test until the menu closed.
    W().mnuEdit->popup(W().mapToGlobal(QPoint(20, 20)));
    // Passing Paste's own state back makes that part true in any case: the clipboard's content is
    // not known at this point, so only Cut and Copy are checked.
    QVERIFY(EditItems(true, true, W().mnuEditPaste->isEnabled()));
    W().mnuEdit->close();
    // Lets the event loop run once, so that what closing the menu has queued is handled before the
    // focus moves.
    QTest::qWait(0);
    W().barMain->Surface()->setFocus();
    W().mnuEditCut->trigger();
    QCOMPARE(box->text(), QString("North Wing"));
    W().ToolbarButton("butCut")->trigger();
    QCOMPARE(box->text(), QString("North Wing"));

    // Emptied first, so that "North" can only have come from the cut. The selection covers
    // characters 0 to 4 and leaves " Wing", with its leading space.
    QGuiApplication::clipboard()->clear();
    box->setFocus();
    box->setSelection(0, 5);
    W().ToolbarButton("butCut")->trigger();
    QCOMPARE(box->text(), QString(" Wing"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("North"));
    QCOMPARE(m_messages->Count(), 0);
}

void tst_ReportCommands::editMenuActsOnTheBoxItWasOpenedOver_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("change"); // done to the box while the menu is open
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("clipboardAfter");
    const QList<int> c{Qt::Key_C};
    QTest::newRow("Alt+E, C copies") << "Alt+E" << c << ""
                                     << "North Wing"
                                     << "North";
    QTest::newRow("Alt+E, T cuts") << "Alt+E" << QList<int>{Qt::Key_T} << ""
                                   << " Wing"
                                   << "North";
    // Relies on the order of the menu's items: one step down and Return has to end on Copy.
    QTest::newRow("Alt+E, Down, Enter copies") << "Alt+E" << QList<int>{Qt::Key_Down, Qt::Key_Return} << ""
                                               << "North Wing"
                                               << "North";
    QTest::newRow("Alt, E, C copies") << "Alt, E" << c << ""
                                      << "North Wing"
                                      << "North";
    QTest::newRow("mouse, C copies") << "mouse" << c << ""
                                     << "North Wing"
                                     << "North";
    QTest::newRow("focus moved meanwhile: still that box") << "Alt+E" << c << "focus"
                                                           << "North Wing"
                                                           << "North";
    // Uses Cut, so both the box and the clipboard would show it if the command still reached the
    // disabled box.
    QTest::newRow("box disabled meanwhile: nothing") << "Alt+E" << QList<int>{Qt::Key_T} << "disable"
                                                     << "North Wing"
                                                     << "";
    // Copying never alters the box, so in this row the empty clipboard is the proof that nothing
    // happened.
    QTest::newRow("box hidden meanwhile: nothing") << "Alt+E" << c << "hide"
                                                   << "North Wing"
                                                   << "";
}

// Opening a menu from the keyboard moves the focus to the menu bar; the command chosen in the
// open Edit menu still acts on the box that had the focus when the menu opened, however it was
// opened, and on nothing when that box has meanwhile gone out of reach.
void tst_ReportCommands::editMenuActsOnTheBoxItWasOpenedOver() {
    QFETCH(QString, opening);
    QFETCH(QList<int>, keys);
    QFETCH(QString, change);
    QFETCH(QString, boxAfter);
    QFETCH(QString, clipboardAfter);
    W().show();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    QLineEdit* box = W().panProject->txtName;
    box->setText("North Wing");
    box->setFocus();
    // The focus may arrive only after some events have been handled, so this waits instead of
    // checking once.
    QTRY_VERIFY(box->hasFocus());
    box->setSelection(0, 5);
    QGuiApplication::clipboard()->clear();

    if (opening == "Alt+E") {
        QTest::keyClick(box, Qt::Key_E, Qt::AltModifier);
    } else if (opening == "Alt, E") {
        // Pressing and releasing Alt alone moves the focus to the menu bar, and the plain E must
        // wait for that, or it would be typed at a bar without the focus.
        QTest::keyClick(box, Qt::Key_Alt);
        QTRY_VERIFY(W().menuBar()->hasFocus());
        QTest::keyClick(W().menuBar(), Qt::Key_E);
    } else {
        QMenuBar* bar = W().menuBar();
        // The geometry is in the menu bar's own coordinates, as mouseClick() expects for that
        // widget.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(W().mnuEdit->menuAction()).center());
    }
    QTRY_VERIFY(W().mnuEdit->isVisible());
    // Checked before the change, so the box goes out of reach with Cut and Copy already enabled.
    // Paste is off because the clipboard was emptied.
    QVERIFY(EditItems(true, true, false));
    if (change == "disable")
        box->setEnabled(false);
    else if (change == "hide")
        box->hide();
    else if (change == "focus")
        W().panProject->txtCustomer->setFocus();
    // The keys go to the menu itself, as they would while it is open, and not to the box.
    for (int key : keys)
        QTest::keyClick(W().mnuEdit, Qt::Key(key));
    QTRY_VERIFY(!W().mnuEdit->isVisible());
    QCOMPARE(box->text(), boxAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(m_messages->Count(), 0);
}

void tst_ReportCommands::copyFromTheReportView() {
    SizeTheProfile();
    W().show();
    QTextCursor cursor(View()->document());
    // Selects the first paragraph together with its end. Qt's selectedText() marks that end with a
    // paragraph separator while the clipboard has a line feed, hence the replacement in the
    // comparison.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
    const QString selected = cursor.selectedText();
    QVERIFY(!selected.trimmed().isEmpty());
    View()->setFocus();
    QGuiApplication::clipboard()->clear();
    W().ToolbarButton("butCopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString(selected).replace(QChar::ParagraphSeparator, '\n'));
    const QString report = View()->toPlainText();
    // The clipboard holds the text just copied, so Paste has something to insert; the read-only
    // report must nevertheless stay the same after both commands.
    W().mnuEditCut->trigger();
    W().mnuEditPaste->trigger();
    QCOMPARE(View()->toPlainText(), report);
}

// Without a help file both the menu and the toolbar say so; with one, the help engine opens it
// for the main window.
void tst_ReportCommands::helpTopics() {
    QVERIFY(gApp->HelpFile()->Filename().isEmpty());
    Invoke("mnuHelpTopics_Click");
    W().ToolbarButton("butHelp")->trigger();
    QCOMPARE(m_messages->Count(), 2);
    QCOMPARE(m_messages->Last().text, QString("Help not available."));
    QCOMPARE(m_messages->Last().title, QString("ERROR"));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Stop);

    // An empty file will do, as the engine set below only notes the name and never reads it.
    const QString helpFile = m_out->filePath("Helpfile.hlp");
    QFile file(helpFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    gApp->HelpFile()->SetFilename(helpFile);
    QString opened;
    quintptr window = 0;
    // Accepts HELP_FINDER and returns false for any other command, while noting the file and the
    // window it was given.
    SetHelpEngine([&](const QString& f, quintptr w, quint32 command, quintptr) {
        opened = f;
        window = w;
        return command == HelpCommand::HELP_FINDER;
    });
    m_messages->Clear();
    Invoke("mnuHelpTopics_Click");
    QCOMPARE(m_messages->Count(), 0);
    QCOMPARE(opened, helpFile);
    QCOMPARE(window, static_cast<quintptr>(W().winId()));
}

// The desktop's launcher as the program starts it, xdg-open with the address, run here as a
// stand-in script of the same name that records what it was given and what it then does.
void tst_ReportCommands::webSites_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("script"); // empty: no launcher on the path
    QTest::addColumn<bool>("told");
    QTest::newRow("first site opened") << 1 << "exit 0" << false;
    QTest::newRow("second site, the launcher fails at once") << 2 << "exit 3" << true;
    QTest::newRow("no launcher installed") << 1 << "" << true;
    // The slow launcher's late failure must pass without a box: by then the program no longer
    // reports on it.
    QTest::newRow("launcher still running after 3 s, fails after 5 s") << 2 << "sleep 5; exit 1" << false;
}

void tst_ReportCommands::webSites() {
    QFETCH(int, item);
    QFETCH(QString, script);
    QFETCH(bool, told);
    QVERIFY(QDir(m_out->path()).mkdir("bin"));
    const QString log = m_out->filePath("arguments");
    const QString ended = m_out->filePath("ended");
    // Without a script, PATH holds only this empty folder, so an xdg-open installed on the machine
    // cannot be found. With one, the old PATH follows, since the script needs the real sleep.
    QByteArray path = m_out->filePath("bin").toUtf8();
    if (!script.isEmpty()) {
        QFile tool(m_out->filePath("bin/xdg-open"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        // The trap comes first, so the file "ended" appears however the script leaves, even by
        // "exit 3". Next the arguments are written to the log, then the row's own commands run.
        // The "%s" stays as it is because arg() replaces only numbered places.
        tool.write(QStringLiteral("#!/bin/sh\ntrap ': > \"%1\"' EXIT\nprintf '%s' \"$*\" > '%2'\n%3\n")
                       .arg(ended, log, script)
                       .toUtf8());
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // still open for writing.
        tool.close();
        QVERIFY(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        path += ":" + m_path;
    }
    qputenv("PATH", path);
    // Sites are counted from 1 in the rows and from 0 in the list.
    QAction* site = W().mnuHelpWebSite.at(item - 1);
    QVERIFY(site->text().startsWith("https://"));

    QElapsedTimer clock;
    clock.start();
    site->trigger();
    // The window is not held while the launcher runs.
    QVERIFY(clock.elapsed() < 1000);
    // The box may come some time after trigger() has returned, so the count is waited for.
    if (told) {
        QTRY_COMPARE(m_messages->Count(), 1);
        QCOMPARE(m_messages->Last().text, QString("Unable to run the desktop's web browser."));
        QCOMPARE(m_messages->Last().title, QString("ERROR"));
        QCOMPARE(m_messages->Last().icon, MsgIcon::Stop);
    }
    // With no launcher there is no script to leave a log or an end mark.
    if (script.isEmpty())
        return;
    QTRY_VERIFY(QFile::exists(log));
    QFile recorded(log);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // The launcher gets the address as shown in the menu, and nothing besides.
    QCOMPARE(QString::fromUtf8(recorded.readAll()), site->text());
    // Past the launcher's end, and so past any verdict on it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ended), 7000);
    // Gives the program time to notice that the launcher has ended, so that a box shown late would
    // still be counted. The longer limit above covers the five seconds of sleep, which the usual
    // five-second limit would not.
    QTest::qWait(300);
    QCOMPARE(m_messages->Count(), told ? 1 : 0);
}

QTEST_MAIN(tst_ReportCommands)
#include "tst_ReportCommands.moc"
