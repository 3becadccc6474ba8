/*
 * Runs the main window's file commands against scripted answers and compares what they leave
 * behind: message boxes, dialog requests, files on disk, the project's file name and the
 * unsaved-changes flag. A test first puts the window into a known state, then queues the answers,
 * calls the menu handler by name through Invoke, and finally reads the recorded requests and the
 * panels. The answers have to be queued before Invoke, because the handler asks its questions
 * while it runs. The project data and the flag are shared through gApp and global functions, so
 * the fixture's Start and Stop surround each data row.
 */
#include "CDefaults.h"
#include "CProject.h"
#include "ProjectCommandsFixture.h"
#include "panProject.h"
#include "panPwrSys.h"

#include <QLineEdit>
#include <sys/stat.h>

// Qt Test stores a column's values by their meta-type, so this list type has to be declared, at
// global scope, before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(QList<MsgAnswer>)

// New, Open, Save, Save As and Mail Recipient of the main window: the questions before unsaved
// changes are lost, the file dialogs, the project's file and its unsaved-changes flag.
class tst_ProjectCommands : public QObject, public ProjectCommandsFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, not just around each test function. If
    // Start returns false, QVERIFY ends the row before its test function runs.
    void init() { QVERIFY(Start()); }
    void cleanup() { Stop(); }
    void startUpIsUntitledAndUnchanged();
    void newProject_data();
    void newProject();
    void newClearsThePreviousProjectsReport();
    void newThatFailsIsReportedAndLeavesTheProjectChanged();
    void openQuestions_data();
    void openQuestions();
    void openOutcomes_data();
    void openOutcomes();
    void dialogSettings_data();
    void dialogSettings();
    void saveAndSaveAs();
    void saveErrors_data();
    void saveErrors();
    void mail_data();
    void mail();

private:
    // Queues the answers in the order in which the boxes will appear: {Yes, No} answers the save
    // question with Yes and the failed-save question with No. An empty list queues nothing.
    void Answer(const QList<MsgAnswer>& answers) {
        for (MsgAnswer a : answers)
            Messages().Answer(a);
    }
    // Looks the field up by its object name, at any depth below the panel. The result is null if
    // no line edit has that name, and the callers use it without a check, so the name must match.
    QLineEdit* Box(QWidget* panel, const char* name) { return panel->findChild<QLineEdit*>(name); }
};

void tst_ProjectCommands::startUpIsUntitledAndUnchanged() {
    QCOMPARE(W().CurrentProjectFile(), QString());
    QVERIFY(!ProjectChanged());
    QCOMPARE(RecentItems(), QStringList());
    QVERIFY(!W().mnuFileSep4->isVisible());
}

// How the question before New is answered, and whether the project was reset.
void tst_ProjectCommands::newProject_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("titled");
    // Works by making the project's file read-only, so a row that sets this must also be titled;
    // an untitled project has no file to lock.
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<QString>("saveAs"); // the Save As dialog's answer: a file name, "" cancel
    QTest::addColumn<bool>("reset");
    // The expected boxes in order. The whole list is compared, so an extra question fails the row
    // just as a missing one does.
    QTest::addColumn<QStringList>("texts");
    using A = MsgAnswer;
    QTest::newRow("unchanged: no question")
        << false << false << false << QList<A>{} << "" << true << QStringList{};
    QTest::newRow("Cancel: nothing happens")
        << true << true << false << QList<A>{A::Cancel} << "" << false << QStringList{kSaveChanges};
    QTest::newRow("No: reset without saving")
        << true << true << false << QList<A>{A::No} << "" << true << QStringList{kSaveChanges};
    QTest::newRow("Yes: saved to its file, then reset")
        << true << true << false << QList<A>{A::Yes} << "" << true << QStringList{kSaveChanges};
    // Here the save has no file to go to, so one dialog is expected, chosen.prj must hold the
    // edit, and the project is untitled again after the reset.
    QTest::newRow("Yes on an untitled project: Save As, then reset")
        << true << false << false << QList<A>{A::Yes} << "chosen.prj" << true << QStringList{kSaveChanges};
    // A cancelled Save As counts as no save, and New has to stop there; going on would lose the
    // edits the user asked to keep.
    QTest::newRow("Yes, Save As cancelled: nothing is reset")
        << true << false << false << QList<A>{A::Yes} << "" << false << QStringList{kSaveChanges};
    QTest::newRow("Yes, the save fails, anyway Yes: reset")
        << true << true << true << QList<A>{A::Yes, A::Yes} << "" << true
        << QStringList{kSaveChanges, kNotSaved};
    QTest::newRow("Yes, the save fails, anyway No: nothing is reset")
        << true << true << true << QList<A>{A::Yes, A::No} << "" << false
        << QStringList{kSaveChanges, kNotSaved};
}

