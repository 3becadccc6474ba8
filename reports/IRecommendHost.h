#pragma once

#include <QString>

class CLoadProfile;
class CProject;
class CPwrSys;
class QPrinter;

// What the recommendation panel needs of the application and of the main window. The main
// window implements it; tests hand the panel a recorder.
class IRecommendHost {
public:
    virtual ~IRecommendHost() = default;

    // The application's model, read as it is at the moment of each report and export.
    virtual const CProject& Project() const = 0;
    virtual const CPwrSys& PowerSystem() const = 0;
    virtual const CLoadProfile& LoadProfile() const = 0;
    virtual bool IsMetric() const = 0;
    virtual qint32 BrandLabel() const = 0;

    // The File menu's "Export Spec" item (mnuFileExport).
    virtual void SetExportMenuEnabled(bool bEnabled) = 0;
    // A button of the main toolbar, looked up by its key ("butExport").
    virtual void SetToolbarButtonEnabled(const QString& sKey, bool bEnabled) = 0;
    // The printer chosen by Print Setup; null when there is none.
    virtual QPrinter* CurrentPrinter() = 0;
};
