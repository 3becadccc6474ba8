/*
 * Drives the main window through saving, choosing and failing to open recent project files, and
 * compares the File menu's items, the list in the settings and the project in memory. The fixture
 * starts the program before a test and stops it afterwards. File dialogs and message boxes are
 * answered from a script, so an answer has to be queued before the command that asks for it. Some
 * tests build the list by saving; others write it to the settings and call ShowRecentFiles() to
 * bring it into the menu.
 */
#include "CProject.h"
#include "CPwrSys.h"
#include "ProjectCommandsFixture.h"
#include "panProject.h"
#include "panPwrSys.h"

#include <QLineEdit>

// The last four saved projects on the File menu, kept in the settings from one run to the next.
class tst_RecentFiles : public QObject, public ProjectCommandsFixture {
    Q_OBJECT
private slots:
    // Runs before each data row as well as each plain test, so no row sees the list or project
    // left by another; when Start() fails, the test function is skipped.
    void init() { QVERIFY(Start()); }
    void cleanup() { Stop(); }
    void fiveSavesKeepTheLastFourNewestFirst();
    void aListedFileKeepsItsPlace_data();
    void aListedFileKeepsItsPlace();
    void anAmpersandIsShownAndComparedAsTyped();
    void choosingARecentFile_data();
    void choosingARecentFile();
    void aRefusedRecentFileChangesNothing();
    void aDeletedRecentFile_data();
    void aDeletedRecentFile();
    void aRecentFileThatCannotBeRead();
    void newProjectSavedThenSizedAgainAfterARestart();

private:
    // The path is queued first because the Save As command asks for it while it runs.
    void SaveAs(const QString& path) {
        Dialogs().Choose(path);
        Invoke("mnuFileSaveAs_Click");
    }
    QLineEdit* Box(QWidget* panel, const char* name) { return panel->findChild<QLineEdit*>(name); }
};

void tst_RecentFiles::fiveSavesKeepTheLastFourNewestFirst() {
    QStringList saved;
    for (const char* name : {"a.prj", "b.prj", "c.prj", "d.prj", "e.prj"}) {
        // Prepending keeps the newest first: after the loop the list reads e, d, c, b, a, and its
        // first four entries are what the menu must show, with a.prj dropped.
        saved.prepend(File(name));
        SaveAs(saved.first());
    }
    const QStringList newest = saved.mid(0, 4);
    QCOMPARE(RecentItems(), newest);
    QCOMPARE(StoredRecentFiles(), newest);
    QVERIFY(W().mnuFileSep4->isVisible());
    QCOMPARE(Messages().Count(), 0);
}

// Saving a file the menu lists, wherever it stands, changes neither the menu nor the settings; a
// path that differs in letter case only is another file.
void tst_RecentFiles::aListedFileKeepsItsPlace_data() {
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("otherCase");
    QTest::newRow("the newest") << 0 << false;
    QTest::newRow("the second") << 1 << false;
    QTest::newRow("the oldest") << 3 << false;
    QTest::newRow("the oldest in other letter case: a new entry") << 3 << true;
}

void tst_RecentFiles::aListedFileKeepsItsPlace() {
    QFETCH(int, listed);
    QFETCH(bool, otherCase);
    const QStringList stored{File("d.prj"), File("c.prj"), File("b.prj"), File("a.prj")};
    StoreRecentFiles(gApp->BaseRegistrySubkey(), stored);
    W().ShowRecentFiles();
    // Only the file name changes case, not its folder: for the last row a.prj becomes A.PRJ. That
    // counts as a new file, so the expected list is A.PRJ, d.prj, c.prj, b.prj, and a.prj falls
    // off the end.
    const QString path =
        otherCase ? File(QFileInfo(stored.at(listed)).fileName().toUpper()) : stored.at(listed);
    SaveAs(path);
    QVERIFY(QFile::exists(path));
    const QStringList expected = otherCase ? QStringList{path} + stored.mid(0, 3) : stored;
    QCOMPARE(RecentItems(), expected);
    QCOMPARE(StoredRecentFiles(), expected);
}