void tst_ProjectCommands::newProject() {
    QFETCH(bool, changed);
    QFETCH(bool, titled);
    QFETCH(bool, saveFails);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(QString, saveAs);
    QFETCH(bool, reset);
    QFETCH(QStringList, texts);
    // The content "old" is a marker: reading the file later tells whether a save replaced it. It
    // must be written before the file is made read-only.
    const QString current = titled ? Write("current.prj", "old") : QString();
    if (saveFails)
        MakeReadOnly(current);
    W().SetCurrentProjectFile(current);
    Box(W().panProject, "txtName")->setText("North Wing");
    // Brings the load-profile panel into view, so that a reset is visible as a switch to the
    // project panel and an abandoned New as no switch.
    W().SwitchPanel(2);
    ChangeTheProfile();
    // ChangeTheProfile marks the project as changed by itself, so the row's own flag is set after
    // it. In the other order the "unchanged" row would be asked a question.
    SetProjectChanged(changed);
    // A null name stands for a cancelled dialog. The answer is queued even in rows that show no
    // dialog, because Dialogs().Count() counts requests made and not answers prepared.
    Dialogs().Choose(saveAs.isEmpty() ? QString() : File(saveAs));
    Answer(answers);

    Invoke("mnuFileNew_Click");
    QCOMPARE(Texts(), texts);
    if (!texts.isEmpty()) {
        // The first question needs three buttons, since No goes on without saving and Cancel
        // abandons New. The second, after a failed save, needs two, because its No already
        // abandons New.
        QCOMPARE(Messages().Messages().first().buttons, MsgButtons::YesNoCancel);
        QCOMPARE(Messages().Messages().first().icon, MsgIcon::Question);
        QCOMPARE(Messages().Messages().first().title, QString("Ampello"));
    }
    if (texts.size() > 1) {
        QCOMPARE(Messages().Last().buttons, MsgButtons::YesNo);
        QCOMPARE(Messages().Last().icon, MsgIcon::Exclamation);
    }
    // True when the first answer was Yes, not merely when a question appeared. For an empty list
    // value(0) returns a default-constructed answer, so the unchanged row relies on that default
    // not being Yes.
    const bool asked = answers.value(0) == MsgAnswer::Yes;
    // Yes on a titled project writes straight to its file, so only Yes on an untitled one opens a
    // dialog.
    QCOMPARE(Dialogs().Count(), asked && !titled ? 1 : 0);
    // A save that was made holds the project before the reset.
    if (asked && !saveFails && (titled || !saveAs.isEmpty()))
        QVERIFY(ReadAll(titled ? current : File(saveAs)).contains("\"Unsaved\""));
    // Holds for both answers to the second question: resetting anyway must not touch the file that
    // refused the save.
    if (saveFails)
        QCOMPARE(ReadAll(current), QByteArray("old"));

    // The profile data, its tree and the project panel are checked separately, because clearing
    // the data alone would leave the old entries on screen.
    if (reset) {
        QCOMPARE(W().CurrentProjectFile(), QString());
        QVERIFY(!ProjectChanged());
        QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 0);
        QCOMPARE(W().panLoadProfile->tlsProfileDisplay()->topLevelItemCount(), 0);
        QCOMPARE(W().panProject->ProjectName(), QString());
        QCOMPARE(W().stkPanels->currentWidget(), W().panProject);
        QVERIFY(ReportCommands(false));
    } else {
        // After an abandoned New, the single load step is the one ChangeTheProfile added, and the
        // file name and flag are still those set before the command.
        QCOMPARE(W().CurrentProjectFile(), current);
        QVERIFY(ProjectChanged());
        QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 1);
        QCOMPARE(W().panProject->ProjectName(), QString("North Wing"));
        QCOMPARE(W().stkPanels->currentWidget(), W().panLoadProfile);
    }
}

