/*
 * Shows a load profile as a two-level tree, steps on top and their loads beneath, next to a
 * property list for the current item, with buttons that add, edit, delete and move them. The
 * profile reached through m_links holds the data; a tree row keeps its text and an ID, and a
 * step's number is its row plus one, so the tree and the profile must stay in the same order.
 * Delete and move change the profile first, then the tree with its signals blocked, and then call
 * Refresh, because the blocked signals would otherwise have updated the properties and buttons.
 */
#include "panLoadProfile.h"

#include "CError.h"
#include "CLoad.h"
#include "CLoadDialog.h"
#include "CLoadDialogLauncher.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "IMainWindowLinks.h"
#include "MessageBoxes.h"
#include "Twips.h"
#include "frmAddLoad.h"
#include "frmAddStep.h"
#include "frmEditStep.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Nothing of the list is repainted until the change is complete, also when it fails.
class RedrawOff {
public:
    explicit RedrawOff(QWidget* list) : m_list(list) { m_list->setUpdatesEnabled(false); }
    // Turns updates on whatever the state was before, so two guards on one list must not overlap:
    // the inner one would end the outer one's hold.
    ~RedrawOff() { m_list->setUpdatesEnabled(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    QWidget* m_list;
};

// 0 for a step, 1 for a load. It looks at the parent, so a load's row that is not attached to its
// step yet counts as a step.
int LevelOf(const QTreeWidgetItem* item) {
    return item->parent() ? 1 : 0;
}

// What the legacy runtime raised on a reference to an object that is not there.
CError ObjectMissing(const QString& source) {
    return CError(91, source, QStringLiteral("Object variable or With block variable not set"));
}

// Call it on a load only after the row has its parent, or the load gets the colour and bold type
// of a step.
void ApplyLevelLook(QTreeWidgetItem* item) {
    const int level = LevelOf(item);
    item->setForeground(0, panLoadProfile::LevelColour(level));
    QFont font = item->font(0);
    font.setBold(panLoadProfile::LevelBold(level));
    item->setFont(0, font);
}

// A command's unexpected failure, reported as the main window reports it.
void ReportCommandError(const CError& e, QWidget* owner) {
    ShowErrorBox(CommandErrorText(e), owner);
}

} // namespace

// The tree of steps and loads. Finding a step's number and showing a new step must not walk the
// steps before it: a project file shows its steps one by one, and a walk per step made opening a
// long profile quadratic.
class panLoadProfile::ProfileTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // The model index remembers where it last found the item, so this is no search for an item
    // that has not moved since.
    int RowOf(const QTreeWidgetItem* item) const { return indexFromItem(item).row(); }

    // Makes the item current at once; the view scrolls it into view (laying out every row first)
    // once, when the event loop next runs, however many items were made current until then.
    void SetCurrentItemLater(QTreeWidgetItem* item) {
        // The tree's current item changes at once; what waits is the view's own reaction in
        // currentChanged, which runs inside this call and sees m_holding.
        m_holding = true;
        setCurrentItem(item);
        m_holding = false;
        // One timer serves a whole run of calls: with 200 steps added in one go, the first posts
        // it and the other 199 find m_catchUpPosted set. The tree is the timer's context, so
        // nothing fires after the tree is destroyed.
        if (m_heldChange && !m_catchUpPosted) {
            m_catchUpPosted = true;
            QTimer::singleShot(0, this, [this] { CatchUp(); });
        }
    }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (m_holding) {
            m_heldChange = true;
            return;
        }
        // An ordinary change handles the newest current row itself, so a held one is out of date
        // and a catch-up already posted then does nothing.
        m_heldChange = false;
        QTreeWidget::currentChanged(current, previous);
    }

