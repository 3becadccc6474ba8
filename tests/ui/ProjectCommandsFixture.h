#pragma once

#include "CDesigner.h"
#include "CFileDialogRecorder.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMessageRecorder.h"
#include "CMiscLoad.h"
#include "CReportView.h"
#include "MailComposer.h"
#include "MainWindowFixture.h"
#include "ProjectFileSupport.h"
#include "frmMain.h"
#include "panLoadProfile.h"
#include "panRecommend.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The question before unsaved changes are lost, and the one after a save that failed.
inline const QString kSaveChanges =
    QStringLiteral("Do you want to save the changes you made to the project?");
inline const QString kNotSaved = QStringLiteral("The project can not be saved.\nOpen a new project anyway?");

// The main window over the sample catalogue and a fresh settings folder, with every box and file
// dialog answered by a script, and a folder for project files.
class ProjectCommandsFixture {
public:
    bool Start() {
        m_folder = std::make_unique<ProgramFolder>();
        if (!m_folder->IsValid())
            return false;
        return Restart();
    }
    // A new run of the program against the same program and settings folders.
    bool Restart() {
        m_window.reset();
        m_app.reset();
        m_app = std::make_unique<AppUnderTest>(m_folder->Path());
        if (!m_app->IsValid())
            return false;
        if (!m_messages)
            m_messages = std::make_unique<CMessageRecorder>();
        if (!m_dialogs)
            m_dialogs = std::make_unique<CFileDialogRecorder>();
        if (!m_files)
            m_files = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<frmMain>();
        const bool ok = m_window->Load();
        m_messages->Clear();
        return ok;
    }
    void Stop() {
        m_window.reset();
        SetMailComposer({});
        m_dialogs.reset();
        m_messages.reset();
        m_app.reset();
        m_folder.reset();
        if (m_files) {
            // Read-only folders and files of a test go with the temporary folder.
            for (const QString& name :
                 QDir(m_files->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                QFile::setPermissions(m_files->filePath(name),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_files.reset();
    }

    frmMain& W() { return *m_window; }
    CMessageRecorder& Messages() { return *m_messages; }
    CFileDialogRecorder& Dialogs() { return *m_dialogs; }
    QString File(const QString& name) const { return m_files->filePath(name); }
    QString Folder() const { return m_files->path(); }
    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs one of the window's command handlers, as its menu item does.
    void Invoke(const char* slot) { QVERIFY(QMetaObject::invokeMethod(m_window.get(), slot)); }

    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile f(File(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return f.fileName();
    }
    QString Example(const QString& name = QStringLiteral("plant.prj")) const {
        return Write(name, ExampleProjectFile());
    }
    QString OtherVersion(const QString& name = QStringLiteral("v2.prj")) const {
        QByteArray v2 = ExampleProjectFile();
        v2.replace(0, 7, "8,0,0,2");
        return Write(name, v2);
    }
    static void MakeReadOnly(const QString& path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                                        (QFileInfo(path).isDir() ? QFile::ExeOwner : QFile::Permissions()));
    }

    // One step with one load, as the load-profile panel would have it.
    void AddStep(const QString& description, double watts) {
        CLoadProfile& profile = *gApp->LoadProfile();
        const qint32 id = profile.AddLoadStep(description, 20, 0);
        W().panLoadProfile->DisplayNewStep(profile.NumLoadSteps(), id);
        AddLoad(profile.NumLoadSteps(), QStringLiteral("Receptacles"), watts);
    }
    void AddLoad(qint32 lStepNum, const QString& name, double watts) {
        auto load = std::make_unique<CMiscLoad>();
        load->SetName(name);
        load->SetRunningRealPower(watts);
        load->SetRunningPowerFactor(0.8);
        W().panLoadProfile->DisplayNewLoad(lStepNum,
                                           gApp->LoadProfile()->LoadStep(lStepNum).AddLoad(std::move(load)));
    }
    // An edit that the project file does not yet hold.
    void ChangeTheProfile() {
        AddStep(QStringLiteral("Unsaved"), 90000);
        SetProjectChanged(true);
    }
    // "View Gensets" on the profile: the recommendation panel shows a report.
    bool Size() {
        if (gApp->LoadProfile()->NumLoadSteps() == 0)
            AddStep(QStringLiteral("Step"), 150000);
        W().SwitchPanel(3);
        return W().stkPanels->currentWidget() == W().panRecommend && AvailList()->count() > 0;
    }
    // The recommended gensets of the last sizing run.
    QComboBox* AvailList() const {
        return m_window->panRecommend->findChild<QComboBox*>(QStringLiteral("cboAvailGensets"));
    }
    QStringList Recommended() const {
        QStringList items;
        const QComboBox* list = AvailList();
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }

    bool ReportCommands(bool on) const {
        const frmMain& w = *m_window;
        return w.mnuFileSaveReport->isEnabled() == on && w.mnuFilePrint->isEnabled() == on &&
               w.mnuFileExport->isEnabled() == on && w.ToolbarButton("butPrint")->isEnabled() == on &&
               w.ToolbarButton("butExport")->isEnabled() == on;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const MsgRequest& m : m_messages->Messages())
            texts << m.text;
        return texts;
    }
    int OpenDialogs() const {
        int n = 0;
        for (const FileDialogRequest& r : m_dialogs->Requests())
            n += r.kind == FileDialogKind::Open ? 1 : 0;
        return n;
    }
    // The paths the recent-file items open, in menu order.
    QStringList RecentItems() const {
        QStringList paths;
        for (const QAction* item : m_window->mnuFileMRU)
            if (item->isVisible())
                paths << item->data().toString();
        return paths;
    }
    // The values "1" to "5" under "Recent Files", as the settings hold them; "" for a missing one.
    static QStringList StoredRecentFiles() {
        QStringList values;
        clsTMX_Registry reg;
        reg.SetSubKey(gApp->BaseRegistrySubkey() + QStringLiteral("Recent Files"));
        try {
            reg.OpenKey();
        } catch (const CError&) {
            return values;
        }
        for (int n = 1; n <= 5; ++n) {
            try {
                values << reg.Value(QString::number(n), clsTMX_Registry::rtText).toString();
            } catch (const CError&) {
                values << QString();
            }
        }
        reg.CloseKey();
        while (!values.isEmpty() && values.last().isEmpty())
            values.removeLast();
        return values;
    }

private:
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CFileDialogRecorder> m_dialogs;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<QTemporaryDir> m_files;
};