// A folder named "R&D" shows its "&" in the menu instead of underlining the next letter, and the
// file is not added twice.
void tst_RecentFiles::anAmpersandIsShownAndComparedAsTyped() {
    QVERIFY(QDir(Folder()).mkdir("R&D"));
    const QString path = File("R&D/plant.prj");
    SaveAs(path);
    SaveAs(File("other.prj"));
    SaveAs(path);
    // The third save finds its path already listed in second place and leaves it there. Comparing
    // against the menu text with its doubled "&" would miss the match and list the file twice.
    QCOMPARE(RecentItems(), (QStringList{File("other.prj"), path}));
    QAction* item = W().mnuFileMRU[1];
    // Qt takes a single "&" in an action's text as the mark of a shortcut letter, so the text
    // needs "&&", while the action's data keeps the plain path for opening.
    QCOMPARE(item->text(), QString(path).replace("&", "&&"));
    QCOMPARE(item->data().toString(), path);

    // It opens the file it shows.
    Invoke("mnuFileNew_Click");
    // The last save had already made this path the current file, so a new project is started
    // first; otherwise the next comparison could pass without the item opening anything.
    item->trigger();
    QCOMPARE(W().CurrentProjectFile(), path);
    QCOMPARE(Messages().Count(), 0);
}

// A recent file asks about unsaved changes as Open does, then loads without switching the panel;
// the previous project's report goes.
void tst_RecentFiles::choosingARecentFile_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("unchanged: no question") << false << int(MsgAnswer::OK) << true;
    QTest::newRow("changed, No: loaded without saving") << true << int(MsgAnswer::No) << true;
    QTest::newRow("changed, Yes: saved, then loaded") << true << int(MsgAnswer::Yes) << true;
    QTest::newRow("changed, Cancel: nothing happens") << true << int(MsgAnswer::Cancel) << false;
}

void tst_RecentFiles::choosingARecentFile() {
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, loaded);
    const QString example = Example();
    SaveAs(File("current.prj"));
    // Replaces the list that the Save As just made, putting the example in front so that item 0 is
    // a file other than the current one.
    StoreRecentFiles(gApp->BaseRegistrySubkey(), {example, File("current.prj")});
    W().ShowRecentFiles();
    QVERIFY(Size());
    ChangeTheProfile();
    // The same edit is made in each row and the flag then set by hand, so the flag alone decides
    // whether the question is asked.
    SetProjectChanged(changed);
    Messages().Answer(static_cast<MsgAnswer>(answer));

    W().mnuFileMRU[0]->trigger();
    QCOMPARE(Texts(), changed ? QStringList{kSaveChanges} : QStringList{});
    QCOMPARE(Dialogs().Count(), 1); // the Save As of the set-up only
    QCOMPARE(W().stkPanels->currentWidget(), W().panRecommend);
    // Yes must write the old project to its own file before the example replaces it. The dialog
    // count above, still 1, shows that this save did not ask for a name.
    if (answer == int(MsgAnswer::Yes))
        QVERIFY(ReadAll(File("current.prj")).contains("\"Unsaved\""));
    if (loaded) {
        QCOMPARE(W().CurrentProjectFile(), example);
        QVERIFY(!ProjectChanged());
        QCOMPARE(gApp->Project()->ProjName(), QString("Plant A"));
        QCOMPARE(W().panLoadProfile->ProjectName(), QString("Plant A"));
        QCOMPARE(AvailList()->count(), 0);
        QVERIFY(ReportCommands(false));
    } else {
        // Reached by Cancel alone: file, changed flag and sized report must all be as they were
        // before the item was chosen.
        QCOMPARE(W().CurrentProjectFile(), File("current.prj"));
        QVERIFY(ProjectChanged());
        QVERIFY(AvailList()->count() > 0);
        QVERIFY(ReportCommands(true));
    }
    // Opening a file does not reorder the list.
    QCOMPARE(RecentItems(), (QStringList{example, File("current.prj")}));
}

void tst_RecentFiles::aRefusedRecentFileChangesNothing() {
    SaveAs(File("current.prj"));
    StoreRecentFiles(gApp->BaseRegistrySubkey(), {OtherVersion()});
    W().ShowRecentFiles();
    ChangeTheProfile();
    Messages().Answer(MsgAnswer::No);
    W().mnuFileMRU[0]->trigger();
    // The order matters: the question about unsaved changes comes first, and No lets the command
    // go on to the file, which is then refused. The old project must survive that, unsaved edits
    // included.
    QCOMPARE(Texts(), (QStringList{kSaveChanges, "This project file is not compatible with Ampello 8.0.0"}));
    QCOMPARE(W().CurrentProjectFile(), File("current.prj"));
    QVERIFY(ProjectChanged()); // still asked about at exit
    QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 1);
}

// A listed file that is gone asks to try again; Yes is the Open Project command.
void tst_RecentFiles::aDeletedRecentFile_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes: the Open dialog") << int(MsgAnswer::Yes);
    QTest::newRow("No: nothing more") << int(MsgAnswer::No);
}

