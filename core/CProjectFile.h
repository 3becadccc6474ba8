#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class CLoadProfile;
class CProject;
class CProjectItemReader;
class CPwrSys;
class IProjectFileViews;

// How a read ended. Refused: the format version is not this program's (the message was shown,
// nothing changed). LoadedWithWarnings: the file was damaged or held values the model refused;
// what could be read was kept, one warning was shown and the project is marked as changed, so
// the caller must not clear the unsaved-changes flag.
enum class ProjectFileRead { Refused, Loaded, LoadedWithWarnings };

// The project file: the whole model (project, power system, load steps and every load's inputs)
// as comma-separated records, written and read here for the main window, which hands in its
// panels through IProjectFileViews (none: the model alone is written and read, and messages
// go nowhere).
class CProjectFile {
public:
    CProjectFile(CProject& oProject, CPwrSys& oPowerSystem, CLoadProfile& oLoadProfile,
                 IProjectFileViews* pViews);

    // The save time; the clock by default.
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // Chooses the product name of the messages (0 "Ampello", any other "Loadmark").
    void SetBrandLabel(qint32 lBrandLabel) { m_lBrandLabel = lBrandLabel; }

    // Stores both panels (a refused entry raises its own error), then writes the file whole or
    // not at all: a temporary file beside the target replaces it only once every record was
    // written and flushed. A target that cannot be written raises "Error opening " + path +
    // CR LF + cause (75 "Not a regular file" for a pipe or a device); a later failure raises with
    // the source "frmMain::WriteProjectFile" and the path and cause, leaving an old file as it
    // was. Only a completed save sets LastModified
    // to the save time, shows it and clears ProjectChanged.
    void WriteProjectFile(const QString& sPath);
    // The bytes of the model as written with this save time, without storing the panels.
    QByteArray EncodeProject(const QDateTime& dtSaveTime) const;

    // Opens and reads the file; a file that cannot be opened raises (53 "File not found" when it
    // does not exist) before anything has changed.
    ProjectFileRead ReadProjectFile(const QString& sPath);
    // Reads a file's bytes into the model and the panels.
    ProjectFileRead ReadProjectData(const QByteArray& bytes);

    // The problems of the last read, one line each ("Line 12: ..."): the first kKeptWarnings of
    // them; the others are only counted.
    const QStringList& Warnings() const { return m_warnings; }
    qint64 WarningsNotKept() const { return m_warningsNotKept; }
    static constexpr int kKeptWarnings = 20;

    static bool IsCompatibleVersion(qint32 lFormatVersion) { return lFormatVersion == 1; }
    // A larger file is refused before it is read: 256 steps of 257 loads take a few megabytes.
    static constexpr qint64 kLargestProjectFile = 64 * 1024 * 1024;
    static constexpr qint32 kFormatVersion = 1;
    // "Ampello 8.0.0": the product name and the program's major, minor and revision numbers.
    QString ProductVersionText() const;

private:
    void ResetForRead();
    void ReadProjectRecord(CProjectItemReader& in);
    void ReadPowerSystemRecords(CProjectItemReader& in);
    void ReadSteps(CProjectItemReader& in);
    // The loads of step lStep of the file, at lPosition in the profile (0: the step was left
    // out). A damaged load record raises, naming the load.
    void ReadLoadsOfStep(CProjectItemReader& in, qint32 lStep, qint32 lLoads, qint32 lPosition,
                         bool bLastStep);
    // Once the file has ended the last record without its line end: a warning that what (the
    // last item of a load, a count) may have been cut short.
    void NoteEndInsideLastLine(const CProjectItemReader& in, const QString& what);
    void Warn(const QString& text);
    // A warning for a line; text() makes it, and is not called once no more warnings are kept.
    template <typename Text> void Note(int line, Text text);
    // Sets one range-checked power-system field; a refused value keeps the factory value.
    template <typename Setter, typename Value>
    void SetChecked(int line, const char* what, Setter setter, Value value, const QString& factory);

    CProject& m_project;
    CPwrSys& m_pwrSys;
    CLoadProfile& m_profile;
    IProjectFileViews* m_views;
    Clock m_clock;
    qint32 m_lBrandLabel = 0;
    QStringList m_warnings;
    qint64 m_warningsNotKept = 0;
};
