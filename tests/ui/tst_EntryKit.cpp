/*
 * Tests the parts an entry form is built from: key filters on line edits, the spin button, option
 * groups, twip conversion and the message boxes. The filters get most of the attention. They are
 * bound to a box in a certain order, see typed and pasted characters one by one, and may pass,
 * change or drop each. A recorder stands in for the boxes and beeps, so it must exist before the
 * action under test.
 */
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "KeyFilters.h"
#include "OptionButtons.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

class tst_EntryKit : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and data row; the separator rows rely on "." being the
    // decimal separator.
    void init() { QLocale::setDefault(QLocale::c()); }
    void keyFilters_data();
    void keyFilters();
    void filtersStopAtTheFirstDrop();
    void typingOverAFullSelection_data();
    void typingOverAFullSelection();
    void pastedTextIsTypedInTurn_data();
    void pastedTextIsTypedInTurn();
    void everyWayInIsJudged_data();
    void everyWayInIsJudged();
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
    // "a" and "-" are dropped with a beep each and "5" passes, so "2" becomes "25" with two beeps.
    QTest::newRow("letter and minus dropped") << false << "2"
                                              << "a-5"
                                              << "25" << 2;
    QTest::newRow("separator dropped in a digit box") << false << "2"
                                                      << "."
                                                      << "2" << 1;
    // The first "." is taken because "1" has none, then "5" makes "1.5", and the second "." is
    // dropped with one beep.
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
    // The starting text is set from code and so does not pass through the filters just bound.
    box.setText(before);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), after);
    QCOMPARE(recorder.Beeps(), beeps);
    // Backspace is not a character to be judged: it must delete as usual and add no beep.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), after.chopped(1));
    QCOMPARE(recorder.Beeps(), beeps);
}

// A full box refuses a digit once, with one beep, not once per filter.
void tst_EntryKit::filtersStopAtTheFirstDrop() {
    CMessageRecorder recorder;
    QLineEdit box;
    // The length limit is bound before the digit filter, and the box is full with three digits.
    // The "4" is dropped by the limit, and the filter after it must not judge the dropped key
    // again.
    BindLengthLimit(&box, 3);
    BindDigitKeys(&box);
    box.setText("123");
    QTest::keyClick(&box, Qt::Key_4);
    QCOMPARE(box.text(), QString("123"));
    QCOMPARE(recorder.Beeps(), 1);

    // A filter may also change the key it is given. Typed into the emptied box, "10" passes the
    // limit and the digit filter, then the "0" turns into "9", giving "19".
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
    // The box is emptied before the decimal filter drops the "x", so the old text is gone although
    // nothing replaces it.
    QTest::newRow("a dropped key still empties the box") << true << "x"
                                                         << "" << 1;
    // Only the "1" of "1.00" is selected, so the box is not emptied and its own "." makes the
    // filter drop the typed one.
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
    // Must be bound before the decimal filter. The other way round, ".85" typed over "1.00" would
    // lose its separator, because the old text would still be there when the key is judged.
    BindEmptyWhenAllSelected(&box);
    BindDecimalKeys(&box);
    box.setText("1.00");
    selectAll ? box.selectAll() : box.setSelection(0, 1);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), after);
    QCOMPARE(recorder.Beeps(), beeps);
}

namespace {

// A box with the filters a short code names: "digits", "decimal", "empty" (emptied when all is
// selected), "limitN" (LimitEntryLength N) and "maxN" (the box's own maximum length N).
void BindFilters(QLineEdit& box, const QString& filters) {
    // The words are bound from left to right, so their order in a test row is the order in which
    // the filters run. The number follows the word directly: "limit2" gives 2.
    for (const QString& f : filters.split(' ', Qt::SkipEmptyParts)) {
        if (f == "digits")
            BindDigitKeys(&box);
        else if (f == "decimal")
            BindDecimalKeys(&box);
        else if (f == "empty")
            BindEmptyWhenAllSelected(&box);
        else if (f.startsWith("limit"))
            BindLengthLimit(&box, f.mid(5).toInt());
        else if (f.startsWith("max"))
            box.setMaxLength(f.mid(3).toInt());
    }
}

// Types the text by keys, then selects part of it (or puts the cursor at start when length is 0).
void TypeAndSelect(QLineEdit& box, const QString& typed, int start, int length) {
    // Typed and not set, because setText clears the undo history that the paste test looks at.
    QTest::keyClicks(&box, typed);
    if (length > 0)
        box.setSelection(start, length);
    else
        box.setCursorPosition(start);
}

} // namespace