// No report of the previous project can be printed or exported once New has run; every panel's
// title shows the new project's name.
void tst_ProjectCommands::newClearsThePreviousProjectsReport() {
    Box(W().panProject, "txtName")->setText("North Wing");
    QVERIFY(Size());
    // Confirms that the report commands are on before New runs; without this, finding them off at
    // the end would prove nothing.
    QVERIFY(ReportCommands(true));
    // Sizing may follow edits, so the flag is cleared here to let New run without its question;
    // the message count of 0 below confirms that none was shown.
    SetProjectChanged(false);
    Invoke("mnuFileNew_Click");
    QCOMPARE(Messages().Count(), 0);
    QCOMPARE(AvailList()->count(), 0);
    QVERIFY(W().panRecommend->findChild<CReportView*>("rtfRecommend")->toPlainText().isEmpty());
    QVERIFY(ReportCommands(false));
    QCOMPARE(W().panPwrSys->ProjectName(), QString());
    QCOMPARE(W().panLoadProfile->ProjectName(), QString());
}

// A step of New that fails is reported, the other steps still run, and the half-reset project
// is kept marked as changed. The failure stops the panel switch too, yet the previous report
// leaves the screen and can no longer be printed, saved or exported.
void tst_ProjectCommands::newThatFailsIsReportedAndLeavesTheProjectChanged() {
    AddStep("Kept?", 90000);
    QVERIFY(Size());
    QVERIFY(ReportCommands(true));
    SetProjectChanged(false);
    W().SetCurrentProjectFile(File("current.prj"));
    // Set after the sizing, so that a report already exists when New takes over the default
    // connection and the power-system panel cannot display it.
    gApp->Defaults()->SetConnectCode(99); // no such connection in the panel's list
    Invoke("mnuFileNew_Click");
    QCOMPARE(W().stkPanels->currentWidget(), W().panProject);
    QVERIFY(ReportCommands(false));
    // The flag was cleared, so no save question precedes the failure and the one recorded box is
    // the error itself.
    QCOMPARE(Messages().Count(), 1);
    QCOMPARE(Messages().Last().text,
             QString("ERROR: 1\n1 error(s) occured while displaying power system data"));
    QCOMPARE(Messages().Last().title, QString("ERROR"));
    QCOMPARE(Messages().Last().icon, MsgIcon::Stop);
    // The flag was false before New, so it is the failure that sets it. The project has lost its
    // file name as well, so a later Save cannot overwrite current.prj with the half-reset state.
    QVERIFY(ProjectChanged());
    QCOMPARE(W().CurrentProjectFile(), QString());
    QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 0);
    QCOMPARE(W().panLoadProfile->tlsProfileDisplay()->topLevelItemCount(), 0);
}

// The question before Open, and which panel is in view afterwards.
void tst_ProjectCommands::openQuestions_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<bool>("opened");
    // True just for the two rows that open without a Yes: the unchanged project and the answer No.
    // After a Yes the view is left alone, even if the save failed and the user went on.
    QTest::addColumn<bool>("projectPanel"); // false: the load-profile panel stays in view
    QTest::addColumn<QStringList>("texts");
    using A = MsgAnswer;
    QTest::newRow("unchanged: the project panel, then the file")
        << false << false << false << QList<A>{} << true << true << QStringList{};
    QTest::newRow("Cancel: nothing happens")
        << true << true << false << QList<A>{A::Cancel} << false << false << QStringList{kSaveChanges};
    QTest::newRow("No: the project panel, then the file")
        << true << true << false << QList<A>{A::No} << true << true << QStringList{kSaveChanges};
    QTest::newRow("Yes, saved: the panel in view stays")
        << true << true << false << QList<A>{A::Yes} << true << false << QStringList{kSaveChanges};
    QTest::newRow("Yes, Save As cancelled: no Open dialog")
        << true << false << false << QList<A>{A::Yes} << false << false << QStringList{kSaveChanges};
    QTest::newRow("Yes, the save fails, anyway Yes: the panel in view stays")
        << true << true << true << QList<A>{A::Yes, A::Yes} << true << false
        << QStringList{kSaveChanges, kNotSaved};
    QTest::newRow("Yes, the save fails, anyway No: no Open dialog")
        << true << true << true << QList<A>{A::Yes, A::No} << false << false
        << QStringList{kSaveChanges, kNotSaved};
}

