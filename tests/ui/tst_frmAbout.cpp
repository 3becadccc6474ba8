/*
 * Checks the about dialog's texts, its button for the system information program, and the splash
 * window with and without its picture file. The program is looked up through PATH, so the tests
 * aim PATH at a temporary folder that is either empty or holds a small script. Messages are read
 * from CMessageRecorder.
 */
#include "AmpelloArt.h"
#include "CMessageRecorder.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "mdlResources.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Points the search path at one folder for the life of the object.
class SearchPath {
public:
    // The old value is saved in the initialiser, before the body overwrites it.
    explicit SearchPath(const QString& folder) : m_old(qgetenv("PATH")) {
        qputenv("PATH", folder.toLocal8Bit());
    }
    // Restoring in the destructor also covers a failed QVERIFY, which returns from the test early.
    ~SearchPath() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

} // namespace

class tst_frmAbout : public QObject {
    Q_OBJECT
private slots:
    void texts();
    void noSystemInformationProgram();
    void startsTheSystemInformationProgram();
    void splashWithAndWithoutItsPicture_data();
    void splashWithAndWithoutItsPicture();
};

void tst_frmAbout::texts() {
    frmAbout about;
    about.SetDatabaseVersion("2.31 (May 2003)");
    about.SetBuildDate(QDate(2002, 11, 22));
    QCOMPARE(about.windowTitle(), QString("Corvane Ampello"));
    QCOMPARE(about.lblTitle->text(), QString("Ampello 8.0.0"));
    QVERIFY(about.lblTitle->font().bold());
    QCOMPARE(about.lblVersion->text(), QString("Database Version 2.31 (May 2003)"));
    // The expected date is built with the current locale's long format, so the test passes
    // whatever the machine's language.
    QCOMPARE(about.lblBuildDate->text(),
             "Build Date: " + QLocale().toString(QDate(2002, 11, 22), QLocale::LongFormat));
    QCOMPARE(about.lblCopyright->text(), LoadResString(307));
    QCOMPARE(about.lblDisclaimer->text(), LoadResString(309));
    QCOMPARE(about.cmdOK->text(), QString("OK"));
    QCOMPARE(about.cmdSysInfo->text(), QString("&System Info..."));
    QVERIFY(about.cmdOK->isDefault());
    QVERIFY(!about.windowIcon().isNull());
    QVERIFY(!about.picIcon->pixmap().isNull());
}

void tst_frmAbout::noSystemInformationProgram() {
    QTemporaryDir empty;
    // Declared after the folder, so PATH is restored before the folder is deleted.
    SearchPath path(empty.path());
    CMessageRecorder messages;
    frmAbout about;
    about.cmdSysInfo->click();
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, frmAbout::NoSysInfoMessage());
    QCOMPARE(messages.Last().title, QString("Setup Program"));
    QCOMPARE(messages.Last().icon, MsgIcon::None);
    QCOMPARE(messages.Last().buttons, MsgButtons::OK);
}

void tst_frmAbout::startsTheSystemInformationProgram() {
    QTemporaryDir bin;
    const QString marker = bin.filePath("started");
    // The script takes the last of the candidate names; any earlier ones are absent from the
    // folder, so the search has to go on past them.
    QFile script(bin.filePath(frmAbout::SysInfoPrograms().last()));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n: > '" + marker.toLocal8Bit() + "'\n"); // the search path holds no touch
    script.close();
    // Without the execute permission the script could not be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SearchPath path(bin.path());
    CMessageRecorder messages;
    frmAbout about;
    about.StartSysInfo();
    // The script runs in its own process and may finish after StartSysInfo() has returned, so the
    // marker file is waited for.
    QTRY_VERIFY(QFile::exists(marker));
    QCOMPARE(messages.Count(), 0);
}

void tst_frmAbout::splashWithAndWithoutItsPicture_data() {
    QTest::addColumn<bool>("pictureThere");
    QTest::newRow("picture loaded") << true;
    QTest::newRow("missing picture hides the splash") << false;
}

void tst_frmAbout::splashWithAndWithoutItsPicture() {
    QFETCH(bool, pictureThere);
    QTemporaryDir dir;
    const QString file = dir.filePath("AmpelloSplash.bmp");
    // The drawn picture supplies the size, 504 x 360; the red fill then proves that the pixels on
    // the splash came from the file.
    QImage picture = DrawSplashPicture();
    picture.fill(Qt::red);
    if (pictureThere)
        QVERIFY(picture.save(file, "BMP"));
    frmSplash splash;
    splash.SetPictureFile(file);
    splash.show();
    if (pictureThere) {
        QCoreApplication::processEvents();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.picSplash->pixmap().size(), QSize(504, 360));
        QCOMPARE(splash.picSplash->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    } else {
        // The splash may hide only once events are processed, so the check retries instead of
        // testing once.
        QTRY_VERIFY(!splash.isVisible());
    }
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
