#pragma once

// A fresh load entry dialog of one kind for a new load, over the stand-in main window with two
// steps, the second selected; the state of its options as one short text. A kind that reads the
// catalogue takes a window that names one.

#include "CLoadDialog.h"
#include "CMessageRecorder.h"
#include "EntryBox.h"
#include "LoadProfileFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

template <typename Dialog, typename Window = FakeMainWindow> struct LoadDialogFixture {
    Window w;
    std::unique_ptr<CLoadDialog> owned;
    Dialog* dialog = nullptr;

    // phases: what the power-system panel shows; modelPhases: what the model holds, which some
    // rules ask instead.
    explicit LoadDialogFixture(qint32 loadType, qint32 phases = 3, qint32 modelPhases = 3)
        : m_loadType(loadType) {
        w.phases = phases;
        w.pwrSys.SetPhases(modelPhases);
        w.AddStep("A");
        w.AddStep("B");
        Open();
    }
    void Open() {
        owned = CLoadDialogLauncher::CreateDialog(m_loadType, w, &w.owner);
        dialog = qobject_cast<Dialog*>(owned.get());
        QVERIFY(dialog);
    }
    bool ShowActive() {
        dialog->show();
        return QTest::qWaitForWindowActive(dialog);
    }
    // Adds the load to step 1 and opens the dialog on it in edit mode.
    template <typename Load> Load& Edit(std::unique_ptr<Load> load) {
        Load* stored = load.get();
        const qint32 id = w.profile.LoadStep(1).AddLoad(std::move(load));
        w.panel->DisplayNewLoad(1, id);
        dialog->SetCurrentLoad(*stored, 1);
        return *stored;
    }
    // OK as a click on the active dialog; true when the dialog closed accepted.
    bool OK() {
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            return false;
        dialog->cmdOK()->click();
        return !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    }
    // A refused OK: one stop box with the message, the dialog open, the failing box focused with
    // its text selected and light red, nothing added and nothing marked as changed.
    void ExpectRefusedOK(const CMessageRecorder& messages, const QString& message, const QString& failedBox) {
        QCOMPARE(messages.Count(), 1);
        QCOMPARE(messages.Last().text, message);
        QCOMPARE(messages.Last().title, QString("ERROR"));
        QCOMPARE(messages.Last().icon, MsgIcon::Stop);
        QVERIFY(dialog->isVisible());
        QLineEdit* box = Box(failedBox);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(GetBoxColour(box), BoxColour::Failed);
        QCOMPARE(NumLoads(), 0);
        QCOMPARE(w.changes, 0);
    }
    // Cancel where it takes part in the entry test: a quantity that is not a number holds it,
    // and Esc closes the dialog all the same.
    void ExpectCancelHeldByTheQuantity() {
        QVERIFY(ShowActive());
        dialog->txtQty()->setFocus();
        dialog->txtQty()->setText("1.2.3");
        QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->txtQty()->hasFocus());
        QCOMPARE(GetBoxColour(dialog->txtQty()), BoxColour::Failed);
        QTest::keyClick(dialog->txtQty(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(NumLoads(), 0);
        QCOMPARE(w.changes, 0);
    }
    QLineEdit* Box(const QString& name) const { return dialog->template findChild<QLineEdit*>(name); }
    qint32 NumLoads() const { return w.profile.LoadStep(1).NumLoads() + w.profile.LoadStep(2).NumLoads(); }
    // The first load of the profile.
    template <typename Load> const Load* Stored() const {
        for (qint32 n = 1; n <= w.profile.NumLoadSteps(); ++n)
            for (const CLoad& load : w.profile.LoadStep(n).Loads())
                return dynamic_cast<const Load*>(&load);
        return nullptr;
    }

private:
    qint32 m_loadType;
};

// 3 phase, A, B, C: x checked, o enabled, - disabled.
inline QString PhaseStates(const CLoadDialog& d) {
    QString s;
    for (const QRadioButton* o : {d.opt3Phase(), d.optPhaseA(), d.optPhaseB(), d.optPhaseC()})
        s += QString(o->isChecked() ? "x" : o->isEnabled() ? "o" : "-");
    return s;
}

// One character per control: x selected, X selected but disabled, o enabled, - disabled; a
// space between groups.
inline QString OptionStates(std::initializer_list<std::initializer_list<const QAbstractButton*>> groups) {
    QStringList parts;
    for (const auto& group : groups) {
        QString s;
        for (const QAbstractButton* b : group)
            s += b->isChecked() ? (b->isEnabled() ? "x" : "X") : (b->isEnabled() ? "o" : "-");
        parts << s;
    }
    return parts.join(' ');
}

// One character per control: o enabled, - disabled.
inline QString EnabledStates(std::initializer_list<const QWidget*> controls) {
    QString s;
    for (const QWidget* c : controls)
        s += c->isEnabled() ? "o" : "-";
    return s;
}

// Types the text into the box key by key, as the user would; returns what the box holds.
inline QString TypeInto(QLineEdit* box, const QString& keys) {
    box->setFocus();
    QTest::keyClicks(box, keys);
    return box->text();
}