private:
    void CatchUp() {
        // Cleared before the early return, so that the next held change can post a timer again.
        m_catchUpPosted = false;
        if (!m_heldChange)
            return;
        m_heldChange = false;
        // The index is read now and not kept from the time of the hold, as that item may have been
        // deleted since.
        QTreeWidget::currentChanged(currentIndex(), QModelIndex());
    }

    // True only during the setCurrentItem call in SetCurrentItemLater.
    bool m_holding = false;
    // A change of current row that the base class has not been told of yet.
    bool m_heldChange = false;
    // A CatchUp is waiting in the event loop.
    bool m_catchUpPosted = false;
};

panLoadProfile::panLoadProfile(IMainWindowLinks& links, QWidget* parent)
    : QWidget(parent), m_links(links), m_lblProjName(new QLabel(this)), m_cmdAddLoad(new QPushButton(this)),
      m_cmdDeleteLoad(new QPushButton(this)), m_cmdAddStep(new QPushButton(this)),
      m_cmdDeleteStep(new QPushButton(this)), m_cmdEdit(new QPushButton(this)),
      m_cmdMoveUp(new QToolButton(this)), m_cmdMoveDown(new QToolButton(this)),
      m_tlsProfileDisplay(new ProfileTree(this)), m_tlsPropertyDisplay(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("panLoadProfile"));
    QFont title(QStringLiteral("MS Sans Serif"));
    title.setPointSizeF(8.25);
    title.setBold(true);
    m_lblProjName->setFont(title);
    m_lblProjName->setText(QStringLiteral("Project Name"));

    struct Placement {
        QWidget* widget;
        const char* name;
        const char* caption;
        int left, top, width, height;
    };
    // Positions and sizes are in twips, 1440 to the inch, so a button 1215 wide takes 81 pixels at
    // 96 dpi. The two lists share an edge (1740 + 3000 = 4740) and a top, and resizeEvent builds
    // on both. The letters after & must stay distinct, which is why Delete Step uses T.
    const Placement placements[] = {
        {m_lblProjName, "lblProjName", nullptr, 105, 210, 5580, 225},
        {m_cmdAddLoad, "cmdAddLoad", "&Add Load...", 240, 1020, 1215, 495},
        {m_cmdDeleteLoad, "cmdDeleteLoad", "&Delete Load", 240, 1740, 1215, 495},
        {m_cmdAddStep, "cmdAddStep", "Add &Step...", 240, 2580, 1215, 495},
        {m_cmdDeleteStep, "cmdDeleteStep", "Delete S&tep", 240, 3300, 1215, 495},
        {m_cmdEdit, "cmdEdit", "&Edit...", 240, 4260, 1215, 495},
        {m_cmdMoveUp, "cmdMoveUp", nullptr, 240, 5100, 600, 495},
        {m_cmdMoveDown, "cmdMoveDown", nullptr, 855, 5100, 600, 495},
        {m_tlsProfileDisplay, "tlsProfileDisplay", nullptr, 1740, 795, 3000, 4950},
        {m_tlsPropertyDisplay, "tlsPropertyDisplay", nullptr, 4740, 795, 3795, 4950},
    };
    for (const Placement& p : placements) {
        p.widget->setObjectName(QLatin1String(p.name));
        p.widget->setGeometry(TwipsToPixels(p.left, p.top, p.width, p.height, this));
        if (auto* button = qobject_cast<QPushButton*>(p.widget); button && p.caption)
            button->setText(QString::fromUtf8(p.caption));
    }
    // Large enough for every placement above: the property list ends at 8535 by 5745 twips, inside
    // 8715 by 5925.
    resize(minimumSizeHint());
    m_cmdMoveUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_cmdMoveDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));

    m_tlsProfileDisplay->setColumnCount(1);
    m_tlsProfileDisplay->setHeaderHidden(true);
    m_tlsProfileDisplay->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tlsPropertyDisplay->setHeaderHidden(true);
    m_tlsPropertyDisplay->setRootIsDecorated(false);
    m_tlsPropertyDisplay->setItemsExpandable(false);
    m_tlsPropertyDisplay->setSelectionMode(QAbstractItemView::NoSelection);

    connect(m_cmdAddLoad, &QPushButton::clicked, this, &panLoadProfile::AddLoad);
    connect(m_cmdDeleteLoad, &QPushButton::clicked, this, &panLoadProfile::DeleteLoad);
    connect(m_cmdAddStep, &QPushButton::clicked, this, &panLoadProfile::AddStep);
    connect(m_cmdDeleteStep, &QPushButton::clicked, this, &panLoadProfile::DeleteStep);
    connect(m_cmdEdit, &QPushButton::clicked, this, &panLoadProfile::Edit);
    connect(m_cmdMoveUp, &QToolButton::clicked, this, &panLoadProfile::MoveUp);
    connect(m_cmdMoveDown, &QToolButton::clicked, this, &panLoadProfile::MoveDown);
    // Runs for the user's own clicks and keys. Code that changes the tree blocks this signal and
    // updates the properties and buttons itself.
    connect(m_tlsProfileDisplay, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { SelectionChanged(current); });
    connect(m_tlsProfileDisplay, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { DoubleClicked(item); });

    // Comes last because it works on the widgets set up above and puts the buttons in their state
    // for an empty profile.
    Initialize();
}