void tst_RecentFiles::aDeletedRecentFile() {
    QFETCH(int, answer);
    const bool again = answer == int(MsgAnswer::Yes);
    const QString gone = File("gone.prj");
    SaveAs(gone);
    QVERIFY(QFile::remove(gone));
    // Leaves the project panel, so that the panel in view afterwards tells the outcomes apart: Yes
    // ends on panProject, No stays on panLoadProfile.
    W().SwitchPanel(2);
    const QString example = Example();
    Messages().Answer(static_cast<MsgAnswer>(answer));
    // Queued for both answers; with No it must stay unused, which the count of Open dialogs
    // checks.
    Dialogs().Choose(example);

    W().mnuFileMRU[0]->trigger();
    QCOMPARE(Messages().Messages().first().text, QString("Project file not found.\nTry Again?"));
    QCOMPARE(Messages().Messages().first().icon, MsgIcon::Stop);
    QCOMPARE(Messages().Messages().first().buttons, MsgButtons::YesNo);
    QCOMPARE(Messages().Messages().first().title, QString("Ampello"));
    QCOMPARE(Messages().Count(), 1);
    QCOMPARE(OpenDialogs(), again ? 1 : 0);
    QCOMPARE(W().CurrentProjectFile(), again ? example : gone);
    QCOMPARE(W().stkPanels->currentWidget(),
             again ? static_cast<QWidget*>(W().panProject) : W().panLoadProfile);
    // The missing file stays listed, and the example opened through the dialog is not added: here
    // saving adds to the list, opening does not.
    QCOMPARE(RecentItems(), QStringList{gone});
}

void tst_RecentFiles::aRecentFileThatCannotBeRead() {
    // A folder with a project's name does exist, so the "not found" question is not asked and the
    // failure comes from reading it.
    QVERIFY(QDir(Folder()).mkdir("folder.prj"));
    StoreRecentFiles(gApp->BaseRegistrySubkey(), {File("folder.prj")});
    W().ShowRecentFiles();
    W().mnuFileMRU[0]->trigger();
    QCOMPARE(Messages().Count(), 1);
    QCOMPARE(Messages().Last().text, QString("ERROR: 75\nIs a directory"));
    QCOMPARE(Messages().Last().title, QString("ERROR"));
    QCOMPARE(Messages().Last().icon, MsgIcon::Stop);
    QCOMPARE(W().CurrentProjectFile(), QString());
}

// A new project with a power system and two steps of loads, saved, then opened from the recent
// list in the next run of the program, sizes to the same recommendation.
void tst_RecentFiles::newProjectSavedThenSizedAgainAfterARestart() {
    Invoke("mnuFileNew_Click");
    Box(W().panProject, "txtName")->setText("Road test");
    W().SwitchPanel(1);
    Box(W().panPwrSys, "txtMaxVoltDip")->setText("25");
    Box(W().panPwrSys, "txtParallelSets")->setText("2");
    W().SwitchPanel(2);
    AddStep("Emergency", 120000);
    AddStep("Standby", 60000);
    // Goes to step 2, which then holds two loads, Standby and Pumps; the check after the restart
    // counts both.
    AddLoad(2, "Pumps", 45000);
    // Set by hand so that the check after the save proves that saving cleared it.
    SetProjectChanged(true);
    W().SwitchPanel(3);
    const QStringList recommended = Recommended();
    QVERIFY(!recommended.isEmpty());

    const QString path = File("road.prj");
    // The new project has no file yet, so Save has to ask for one.
    Dialogs().Choose(path);
    Invoke("mnuFileSave_Click");
    QCOMPARE(W().CurrentProjectFile(), path);
    QVERIFY(!ProjectChanged());
    QCOMPARE(Messages().Count(), 0);

    QVERIFY(Restart());
    // No load steps after the restart means that what is found later came from the file, not from
    // memory.
    QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 0);
    QCOMPARE(RecentItems(), QStringList{path});
    W().mnuFileMRU[0]->trigger();
    QCOMPARE(Messages().Count(), 0);
    QCOMPARE(W().CurrentProjectFile(), path);
    QCOMPARE(W().panProject->ProjectName(), QString("Road test"));
    QCOMPARE(gApp->PowerSystem()->MaxVoltageDip(), 25);
    QCOMPARE(gApp->PowerSystem()->GensetsInParallel(), 2);
    QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 2);
    QCOMPARE(gApp->LoadProfile()->LoadStep(2).NumLoads(), 2);
    W().SwitchPanel(3);
    QCOMPARE(Recommended(), recommended);
    QCOMPARE(Messages().Count(), 0);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