void tst_ProjectCommands::openQuestions() {
    QFETCH(bool, changed);
    QFETCH(bool, titled);
    QFETCH(bool, saveFails);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(bool, opened);
    QFETCH(bool, projectPanel);
    QFETCH(QStringList, texts);
    const QString current = titled ? Write("current.prj", "old") : QString();
    if (saveFails)
        MakeReadOnly(current);
    W().SetCurrentProjectFile(current);
    W().SwitchPanel(2);
    ChangeTheProfile();
    // Set last for the same reason as in newProject: the profile edit above has already raised the
    // flag.
    SetProjectChanged(changed);
    // Dialog answers are used in order, so the cancel for Save As has to be queued ahead of the
    // file for Open. In that row the command stops after Save As and the second answer stays
    // unused.
    if (answers.value(0) == MsgAnswer::Yes && !titled)
        Dialogs().Cancel(); // Save As
    const QString example = Example();
    Dialogs().Choose(example);
    Answer(answers);

    Invoke("mnuFileOpen_Click");
    QCOMPARE(Texts(), texts);
    // Counts Open dialogs alone. The row with a cancelled Save As did show a dialog, yet must give
    // 0 here.
    QCOMPARE(OpenDialogs(), opened ? 1 : 0);
    // The two panels are of different classes, so one branch is cast to QWidget* to give the
    // conditional expression a common type.
    QCOMPARE(W().stkPanels->currentWidget(),
             projectPanel ? static_cast<QWidget*>(W().panProject) : W().panLoadProfile);
    if (opened) {
        QCOMPARE(W().CurrentProjectFile(), example);
        QVERIFY(!ProjectChanged());
        QCOMPARE(W().panProject->ProjectName(), QString("Plant A"));
        // The example holds two load steps and the edited project one, so the count shows which
        // project is in memory.
        QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 2);
    } else {
        QCOMPARE(W().CurrentProjectFile(), current);
        QVERIFY(ProjectChanged());
        QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 1);
    }
}

// What a chosen file does to the project's file and its unsaved-changes flag. The open project
// is titled, holds an unsaved edit, and its recommendation is in view.
void tst_ProjectCommands::openOutcomes_data() {
    QTest::addColumn<QString>("chosen"); // "" cancel
    // Kept apart from the file name expected afterwards, because the two differ for a damaged
    // file: its contents replace the open project, but the project becomes untitled.
    QTest::addColumn<bool>("taken");     // the chosen file became the project's file
    QTest::addColumn<bool>("changed");
    // Compared as a beginning, not as the full text, so the reader may add details after it. An
    // empty value means that the save question is the only box.
    QTest::addColumn<QString>("message"); // after the question
    QTest::addColumn<QString>("current"); // the project's file afterwards; "" untitled
    QTest::newRow("loaded: that file, nothing unsaved") << "plant.prj" << true << false << ""
                                                        << "plant.prj";
    QTest::newRow("another format version: refused, the edits still unsaved")
        << "v2.prj" << false << true << "This project file is not compatible with Ampello 8.0.0"
        << "previous.prj";
    // A file read in part is not the project's file, so no plain Save can write the part over it.
    QTest::newRow("damaged: what could be read, marked as changed, untitled")
        << "cut.prj" << true << true << "Some of this project file could not be read"
        << "";
    QTest::newRow("cancelled: nothing changes") << "" << false << true << ""
                                                << "previous.prj";
    QTest::newRow("missing: cannot be opened")
        << "gone.prj" << false << true << "Unable to open project file.\nFile not found"
        << "previous.prj";
    QTest::newRow("a folder: cannot be opened")
        << "folder.prj" << false << true << "Unable to open project file.\nIs a directory"
        << "previous.prj";
}

