/*
 * Calls the main window's ReadProjectFile and WriteProjectFile directly, without menus or file
 * dialogs, and checks the panels, the project data behind gApp and the bytes on disk. Each test
 * gets a freshly loaded window and feeds it the example project, whole or altered. A file that can
 * be opened yields a ProjectFileRead result, with its messages caught by the recorder, while a
 * missing file or a refused entry arrives as a CError exception.
 */
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMessageRecorder.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "MainWindowFixture.h"
#include "ProjectFileSupport.h"
#include "frmMain.h"
#include "mdlProjectChanged.h"
#include "panLoadProfile.h"
#include "panProject.h"
#include "panPwrSys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Returns the path even if the file could not be opened, so a failed write shows up later as a
// failed read. The local QFile closes on return, so the bytes are on disk before the caller uses
// the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// An unreadable file and an empty one both give an empty array, so a comparison with non-empty
// content fails for either.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The main window's project-file writer and reader over its real panels.
class tst_ProjectFileWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openRebuildsThePanels();
    void saveStoresThePanelsFirst();
    void refusedAndDamagedFilesShowTheReadersMessage();

private:
    // Members are destroyed in reverse order, so even without cleanup the window goes before the
    // recorder, the application and its folder.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<QTemporaryDir> m_files;
};

void tst_ProjectFileWindow::init() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    // The recorder exists before the window so that it is in place while the window loads;
    // clearing it afterwards lets the tests count messages from zero.
    m_messages = std::make_unique<CMessageRecorder>();
    m_window = std::make_unique<frmMain>();
    QVERIFY(m_window->Load());
    m_messages->Clear();
    m_files = std::make_unique<QTemporaryDir>();
}

void tst_ProjectFileWindow::cleanup() {
    // The window goes first, while the application object it works with still exists, and the
    // program folder is removed only after the application.
    m_window.reset();
    m_messages.reset();
    m_app.reset();
    m_folder.reset();
    m_files.reset();
}

void tst_ProjectFileWindow::openRebuildsThePanels() {
    const QString path = WriteFile(*m_files, QStringLiteral("plant.prj"), ExampleProjectFile());
    QCOMPARE(m_window->ReadProjectFile(path), ProjectFileRead::Loaded);
    QCOMPARE(m_messages->Count(), 0);

    QCOMPARE(m_window->panProject->ProjectName(), QString("Plant A"));
    QCOMPARE(m_window->panProject->Description(), QString("Two lines,\r\nsecond"));
    QCOMPARE(m_window->panProject->lblModified->text(),
             QString("Last Saved: November 22, 2002; 04:10:05 PM"));
    QCOMPARE(m_window->panPwrSys->ProjectName(), QString("Plant A"));
    QTreeWidget* tree = m_window->panLoadProfile->tlsProfileDisplay();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Emergency"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QString("Fire pump"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 1);
    // LoadStep counts from 1 and the tree from 0, so step 2 is the tree's item 1, with its one
    // load.
    QCOMPARE(gApp->LoadProfile()->LoadStep(2).NumLoads(), 1);

    // A file that does not exist: error 53, nothing changed.
    try {
        // QFAIL is reached only if the call returns normally; the expected path jumps to the
        // handler.
        m_window->ReadProjectFile(m_files->filePath(QStringLiteral("gone.prj")));
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 53);
    }
    // The earlier project is still shown, so the file must be opened before the panels are
    // cleared.
    QCOMPARE(tree->topLevelItemCount(), 2);
}

void tst_ProjectFileWindow::saveStoresThePanelsFirst() {
    const QString path = WriteFile(*m_files, QStringLiteral("plant.prj"), ExampleProjectFile());
    QCOMPARE(m_window->ReadProjectFile(path), ProjectFileRead::Loaded);
    // Changes only the text box. The project object gets the new name when the save stores the
    // panels, which the ProjName check below confirms.
    m_window->panProject->txtName->setText(QStringLiteral("Plant B"));
    m_window->SetCurrentProjectFile(m_files->filePath(QStringLiteral("copy.prj")));
    // A save writes its time into the file. This clock gives the example's own stamp, 16:10:05 on
    // November 22, 2002, so the name is the only difference in the byte comparison.
    m_window->SetProjectFileClock([] { return QDateTime(QDate(2002, 11, 22), QTime(16, 10, 5)); });
    SetProjectChanged(true);

    m_window->WriteProjectFile();
    QByteArray expected = ExampleProjectFile();
    expected.replace("\"Plant A\"", "\"Plant B\"");
    QCOMPARE(ReadAll(m_window->CurrentProjectFile()), expected);
    QVERIFY(!ProjectChanged());
    QCOMPARE(gApp->Project()->ProjName(), QString("Plant B"));

    // A refused entry stops the save: nothing is written.
    m_window->panPwrSys->findChild<QLineEdit*>(QStringLiteral("txtParallelSets"))
        ->setText(QStringLiteral("99"));
    // A name not used so far, so the file's absence afterwards proves that the refusal came before
    // anything was created.
    m_window->SetCurrentProjectFile(m_files->filePath(QStringLiteral("refused.prj")));
    SetProjectChanged(true);
    try {
        m_window->WriteProjectFile();
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Source(), QString("panPwrSys::Store"));
    }
    QVERIFY(!QFile::exists(m_window->CurrentProjectFile()));
    QVERIFY(ProjectChanged());
}

void tst_ProjectFileWindow::refusedAndDamagedFilesShowTheReadersMessage() {
    QByteArray v2 = ExampleProjectFile();
    // Replaces seven bytes with seven, so only the leading version field changes and the rest of
    // the file keeps its position.
    v2.replace(0, 7, "8,0,0,2");
    QCOMPARE(m_window->ReadProjectFile(WriteFile(*m_files, QStringLiteral("v2.prj"), v2)),
             ProjectFileRead::Refused);
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().text, QString("This project file is not compatible with Ampello 8.0.0"));
    QCOMPARE(m_messages->Last().title, QString("Ampello 8.0.0"));
    QCOMPARE(m_messages->Last().icon, MsgIcon::Exclamation);
    QCOMPARE(m_window->panLoadProfile->tlsProfileDisplay()->topLevelItemCount(), 0);

    m_messages->Clear();
    // Cleared so that the flag found set below is the work of the damaged read.
    SetProjectChanged(false);
    const QByteArray cut = ExampleProjectFile().left(ExampleProjectFile().indexOf("1,5,\"Fire pump\""));
    QCOMPARE(m_window->ReadProjectFile(WriteFile(*m_files, QStringLiteral("cut.prj"), cut)),
             ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(m_messages->Count(), 1);
    QCOMPARE(m_messages->Last().icon, MsgIcon::Exclamation);
    QVERIFY(m_messages->Last().text.contains(QStringLiteral("Line 13: the file ends")));
    QVERIFY(ProjectChanged());
    // Both steps were read before the cut, but the first has one load instead of two, because
    // "Fire pump" was cut off.
    QCOMPARE(m_window->panLoadProfile->tlsProfileDisplay()->topLevelItemCount(), 2);
    QCOMPARE(m_window->panLoadProfile->tlsProfileDisplay()->topLevelItem(0)->childCount(), 1);
}

QTEST_MAIN(tst_ProjectFileWindow)
#include "tst_ProjectFileWindow.moc"
