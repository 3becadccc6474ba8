#pragma once

#include <QDateTime>
#include <QString>

class CDefaults;
class IProjectView;

// The project's header record: name, customer, description, user, created and last-saved.
class CProject {
public:
    // defaults may be null; the names are then "". It must outlive the project.
    explicit CProject(const CDefaults* defaults);

    // Pushes the fields into the panel; goes on past a failing push and then raises error 1
    // with the count of failures.
    void Display(IProjectView& panProj) const;

    const QString& ProjName() const { return m_sProjName; }
    void SetProjName(const QString& sNewName) { m_sProjName = sNewName; }
    const QString& Customer() const { return m_sCustomer; }
    void SetCustomer(const QString& sNewCustomer) { m_sCustomer = sNewCustomer; }
    const QString& Description() const { return m_sDescription; }
    void SetDescription(const QString& sNewDescription) { m_sDescription = sNewDescription; }
    const QString& UserName() const { return m_sUserName; }
    void SetUserName(const QString& sNewName) { m_sUserName = sNewName; }
    // Null until set.
    const QDateTime& Created() const { return m_dtCreated; }
    void SetCreated(const QDateTime& NewDate) { m_dtCreated = NewDate; }
    const QDateTime& LastModified() const { return m_dtLastModified; }
    void SetLastModified(const QDateTime& NewDate) { m_dtLastModified = NewDate; }

    // User and customer from the defaults, name and description emptied; dates kept.
    void ResetDefaults();
    // Created and LastModified both become now (local time, whole seconds).
    void SetCreationTime();
    // LastModified becomes now.
    void SetModifyTime();

private:
    const CDefaults* m_pDefaults;
    QString m_sProjName;
    QString m_sCustomer;
    QString m_sDescription;
    QString m_sUserName;
    QDateTime m_dtCreated;
    QDateTime m_dtLastModified;
};
