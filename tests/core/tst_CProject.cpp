/*
 * Checks a project's names, dates and display through its public calls. A project is built on a
 * set of defaults or on none, changed through its setters, then asked for its fields or told to
 * display itself on a fake view. The view logs what was pushed and can be told to refuse chosen
 * members, so one data-driven test covers complete and failing displays.
 */
#include "CDefaults.h"
#include "CError.h"
#include "CProject.h"
#include "IProjectView.h"

#include <QtTest>

namespace {

// Records every push; the members named in failing raise instead.
class FakeProjectView : public IProjectView {
public:
    QStringList failing;
    QStringList pushed;

    void SetCreatedDateTime(const QDateTime& when) override {
        Push("CreatedDateTime", when.toString(Qt::ISODate));
    }
    void SetModifiedDateTime(const QDateTime& when) override {
        Push("ModifiedDateTime", when.toString(Qt::ISODate));
    }
    void SetProjectName(const QString& text) override { Push("ProjectName", text); }
    void SetCustomerName(const QString& text) override { Push("CustomerName", text); }
    void SetDescription(const QString& text) override { Push("Description", text); }
    void SetUserName(const QString& text) override { Push("UserName", text); }

private:
    void Push(const QString& member, const QString& value) {
        // The refusal comes before the append, so a refused member leaves no entry in pushed and
        // the list shows just what got through.
        if (failing.contains(member))
            throw CError(380, "panProject::" + member, "Invalid property value");
        pushed.append(member + "=" + value);
    }
};

// Single-digit month, day, minute and second make a missing leading zero show in the ISO text:
// 2024-03-05T14:07:09.
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 7, 9));
const QDateTime kSaved(QDate(2024, 3, 6), QTime(9, 0, 0));

} // namespace

class tst_CProject : public QObject {
    Q_OBJECT
private slots:
    void newProjectTakesNamesFromDefaults();
    void resetDefaultsKeepsDates();
    void creationAndModifyTimes();
    void display_data();
    void display();
};

void tst_CProject::newProjectTakesNamesFromDefaults() {
    CDefaults factory;
    CProject p(&factory);
    QCOMPARE(p.ProjName(), QString());
    QCOMPARE(p.Customer(), QString());
    QCOMPARE(p.Description(), QString());
    QCOMPARE(p.UserName(), QString());
    QVERIFY(p.Created().isNull());

    CDefaults named;
    named.SetUserName("Ana");
    named.SetCustomerName("Hospital");
    CProject q(&named);
    QCOMPARE(q.UserName(), QString("Ana"));
    QCOMPARE(q.Customer(), QString("Hospital"));

    CProject none(nullptr);
    QCOMPARE(none.UserName(), QString());
}

void tst_CProject::resetDefaultsKeepsDates() {
    CDefaults d;
    CProject p(&d);
    // The defaults change after p was built on them, so the reset has to read them through the
    // pointer p was given; d is declared first and outlives p.
    d.SetUserName("Ana");
    d.SetCustomerName("Hospital");
    p.SetProjName("Wing B");
    p.SetDescription("Standby");
    p.SetUserName("Ben");
    p.SetCustomer("Other");
    p.SetCreated(kCreated);
    p.SetLastModified(kSaved);
    p.ResetDefaults();
    QCOMPARE(p.UserName(), QString("Ana"));
    QCOMPARE(p.Customer(), QString("Hospital"));
    QCOMPARE(p.ProjName(), QString());
    QCOMPARE(p.Description(), QString());
    QCOMPARE(p.Created(), kCreated);
    QCOMPARE(p.LastModified(), kSaved);
}

void tst_CProject::creationAndModifyTimes() {
    CProject p(nullptr);
    // SetCreationTime drops the milliseconds: at 10:00:00.700 it gives 10:00:00.000, which lies
    // before the call. The one second taken off allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    p.SetCreationTime();
    QCOMPARE(p.LastModified(), p.Created());
    QCOMPARE(p.Created().time().msec(), 0);
    QVERIFY(p.Created() >= before && p.Created() <= QDateTime::currentDateTime());

    p.SetCreated(kCreated);
    p.SetLastModified(kSaved);
    p.SetModifyTime();
    QCOMPARE(p.Created(), kCreated);
    QVERIFY(p.LastModified() >= before);
}

void tst_CProject::display_data() {
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("error"); // "" when none
    QTest::newRow("all pushed") << QStringList() << "";
    QTest::newRow("description fails")
        << QStringList{"Description"} << "1 error(s) occured while displaying project data";
    QTest::newRow("every push fails") << QStringList{"CreatedDateTime",  "CustomerName", "Description",
                                                     "ModifiedDateTime", "ProjectName",  "UserName"}
                                      << "6 error(s) occured while displaying project data";
}

void tst_CProject::display() {
    QFETCH(QStringList, failing);
    QFETCH(QString, error);
    CProject p(nullptr);
    p.SetProjName("Wing B");
    p.SetCustomer("Hospital");
    p.SetDescription("Standby");
    p.SetUserName("Ana");
    p.SetCreated(kCreated);
    p.SetLastModified(kSaved);
    FakeProjectView view;
    view.failing = failing;
    try {
        // Display must return normally when no error is expected. Failed pushes come back as one
        // CError with number 1 and their count, not as the view's own 380.
        p.Display(view);
        QVERIFY(error.isEmpty());
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 1);
        QCOMPARE(e.Source(), QString("CProject::Display"));
        QCOMPARE(e.Description(), error);
    }
    QStringList expected = {
        "CreatedDateTime=2024-03-05T14:07:09",  "CustomerName=Hospital", "Description=Standby",
        "ModifiedDateTime=2024-03-06T09:00:00", "ProjectName=Wing B",    "UserName=Ana"};
    // Display goes on past a refused push, so just the refused members are missing and the others
    // keep their order. The "=" makes the whole member name match.
    for (const QString& member : failing)
        expected.removeIf([&](const QString& s) { return s.startsWith(member + "="); });
    QCOMPARE(view.pushed, expected);
}

QTEST_GUILESS_MAIN(tst_CProject)
#include "tst_CProject.moc"
