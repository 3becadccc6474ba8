/*
 * Sets up the ground a window test stands on: a private copy of the database, an empty settings
 * folder and the application object built over them. A test makes the folder first, checks
 * IsValid, then passes its Path to the application wrapper, which must be destroyed before the
 * folder. The two are tied together by process-wide state: an environment variable, gApp, the
 * motor power table and the project-changed flag.
 */
#pragma once

#include "CApplication.h"
#include "CMotorPowerTable.h"
#include "clsTMX_Registry.h"
#include "mdlProjectChanged.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A program folder holding a copy of the shipped genset database, changed by the statements a
// test needs, and a fresh settings folder.
class ProgramFolder {
public:
    explicit ProgramFolder(const QStringList& statements = {}) {
        // The environment belongs to the process, so the folder object built last decides where
        // this variable points.
        qputenv("AMPELLO_SETTINGS_DIR", m_settings.path().toUtf8());
        m_ok = QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), DatabaseFile());
        // QFile::copy takes over the permissions of the source, so a read-only original would give
        // a copy that the statements could not change.
        QFile::setPermissions(DatabaseFile(), QFile::ReadOwner | QFile::WriteOwner);
        if (m_ok && !statements.isEmpty())
            m_ok = Apply(statements);
    }
    bool IsValid() const { return m_ok; }
    QString Path() const { return m_program.path(); }
    QString DatabaseFile() const { return m_program.filePath(QStringLiteral("Ampello.db")); }
    QString SettingsPath() const { return m_settings.path(); }

private:
    bool Apply(const QStringList& statements) {
        const QString name = QStringLiteral("fixture");
        bool ok = true;
        {
            // The connection and its queries must be gone before removeDatabase, or Qt warns that
            // the connection is still in use; the inner block ends their lives in time.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(DatabaseFile());
            ok = db.open();
            for (const QString& sql : statements) {
                QSqlQuery query(db);
                // After a failed open or a failed statement the rest are skipped, and the caller
                // sees false through IsValid.
                if (ok && !query.exec(sql)) {
                    qWarning() << sql << query.lastError().text();
                    ok = false;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    QTemporaryDir m_settings;
    QTemporaryDir m_program;
    bool m_ok = false;
};

// The application object over a program folder, held in gApp while it lives.
class AppUnderTest {
public:
    explicit AppUnderTest(const QString& folder) : m_app(std::make_unique<CApplication>(folder)) {
        m_ok = m_app->InitializeApplication();
        gApp = m_app.get();
        CMotorPowerTable::Instance().Clear();
    }
    ~AppUnderTest() {
        // Cleared before the object is destroyed, so that gApp does not point at a dying
        // application.
        gApp = nullptr;
        m_app.reset();
        CMotorPowerTable::Instance().Clear();
        SetProjectChanged(false);
    }
    bool IsValid() const { return m_ok; }
    CApplication& App() { return *m_app; }

private:
    std::unique_ptr<CApplication> m_app;
    bool m_ok = false;
};

// Stores the recent files as the settings hold them: values "1", "2"... under "Recent Files".
inline void StoreRecentFiles(const QString& baseKey, const QStringList& files) {
    clsTMX_Registry reg;
    reg.SetSubKey(baseKey + QStringLiteral("Recent Files"));
    reg.SetAutoCreate(true);
    reg.OpenKey();
    for (int i = 0; i < files.size(); ++i)
        reg.SetValue(QString::number(i + 1), clsTMX_Registry::rtText, files.at(i));
    reg.CloseKey();
}
