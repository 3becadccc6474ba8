/*
 * Builds the program's service and model objects, carries the user's options between the settings
 * store and those objects, and starts the main window through a callback. Run calls
 * InitializeApplication first and invokes the callback only if that succeeds; a CError from the
 * model or the callback is kept for StartupError. ReadOptions and WriteOptions share one registry
 * object and the same key and value names, so a change to one needs the same change in the other.
 * The destructor writes the options before it releases anything.
 */
#include "CApplication.h"

#include "AmpelloVersion.h"
#include "CDbConnection.h"
#include "CDefaults.h"
#include "CDesigner.h"
#include "CError.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "SizingAdapters.h"
#include "clsTMX_HelpFile.h"
#include "clsTMX_Registry.h"
#include "mdlResources.h"
#include "mdlSkippable.h"

#include <QCoreApplication>
#include <QDir>

// Owns nothing. The constructor and destructor leave it alone, so the code that sets it must also
// clear it.
CApplication* gApp = nullptr;

namespace {

// Holds the callback in a function-local static, built on first use, so it can be installed before
// an application object exists. Returning a reference lets SetMainWindowLoader assign through it.
CApplication::WindowLoader& Loader() {
    static CApplication::WindowLoader loader;
    return loader;
}

// The value is above the largest qint32, so the cast keeps the bits and gives -2147483646.
constexpr qint32 kHKeyLocalMachine = static_cast<qint32>(0x80000002u);

} // namespace

CApplication::CApplication(const QString& programFolder) {
    m_sProgramFolder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    m_sProjectPath.clear();
    m_bIsMetric = false;
    m_lBrandLabel = 0;
    // A missing or unreadable icon leaves the empty picture.
    m_oAppIcon.load(ProgramFile(QStringLiteral("\\Resources\\MOSS.ico")));
}

CApplication::~CApplication() {
    // A start that never built the model must not replace the user's options with initial values.
    if (m_bModelBuilt)
        WriteOptions();
    m_oAppIcon = QImage();
    m_oDefaults.reset();
    m_oProject.reset();
    m_oPowerSystem.reset();
    // The designer holds raw pointers to both sizing adapters, so it is released before them.
    m_oDesigner.reset();
    m_oSizingLoadProfile.reset();
    m_oSizingPowerSystem.reset();
    m_oLoadProfile.reset();
    m_oRegistry.reset();
    m_oHelpFile.reset();
}

void CApplication::SetMainWindowLoader(WindowLoader loader) {
    Loader() = std::move(loader);
}

// Joins without adding a separator, so relative must begin with one: folder "/opt/app" and
// "\Resources\MOSS.ico" give "/opt/app/Resources/MOSS.ico".
QString CApplication::ProgramFile(const QString& relative) const {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(m_sProgramFolder + rel);
}

// Ends in a backslash so that callers can append a key name directly. The version is part of the
// path, so a new version number reads and writes a different key.
QString CApplication::BaseRegistrySubkey() const {
    return QStringLiteral("Software\\Corvane\\%1\\%2.%3.%4\\")
        .arg(QStringLiteral(AMPELLO_PRODUCT_NAME))
        .arg(AMPELLO_VERSION_MAJOR)
        .arg(AMPELLO_VERSION_MINOR)
        .arg(AMPELLO_VERSION_REVISION);
}

QString CApplication::DBConnectStr() const {
    return MakeConnectString(QDir::cleanPath(m_sProgramFolder));
}

bool CApplication::Run() {
    if (!InitializeApplication())
        return false;
    try {
        // With no callback installed, Run still returns true and shows no window.
        if (Loader())
            Loader()();
    } catch (const CError& e) {
        m_startupError = e;
        return false;
    }
    return true;
}

