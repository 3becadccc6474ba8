#include "CError.h"
#include "CProjectFile.h"
#include "ProjectFileSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Replays the fuzzing seeds through the reader. Files named good-* were written by this program
// (or differ only in their line ends) and must read clean and write back the same; bad-* are
// damaged and must be refused or read with one warning; odd-* may go either way. Whatever was
// kept always writes out as a file that reads clean.
class tst_ProjectFileCorpus : public QObject {
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void tst_ProjectFileCorpus::replay_data() {
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(AMPELLO_PROJECTFILE_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 10);
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void tst_ProjectFileCorpus::replay() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString name = QFileInfo(path).fileName();
    const bool good = name.startsWith(QLatin1String("good-"));
    const bool bad = name.startsWith(QLatin1String("bad-"));

    MotorTableInForce table;
    ProjectModel m;
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);
    const ProjectFileRead result = reader.ReadProjectData(bytes);

    if (good) {
        QVERIFY2(result == ProjectFileRead::Loaded, qPrintable(reader.Warnings().join('\n')));
        QVERIFY(views.messages.isEmpty());
        QByteArray expected = bytes;
        expected.replace("\r\n", "\n").replace("\n", "\r\n");
        QCOMPARE(
            CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(m.project.LastModified()),
            expected);
        return;
    }
    if (bad) {
        QVERIFY(result != ProjectFileRead::Loaded);
        QCOMPARE(views.messages.size(), 1);
    }
    if (result == ProjectFileRead::LoadedWithWarnings) {
        QVERIFY(!reader.Warnings().isEmpty());
        QVERIFY(reader.Warnings().first().startsWith(QLatin1String("Line ")));
    }
    // What was kept writes out as a clean file.
    const QByteArray kept = CProjectFile(m.project, m.pwrSys, m.profile, nullptr)
                                .EncodeProject(QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3)));
    ProjectModel again;
    CProjectFile rereader(again.project, again.pwrSys, again.profile, nullptr);
    QCOMPARE(rereader.ReadProjectData(kept), ProjectFileRead::Loaded);
}

QTEST_GUILESS_MAIN(tst_ProjectFileCorpus)
#include "tst_ProjectFileCorpus.moc"
