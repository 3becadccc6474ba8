// Mouse events go through the window, as the system sends them, so that the focus moves only
// after the window has seen the press.
#define QTEST_QPA_MOUSE_HANDLING
#include "CError.h"
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "EntryCheck.h"
#include "mdlLog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// A dialog with a checked box that refuses the text "bad", a second box, a default OK button,
// a Cancel button that causes no validation, a spin button bound to the box and a label.
struct Form {
    // The dialog is the parent of the widgets below and deletes them, so the raw pointers are
    // valid just as long as the form.
    QDialog dialog;
    // The order of these declarations is the order of creation, which Qt uses as the tab order.
    // Moving one changes where Tab and Shift+Tab lead in tabKeys.
    QLineEdit* box = new QLineEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton("&OK", &dialog);
    QPushButton* cancel = new QPushButton("Cancel", &dialog);
    CSpinButton* spin = new CSpinButton(&dialog);
    QLabel* label = new QLabel("Altitude", &dialog);
    // Counts the runs of the box's check. The tests compare it exactly, so a check that runs twice
    // for one action fails as surely as one that does not run.
    int checks = 0;

    Form() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{label, box, spin, other, ok, cancel})
            layout->addWidget(w);
        ok->setDefault(true);
        // Moving to Cancel must not run the check, so that a user can give up with a bad entry in
        // the box.
        SetCausesValidation(cancel, false);
        spin->SetBuddy(box);
        spin->SetRange(5, 35);
        spin->SetIncrement(5);
        // The colour goes back to normal before the text is judged, so a corrected entry loses the
        // mark of an earlier refusal. RefuseEntry then brings the message, the beep and the failed
        // colour, and false keeps the focus in the box.
        SetEntryCheck(box, [this] {
            ++checks;
            SetBoxColour(box, BoxColour::Normal);
            if (box->text() != "bad")
                return true;
            RefuseEntry(box, "Invalid voltage dip entered");
            return false;
        });
        dialog.show();
        dialog.activateWindow();
    }
    // Call this before sending events. A widget has the keyboard focus only while its window is
    // active, so without the wait the tests would depend on how fast the window system is. False
    // means the window or the focus did not come.
    bool Ready() {
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        box->setFocus();
        return box->hasFocus();
    }
};

} // namespace

// Each test builds its own form, moves away from the checked box in one particular way, and then
// looks at the number of checks, the focus and what the user was told.
class tst_EntryCheck : public QObject {
    Q_OBJECT
private slots:
    void mouseOnAnotherControl_data();
    void mouseOnAnotherControl();
    void tabKeys_data();
    void tabKeys();
    void enterOnDefaultButton_data();
    void enterOnDefaultButton();
    void spinButtonAfterRefusal();
    void accessKeyOfAButton_data();
    void accessKeyOfAButton();
    void throwingCheckLetsTheUserLeave();
    void leaveRulesIgnoreWindowChanges();
};

void tst_EntryCheck::mouseOnAnotherControl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("checks");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<bool>("focusStays");
    // A press on OK runs the check once. The refusal keeps the focus in the box, and the button
    // must not see the click.
    QTest::newRow("refused: focus kept, click swallowed") << "bad"
                                                          << "ok" << 1 << false << true;
    QTest::newRow("passed: the button clicks") << "20"
                                               << "ok" << 1 << true << false;
    // The text is bad here too, but the target causes no validation: the count stays 0 and the
    // click arrives.
    QTest::newRow("cancel skips the check") << "bad"
                                            << "cancel" << 0 << true << false;
    QTest::newRow("press on another box refused") << "bad"
                                                  << "other" << 1 << false << true;
    // A label does not take the focus, so the box is not left and its bad text goes unjudged.
    QTest::newRow("label takes no focus: no check") << "bad"
                                                    << "label" << 0 << false << true;
}