void tst_ProjectCommands::openOutcomes() {
    QFETCH(QString, chosen);
    QFETCH(bool, taken);
    QFETCH(bool, changed);
    QFETCH(QString, message);
    QFETCH(QString, current);
    // The possible files are prepared in each row and the row picks one of them. gone.prj is
    // deliberately not among them, and folder.prj is a directory.
    Example();
    OtherVersion();
    // Ends the file where the entry for "Fire pump" would start, so the earlier entries can still
    // be read and the rest is missing.
    Write("cut.prj", ExampleProjectFile().left(ExampleProjectFile().indexOf("1,5,\"Fire pump\"")));
    QDir(Folder()).mkdir("folder.prj");
    Box(W().panProject, "txtName")->setText("North Wing");
    // Save As gives the project a file of its own and clears the flag. The profile edit after it
    // is then the unsaved change that the question is about.
    Dialogs().Choose(File("previous.prj"));
    Invoke("mnuFileSaveAs_Click");
    QVERIFY(Size());
    ChangeTheProfile();
    // Drops whatever the preparation recorded, so that the first text below is the question asked
    // by Open and the second, if present, is the result of reading.
    Messages().Clear();

    Messages().Answer(MsgAnswer::No);
    Dialogs().Choose(chosen.isEmpty() ? QString() : File(chosen));
    Invoke("mnuFileOpen_Click");
    const QStringList texts = Texts();
    QCOMPARE(texts.value(0), kSaveChanges);
    QCOMPARE(texts.size(), message.isEmpty() ? 1 : 2);
    if (!message.isEmpty()) {
        QVERIFY2(texts.at(1).startsWith(message), qPrintable(texts.at(1)));
        QCOMPARE(Messages().Last().icon, MsgIcon::Exclamation);
    }
    QCOMPARE(W().CurrentProjectFile(), current.isEmpty() ? QString() : File(current));
    QCOMPARE(ProjectChanged(), changed);
    // The question was answered No, so the project panel is in view, and the report commands
    // are off whatever the file did.
    QCOMPARE(W().stkPanels->currentWidget(), W().panProject);
    QVERIFY(ReportCommands(false));
    // A taken file has to replace the recommendation and the name on the other panels too, even
    // when it was read only in part.
    if (taken) {
        QCOMPARE(AvailList()->count(), 0);
        QCOMPARE(W().panPwrSys->ProjectName(), QString("Plant A"));
        QCOMPARE(W().panLoadProfile->ProjectName(), QString("Plant A"));
    } else {
        QCOMPARE(W().panProject->ProjectName(), QString("North Wing"));
        // The two steps are the one present after Size and the one added by ChangeTheProfile, so a
        // refused or missing file has removed nothing.
        QCOMPARE(gApp->LoadProfile()->NumLoadSteps(), 2);
    }
    if (chosen == "cut.prj") {
        const QByteArray cut = ReadAll(File(chosen));
        // Save on the now untitled project must ask for a name. Cancelling that dialog has to
        // leave the damaged file byte for byte as it was.
        Dialogs().Cancel();
        Invoke("mnuFileSave_Click");
        QCOMPARE(Dialogs().Last().kind, FileDialogKind::Save);
        QCOMPARE(ReadAll(File(chosen)), cut);
    }
    // The open project's next save goes to its own file, never to the refused one.
    if (chosen == "v2.prj") {
        const QByteArray refused = ReadAll(File(chosen));
        Invoke("mnuFileSave_Click");
        // These are still the two boxes from Open: the save neither asked nor reported anything.
        QCOMPARE(Messages().Count(), 2);
        QVERIFY(ReadAll(File("previous.prj")).contains("\"Unsaved\""));
        QCOMPARE(ReadAll(File(chosen)), refused);
    }
}

// Each dialog starts from its own settings; Save As proposes the project's own name.
void tst_ProjectCommands::dialogSettings_data() {
    QTest::addColumn<QString>("projectPath");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("proposed");
    // The file lies outside the project folder, yet the dialog is expected to start in /projects.
    // Only the name part of the current file is proposed.
    QTest::newRow("titled: the file's name") << "/projects"
                                             << "/elsewhere/North Wing.prj"
                                             << "Other"
                                             << "North Wing.prj";
    // Surrounding blanks are dropped before the suffix is added, so " Plant A " becomes "Plant
    // A.prj".
    QTest::newRow("untitled: the project's name") << "/projects"
                                                  << ""
                                                  << " Plant A "
                                                  << "Plant A.prj";
    // Left as it is, the slash would make "North" look like a folder; it is replaced by an
    // underscore, giving "North_South.prj".
    QTest::newRow("untitled: a slash is no folder") << "/projects"
                                                    << ""
                                                    << "North/South"
                                                    << "North_South.prj";
    // Without a name the proposal stays empty; adding the suffix regardless would propose a file
    // called ".prj".
    QTest::newRow("untitled and nameless: no name") << "/projects"
                                                    << ""
                                                    << ""
                                                    << "";
}

