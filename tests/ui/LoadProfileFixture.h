#pragma once

// A stand-in for the main window: the model objects, the load-profile panel, the load dialog
// launcher, and scripted answers for every modal dialog.

#include "CError.h"
#include "CLoadDialogLauncher.h"
#include "CLoadProfile.h"
#include "CMiscLoad.h"
#include "CPwrSys.h"
#include "IMainWindowLinks.h"
#include "MessageBoxes.h"
#include "panLoadProfile.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <memory>

struct FakeMainWindow : IMainWindowLinks {
    CLoadProfile profile;
    CPwrSys pwrSys{nullptr};
    QWidget owner;
    CLoadDialogLauncher launcher{*this};
    std::unique_ptr<panLoadProfile> panel;
    qint32 phases = 3;
    bool phasesFail = false;
    int changes = 0;

    FakeMainWindow() {
        profile.SetDialogOpener(&launcher);
        panel = std::make_unique<panLoadProfile>(*this, &owner);
    }

    CLoadProfile& LoadProfile() override { return profile; }
    CPwrSys& PowerSystem() override { return pwrSys; }
    ILoadProfileView& LoadProfilePanel() override { return *panel; }
    qint32 PowerSystemPhases() override {
        if (phasesFail)
            throw CError(91, "panPwrSys::Phases", "Object variable or With block variable not set");
        return phases;
    }
    void SetProjectChanged() override { ++changes; }
    QWidget* OwnerWindow() override { return &owner; }

    QTreeWidget* Tree() const { return panel->tlsProfileDisplay(); }

    // A step appended to the model and shown, as the project-file reader does.
    qint32 AddStep(const QString& description, qint32 dip = 20) {
        const qint32 id = profile.AddLoadStep(description, dip, 0);
        panel->DisplayNewStep(profile.NumLoadSteps(), id);
        return id;
    }
    qint32 AddMisc(qint32 stepNum, const QString& name, double watts, qint32 quantity = 1) {
        auto load = std::make_unique<CMiscLoad>();
        load->SetName(name);
        load->SetRunningRealPower(watts);
        load->SetQuantity(quantity);
        const qint32 id = profile.LoadStep(stepNum).AddLoad(std::move(load));
        panel->DisplayNewLoad(stepNum, id);
        return id;
    }
    // The texts of the tree: "Step" and "Step/Load" in tree order.
    QStringList TreeTexts() const {
        QStringList texts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* step = Tree()->topLevelItem(i);
            texts << step->text(0);
            for (int j = 0; j < step->childCount(); ++j)
                texts << step->text(0) + "/" + step->child(j)->text(0);
        }
        return texts;
    }
    QStringList ModelTexts() const {
        QStringList texts;
        for (const CLoadStep& step : profile.Steps()) {
            texts << step.Description();
            for (const CLoad& load : step.Loads())
                texts << step.Description() + "/" + load.name();
        }
        return texts;
    }
    // "label=value" rows of the property list.
    QStringList Properties() const {
        QStringList rows;
        const QTreeWidget* list = panel->tlsPropertyDisplay();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + "=" + list->topLevelItem(i)->text(1);
        return rows;
    }
    void Select(int step, int load = -1) {
        QTreeWidgetItem* item = Tree()->topLevelItem(step - 1);
        if (load >= 0)
            item = item->child(load);
        Tree()->setCurrentItem(item); // as a user's click: the selection event runs
    }
};

// Runs every modal dialog through the next scripted step instead of blocking. A dialog that the
// step leaves open is closed as Esc would close it.
class DialogScript {
public:
    using Step = std::function<void(QDialog*)>;
    DialogScript() {
        SetModalRunner([this](QDialog* dialog) { return Run(dialog); });
    }
    ~DialogScript() { SetModalRunner({}); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void Then(Step step) { m_steps.enqueue(std::move(step)); }
    const QStringList& Shown() const { return m_shown; }
    int Pending() const { return static_cast<int>(m_steps.size()); }

private:
    int Run(QDialog* dialog) {
        m_shown << dialog->objectName();
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        if (!m_steps.isEmpty())
            m_steps.dequeue()(dialog);
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    }

    QQueue<Step> m_steps;
    QStringList m_shown;
};
