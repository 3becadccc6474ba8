#pragma once

#include <QDateTime>
#include <QString>

// What the project panel shows of the project. A member may raise CError; CProject::Display
// counts the failure and goes on with the next one.
class IProjectView {
public:
    virtual ~IProjectView() = default;

    // "Created: " and "Last Saved: " followed by FormatLongDate, "; ", FormatLongTime.
    virtual void SetCreatedDateTime(const QDateTime& when) = 0;
    virtual void SetModifiedDateTime(const QDateTime& when) = 0;
    // Put into the matching entry box unchanged.
    virtual void SetProjectName(const QString& text) = 0;
    virtual void SetCustomerName(const QString& text) = 0;
    virtual void SetDescription(const QString& text) = 0;
    virtual void SetUserName(const QString& text) = 0;
};