void tst_ProjectCommands::dialogSettings() {
    QFETCH(QString, projectPath);
    QFETCH(QString, current);
    QFETCH(QString, typedName);
    QFETCH(QString, proposed);
    gApp->SetProjectPath(projectPath);
    // Only the name is set and no such file is created. The dialogs below are all cancelled, so
    // nothing is read from or written to these paths.
    W().SetCurrentProjectFile(current);
    Box(W().panProject, "txtName")->setText(typedName);
    const QStringList filters{"Project Files (*.prj)", "All Files (*)"};

    // A Save Report in between leaves nothing behind.
    QVERIFY(Size());
    Dialogs().Cancel();
    Invoke("mnuFileSaveReport_Click");
    Dialogs().Cancel();
    Invoke("mnuFileSaveAs_Click");
    FileDialogRequest r = Dialogs().Last();
    QCOMPARE(r.kind, FileDialogKind::Save);
    QCOMPARE(r.title, QString("Save Project"));
    QCOMPARE(r.folder, projectPath);
    QCOMPARE(r.proposedName, proposed);
    QCOMPARE(r.filters, filters);
    QCOMPARE(r.defaultSuffix, QString("prj"));
    QVERIFY(r.confirmOverwrite); // replacing an existing file is asked about
    QCOMPARE(r.owner, static_cast<QWidget*>(&W()));

    Dialogs().Cancel();
    Invoke("mnuFileOpen_Click");
    r = Dialogs().Last();
    QCOMPARE(r.kind, FileDialogKind::Open);
    QCOMPARE(r.title, QString("Open Project"));
    QCOMPARE(r.folder, projectPath);
    // Save As has just proposed a name, so this also shows that the Open request does not inherit
    // it.
    QCOMPARE(r.proposedName, QString());
    QCOMPARE(r.filters, filters);
    QCOMPARE(r.defaultSuffix, QString("prj"));
    QCOMPARE(r.owner, static_cast<QWidget*>(&W()));
    QCOMPARE(Messages().Count(), 0);
    QCOMPARE(W().CurrentProjectFile(), current);
}

// Save on an untitled project goes to Save As; afterwards it writes the project's file without
// a dialog. Save As moves the project to the new file.
void tst_ProjectCommands::saveAndSaveAs() {
    // Supplies the text "Unsaved" that is later looked for in the saved file, and raises the flag
    // that the cancelled Save must leave raised.
    ChangeTheProfile();
    Dialogs().Cancel();
    Invoke("mnuFileSave_Click");
    QCOMPARE(Dialogs().Count(), 1);
    QCOMPARE(Dialogs().Last().title, QString("Save Project"));
    QCOMPARE(W().CurrentProjectFile(), QString());
    QVERIFY(ProjectChanged());
    QCOMPARE(Messages().Count(), 0);

    const QString first = File("first.prj");
    Dialogs().Choose(first);
    Invoke("mnuFileSave_Click");
    QCOMPARE(W().CurrentProjectFile(), first);
    QVERIFY(!ProjectChanged());
    QVERIFY(ReadAll(first).contains("\"Unsaved\""));
    QCOMPARE(RecentItems(), QStringList{first});

    Box(W().panProject, "txtName")->setText("Renamed");
    SetProjectChanged(true);
    Invoke("mnuFileSave_Click");
    // Both dialogs come from the two earlier saves, the cancelled one and the one that chose
    // first.prj.
    QCOMPARE(Dialogs().Count(), 2); // no dialog this time
    QVERIFY(ReadAll(first).contains("\"Renamed\""));
    QVERIFY(!ProjectChanged());

    const QString second = File("second.prj");
    Dialogs().Choose(second);
    // Raised by hand so that finding it cleared afterwards can be credited to this Save As and not
    // to the save before.
    SetProjectChanged(true);
    Invoke("mnuFileSaveAs_Click");
    QCOMPARE(Dialogs().Last().proposedName, QString("first.prj"));
    QCOMPARE(W().CurrentProjectFile(), second);
    QVERIFY(!ProjectChanged());
    QVERIFY(ReadAll(second).contains("\"Renamed\""));
    // The newest file comes first. The extra parentheses keep the preprocessor from taking the
    // comma inside the braces as a separator between macro arguments.
    QCOMPARE(RecentItems(), (QStringList{second, first}));

    Dialogs().Cancel();
    SetProjectChanged(true);
    Invoke("mnuFileSaveAs_Click");
    QCOMPARE(W().CurrentProjectFile(), second);
    QVERIFY(ProjectChanged());
    QCOMPARE(Messages().Count(), 0);
}