// Defined here, where ProfileTree is a complete type, since the conversion to QTreeWidget* needs
// that.
QTreeWidget* panLoadProfile::tlsProfileDisplay() const {
    return m_tlsProfileDisplay;
}

QSize panLoadProfile::minimumSizeHint() const {
    return TwipsToPixels(8715, 5925, this);
}

QColor panLoadProfile::LevelColour(int level) {
    return level == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0);
}

bool panLoadProfile::LevelBold(int level) {
    return level == 0;
}

void panLoadProfile::Initialize() {
    ClearAllLoads();
    // Taken after ClearAllLoads, which turns updates on for both lists and would undo an earlier
    // guard.
    RedrawOff redraw(m_tlsPropertyDisplay);
    m_tlsPropertyDisplay->setColumnCount(2);
}

QString panLoadProfile::ProjectName() const {
    return m_lblProjName->text();
}

void panLoadProfile::SetProjectName(const QString& name) {
    m_lblProjName->setText(name);
}

// Null when the focus is outside the panel, also when it is in a dialog that the panel owns.
QWidget* panLoadProfile::ActiveCtrl() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

// A load answers with the number of its step: a load under the third top-level row, row 2, gives
// 3.
qint32 panLoadProfile::StepNumberOf(const QTreeWidgetItem* item) const {
    const QTreeWidgetItem* top = item->parent() ? item->parent() : item;
    return m_tlsProfileDisplay->RowOf(top) + 1;
}

// The step must already be in the profile. Its description is read before a row is made, so a bad
// number leaves the tree unchanged.
void panLoadProfile::DisplayNewStep(qint32 lStepNum, qint32 lStepID) {
    RedrawOff redraw(m_tlsProfileDisplay);
    const QSignalBlocker blocker(m_tlsProfileDisplay);
    const QString text = m_links.LoadProfile().LoadStep(lStepNum).Description();
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, StepIDRole, lStepID);
    ApplyLevelLook(item);
    // Qt ignores an insert beyond the end, so the index is capped at the row count: step 5 with
    // two rows present goes to index 2, the end.
    m_tlsProfileDisplay->insertTopLevelItem(qMin(lStepNum - 1, m_tlsProfileDisplay->topLevelItemCount()),
                                            item);
    m_tlsProfileDisplay->SetCurrentItemLater(item);
    // The blocked signal would have led to these two calls, so they are made directly.
    DisplayItemProperties(item);
    UpdateCommandButtons(item);
}