void tst_EntryKit::pastedTextIsTypedInTurn_data() {
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("taken");
    QTest::newRow("minus in a decimal box") << "decimal"
                                            << "" << 0 << 0 << "-48" << false;
    QTest::newRow("decimal number") << "decimal"
                                    << "" << 0 << 0 << "48.5" << true;
    QTest::newRow("fraction in a digit box") << "digits"
                                             << "" << 0 << 0 << "20.0000005" << false;
    QTest::newRow("second separator") << "decimal"
                                      << "1.5" << 3 << 0 << "5.5" << false;
    // The "2" replaces the selected "1.5", so the "." that follows meets a text without a
    // separator and passes.
    QTest::newRow("separator after the selection went") << "decimal"
                                                        << "1.5" << 0 << 3 << "2.5" << true;
    // Here the "." comes first and is judged while "1.5" is still in the box, so the paste is
    // refused although the result would have been a valid number.
    QTest::newRow("separator judged before the selection goes") << "decimal"
                                                                << "1.5" << 0 << 3 << ".5" << false;
    // The same start with a separator is taken, because the emptying filter runs before the
    // decimal one.
    QTest::newRow("emptied first, separator first") << "empty decimal"
                                                    << "1.00" << 0 << 4 << ".85" << true;
    // The "1" takes the place of the selected "6" and the "2" brings the length to 2, just within
    // the limit.
    QTest::newRow("length limit, over the selection") << "digits limit2"
                                                      << "6" << 0 << 1 << "12" << true;
    // With the cursor behind the "6", the "1" fills the box and the "2" no longer fits. The whole
    // paste is refused; the part that fitted is not kept.
    QTest::newRow("length limit, no selection") << "digits limit2"
                                                << "6" << 1 << 0 << "12" << false;
    QTest::newRow("length limit, whole text") << "limit3"
                                              << "" << 0 << 0 << "1234" << false;
    // The maximum of QLineEdit itself would normally cut the text to "123". With filters bound,
    // the paste is refused as a whole instead.
    QTest::newRow("box's own length") << "digits max3"
                                      << "" << 0 << 0 << "1234" << false;
    QTest::newRow("digits into the middle") << "digits limit3"
                                            << "15" << 1 << 0 << "2" << true;
}

// A paste is handed to the filters one character at a time, the first over the selection. A
// refused paste leaves the text, the selection and the undo history as they were, with one beep
// and no edit reported.
void tst_EntryKit::pastedTextIsTypedInTurn() {
    QFETCH(QString, filters);
    QFETCH(QString, typed);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    CMessageRecorder recorder;
    QLineEdit box;
    BindFilters(box, filters);
    TypeAndSelect(box, typed, start, length);
    // The typed start must itself pass the filters, or the beeps counted below would include some
    // from the preparation.
    QCOMPARE(recorder.Beeps(), 0);
    const QString selected = box.selectedText();
    QSignalSpy edits(&box, &QLineEdit::textEdited);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    if (taken) {
        // The part before the selection, the pasted text and the part after it. For "15" with the
        // cursor at 1 and "2" pasted, that is "1" + "2" + "5".
        QCOMPARE(box.text(), typed.left(start) + pasted + typed.mid(start + length));
        QCOMPARE(recorder.Beeps(), 0);
        // Although the characters are judged one at a time, the paste is reported as one edit and
        // taken back by one undo.
        QCOMPARE(edits.count(), 1);
        box.undo();
        QCOMPARE(box.text(), typed);
        return;
    }
    QCOMPARE(box.text(), typed);
    QCOMPARE(box.selectedText(), selected);
    // setSelection leaves the cursor at the end of the selection, so that is where a refused paste
    // must leave it too.
    QCOMPARE(box.cursorPosition(), length > 0 ? start + length : start);
    QCOMPARE(recorder.Beeps(), 1);
    QCOMPARE(edits.count(), 0);
    // A redo step here would mean that the paste had been carried out and then undone, instead of
    // being judged beforehand.
    QVERIFY(!box.isRedoAvailable());
    QCOMPARE(box.isUndoAvailable(), !typed.isEmpty());
    box.undo();
    QCOMPARE(box.text(), QString()); // what was typed goes in one undo, as before the paste
}

void tst_EntryKit::everyWayInIsJudged_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("judged");
    for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu", "paste()", "insert()", "drop"})
        QTest::newRow(way) << way << true;
    // The program's own text, from a stored load or a spin button.
    QTest::newRow("setText") << "setText" << false;
}