void tst_EntryCheck::mouseOnAnotherControl() {
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(int, checks);
    QFETCH(bool, clicked);
    QFETCH(bool, focusStays);
    // Declared before the form, so it is destroyed after it and is still in place for a message
    // shown while the form closes.
    CMessageRecorder messages;
    Form form;
    QVERIFY(form.Ready());
    form.box->setText(text);
    const QHash<QString, QWidget*> widgets{
        {"ok", form.ok}, {"cancel", form.cancel}, {"other", form.other}, {"label", form.label}};
    QWidget* widget = widgets.value(target);
    auto* button = qobject_cast<QPushButton*>(widget);
    // A spy needs a button to watch. When the target is the label or the second box it watches OK,
    // which must stay unclicked.
    QSignalSpy clicks(button ? button : form.ok, &QPushButton::clicked);

    QTest::mouseClick(widget, Qt::LeftButton);

    QCOMPARE(form.checks, checks);
    QCOMPARE(clicks.count() > 0, clicked);
    QCOMPARE(form.box->hasFocus(), focusStays);
    // A bad text alone is not enough: with Cancel or the label the check does not run, so no
    // message, beep or colour may appear.
    const bool refused = checks == 1 && text == "bad";
    QCOMPARE(messages.Count(), refused ? 1 : 0);
    QCOMPARE(messages.Beeps(), refused ? 1 : 0);
    QCOMPARE(GetBoxColour(form.box), refused ? BoxColour::Failed : BoxColour::Normal);
    if (refused) {
        QCOMPARE(messages.Last().text, QString("Invalid voltage dip entered"));
        QCOMPARE(messages.Last().title, QString("ERROR"));
        QCOMPARE(messages.Last().icon, MsgIcon::Stop);
    }
}

void tst_EntryCheck::tabKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("cancelValidates");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("checks");
    QTest::newRow("Tab refused") << "bad" << int(Qt::Key_Tab) << false << "box" << 1;
    QTest::newRow("Tab passed") << "20" << int(Qt::Key_Tab) << false << "other" << 1;
    // Cancel is the last in the chain, so Shift+Tab from the first box wraps round to it, and the
    // check is skipped as it is for a mouse click.
    QTest::newRow("Backtab onto Cancel skips the check")
        << "bad" << int(Qt::Key_Backtab) << false << "cancel" << 0;
    // The same key and text as the row above, but Cancel now causes validation: the check runs
    // once and the focus stays.
    QTest::newRow("Backtab refused") << "bad" << int(Qt::Key_Backtab) << true << "box" << 1;
}

// The focus chain is the creation order: box, other, OK, Cancel; the spin button and label take
// no focus, so Shift+Tab from the box goes to Cancel.
void tst_EntryCheck::tabKeys() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, cancelValidates);
    QFETCH(QString, focusAfter);
    QFETCH(int, checks);
    CMessageRecorder messages;
    Form form;
    QVERIFY(form.Ready());
    // Overrides the setting made by the form, so that one target can be tried both ways.
    SetCausesValidation(form.cancel, cancelValidates);
    form.box->setText(text);
    QTest::keyClick(form.box, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(form.checks, checks);
    const QHash<QString, QWidget*> widgets{{"box", form.box}, {"other", form.other}, {"cancel", form.cancel}};
    QCOMPARE(QApplication::focusWidget(), widgets.value(focusAfter));
}

void tst_EntryCheck::enterOnDefaultButton_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("refused entry keeps the dialog open") << "bad" << false;
    QTest::newRow("passed entry reaches OK") << "20" << true;
}

void tst_EntryCheck::enterOnDefaultButton() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    CMessageRecorder messages;
    Form form;
    QVERIFY(form.Ready());
    // The form leaves OK unconnected; here it closes the dialog, so the accepted signal shows
    // whether Return got through to the button.
    QObject::connect(form.ok, &QPushButton::clicked, &form.dialog, &QDialog::accept);
    QSignalSpy spy(&form.dialog, &QDialog::accepted);
    form.box->setText(text);
    QTest::keyClick(form.box, Qt::Key_Return);
    QCOMPARE(form.checks, 1);
    QCOMPARE(spy.count() == 1, accepted);

    // Escape closes without the check.
    if (!accepted) {
        // The count is still the 1 left by Return, so Escape added no check although the box holds
        // the bad text.
        QTest::keyClick(form.box, Qt::Key_Escape);
        QCOMPARE(form.checks, 1);
        QVERIFY(!form.dialog.isVisible());
    }
}

