#pragma once

// One load entry dialog of a kind over the stand-in main window, opened for a new load or for a
// load stored in step 1, and the state of its options as one short text.

#include "LoadProfileFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

template <typename Dialog> struct LoadDialogFixture {
    FakeMainWindow w;
    std::unique_ptr<CLoadDialog> owned;
    Dialog* dialog = nullptr;
    qint32 loadType;

    // panelPhases: what the power-system panel shows; modelPhases: what the model holds.
    LoadDialogFixture(qint32 LoadType, qint32 panelPhases, qint32 modelPhases = 3) : loadType(LoadType) {
        w.phases = panelPhases;
        w.pwrSys.SetPhases(modelPhases);
        w.AddStep("A");
        Open();
    }
    void Open() {
        owned = CLoadDialogLauncher::CreateDialog(loadType, w, &w.owner);
        dialog = static_cast<Dialog*>(owned.get());
    }
    // The load goes into step 1 and a fresh dialog is opened on it, as the panel's Edit does.
    template <typename Load> Load& Edit(std::unique_ptr<Load> load) {
        Load& stored = *load;
        const qint32 id = w.profile.LoadStep(1).AddLoad(std::move(load));
        w.panel->DisplayNewLoad(1, id);
        Open();
        dialog->SetCurrentLoad(stored, 1);
        return stored;
    }
    // OK as a click; true when the dialog closed accepted.
    bool OK() {
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            return false;
        dialog->cmdOK()->click();
        return !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    }
    template <typename Load> const Load& NewLoad() const {
        return *static_cast<const Load*>(w.profile.LoadStep(1).LoadItem(0));
    }
};

// One character per control: x selected, X selected but disabled, o enabled, - disabled. A space
// between groups.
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