void panLoadProfile::DisplayNewLoad(qint32 lStepNum, qint32 lLoadID) {
    // The selection and the property list stay as they were; Add Load refreshes the list itself.
    RedrawOff redraw(m_tlsProfileDisplay);
    const QSignalBlocker blocker(m_tlsProfileDisplay);
    // Both the load and its step row are checked before the new row is created, so a failure
    // leaves nothing half added.
    const CLoad* load = m_links.LoadProfile().LoadStep(lStepNum).LoadItem(lLoadID);
    if (!load)
        throw ObjectMissing(QStringLiteral("panLoadProfile::DisplayNewLoad"));
    QTreeWidgetItem* stepItem = m_tlsProfileDisplay->topLevelItem(lStepNum - 1);
    if (!stepItem)
        throw CError(ObjectError(100), QStringLiteral("panLoadProfile::DisplayNewLoad"),
                     QStringLiteral("Invalid load step number."));
    auto* item = new QTreeWidgetItem(QStringList{load->name()});
    item->setData(0, LoadIDRole, lLoadID);
    // Attached first, so that ApplyLevelLook sees a parent and gives it the look of a load.
    stepItem->addChild(item);
    ApplyLevelLook(item);
    stepItem->setExpanded(true);
}

// Empties the display and leaves the profile alone. Step 0 stands for no selection, as step
// numbers start at 1.
void panLoadProfile::ClearAllLoads() {
    m_selectedStep = 0;
    DisableItemButtons();
    m_cmdAddStep->setEnabled(true);
    const QSignalBlocker blocker(m_tlsProfileDisplay);
    m_tlsProfileDisplay->setUpdatesEnabled(true);
    m_tlsProfileDisplay->clear();
    m_tlsPropertyDisplay->setUpdatesEnabled(true);
    m_tlsPropertyDisplay->clear();
}

// Add Step is left out because it needs no selection; it depends on MaxSteps instead.
void panLoadProfile::DisableItemButtons() {
    for (QWidget* button : std::initializer_list<QWidget*>{m_cmdDeleteStep, m_cmdAddLoad, m_cmdDeleteLoad,
                                                           m_cmdEdit, m_cmdMoveUp, m_cmdMoveDown})
        button->setEnabled(false);
}

// Finds the step by its row and a load by the ID stored on its row, then shows the texts from
// GetProps. It can throw, so callers catch.
void panLoadProfile::DisplayItemProperties(QTreeWidgetItem* item) {
    QStringList pairs;
    qint32 count = 0;
    m_selectedStep = StepNumberOf(item);
    const CLoadStep& step = m_links.LoadProfile().LoadStep(m_selectedStep);
    if (LevelOf(item) == 1) {
        const CLoad* load = step.LoadItem(item->data(0, LoadIDRole).toInt());
        if (!load) {
            // Otherwise the previous item's properties would stay beside the newly selected load.
            m_tlsPropertyDisplay->clear();
            throw ObjectMissing(QStringLiteral("panLoadProfile::DisplayItemProperties"));
        }
        load->GetProps(pairs, count);
    } else {
        step.GetProps(pairs, count);
    }
    // The old list is cleared only once the new texts are at hand, so a failure in LoadStep or
    // GetProps leaves it standing.
    RedrawOff redraw(m_tlsPropertyDisplay);
    m_tlsPropertyDisplay->clear();
    // Bounded by both numbers: a count of 5 with three texts shows three rows.
    for (qint32 i = 0; i < count && i < pairs.size(); ++i) {
        const QString& pair = pairs.at(i);
        // Only the first tab splits, so "A\tB\tC" becomes "A" and "B\tC"; a text without a tab
        // fills the first column alone.
        const qsizetype tab = pair.indexOf(QLatin1Char('\t'));
        const QStringList columns =
            tab < 0 ? QStringList{pair} : QStringList{pair.left(tab), pair.mid(tab + 1)};
        m_tlsPropertyDisplay->addTopLevelItem(new QTreeWidgetItem(columns));
    }
}

// For a load, n is its step's number, so the arrows tell whether there is a neighbouring step to
// move it to: with three steps, a load in step 1 can go down but not up.
void panLoadProfile::UpdateCommandButtons(QTreeWidgetItem* item) {
    m_cmdEdit->setEnabled(true);
    const bool isStep = LevelOf(item) == 0;
    const qint32 steps = m_links.LoadProfile().NumLoadSteps();
    const qint32 n = StepNumberOf(item);
    m_cmdAddLoad->setEnabled(isStep);
    m_cmdDeleteLoad->setEnabled(!isStep);
    m_cmdDeleteStep->setEnabled(isStep);
    m_cmdMoveUp->setEnabled(steps > 1 && n > 1);
    m_cmdMoveDown->setEnabled(steps > 1 && n < steps);
}

