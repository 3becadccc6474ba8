#include "CLoadProfile.h"
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "Twips.h"
#include "ctlSideBar.h"
#include "frmAddLoad.h"
#include "frmMain.h"
#include "mdlMain.h"
#include "panLoadProfile.h"
#include "panProject.h"
#include "panPwrSys.h"
#include "panRecommend.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

QString NameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QRect RectIn(const QWidget* w, const QWidget* container) {
    return {w->mapTo(container, QPoint(0, 0)), w->size()};
}

// What a control needs to show its caption whole; an empty size for controls without one.
QSize CaptionNeeds(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return {};
        return label->minimumSizeHint();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? QSize() : button->sizeHint();
    if (qobject_cast<const QGroupBox*>(w))
        return w->minimumSizeHint();
    // A list box a pixel lower than its hint still shows its text; its width is what counts.
    if (qobject_cast<const QComboBox*>(w))
        return {w->minimumSizeHint().width(), 0};
    return {};
}

// The named controls of a window or panel that are not whole: one that reaches outside its
// parent or outside the container, one narrower or lower than its caption needs, or a spin
// button apart from its box.
QStringList CutControls(const QWidget* container) {
    QStringList cut;
    const auto children = container->findChildren<QWidget*>();
    for (const QWidget* w : children) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            !w->isVisibleTo(container))
            continue;
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            cut << NameOf(w) + " outside " + NameOf(parent);
        else if (!container->rect().contains(RectIn(w, container)))
            cut << NameOf(w) + " outside " + NameOf(container);
        // A spin button stands against its box's right edge, as tall as the box.
        if (const auto* spin = qobject_cast<const CSpinButton*>(w); spin && spin->Buddy()) {
            const QRect box = RectIn(spin->Buddy(), container);
            const QRect arrows = RectIn(spin, container);
            if (arrows.left() != box.right() + 1 || arrows.top() != box.top() ||
                arrows.height() != box.height())
                cut << NameOf(w) + " apart from " + NameOf(spin->Buddy());
        }
        const QSize needs = CaptionNeeds(w);
        if (needs.isValid() && (w->width() < needs.width() || w->height() < needs.height()))
            cut << QStringLiteral("%1 %2x%3 needs %4x%5")
                       .arg(NameOf(w))
                       .arg(w->width())
                       .arg(w->height())
                       .arg(needs.width())
                       .arg(needs.height());
    }
    return cut;
}

} // namespace

// Every panel of the main window at its smallest size, and every dialog it opens, shows each of
// its controls whole.
class tst_WindowGeometry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyDesignFont(); } // what the program shows
    void init();
    void cleanup();
    void panelsWholeAtTheMinimumSize_data();
    void panelsWholeAtTheMinimumSize();
    void dialogsWhole();

private:
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<AppUnderTest> m_app;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<frmMain> m_window;
};

void tst_WindowGeometry::init() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->IsValid());
    m_app = std::make_unique<AppUnderTest>(m_folder->Path());
    QVERIFY(m_app->IsValid());
    m_messages = std::make_unique<CMessageRecorder>();
    m_window = std::make_unique<frmMain>();
    QVERIFY(m_window->Load());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_WindowGeometry::cleanup() {
    SetModalRunner({});
    m_window.reset();
    m_messages.reset();
    m_app.reset();
    m_folder.reset();
}

void tst_WindowGeometry::panelsWholeAtTheMinimumSize_data() {
    QTest::addColumn<int>("panel");
    QTest::newRow("project") << 0;
    QTest::newRow("power system") << 1;
    QTest::newRow("load profile") << 2;
    QTest::newRow("recommendation") << 3;
}

void tst_WindowGeometry::panelsWholeAtTheMinimumSize() {
    QFETCH(int, panel);
    frmMain& w = *m_window;
    // The start-up size is at least the minimum, so the panels are whole there too.
    const QSize startUp = TwipsToPixels(12000, 8500, &w);
    QVERIFY2(w.minimumSize().width() > 0 && w.minimumSize().width() <= startUp.width() &&
                 w.minimumSize().height() > 0 && w.minimumSize().height() <= startUp.height(),
             qPrintable(
                 QStringLiteral("minimum %1x%2").arg(w.minimumSize().width()).arg(w.minimumSize().height())));
    w.resize(1, 1);
    QTRY_COMPARE(w.size(), w.minimumSize());
    w.stkPanels->setCurrentIndex(panel);
    QWidget* shown = w.stkPanels->currentWidget();
    QTRY_VERIFY(shown->isVisible());
    QCoreApplication::processEvents();
    const QStringList cut = CutControls(shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    // The panel itself lies inside the window, beside the side bar.
    QVERIFY(w.rect().contains(RectIn(shown, &w)));
    QVERIFY(!RectIn(shown, &w).intersects(RectIn(w.barMain, &w)));
    QCOMPARE(m_messages->Count(), 0);
}

void tst_WindowGeometry::dialogsWhole() {
    frmMain& w = *m_window;
    QMap<QString, QStringList> cut;
    std::function<void(QDialog*)> then; // what the dialog is made to do once looked at
    SetModalRunner([&](QDialog* dialog) {
        dialog->show();
        const QString name = NameOf(dialog);
        if (!QTest::qWaitForWindowExposed(dialog))
            cut[name] << "never shown";
        cut[name] += CutControls(dialog);
        if (then)
            then(dialog);
        dialog->hide();
        return 0;
    });

    w.SwitchPanel(2);
    w.panLoadProfile->cmdAddStep()->click(); // the add-step dialog, cancelled
    CLoadProfile& profile = *gApp->LoadProfile();
    w.panLoadProfile->DisplayNewStep(1, profile.AddLoadStep("Pumps", 20, 1));
    w.panLoadProfile->cmdEdit()->click();
    then = [&](QDialog* dialog) {
        if (auto* add = qobject_cast<frmAddLoad*>(dialog)) {
            add->lstLoads()->setCurrentRow(4); // the misc dialog, looked at in turn
            add->cmdOK()->click();
        }
    };
    w.panLoadProfile->cmdAddLoad()->click();
    then = {};
    w.mnuHelpAbout->trigger();

    QCOMPARE(cut.keys(), QStringList({"frmAbout", "frmAddLoad", "frmAddStep", "frmEditStep", "frmMiscLoad"}));
    for (auto it = cut.cbegin(); it != cut.cend(); ++it)
        QVERIFY2(it.value().isEmpty(), qPrintable(it.key() + ": " + it.value().join("; ")));
    QCOMPARE(m_messages->Count(), 0);
}

QTEST_MAIN(tst_WindowGeometry)
#include "tst_WindowGeometry.moc"