// A click on the spin button runs the box's check like a click elsewhere; once its switch is off
// it steps the box without a check, and the focus stays in the box throughout.
void tst_EntryCheck::spinButtonAfterRefusal() {
    CMessageRecorder messages;
    Form form;
    QVERIFY(form.Ready());
    // The Change handler switches validation back on, so each switching off below is good for one
    // step without a check.
    QObject::connect(form.spin, &CSpinButton::Change, form.spin,
                     [&form] { SetCausesValidation(form.spin, true); });

    form.box->setText("bad");
    // Validation is on at first, so the click is treated as leaving the box: the check refuses
    // "bad" and no step is made.
    QTest::mouseClick(form.spin->UpButton(), Qt::LeftButton);
    QCOMPARE(form.checks, 1);
    QCOMPARE(form.box->text(), QString("bad"));

    form.box->setText("37");
    // Setting the text from code runs no check, and with validation off the click does not either.
    // The count therefore stays at 1 although the text is new.
    SetCausesValidation(form.spin, false);
    QTest::mouseClick(form.spin->DownButton(), Qt::LeftButton);
    QCOMPARE(form.checks, 1);
    QCOMPARE(form.box->text(), QString("30")); // 37 clamps to 35, then one step down
    QVERIFY(form.box->hasFocus());
    QVERIFY(CausesValidation(form.spin));

    // The Change from the last step turned validation on again. The check runs a second time,
    // passes "30", and the click goes on to step up to 35.
    QTest::mouseClick(form.spin->UpButton(), Qt::LeftButton);
    QCOMPARE(form.checks, 2);
    QCOMPARE(form.box->text(), QString("35"));
}

void tst_EntryCheck::accessKeyOfAButton_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("refused: no click") << "bad" << false;
    QTest::newRow("passed: the button clicks") << "20" << true;
}

void tst_EntryCheck::accessKeyOfAButton() {
    QFETCH(QString, text);
    QFETCH(bool, clicked);
    CMessageRecorder messages;
    Form form;
    QVERIFY(form.Ready());
    QSignalSpy clicks(form.ok, &QPushButton::clicked);
    form.box->setText(text);
    // Alt+O is the access key from the "&OK" caption. The key is sent to the box, which has the
    // focus, so the check has to run before the button reacts.
    QTest::keyClick(form.box, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(form.checks, 1);
    // The access key clicks after a short animation.
    if (clicked) {
        QTRY_COMPARE(clicks.count(), 1);
    } else {
        // A click that must not come can not be polled for, so the test waits long enough for a
        // delayed one to show up.
        QTest::qWait(250);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(form.box->hasFocus());
    }
}

// A check that fails on its own must not trap the user in the box: the focus goes, the failure
// goes to the log.
void tst_EntryCheck::throwingCheckLetsTheUserLeave() {
    CMessageRecorder messages;
    // With no sink the log lines stay in the pending list, where the test can read them. The list
    // is shared, so it is emptied before and after.
    SetLogSink(nullptr);
    ClearPendingLogLines();
    Form form;
    QVERIFY(form.Ready());
    // Replaces the form's own check, so form.checks does not count this one.
    SetEntryCheck(form.box, []() -> bool { throw CError(91, "panPwrSys::Check", "Object not set"); });
    QTest::keyClick(form.box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.other);
    QCOMPARE(PendingLogLines().size(), 1);
    QVERIFY2(PendingLogLines().first().contains("Object not set"), qPrintable(PendingLogLines().first()));
    // The failure is for the log alone: the user gets no message box.
    QCOMPARE(messages.Count(), 0);
    ClearPendingLogLines();
}

// Opening another window takes the focus from the box without the user leaving it.
void tst_EntryCheck::leaveRulesIgnoreWindowChanges() {
    CMessageRecorder messages;
    Form form;
    QVERIFY(form.Ready());
    int left = 0;
    OnLeaveBox(form.box, [&left] { ++left; });

    // A separate top-level window. Activating it makes the box lose the focus, but with a window
    // change as the reason, and neither the leave rule nor the check may react.
    QWidget popup;
    popup.show();
    popup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    QCOMPARE(left, 0);
    QCOMPARE(form.checks, 0);

    form.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    // Qt gives the focus back to the widget that had it when the window becomes active again, so
    // the user carries on in the same box.
    QVERIFY(form.box->hasFocus());
    form.box->setText("20");
    QTest::keyClick(form.box, Qt::Key_Tab);
    // Only the Tab counts as leaving. Had the trip to the other window counted too, this would be
    // 2.
    QCOMPARE(left, 1);
}

QTEST_MAIN(tst_EntryCheck)
#include "tst_EntryCheck.moc"