// Brings the properties and buttons in line with the current item, or clears them if there is
// none. Errors pass to the caller.
void panLoadProfile::Refresh() {
    QTreeWidgetItem* current = m_tlsProfileDisplay->currentItem();
    if (!current) {
        DisableItemButtons();
        m_tlsPropertyDisplay->clear();
        return;
    }
    DisplayItemProperties(current);
    UpdateCommandButtons(current);
}

void panLoadProfile::SelectionChanged(QTreeWidgetItem* current) {
    if (!current)
        return;
    // The error is shown here because Qt does not support exceptions thrown through its signal
    // delivery.
    try {
        DisplayItemProperties(current);
        UpdateCommandButtons(current);
    } catch (const CError& e) {
        ReportCommandError(e, window());
    }
}

void panLoadProfile::DoubleClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    try {
        // A double click on the item that is already current sends no change signal, so the
        // display is brought up to date here. If that fails, no editor opens.
        DisplayItemProperties(item);
        UpdateCommandButtons(item);
    } catch (const CError& e) {
        ReportCommandError(e, window());
        return;
    }
    Edit();
}

// Picks what becomes current after a deletion: the next sibling, else the previous one, else the
// parent. Of loads A, B, C, deleting B gives C and deleting C gives B; a sole load gives its step,
// and a sole step gives null. Call it while the item is still in the tree.
QTreeWidgetItem* panLoadProfile::Successor(QTreeWidgetItem* item) const {
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : m_tlsProfileDisplay->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : m_tlsProfileDisplay->topLevelItemCount();
    const auto at = [&](int i) { return parent ? parent->child(i) : m_tlsProfileDisplay->topLevelItem(i); };
    if (index + 1 < count)
        return at(index + 1);
    if (index > 0)
        return at(index - 1);
    return parent;
}

void panLoadProfile::AddLoad() {
    try {
        frmAddLoad dialog(m_links.LoadProfile(), m_links.OwnerWindow());
        if (dialog.Load())
            RunModal(&dialog);
    } catch (...) {
        // The dialogs report their own failures.
    }
    // Runs even if the dialog failed, as a load may have been added by then. The buttons need no
    // update, since the selection and the number of steps are not touched by a new load.
    try {
        if (QTreeWidgetItem* current = m_tlsProfileDisplay->currentItem())
            DisplayItemProperties(current);
    } catch (...) {
    }
}

void panLoadProfile::DeleteLoad() {
    QTreeWidgetItem* item = m_tlsProfileDisplay->currentItem();
    if (!item || LevelOf(item) != 1)
        return;
    try {
        // The profile goes first, because its refusal must leave the row in place.
        m_links.LoadProfile().LoadStep(StepNumberOf(item)).DeleteLoad(item->data(0, LoadIDRole).toInt());
    } catch (...) {
        return; // the tree stays as the model is
    }
    {
        // Keeps SelectionChanged from running while the row is being removed; the block ends
        // before Refresh.
        const QSignalBlocker blocker(m_tlsProfileDisplay);
        QTreeWidgetItem* next = Successor(item);
        delete item;
        m_tlsProfileDisplay->setCurrentItem(next);
    }
    // Set before Refresh, so a failure to show the result does not lose the mark.
    m_links.SetProjectChanged();
    try {
        Refresh();
    } catch (...) {
    }
}

