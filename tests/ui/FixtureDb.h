/*
 * Runs the SQL statements in order into a new SQLite file, closes it, and hands out a connect
 * string with which the code under test opens that file itself.
 */
#pragma once

#include "CDbConnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// A genset database of its own in a temporary folder, holding exactly the given statements.
class FixtureDb {
public:
    explicit FixtureDb(const QStringList& statements) {
        // Qt replaces a connection whose name is reused, so the counter gives each fixture its
        // own, from fixture-1.
        const QString name = QStringLiteral("fixture-%1").arg(++s_count);
        {
            // Scoped so that db is gone before removeDatabase, which needs the connection unused.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(GensetDatabaseFileName()));
            if (!db.open())
                qFatal("fixture database: %s", qPrintable(db.lastError().text()));
            for (const QString& sql : statements) {
                QSqlQuery query(db);
                if (!query.exec(sql))
                    qFatal("fixture database: %s", qPrintable(query.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    QString ConnectString() const { return MakeConnectString(m_dir.path()); }

private:
    static inline int s_count = 0;
    // Deletes the folder on destruction, so the fixture must outlive users of ConnectString.
    QTemporaryDir m_dir;
};
