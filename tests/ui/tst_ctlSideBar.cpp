/*
 * Sends mouse events straight to the side bar's surface and reads back the hovered item, its
 * frame, the capture state and the selection signals. Each test builds its own Host, a bar of
 * fixed size with four items, and OnIcon() turns an item number into a pixel position on it. The
 * bar measures in twips, 15 to a pixel at 96 DPI, so the tests are skipped at any other
 * resolution.
 */
#include "CError.h"
#include "CImageList.h"
#include "ctlSideBar.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// A host window with the image list "imgOutlook" (32 x 32 pictures) and a bar 100 pixels wide,
// 1500 twips at 96 DPI, so an icon's left edge lies at (1500 - 480) / 2 = 510 twips = 34 px.
struct Host {
    QWidget window;
    // The window is the parent of both the bar and the image list, so it deletes them and Host
    // needs no destructor.
    ctlSideBar* bar = new ctlSideBar(&window);
    Host() {
        // The name is written in capitals here and in mixed case below, so the bar finds its
        // pictures only if the lookup ignores case.
        auto* list = new CImageList("IMGOUTLOOK", &window);
        for (int i = 0; i < 4; ++i) {
            QPixmap picture(32, 32);
            picture.fill(QColor::fromHsv(i * 60, 200, 200));
            list->Add(picture);
        }
        bar->SetLargeIcons("imgOutlook");
        bar->SetSmallIcons("imgOutlook");
        bar->setGeometry(0, 0, 100, 300);
        bar->AddItem("Project", "Project", 1, 1);
        bar->AddItem("PowerSystem", "Power System", 2, 2);
        bar->AddItem("LoadProfile", "Load Profile", 3, 3);
        bar->AddItem("Recommend", "View Gensets", 4, 4);
        // grab() paints the surface without showing the window; it must run before any event is
        // sent, or the hit tests would have no icon size to work with.
        bar->Surface()->grab(); // the icon size is taken at paint
    }
    // sendEvent() delivers at once, so the result can be read on return. The last argument holds
    // the buttons still down after the event: a press lists its button there, a release does not.
    void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, bar->Surface()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->Surface(), &event);
    }
    void Move(QPoint pos, Qt::MouseButtons buttons = Qt::NoButton) {
        Send(QEvent::MouseMove, pos, Qt::NoButton, buttons);
    }
    void Press(QPoint pos, Qt::MouseButton button) { Send(QEvent::MouseButtonPress, pos, button, button); }
    void Release(QPoint pos, Qt::MouseButton button) {
        Send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
};

// Pixels inside the icon of item n: its top is (n - 1) * 1000 + 100 twips.
QPoint OnIcon(int n) {
    // 340 is the icon's top, 100, plus half its height of 480. Item 2 gives 1340 / 15 = 89 pixels,
    // inside its span of 1100 to 1580 twips; x = 50 is the middle of the bar.
    return {50, ((n - 1) * 1000 + 340) / 15};
}

} // namespace

class tst_ctlSideBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void itemGeometry();
    void hover_data();
    void hover();
    void selection_data();
    void selection();
    void duplicateKeyRefused();
};

void tst_ctlSideBar::initTestCase() {
    // A QSKIP in initTestCase() skips every test of the class.
    QWidget probe;
    if (probe.logicalDpiX() != 96 || probe.logicalDpiY() != 96)
        QSKIP("the pixel positions below assume 96 DPI");
}

void tst_ctlSideBar::itemGeometry() {
    Host host;
    for (int n = 1; n <= 4; ++n) {
        const QRectF icon = host.bar->IconRect(n);
        QCOMPARE(icon, QRectF(510, (n - 1) * 1000 + 100, 480, 480));
        const QRectF title = host.bar->TitleRect(n);
        QCOMPARE(title.top(), icon.bottom() + 40);
        // Twice the left margin plus the width equals the bar's 1500 twips only if the title is
        // centred.
        QCOMPARE(title.left() * 2 + title.width(), 1500.0);
    }
}

