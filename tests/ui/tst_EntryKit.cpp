#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "KeyFilters.h"
#include "OptionButtons.h"
#include "Twips.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

class tst_EntryKit : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void keyFilters_data();
    void keyFilters();
    void filtersStopAtTheFirstDrop();
    void typingOverAFullSelection_data();
    void typingOverAFullSelection();
    void pasteAndShortcutsPassTheFilters();
    void spinButtonSteps_data();
    void spinButtonSteps();
    void optionGroupCanBeLeftEmpty();
    void twipsFollowTheScreen();
    void messageSeam();
};

void tst_EntryKit::keyFilters_data() {
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits pass") << false << ""
                                 << "20"
                                 << "20" << 0;
    QTest::newRow("letter and minus dropped") << false << "2"
                                              << "a-5"
                                              << "25" << 2;
    QTest::newRow("separator dropped in a digit box") << false << "2"
                                                      << "."
                                                      << "2" << 1;
    QTest::newRow("one separator in a decimal box") << true << "1"
                                                    << ".5."
                                                    << "1.5" << 1;
    QTest::newRow("minus dropped in a decimal box") << true << ""
                                                    << "-1"
                                                    << "1" << 1;
}

void tst_EntryKit::keyFilters() {
    QFETCH(bool, decimal);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    CMessageRecorder recorder;
    QLineEdit box;
    decimal ? BindDecimalKeys(&box) : BindDigitKeys(&box);
    box.setText(before);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), after);
    QCOMPARE(recorder.Beeps(), beeps);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), after.chopped(1));
    QCOMPARE(recorder.Beeps(), beeps);
}

// A full box refuses a digit once, with one beep, not once per filter.
void tst_EntryKit::filtersStopAtTheFirstDrop() {
    CMessageRecorder recorder;
    QLineEdit box;
    BindLengthLimit(&box, 3);
    BindDigitKeys(&box);
    box.setText("123");
    QTest::keyClick(&box, Qt::Key_4);
    QCOMPARE(box.text(), QString("123"));
    QCOMPARE(recorder.Beeps(), 1);

    AddKeyFilter(&box, [](QLineEdit*, int& key) { key = key == '0' ? '9' : key; });
    box.clear();
    QTest::keyClicks(&box, "10");
    QCOMPARE(box.text(), QString("19"));
}

void tst_EntryKit::typingOverAFullSelection_data() {
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("separator first over a selected 1.00") << true << ".85"
                                                          << ".85" << 0;
    QTest::newRow("a dropped key still empties the box") << true << "x"
                                                         << "" << 1;
    QTest::newRow("part selected keeps the box") << false << "."
                                                 << "1.00" << 1;
}

// The box is emptied before the decimal filter judges the key, so the text's own separator does
// not refuse the first key of the new number.
void tst_EntryKit::typingOverAFullSelection() {
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    CMessageRecorder recorder;
    QLineEdit box;
    BindEmptyWhenAllSelected(&box);
    BindDecimalKeys(&box);
    box.setText("1.00");
    selectAll ? box.selectAll() : box.setSelection(0, 1);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), after);
    QCOMPARE(recorder.Beeps(), beeps);
}

void tst_EntryKit::pasteAndShortcutsPassTheFilters() {
    CMessageRecorder recorder;
    QLineEdit box;
    BindDigitKeys(&box);
    QGuiApplication::clipboard()->setText("20.0000005");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("20.0000005"));
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(recorder.Beeps(), 0);
}

void tst_EntryKit::spinButtonSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    QTest::newRow("steps by the increment") << "20" << true << "25";
    QTest::newRow("stops at the maximum") << "35" << true << "35";
    QTest::newRow("stops at the minimum") << "5" << false << "5";
    QTest::newRow("out-of-range text clamps first") << "50" << false << "30";
    QTest::newRow("half to even before the step") << "22.5" << true << "27";
    QTest::newRow("blank steps from the last value") << "" << true << "15";
    QTest::newRow("letters step from the last value") << "abc" << false << "5";
}

void tst_EntryKit::spinButtonSteps() {
    QFETCH(QString, text);
    QFETCH(bool, up);
    QFETCH(QString, after);
    QLineEdit box;
    CSpinButton spin;
    spin.SetBuddy(&box);
    spin.SetRange(5, 35);
    spin.SetIncrement(5);
    spin.SetValue(10);
    QSignalSpy changes(&spin, &CSpinButton::Change);
    box.setText(text);
    (up ? spin.UpButton() : spin.DownButton())->click();
    QCOMPARE(box.text(), after);
    QCOMPARE(changes.count(), 1);
}

void tst_EntryKit::optionGroupCanBeLeftEmpty() {
    QWidget frame;
    auto* hz60 = new QRadioButton("60 Hz", &frame);
    auto* hz50 = new QRadioButton("50 Hz", &frame);
    QButtonGroup group;
    group.addButton(hz60);
    group.addButton(hz50);
    SetOptionChecked(hz60, true);
    QSignalSpy toggles(hz60, &QRadioButton::toggled);
    SetOptionChecked(hz60, false);
    QVERIFY(!hz60->isChecked());
    QVERIFY(!hz50->isChecked());
    QCOMPARE(toggles.count(), 1);
    // The group is still exclusive afterwards.
    hz50->click();
    hz60->click();
    QVERIFY(!hz50->isChecked());
}

void tst_EntryKit::twipsFollowTheScreen() {
    QWidget w;
    const double perPixel = 1440.0 / w.logicalDpiX();
    QCOMPARE(TwipsPerPixelX(&w), perPixel);
    QCOMPARE(TwipsToPixelsX(1440, &w), w.logicalDpiX());
    QCOMPARE(PixelsToTwipsX(10, &w), 10 * perPixel);
    if (w.logicalDpiX() == 96 && w.logicalDpiY() == 96) {
        QCOMPARE(TwipsToPixels(12000, 8500, &w), QSize(800, 567));
        QCOMPARE(TwipsToPixels(240, 240, 480, 480, &w), QRect(16, 16, 32, 32));
    }
}

void tst_EntryKit::messageSeam() {
    CMessageRecorder recorder;
    recorder.Answer(MsgAnswer::No);
    QCOMPARE(ShowMessage("Exit anyway?", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    QCOMPARE(recorder.Last().title, QString("Ampello"));
    QCOMPARE(ShowMessage("Exit anyway?", MsgButtons::YesNo, MsgIcon::Question, "Loadmark"), MsgAnswer::Yes);
    QCOMPARE(recorder.Last().title, QString("Loadmark"));
    ShowErrorBox("Error adding buttons to the outlook bar.");
    QCOMPARE(recorder.Last().title, QString("ERROR"));
    QCOMPARE(recorder.Last().icon, MsgIcon::Stop);
    QCOMPARE(recorder.Last().buttons, MsgButtons::OK);
    QCOMPARE(recorder.Count(), 3);
}

QTEST_MAIN(tst_EntryKit)
#include "tst_EntryKit.moc"
