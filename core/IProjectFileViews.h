#pragma once

#include <QDateTime>
#include <QString>

class CProject;
class CPwrSys;
class IProjectView;
class IPwrSysView;

// What the project-file writer and reader need of the main window's panels. The main window
// implements it over its project, power-system and load-profile panels.
class IProjectFileViews {
public:
    virtual ~IProjectFileViews() = default;

    // Copy the panels' entries into the model. A refused entry raises its error.
    virtual void StoreProject(CProject& oProj) = 0;
    virtual void StorePowerSystem(CPwrSys& oPS) = 0;

    virtual IProjectView& ProjectView() = 0;
    virtual IPwrSysView& PwrSysView() = 0;
    // The unit option the power-system panel shows values in.
    virtual bool IsMetric() const = 0;
    // The project name above the power-system panel.
    virtual void SetPwrSysProjectName(const QString& sName) = 0;
    // "Last Saved: " on the project panel.
    virtual void SetModifiedDateTime(const QDateTime& when) = 0;

    // The load-profile panel: emptied, then rebuilt step by step and load by load.
    virtual void ClearAllLoads() = 0;
    virtual void DisplayNewStep(qint32 lStepNum, qint32 lStepID) = 0;
    virtual void DisplayNewLoad(qint32 lStepNum, qint32 lLoadID) = 0;

    // The reader's messages: the exclamation icon and an OK button.
    virtual void ShowFileMessage(const QString& sText, const QString& sTitle) = 0;
};
