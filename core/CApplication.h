#pragma once

#include "CError.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class CDefaults;
class CDesigner;
class CLoadProfile;
class CLoadStep;
class CProject;
class CPwrSys;
class clsTMX_HelpFile;
class clsTMX_Registry;
class ISizingLoadProfile;
class ISizingPowerSystem;

// The one application object: builds the model and service objects in a fixed order, reads the
// "Options" settings at start-up and writes them back when it is released.
class CApplication {
public:
    // programFolder: where the database, help file and resources lie; "" for the program's own folder.
    explicit CApplication(const QString& programFolder = QString());
    ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    const QString& ProjectPath() const { return m_sProjectPath; }
    void SetProjectPath(const QString& sPath) { m_sProjectPath = sPath; }
    bool IsMetric() const { return m_bIsMetric; }
    void SetIsMetric(bool bMetric) { m_bIsMetric = bMetric; }
    qint32 BrandLabel() const { return m_lBrandLabel; }
    const QImage& AppIcon() const { return m_oAppIcon; }
    QString BaseRegistrySubkey() const;

    clsTMX_HelpFile* HelpFile() const { return m_oHelpFile.get(); }
    clsTMX_Registry* Registry() const { return m_oRegistry.get(); }
    CDefaults* Defaults() const { return m_oDefaults.get(); }
    CProject* Project() const { return m_oProject.get(); }
    CPwrSys* PowerSystem() const { return m_oPowerSystem.get(); }
    CDesigner* Designer() const { return m_oDesigner.get(); }
    CLoadProfile* LoadProfile() const { return m_oLoadProfile.get(); }

    QString DBConnectStr() const;
    const QString& ProgramFolder() const { return m_sProgramFolder; }

    // Start-up: initialises, then loads and shows the main window. False when start-up ended;
    // StartupError() then says why.
    bool Run();
    // The three stretches of start-up; false when the model could not be built.
    bool InitializeApplication();
    const std::optional<CError>& StartupError() const { return m_startupError; }

    // The main window's loader; the user interface installs it before Run.
    using WindowLoader = std::function<void()>;
    static void SetMainWindowLoader(WindowLoader loader);

private:
    void ReadOptions();
    void WriteOptions();
    QString ProgramFile(const QString& relative) const;

    QString m_sProjectPath;
    bool m_bIsMetric = false;
    qint32 m_lBrandLabel = 0;
    QImage m_oAppIcon;
    QString m_sProgramFolder;

    std::unique_ptr<clsTMX_HelpFile> m_oHelpFile;
    std::unique_ptr<clsTMX_Registry> m_oRegistry;
    std::unique_ptr<CDefaults> m_oDefaults;
    std::unique_ptr<CProject> m_oProject;
    std::unique_ptr<CPwrSys> m_oPowerSystem;
    std::unique_ptr<ISizingPowerSystem> m_oSizingPowerSystem;
    std::unique_ptr<ISizingLoadProfile> m_oSizingLoadProfile;
    std::unique_ptr<CDesigner> m_oDesigner;
    std::unique_ptr<CLoadProfile> m_oLoadProfile;

    bool m_bModelBuilt = false;
    std::optional<CError> m_startupError;
};

// The application object of the run, set once by the program's entry.
extern CApplication* gApp;