// Keys, the context menu, the Edit menu's paste() and insert() and a drop meet the same rule;
// text set from code does not. Enter is taken either way: the box holds nothing it refuses.
void tst_EntryKit::everyWayInIsJudged() {
    QFETCH(QString, way);
    QFETCH(bool, judged);
    CMessageRecorder recorder;
    QLineEdit box;
    BindDecimalKeys(&box);
    box.show();
    const auto bring = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        if (way == "Ctrl+V") {
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Shift+Insert") {
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "context menu") {
            // The caller owns the menu that createStandardContextMenu returns, so the pointer
            // deletes it after use.
            std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
            const QList<QAction*> actions = menu->actions();
            // Found by the start of its text, because Qt may add the shortcut behind the word.
            const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
                return a->text().startsWith(QLatin1String("&Paste"));
            });
            QVERIFY(paste != actions.end());
            (*paste)->trigger();
        } else if (way == "paste()") {
            box.paste();
        } else if (way == "insert()") {
            box.insert(text);
        } else if (way == "drop") {
            // A drag comes in before it drops.
            QMimeData data;
            // The drop carries its own text in the mime data and does not read the clipboard.
            data.setText(text);
            const QPoint at(box.width() - 1, 1);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &drop);
        } else {
            box.setText(text);
        }
    };
    // A judged way refuses this for its minus, leaving an empty box and one beep. setText puts it
    // in as it is, in silence.
    bring("-48");
    QCOMPARE(box.text(), judged ? QString() : QString("-48"));
    QCOMPARE(recorder.Beeps(), judged ? 1 : 0);
    // A good value gets in by the same way, and the beep count does not move. For setText it
    // replaces the "-48".
    bring("48");
    QCOMPARE(box.text(), QString("48"));
    QCOMPARE(recorder.Beeps(), judged ? 1 : 0);
    QSignalSpy entered(&box, &QLineEdit::returnPressed);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
}

void tst_EntryKit::spinButtonSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    QTest::newRow("steps by the increment") << "20" << true << "25";
    QTest::newRow("stops at the maximum") << "35" << true << "35";
    QTest::newRow("stops at the minimum") << "5" << false << "5";
    // 50 is first brought down to the maximum 35, then one step of 5 gives 30.
    QTest::newRow("out-of-range text clamps first") << "50" << false << "30";
    // 22.5 rounds to the even neighbour 22, and 22 + 5 is 27; rounding up to 23 would have given
    // 28.
    QTest::newRow("half to even before the step") << "22.5" << true << "27";
    // Text that is no number leaves the last value, 10, as the base: up gives 15, and down in the
    // next row gives 5.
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
    // Created after the set-up, so that it counts only what the click brings.
    QSignalSpy changes(&spin, &CSpinButton::Change);
    box.setText(text);
    (up ? spin.UpButton() : spin.DownButton())->click();
    QCOMPARE(box.text(), after);
    // Change comes once for a click even when the value is already at its limit, as with 35 going
    // up.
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
    // An exclusive QButtonGroup ignores setChecked(false) on its checked button, so a plain call
    // would leave "60 Hz" on. The helper has to get past that and still give a single toggled
    // signal.
    SetOptionChecked(hz60, false);
    QVERIFY(!hz60->isChecked());
    QVERIFY(!hz50->isChecked());
    QCOMPARE(toggles.count(), 1);
    // The group is still exclusive afterwards.
    hz50->click();
    // Choosing 60 Hz must push 50 Hz out again, which happens only if the group is exclusive once
    // more.
    hz60->click();
    QVERIFY(!hz50->isChecked());
}

void tst_EntryKit::twipsFollowTheScreen() {
    QWidget w;
    // An inch has 1440 twips, so a screen with 96 dots per inch has 15 twips to a pixel.
    const double perPixel = 1440.0 / w.logicalDpiX();
    QCOMPARE(TwipsPerPixelX(&w), perPixel);
    QCOMPARE(TwipsToPixelsX(1440, &w), w.logicalDpiX());
    QCOMPARE(PixelsToTwipsX(10, &w), 10 * perPixel);
    // The fixed numbers hold only at 96 dots per inch: 12000 / 15 is 800, and 8500 / 15 is 566.67,
    // which rounds to 567.
    if (w.logicalDpiX() == 96 && w.logicalDpiY() == 96) {
        QCOMPARE(TwipsToPixels(12000, 8500, &w), QSize(800, 567));
        QCOMPARE(TwipsToPixels(240, 240, 480, 480, &w), QRect(16, 16, 32, 32));
    }
}

void tst_EntryKit::messageSeam() {
    CMessageRecorder recorder;
    // One answer is queued and the first question uses it up. The second finds none and gets Yes
    // from the recorder.
    recorder.Answer(MsgAnswer::No);
    QCOMPARE(ShowMessage("Exit anyway?", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    // No title was passed, so the default one is shown; the next question brings its own.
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