void panLoadProfile::AddStep() {
    CLoadProfile& profile = m_links.LoadProfile();
    // The count is compared afterwards instead of the dialog's result, so a step added before the
    // dialog failed still marks the project as changed.
    const qint32 before = profile.NumLoadSteps();
    try {
        frmAddStep dialog(m_links, *this, m_links.OwnerWindow());
        RunModal(&dialog);
    } catch (...) {
        // The dialog reports its own failures.
    }
    // DeleteStep enables the button again once the count drops below the limit.
    if (profile.NumLoadSteps() >= MaxSteps)
        m_cmdAddStep->setEnabled(false);
    if (profile.NumLoadSteps() != before)
        m_links.SetProjectChanged();
}

void panLoadProfile::DeleteStep() {
    QTreeWidgetItem* item = m_tlsProfileDisplay->currentItem();
    if (!item || LevelOf(item) != 0)
        return;
    try {
        // Takes the ID stored on the row, not the step number: Move changes a step's row but
        // leaves StepIDRole as it is.
        m_links.LoadProfile().DeleteLoadStep(item->data(0, StepIDRole).toInt());
        m_links.SetProjectChanged();
        {
            const QSignalBlocker blocker(m_tlsProfileDisplay);
            QTreeWidgetItem* next = Successor(item);
            // The step's load rows go with it, and the later steps move up a row, which renumbers
            // them without further work.
            delete item;
            m_tlsProfileDisplay->setCurrentItem(next);
        }
        if (m_links.LoadProfile().NumLoadSteps() < MaxSteps)
            m_cmdAddStep->setEnabled(true);
        Refresh();
    } catch (const CError& e) {
        ReportCommandError(e, window());
    }
}

void panLoadProfile::Edit() {
    QTreeWidgetItem* item = m_tlsProfileDisplay->currentItem();
    if (!item)
        return;
    try {
        const qint32 n = StepNumberOf(item);
        if (LevelOf(item) == 1)
            EditLoad(item, n);
        else
            EditStep(item, n);
    } catch (const CError& e) {
        ReportCommandError(e, window());
    }
}

void panLoadProfile::EditLoad(QTreeWidgetItem* item, qint32 n) {
    CLoad* load = m_links.LoadProfile().LoadStep(n).LoadItem(item->data(0, LoadIDRole).toInt());
    if (!load)
        return;
    const qint32 type = load->LoadType();
    std::unique_ptr<CLoadDialog> dialog = CLoadDialogLauncher::CreateDialog(type, m_links, this);
    if (!dialog) {
        // A known type without a dialog gets a message; a type outside this range is passed over
        // silently.
        if (type >= LoadTypeCode::AirCond && type <= LoadTypeCode::VFD)
            ShowMessage(QStringLiteral("Load not implemented."), MsgButtons::OK, MsgIcon::Information,
                        QStringLiteral("DEBUG"), window());
        return;
    }
    // The load pointer is used again after the dialog closes, so the dialog must change this
    // object and not replace it.
    dialog->SetCurrentLoad(*load, n);
    RunModal(dialog.get());
    dialog.reset();
    // Done after Cancel too, which simply shows the same values again.
    item->setText(0, load->name());
    DisplayItemProperties(item);
}

void panLoadProfile::EditStep(QTreeWidgetItem* item, qint32 n) {
    CLoadStep& step = m_links.LoadProfile().LoadStep(n);
    {
        frmEditStep dialog(m_links, m_links.OwnerWindow());
        dialog.SetStepNum(n);
        dialog.SetDescription(step.Description());
        dialog.SetMaxVoltDip(step.MaxVoltageDipOverride());
        // Needed before OK: without a step, the dialog's Apply throws error 91.
        dialog.SetLoadStep(&step);
        if (RunModal(&dialog) == QDialog::Accepted)
            m_links.SetProjectChanged();
    }
    item->setText(0, step.Description());
    DisplayItemProperties(item);
}

void panLoadProfile::MoveUp() {
    Move(-1);
}

void panLoadProfile::MoveDown() {
    Move(+1);
}