void tst_ctlSideBar::hover_data() {
    // (-1, -1) stands for the pointer leaving the bar.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("buttons");
    // A hover of 0 means no item. The frame is 0 for pressed, 1 for raised and 2 for none.
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("captured");
    const int none = Qt::NoButton;
    QTest::newRow("over item 1: raised") << QList<QPoint>{OnIcon(1)} << none << 1 << 1 << true;
    QTest::newRow("left button down: pressed")
        << QList<QPoint>{OnIcon(1)} << int(Qt::LeftButton) << 1 << 0 << true;
    // 34 pixels are 510 twips, exactly the icon's left edge, which does not count as inside; 35
    // pixels are 525 twips and do.
    QTest::newRow("on the left edge: none") << QList<QPoint>{QPoint(34, 22)} << none << 0 << 2 << false;
    QTest::newRow("just inside the edge") << QList<QPoint>{QPoint(35, 22)} << none << 1 << 1 << true;
    QTest::newRow("from item 1 to item 2") << QList<QPoint>{OnIcon(1), OnIcon(2)} << none << 2 << 1 << true;
    // 50 pixels down are 750 twips, between the end of icon 1 at 580 and the start of icon 2 at
    // 1100.
    QTest::newRow("off the icons releases")
        << QList<QPoint>{OnIcon(1), QPoint(50, 50)} << none << 0 << 2 << false;
    // 43 pixels are 645 twips, just below the title's top at 620, so a title alone does not react.
    QTest::newRow("on the title: none") << QList<QPoint>{QPoint(50, 43)} << none << 0 << 2 << false;
    QTest::newRow("leaving the bar erases")
        << QList<QPoint>{OnIcon(1), QPoint(-1, -1)} << none << 0 << 2 << false;
}

void tst_ctlSideBar::hover() {
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, buttons);
    QFETCH(int, hover);
    QFETCH(int, frame);
    QFETCH(bool, captured);
    Host host;
    for (const QPoint& p : moves) {
        if (p == QPoint(-1, -1)) {
            // A leave event has no position, which is why the rows need a marker point for it.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(host.bar->Surface(), &leave);
        } else {
            host.Move(p, Qt::MouseButtons(buttons));
        }
    }
    QCOMPARE(host.bar->HoverItem(), hover);
    QCOMPARE(host.bar->FrameStyle(), frame);
    QCOMPARE(host.bar->Captured(), captured);
}

void tst_ctlSideBar::selection_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("raised");
    QTest::newRow("left click on item 2") << OnIcon(2) << OnIcon(2) << int(Qt::LeftButton) << QList<int>{2};
    QTest::newRow("right click selects too")
        << OnIcon(1) << OnIcon(1) << int(Qt::RightButton) << QList<int>{1};
    // The item under the release counts, not the one under the press.
    QTest::newRow("press on 1, release on 3")
        << OnIcon(1) << OnIcon(3) << int(Qt::LeftButton) << QList<int>{3};
    QTest::newRow("outside every icon")
        << QPoint(5, 5) << QPoint(5, 5) << int(Qt::LeftButton) << QList<int>{};
    QTest::newRow("press on 2, release outside")
        << OnIcon(2) << QPoint(50, 50) << int(Qt::LeftButton) << QList<int>{};
}

void tst_ctlSideBar::selection() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(QList<int>, raised);
    Host host;
    QSignalSpy spy(host.bar, &ctlSideBar::ItemSelected);
    const auto b = Qt::MouseButton(button);
    host.Press(press, b);
    // The move carries the held button, as a real drag would.
    host.Move(release, b);
    host.Release(release, b);
    QList<int> seen;
    // The whole list is compared, so a signal sent twice for one click fails as well.
    for (const QList<QVariant>& args : spy)
        seen.append(args.at(0).toInt());
    QCOMPARE(seen, raised);
    // Releasing the left button over an item leaves its pressed frame until the next move.
    if (!raised.isEmpty() && b == Qt::LeftButton)
        QCOMPARE(host.bar->FrameStyle(), int(ctlSideBar::kFramePressed));
}

void tst_ctlSideBar::duplicateKeyRefused() {
    Host host;
    try {
        // The key differs from "Project" only in case, so keys have to be compared without regard
        // to case.
        host.bar->AddItem("project", "Again", 1, 9);
        QFAIL("a duplicate key was accepted");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 457);
        QCOMPARE(e.Source(), QString("ctlSideBar::AddItem"));
    }
    // The refusal must come before anything is stored: still four items, and the first keeps its
    // title.
    QCOMPARE(host.bar->ItemCount(), 4);
    QCOMPARE(host.bar->Item(1).Title, QString("Project"));
}

QTEST_MAIN(tst_ctlSideBar)
#include "tst_ctlSideBar.moc"