// A save that fails says why in the "ERROR" box and leaves the project's file, its unsaved
// changes and the recent files as they were.
void tst_ProjectCommands::saveErrors_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target"); // read-only file, a file in a read-only folder, or an entry refused
    // The message is checked at both ends because the path between them lies in the test's own
    // folder and is not known when the rows are built.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("cause"); // after the path
    QTest::newRow("Save onto a read-only file") << "mnuFileSave_Click"
                                                << "locked.prj"
                                                << "ERROR: 70\nError opening "
                                                << "Permission denied";
    QTest::newRow("Save As onto a read-only file") << "mnuFileSaveAs_Click"
                                                   << "locked.prj"
                                                   << "ERROR: 70\nError opening "
                                                   << "Permission denied";
    QTest::newRow("Save As into a read-only folder") << "mnuFileSaveAs_Click"
                                                     << "locked/new.prj"
                                                     << "ERROR: 70\nError opening "
                                                     << "Permission denied";
    // Differs from the rows above in its error number, 75 instead of 70: access is permitted here,
    // but the target is the wrong kind of file.
    QTest::newRow("Save As onto a pipe") << "mnuFileSaveAs_Click"
                                         << "pipe.prj"
                                         << "ERROR: 75\nError opening "
                                         << "Not a regular file";
    QTest::newRow("Save with a refused power-system entry") << "mnuFileSave_Click"
                                                            << ""
                                                            << "ERROR: 6\n"
                                                            << "";
    QTest::newRow("Save with a character the file cannot hold")
        << "mnuFileSave_Click"
        << "name"
        << "ERROR: 5\nThe character \"\u4e2d\" in the project's name cannot be stored in a project file."
        << "";
}

void tst_ProjectCommands::saveErrors() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, start);
    QFETCH(QString, cause);
    const QString previous = File("previous.prj");
    Dialogs().Choose(previous);
    Invoke("mnuFileSaveAs_Click");
    QCOMPARE(W().CurrentProjectFile(), previous);
    // The project now has a good file. Its bytes are kept, because each failing save below must
    // leave this file exactly as it is.
    const QByteArray saved = ReadAll(previous);
    ChangeTheProfile();

    QString path;
    if (target.isEmpty()) {
        // This entry is refused when the panel's values are stored, so the save fails although its
        // target, the previous file, could be written.
        Box(W().panPwrSys, "txtParallelSets")->setText("99");
        path = previous;
    } else if (target == "name") {
        Box(W().panProject, "txtName")->setText("Plant \u4e2d");
        path = previous;
    } else if (target.contains('/')) {
        QDir(Folder()).mkdir("locked");
        // The folder is created first and locked afterwards. Being unable to create new.prj in it
        // is the failure wanted here.
        MakeReadOnly(File("locked"));
        path = File(target);
    } else if (target == "pipe.prj") {
        path = File(target);
        // Mode 0600 lets the owner read and write, so permissions are not the cause. A plain
        // write-only open of a pipe blocks until a reader appears, so the file's kind has to be
        // noticed before such an open.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        path = Write(target, "old");
        MakeReadOnly(path);
    }
    // Save takes its target from the project and Save As from the dialog, so the same path is
    // handed over in different ways.
    if (command == "mnuFileSave_Click")
        W().SetCurrentProjectFile(path);
    else
        Dialogs().Choose(path);
    // Read after the target is set, because the expected name depends on the command: locked.prj
    // for Save, still previous.prj for Save As.
    const QString before = W().CurrentProjectFile();

    Invoke(command.toLatin1().constData());
    QCOMPARE(Messages().Count(), 1);
    const QString text = Messages().Last().text;
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // The cause is empty in the rows where an entry is refused, as those messages name no path.
    if (!cause.isEmpty())
        QVERIFY2(text.endsWith(path + "\r\n" + cause), qPrintable(text));
    QCOMPARE(Messages().Last().title, QString("ERROR"));
    QCOMPARE(Messages().Last().icon, MsgIcon::Stop);
    QCOMPARE(W().CurrentProjectFile(), before);
    QVERIFY(ProjectChanged());
    // A failed target must not enter the recent files; the one entry comes from the successful
    // Save As at the start.
    QCOMPARE(RecentItems(), QStringList{previous});
    QCOMPARE(ReadAll(previous), saved);
    // The old content must survive, so the failed save may not have emptied the file first.
    if (target == "locked.prj")
        QCOMPARE(ReadAll(path), QByteArray("old"));
    if (target.contains('/'))
        QVERIFY(!QFile::exists(path));
}