// Moves a step by one place, or a load into the neighbouring step; direction is -1 for up and +1
// for down.
void panLoadProfile::Move(int direction) {
    QTreeWidgetItem* item = m_tlsProfileDisplay->currentItem();
    if (!item)
        return;
    try {
        CLoadProfile& profile = m_links.LoadProfile();
        const qint32 n = StepNumberOf(item);
        // Also the range check: step 1 moving up asks for row -1, and the last step moving down
        // asks for the row after the end. Both give null, and nothing happens.
        QTreeWidgetItem* targetItem = m_tlsProfileDisplay->topLevelItem(n - 1 + direction);
        if (!targetItem)
            return;
        if (LevelOf(item) == 1) {
            qint32 newID = 0;
            // A refused load move gets its own message and leaves the tree alone; other errors go
            // to the outer handler.
            try {
                newID = profile.LoadStep(n).MoveLoad(item->data(0, LoadIDRole).toInt(),
                                                     profile.LoadStep(n + direction));
            } catch (const CError& e) {
                ShowMessage(ErrorDialogText(e), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("ERROR"),
                            window());
                return;
            }
            m_links.SetProjectChanged();
            RedrawOff redraw(m_tlsProfileDisplay);
            const QSignalBlocker blocker(m_tlsProfileDisplay);
            // removeChild hands the row over without deleting it, and it must be free of its old
            // parent before addChild accepts it.
            item->parent()->removeChild(item);
            targetItem->addChild(item);
            // The ID is the one MoveLoad returned for the new step; with the old one, later
            // lookups there could miss the load or find another.
            item->setData(0, LoadIDRole, newID);
            ApplyLevelLook(item);
            targetItem->setExpanded(true);
            // Taking the row out made another one current. Setting it back lets repeated clicks
            // keep moving the same load.
            m_tlsProfileDisplay->setCurrentItem(item);
        } else {
            if (direction < 0)
                profile.LowerLoadStep(n);
            else
                profile.RaiseLoadStep(n);
            m_links.SetProjectChanged();
            RedrawOff redraw(m_tlsProfileDisplay);
            const QSignalBlocker blocker(m_tlsProfileDisplay);
            // A row loses its expanded state when it leaves the tree, so the state is saved and
            // put back.
            const bool expanded = item->isExpanded();
            m_tlsProfileDisplay->takeTopLevelItem(n - 1);
            // The index counts rows after the removal: step 2 of 3 moving down leaves two rows and
            // goes in at index 2, the end.
            m_tlsProfileDisplay->insertTopLevelItem(n - 1 + direction, item);
            item->setExpanded(expanded);
            m_tlsProfileDisplay->setCurrentItem(item);
        }
        // By now the guards of either branch are gone, and the arrows are set for the new
        // position.
        Refresh();
    } catch (const CError& e) {
        ReportCommandError(e, window());
    }
}

void panLoadProfile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each step on its own: a panel too small for the list leaves the widths as they were.
    QTreeWidget* props = m_tlsPropertyDisplay;
    const QRect list = props->geometry();
    {
        RedrawOff redraw(props);
        // The list keeps its top left corner and takes the rest of the panel: at 8715 twips wide
        // it gets 8715 - 4740 = 3975.
        const int width = this->width() - list.left();
        const int height = this->height() - list.top();
        if (width >= 0 && height >= 0)
            props->resize(width, height);
        // The first column gets 40 percent and the second the rest, less 100 twips: a list of 400
        // pixels gives 160, and 240 less that margin.
        const int first = static_cast<int>(0.4 * props->width());
        const int second = props->width() - first - TwipsToPixelsX(100, this);
        if (second >= 0) {
            props->setColumnWidth(0, first);
            props->setColumnWidth(1, second);
        }
    }
    const QRect tree = m_tlsProfileDisplay->geometry();
    // Uses the property list's new width, so that list is sized first. At 8715 twips this gives
    // 8715 - 1740 - 3975 = 3000; while the list can follow the panel, the tree keeps this width
    // and only its height changes.
    const int treeWidth = this->width() - tree.left() - props->width();
    if (treeWidth >= 0)
        m_tlsProfileDisplay->resize(treeWidth, props->height());
}
