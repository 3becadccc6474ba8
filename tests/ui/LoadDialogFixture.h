#pragma once

// A fresh load entry dialog of one kind for a new load, over the stand-in main window with two
// steps, the second selected.

#include "CLoadDialog.h"
#include "LoadProfileFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

template <typename Dialog> struct LoadDialogFixture {
    FakeMainWindow w;
    std::unique_ptr<CLoadDialog> owned;
    Dialog* dialog = nullptr;

    explicit LoadDialogFixture(qint32 loadType, qint32 phases = 3) : m_loadType(loadType) {
        w.phases = phases;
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