bool CApplication::InitializeApplication() {
    // Stretch A: the services; a failing step is skipped.
    m_oHelpFile = std::make_unique<clsTMX_HelpFile>();
    Skippable([&] { m_oHelpFile->SetFilename(ProgramFile(LoadResString(12))); });
    m_oRegistry = std::make_unique<clsTMX_Registry>();
    m_oDefaults = std::make_unique<CDefaults>();
    // ReadDefaults restores the factory values before it raises, so skipping its error leaves a
    // usable object for the model below.
    Skippable([&] { m_oDefaults->ReadDefaults(*m_oRegistry, BaseRegistrySubkey()); });

    // Stretch B: the model; any failure ends start-up.
    try {
        m_oProject = std::make_unique<CProject>(m_oDefaults.get());
        m_oPowerSystem = std::make_unique<CPwrSys>(m_oDefaults.get());
        m_oDesigner = std::make_unique<CDesigner>(DBConnectStr());
        m_oLoadProfile = std::make_unique<CLoadProfile>();
        // Each adapter is built over an existing model object, so the power system and load
        // profile must come first.
        m_oSizingPowerSystem = std::make_unique<SizingPowerSystemOf<CPwrSys>>(*m_oPowerSystem);
        m_oSizingLoadProfile =
            std::make_unique<SizingLoadProfileOf<CLoadProfile, CLoadStep>>(*m_oLoadProfile);
        m_oDesigner->SetPowerSystem(m_oSizingPowerSystem.get());
        m_oDesigner->SetLoadProfile(m_oSizingLoadProfile.get());
    } catch (const CError& e) {
        m_startupError = e;
        return false;
    }
    // Reached only when the whole model stands; until then the destructor leaves the stored
    // options untouched.
    m_bModelBuilt = true;

    // Stretch C: the options, each value on its own.
    ReadOptions();
    return true;
}

void CApplication::ReadOptions() {
    clsTMX_Registry& reg = *m_oRegistry;
    qint32 opened = 0;
    try {
        reg.SetRootKey(kHKeyLocalMachine);
        reg.SetSubKey(BaseRegistrySubkey() + QStringLiteral("Options"));
        // Reading must not create the key; if it is absent, the initial values stay.
        reg.SetAutoCreate(false);
        opened = reg.OpenKey();
    } catch (const CError&) {
        opened = 0;
    }
    if (opened == clsTMX_Registry::KeyOpened) {
        // Each value has its own guard, so one that is missing, or that its setter refuses, keeps
        // its initial value while the others are still read.
        const auto read = [&](const char* name, qint32 type, const auto& store) {
            Skippable([&] {
                const QVariant v = reg.Value(QString::fromLatin1(name), type);
                if (v.isValid())
                    store(v);
            });
        };
        read("ProjPath", clsTMX_Registry::rtText, [&](const QVariant& v) { SetProjectPath(v.toString()); });
        read("IsMetric", clsTMX_Registry::rtNumber, [&](const QVariant& v) { SetIsMetric(v.toInt() != 0); });
        read("NumSets", clsTMX_Registry::rtNumber,
             [&](const QVariant& v) { m_oDesigner->SetMaxSetsRecommended(v.toInt()); });
        read("NumUnder", clsTMX_Registry::rtNumber,
             [&](const QVariant& v) { m_oDesigner->SetMaxSetsUndersized(v.toInt()); });
        read("MaxLoad", clsTMX_Registry::rtNumber,
             [&](const QVariant& v) { m_oDesigner->SetMaxLoading(v.toInt()); });
        read("MinLoad", clsTMX_Registry::rtNumber,
             [&](const QVariant& v) { m_oDesigner->SetMinLoading(v.toInt()); });
    }
    Skippable([&] { reg.CloseKey(); });
}

void CApplication::WriteOptions() {
    if (!m_oRegistry)
        return;
    clsTMX_Registry& reg = *m_oRegistry;
    Skippable([&] { reg.SetSubKey(BaseRegistrySubkey() + QStringLiteral("Options")); });
    Skippable([&] { reg.SetAutoCreate(true); });
    Skippable([&] { reg.OpenKey(); });
    // Each write waits up to 10 s for the store's lock; once one has waited in vain for another copy
    // of the program, the rest would too, long after the window has gone.
    bool lockHeld = false;
    const auto write = [&](const char* name, qint32 type, const QVariant& value) {
        if (lockHeld)
            return;
        // Caught here rather than through Skippable because the error itself decides whether the
        // remaining writes are attempted.
        try {
            reg.SetValue(QString::fromLatin1(name), type, value);
        } catch (const CError& e) {
            lockHeld = clsTMX_Registry::IsLockHeld(e);
        } catch (const std::exception&) {
        }
    };
    write("ProjPath", clsTMX_Registry::rtText, m_sProjectPath);
    // True is stored as -1; ReadOptions accepts any non-zero number as metric.
    write("IsMetric", clsTMX_Registry::rtNumber, m_bIsMetric ? -1 : 0);
    if (m_oDesigner) {
        const CDesigner& d = *m_oDesigner;
        write("NumSets", clsTMX_Registry::rtNumber, d.MaxSetsRecommended());
        write("NumUnder", clsTMX_Registry::rtNumber, d.MaxSetsUndersized());
        write("MaxLoad", clsTMX_Registry::rtNumber, d.MaxLoading());
        write("MinLoad", clsTMX_Registry::rtNumber, d.MinLoading());
    }
    Skippable([&] { reg.CloseKey(); });
}