// Mail Recipient saves first, then hands the saved file to the desktop's mail composer.
void tst_ProjectCommands::mail_data() {
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("saveAsChosen");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("composerTakes");
    // Tells whether the composer was called, not whether it succeeded: when the composer fails,
    // this is true while composerTakes is false.
    QTest::addColumn<bool>("composed");
    QTest::addColumn<QString>("message");
    QTest::newRow("untitled, Save As cancelled: nothing sent, nothing said")
        << false << false << false << true << false << "";
    QTest::newRow("untitled, saved through Save As, then composed")
        << false << true << false << true << true << "";
    QTest::newRow("titled: saved to its file, then composed") << true << false << false << true << true << "";
    QTest::newRow("untitled, saved through Save As, the composer fails")
        << false << true << false << false << true << "Unable to open the desktop's mail composer.";
    QTest::newRow("the save fails: nothing composed")
        << true << false << true << true << false << "Can not save project file for attachment.";
}

void tst_ProjectCommands::mail() {
    QFETCH(bool, titled);
    QFETCH(bool, saveAsChosen);
    QFETCH(bool, saveFails);
    QFETCH(bool, composerTakes);
    QFETCH(bool, composed);
    QFETCH(QString, message);
    QStringList attachments;
    // The lambda holds references to local variables, so it may run only while this function does.
    // QVERIFY leaves its function without a value, which a lambda returning bool does not allow;
    // the check therefore sits in an inner lambda that returns nothing.
    SetMailComposer([&](const QString& file) {
        attachments << file;
        // The file is complete before the composer sees it.
        [&] { QVERIFY(ReadAll(file).contains("\"Unsaved\"")); }();
        return composerTakes;
    });
    const QString current = titled ? Write("current.prj", "old") : QString();
    if (saveFails)
        MakeReadOnly(current);
    W().SetCurrentProjectFile(current);
    ChangeTheProfile();
    Dialogs().Choose(saveAsChosen ? File("chosen.prj") : QString());

    Invoke("mnuFileSendMail_Click");
    // The composer's answer comes through the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(Dialogs().Count(), titled ? 0 : 1);
    // Matters only when the composer is called; otherwise an empty list is expected, whatever path
    // this yields.
    const QString expected = titled ? current : (saveAsChosen ? File("chosen.prj") : QString());
    QCOMPARE(attachments, composed ? QStringList{expected} : QStringList{});
    QCOMPARE(Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(Messages().Last().icon, MsgIcon::Stop);
        QCOMPARE(Messages().Last().title, QString("Ampello"));
    }
    // The composer is reached only after a successful save, so the flag is clear then, even if the
    // composer itself fails: the saved file stands.
    QCOMPARE(ProjectChanged(), !composed);
}

// The Q_OBJECT class is defined in a .cpp file, so its generated meta-object code is included
// below, where the class definition is already visible.
QTEST_MAIN(tst_ProjectCommands)
#include "tst_ProjectCommands.moc"
