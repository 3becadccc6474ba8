/*
 * Offers the load kinds in a list and passes the chosen one to the load profile. Load has to run
 * before the dialog is shown; it fills the list from kKinds, stores each kind's code in its row,
 * and leaves nothing selected and OK disabled. Selecting a row, by mouse or through the arrow-key
 * handling in eventFilter, enables OK, which reads the code back from the current row and calls
 * DisplayNewLoadInputForm. The dialog closes when that call returns, or when the user declines
 * another try after an error.
 */
#include "frmAddLoad.h"

#include "CError.h"
#include "CLoad.h"
#include "CLoadProfile.h"
#include "MessageBoxes.h"
#include "mdlResources.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The kinds in the list's order: alphabetical, and so in code order too.
struct Kind {
    int stringID;
    qint32 code;
};
// The rows appear in the order given here, since sorting is off in the list. The string ids do not
// follow it: 608 stands between 605 and 606, so a row can not be worked out from its id.
constexpr Kind kKinds[] = {
    {600, LoadTypeCode::AirCond},  {601, LoadTypeCode::BatChrg}, {602, LoadTypeCode::Light},
    {603, LoadTypeCode::MedEquip}, {604, LoadTypeCode::Misc},    {605, LoadTypeCode::Mtr},
    {608, LoadTypeCode::Office},   {606, LoadTypeCode::UPS},     {607, LoadTypeCode::VFD},
};

} // namespace

frmAddLoad::frmAddLoad(CLoadProfile& profile, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_profile(profile), m_lblAvailLoads(new QLabel(this)), m_lstLoads(new QListWidget(this)),
      m_cmdOK(new QPushButton(this)), m_cmdCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmAddLoad"));
    m_lblAvailLoads->setObjectName(QStringLiteral("lblAvailLoads"));
    m_lstLoads->setObjectName(QStringLiteral("lstLoads"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_lstLoads->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstLoads->setSortingEnabled(false);
    m_lblAvailLoads->setBuddy(m_lstLoads);
    m_lstLoads->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_lblAvailLoads);
    outer->addWidget(m_lstLoads);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAddLoad::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Once a kind has been chosen, OK stays available.
    connect(m_lstLoads, &QListWidget::itemSelectionChanged, this, [this] {
        // Load's own reset leaves no current item, so a selection change it causes does not enable
        // OK.
        if (m_lstLoads->currentItem())
            m_cmdOK->setEnabled(true);
    });
}

bool frmAddLoad::Load() {
    // QWidget has no text setter, so the loop casts each entry to a label or a button. A caption
    // that fails to load is skipped without stopping the rest.
    const std::pair<QWidget*, int> captions[] = {{m_lblAvailLoads, 176}, {m_cmdOK, 30}, {m_cmdCancel, 31}};
    try {
        setWindowTitle(LoadResString(175));
    } catch (...) {
    }
    for (const auto& [widget, id] : captions) {
        try {
            const QString text = LoadResString(id);
            if (auto* label = qobject_cast<QLabel*>(widget))
                label->setText(text);
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                button->setText(text);
        } catch (...) {
        }
    }
    m_cmdOK->setEnabled(false);
    try {
        m_lstLoads->clear();
        for (const Kind& kind : kKinds) {
            // The list owns the item constructed with it. A string that fails to load here ends
            // the whole fill, unlike a caption, since a kind would be missing from the choice.
            auto* item = new QListWidgetItem(LoadResString(kind.stringID), m_lstLoads);
            item->setData(Qt::UserRole, kind.code);
        }
        m_lstLoads->setCurrentRow(-1);
        m_lstLoads->clearSelection();
    } catch (const CError& e) {
        ShowMessage(ErrorDialogTextRaw(e) + QStringLiteral("\nUnable to display the load."), MsgButtons::OK,
                    MsgIcon::Exclamation, QStringLiteral("ERROR"), this);
        return false;
    }
    return true;
}

bool frmAddLoad::eventFilter(QObject* watched, QEvent* event) {
    // The list makes its first row current, unselected, when it takes the focus, so the first
    // arrow key would land on the second kind; with nothing selected it selects the first.
    if (watched == m_lstLoads && event->type() == QEvent::KeyPress && m_lstLoads->selectedItems().isEmpty() &&
        m_lstLoads->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // In single-selection mode making a row current also selects it. Returning true ends
            // the key's handling here, so the list does not move on from that row.
            m_lstLoads->setCurrentRow(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddLoad::OK() {
    const QListWidgetItem* item = m_lstLoads->currentItem();
    if (!item)
        return;
    try {
        m_profile.DisplayNewLoadInputForm(item->data(Qt::UserRole).toInt());
        accept();
    } catch (const CError& e) {
        const MsgAnswer answer = ShowMessage(
            ErrorDialogTextRaw(e) +
                QStringLiteral(
                    "\nCan not create the load.\nDo you want to try again or add a different load?"),
            MsgButtons::YesNo, MsgIcon::Question, QString(), this);
        // Yes leaves the dialog open with its selection, so the same kind can be tried again or
        // another one chosen.
        if (answer == MsgAnswer::No)
            reject();
    }
}
