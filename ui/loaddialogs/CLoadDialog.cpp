/*
 * Runs the shared part of a load entry dialog, from building the controls to storing the load. The
 * constructor builds the frame, Load fills it for a new load, and SetCurrentLoad may then turn it
 * to an existing one; it must come after Load, which ends edit mode, and before the first show,
 * which styles the step box by that mode. OK branches on the same flag, and both branches send a
 * load through UpdateLoad, where the writing methods throw and the failure becomes a message.
 * m_failedBox links the two sides: reading a box sets it, and UpdateLoad marks it.
 */
#include "CLoadDialog.h"

#include "CError.h"
#include "CLoad.h"
#include "CLoadProfile.h"
#include "EntryBox.h"
#include "EntryCheck.h"
#include "ILoadProfileView.h"
#include "IMainWindowLinks.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "MessageBoxes.h"
#include "mdlFormat.h"
#include "mdlResources.h"
#include "mdlUtility.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Steps of the opening that may fail each on its own.
template <typename Step> void Quietly(Step step) {
    // Swallows exceptions of every type; whatever the step did before it threw stays done.
    try {
        step();
    } catch (...) {
    }
}

QString Text(int id) {
    return LoadResString(id);
}

} // namespace

// Only the frame is built here: a virtual call from this constructor would not reach the kind's
// overrides, so captions and defaults wait for Load.
CLoadDialog::CLoadDialog(IMainWindowLinks& links, LoadDialogSpec spec, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_links(links), m_spec(std::move(spec)) {
    BuildFrame();
}

CLoadDialog::~CLoadDialog() = default;

void CLoadDialog::BuildFrame() {
    auto* grid = new QGridLayout;
    m_lblStepNum = new QLabel(this);
    m_txtStepNum = new QLineEdit(this);
    m_lblQty = new QLabel(this);
    m_txtQty = new QLineEdit(this);
    m_lblLoadName = new QLabel(this);
    m_txtName = new QLineEdit(this);
    m_lblDescription = new QLabel(this);
    m_txtDecription = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of being typed into the description.
    m_txtDecription->setTabChangesFocus(true);
    m_txtDecription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtDecription->setFixedHeight(60);
    for (QLineEdit* box : {m_txtStepNum, m_txtQty})
        box->setAlignment(Qt::AlignRight);
    m_lblStepNum->setBuddy(m_txtStepNum);
    m_lblQty->setBuddy(m_txtQty);
    m_lblLoadName->setBuddy(m_txtName);
    m_lblDescription->setBuddy(m_txtDecription);
    grid->addWidget(m_lblStepNum, 0, 0);
    grid->addWidget(m_txtStepNum, 0, 1);
    grid->addWidget(m_lblQty, 1, 0);
    grid->addWidget(m_txtQty, 1, 1);
    grid->addWidget(m_lblLoadName, 2, 0);
    grid->addWidget(m_txtName, 2, 1);
    grid->addWidget(m_lblDescription, 3, 0, Qt::AlignTop);
    grid->addWidget(m_txtDecription, 3, 1);

    auto* fraPhases = new QGroupBox(this);
    auto* phases = new QVBoxLayout(fraPhases);
    m_phaseGroup = new QButtonGroup(this);
    // The button ids are the phase codes themselves, 0 for opt3Phase and 1 to 3 for phases A to C,
    // so SelectedPhase can return the checked id as it is. The array index, the id and the code
    // must stay equal.
    for (int code = 0; code < 4; ++code) {
        m_optPhase[code] = new QRadioButton(fraPhases);
        m_phaseGroup->addButton(m_optPhase[code], code);
        phases->addWidget(m_optPhase[code]);
    }
    grid->addWidget(fraPhases, 0, 2, 4, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_ownArea = new QGridLayout;

    m_cmdOK = new QPushButton(this);
    m_cmdCancel = new QPushButton(this);
    m_cmdOK->setDefault(true);
    // With autoDefault left on, the button that has the focus would take over the Enter key; off,
    // Enter stays with OK.
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    SetCausesValidation(m_cmdCancel, !m_spec.CancelSkipsEntryTest);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(line);
    outer->addLayout(m_ownArea);
    outer->addLayout(buttons);
    // The dialog follows its layout's size hint, so controls that a kind adds to m_ownArea later
    // still enlarge it, and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    const std::pair<QWidget*, const char*> names[] = {{m_lblStepNum, "lblStepNum"},
                                                      {m_txtStepNum, "txtStepNum"},
                                                      {m_lblQty, "lblQty"},
                                                      {m_txtQty, "txtQty"},
                                                      {m_lblLoadName, "lblLoadName"},
                                                      {m_txtName, "txtName"},
                                                      {m_lblDescription, "lblDescription"},
                                                      {m_txtDecription, "txtDecription"},
                                                      {fraPhases, "fraPhases"},
                                                      {m_optPhase[0], "opt3Phase"},
                                                      {m_optPhase[1], "optPhaseA"},
                                                      {m_optPhase[2], "optPhaseB"},
                                                      {m_optPhase[3], "optPhaseC"},
                                                      {m_cmdOK, "cmdOK"},
                                                      {m_cmdCancel, "cmdCancel"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    BindWholeNumberEntry(m_txtStepNum);
    BindWholeNumberEntry(m_txtQty);
    connect(m_cmdOK, &QPushButton::clicked, this, &CLoadDialog::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &CLoadDialog::Cancel);
}

void CLoadDialog::BindWholeNumberEntry(QLineEdit* box) {
    BindDigitKeys(box);
    SetEntryCheck(box, [box] { return !CheckNumericEntry(box); });
    // Leading zeros become the whole number the box stands for.
    OnLeaveBox(box, [box] {
        // Text that does not parse stays as typed, and so does a number whose rounding throws;
        // "007" becomes "7".
        double value = 0;
        if (!TryParseNumber(box->text(), &value))
            return;
        Quietly([&] { box->setText(QString::number(RoundToLong(value, QStringLiteral("CLoadDialog")))); });
    });
}

void CLoadDialog::BindDecimalEntry(QLineEdit* box) {
    box->setAlignment(Qt::AlignRight);
    BindDecimalKeys(box);
    SetEntryCheck(box, [box] { return !CheckNumericEntry(box); });
}

// Each setTabOrder call links one pair, so the chain must be joined from front to back. With two
// controls of the kind's own there are 8 + 2 + 2 = 12 widgets and 11 calls.
void CLoadDialog::SetOwnTabOrder(std::initializer_list<QWidget*> own) {
    QList<QWidget*> chain{m_txtStepNum,  m_txtQty,      m_txtName,     m_txtDecription,
                          m_optPhase[0], m_optPhase[1], m_optPhase[2], m_optPhase[3]};
    chain.append(QList<QWidget*>(own));
    chain << m_cmdOK << m_cmdCancel;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void CLoadDialog::SetFrameToolTips() {
    m_txtStepNum->setToolTip(QStringLiteral("Load Step Number"));
    m_txtQty->setToolTip(QStringLiteral("Number of Identical Loads"));
    m_txtName->setToolTip(QStringLiteral("Brief Name of Load"));
    m_txtDecription->setToolTip(QStringLiteral("Detailed Description of Load"));
}

// The kind's defaults run after the frame's values, so they may replace the proposed quantity or
// phase.
void CLoadDialog::Load() {
    SetFrameCaptions();
    ProposeStepAndQuantity();
    ArrangePhaseOptions();
    Quietly([this] { SetOwnDefaults(); });
    m_bEditMode = false;
}

void CLoadDialog::SetFrameCaptions() {
    // A caption number wins over the Caption text; if its lookup throws, the title is left alone
    // and Caption is not tried.
    Quietly([this] { setWindowTitle(m_spec.CaptionString ? Text(m_spec.CaptionString) : m_spec.Caption); });
    SetCaptions({{m_lblStepNum, 620},
                 {m_lblQty, 621},
                 {m_lblLoadName, 622},
                 {m_lblDescription, 623},
                 {m_optPhase[0], m_spec.EvenlyDistributed ? 628 : 624},
                 {m_optPhase[1], 625},
                 {m_optPhase[2], 626},
                 {m_optPhase[3], 627},
                 {m_cmdOK, 30},
                 {m_cmdCancel, 31}});
}

void CLoadDialog::SetCaptions(std::initializer_list<std::pair<QWidget*, int>> captions) {
    for (const auto& caption : captions) {
        // Plain names: clang 14 cannot capture structured bindings.
        QWidget* const widget = caption.first;
        const int id = caption.second;
        // Each caption has its own guard, so one that throws does not stop those after it.
        Quietly([&] { SetCaption(widget, Text(id)); });
    }
}

void CLoadDialog::ProposeStepAndQuantity() {
    try {
        m_txtStepNum->setText(QString::number(m_links.LoadProfilePanel().SelectedStep()));
        m_txtQty->setText(QStringLiteral("1"));
    } catch (...) {
        // Both boxes are emptied together, even if the step had already been written. The empty
        // step box then makes Activate put the focus there. A panel with nothing selected is a
        // different case: it proposes "0".
        m_txtStepNum->clear();
        m_txtQty->clear();
    }
}

bool CLoadDialog::PanelIsThreePhase() const {
    try {
        return m_links.PowerSystemPhases() == 3;
    } catch (...) {
        return true;
    }
}

// On a system that is not three-phase only phase A can be chosen, and it is preselected; otherwise
// all four are open and code 0 is preselected. Checking one button clears the others through the
// exclusive group.
void CLoadDialog::ArrangePhaseOptions() {
    const bool three = PanelIsThreePhase();
    for (int code : {0, 2, 3})
        m_optPhase[code]->setEnabled(three);
    m_optPhase[1]->setEnabled(true);
    m_optPhase[three ? 0 : 1]->setChecked(true);
}

// Codes outside 0 to 2 all select the last option: 3 does, and so would 7 or -1, and OK then
// writes 3. Checking works on a disabled option too, so an existing load keeps its phase even
// where ArrangePhaseOptions has closed that choice to the user.
void CLoadDialog::SelectPhase(qint32 phases) {
    const int code = phases >= 0 && phases <= 2 ? phases : 3;
    m_optPhase[code]->setChecked(true);
}

qint32 CLoadDialog::SelectedPhase() const {
    return m_phaseGroup->checkedId();
}

void CLoadDialog::SetCurrentLoad(CLoad& ExistingLoad, qint32 lStepNum) {
    // The kind is tested before anything changes, so a mismatch leaves the dialog as it was.
    if (ExistingLoad.LoadType() != m_spec.LoadType)
        throw CError::TypeMismatch(QStringLiteral("CLoadDialog::CurrentLoad"));
    m_oLoad = &ExistingLoad;
    m_txtStepNum->setText(QString::number(lStepNum));
    m_txtDecription->setPlainText(ExistingLoad.Description());
    m_txtName->setText(ExistingLoad.name());
    m_txtQty->setText(QString::number(ExistingLoad.Quantity()));
    SelectPhase(ExistingLoad.Phases());
    ShowLoad(ExistingLoad);
    // Set last, so edit mode begins only once ShowLoad has filled the kind's controls.
    m_bEditMode = true;
}

void CLoadDialog::showEvent(QShowEvent* event) {
    // The base class does its own placing of the dialog, so it has to run before the move below.
    QDialog::showEvent(event);
    if (m_spec.CentredOnScreen && !m_activated) {
        // Subtracting the dialog's own centre turns the screen's centre into a top-left corner:
        // for an available area of 1920 by 1040 at the origin and a dialog of 400 by 300, (959,
        // 519) - (199, 149) = (760, 370).
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    // Once per opening: the window is activated again after every message box, and the focus
    // must then stay on the box that a failure marked.
    if (!m_activated) {
        m_activated = true;
        Activate();
    }
}

// The quantity is the usual starting point; an empty step box takes the focus from it, since a new
// load cannot be placed without a step.
void CLoadDialog::Activate() {
    SelectAllText(m_txtQty);
    if (TrimBlanks(m_txtStepNum->text()).isEmpty())
        m_txtStepNum->setFocus(Qt::OtherFocusReason);
    StyleStepBox();
}

// An existing load's step reads as a caption: the load cannot change step here.
void CLoadDialog::StyleStepBox() {
    m_txtStepNum->setReadOnly(m_bEditMode);
    m_txtStepNum->setFrame(!m_bEditMode);
    QPalette palette = m_txtStepNum->palette();
    palette.setColor(QPalette::Base, m_bEditMode ? this->palette().color(QPalette::Window)
                                                 : BoxColourValue(BoxColour::Normal));
    m_txtStepNum->setPalette(palette);
    // Keeps both Tab and the mouse from focusing the box. Nothing restores the policy, because the
    // styling runs once in a dialog's life.
    if (m_bEditMode)
        m_txtStepNum->setFocusPolicy(Qt::NoFocus);
}

// The box is remembered before parsing, so it is also the one marked if the text is a number but
// the load's setter refuses it. It stays remembered until the next read or Remember, so a later
// write that can fail on another box needs Remember first.
double CLoadDialog::ReadNumber(QLineEdit* box) {
    m_failedBox = box;
    double value = 0;
    if (!TryParseNumber(box->text(), &value))
        throw NotNumeric{box};
    return value;
}

// 2.5 becomes 2 and 3.5 becomes 4.
qint32 CLoadDialog::ReadWholeNumber(QLineEdit* box) {
    return RoundToLong(ReadNumber(box), QStringLiteral("CLoadDialog::ReadWholeNumber"));
}

// The trimmed name goes back into the box, but the placeholder goes only into the load, so after a
// refused OK an empty box is still empty.
void CLoadDialog::WriteName(CLoad& load) {
    m_txtName->setText(TrimBlanks(m_txtName->text()));
    load.SetName(m_txtName->text().isEmpty() ? m_spec.NamePlaceholder : m_txtName->text());
}

void CLoadDialog::WriteDescription(CLoad& load) {
    load.SetDescription(m_txtDecription->toPlainText());
}

void CLoadDialog::WritePhases(CLoad& load) {
    load.SetPhases(SelectedPhase());
}

void CLoadDialog::WriteQuantity(CLoad& load) {
    load.SetQuantity(ReadWholeNumber(m_txtQty));
}

// The order decides which failure the user sees first. A throw leaves the earlier fields already
// written, so the load passed in must be one that can be thrown away.
void CLoadDialog::WriteFields(CLoad& load) {
    WriteName(load);
    WriteDescription(load);
    WritePhases(load);
    WriteQuantity(load);
    UpdateOwnFields(load);
}

QString CLoadDialog::NotNumericText(const QLineEdit* box) const {
    return BlankOrNumericText(box);
}

MsgIcon CLoadDialog::NotNumericIcon(const QLineEdit*) const {
    return MsgIcon::Stop;
}

// A null box counts as not blank and gets the second text.
QString CLoadDialog::BlankOrNumericText(const QLineEdit* box) {
    return IsBlank(box) ? QStringLiteral("Parameter can not be blank.")
                        : QStringLiteral("Parameter must numeric.");
}

bool CLoadDialog::IsBlank(const QLineEdit* box) {
    return box && TrimBlanks(box->text()).isEmpty();
}

// Returns true only when every field was accepted. With "abc" as quantity, name, description and
// phase are written, ReadNumber remembers the box and throws, the message appears, and then the
// box is selected and coloured. Exceptions of other types pass on to OK.
bool CLoadDialog::UpdateLoad(CLoad& load) {
    // Clears the box of an earlier attempt, so a failure before the first read marks none.
    m_failedBox = nullptr;
    QString message;
    MsgIcon icon = MsgIcon::Stop;
    try {
        WriteFields(load);
        return true;
    } catch (const EntryRefused& refusal) {
        // A refusal names its own box and returns here, so it skips the colouring below.
        if (refusal.box)
            SelectAllText(refusal.box);
        if (!refusal.message.isEmpty())
            ShowErrorBox(refusal.message, this);
        return false;
    } catch (const NotNumeric& failure) {
        message = NotNumericText(failure.box);
        icon = NotNumericIcon(failure.box);
    } catch (const CError& e) {
        message = ErrorDialogTextRaw(e);
    }
    ShowMessage(message, MsgButtons::OK, icon, QStringLiteral("ERROR"), this);
    // Marked after the message has closed, so that the focus ends on the box.
    if (m_failedBox) {
        SelectAllText(m_failedBox);
        SetBoxColour(m_failedBox, BoxColour::Failed);
    }
    return false;
}

void CLoadDialog::OK() {
    if (!ReadyForOK())
        return;
    // Both paths call accept as their last step, so an error caught here leaves the dialog open
    // with its entries.
    try {
        if (m_bEditMode)
            OKEdit();
        else
            OKNew();
    } catch (const CError& e) {
        ShowErrorBox(ErrorDialogTextRaw(e), this);
    } catch (const std::exception& e) {
        ShowErrorBox(ErrorDialogText(0, QString::fromUtf8(e.what())), this);
    }
}

// The existing load is overwritten only by the second CopyLoad. As CopyLoad leaves out the ID, the
// load keeps its own through both copies.
void CLoadDialog::OKEdit() {
    if (!m_oLoad)
        return;
    std::unique_ptr<CLoad> copy = CreateLoad();
    CopyLoad(*m_oLoad, *copy);
    if (!UpdateLoad(*copy)) {
        if (m_spec.FailedOKChangesProject)
            m_links.SetProjectChanged();
        return;
    }
    CopyLoad(*copy, *m_oLoad);
    m_links.SetProjectChanged();
    accept();
}

// Each OK builds a fresh load from the controls, so a failed attempt leaves nothing to carry over
// to the next.
void CLoadDialog::OKNew() {
    std::unique_ptr<CLoad> load;
    try {
        load = CreateLoad();
    } catch (const CError& e) {
        const MsgAnswer answer =
            ShowMessage(ErrorDialogTextRaw(
                            e.Number(), QStringLiteral("Unable to create load.\nDo you want to try again?")),
                        MsgButtons::YesNo, MsgIcon::Stop, QStringLiteral("ERROR"), this);
        if (m_spec.FailedOKChangesProject)
            m_links.SetProjectChanged();
        // Yes does not retry here: it returns to the open dialog, where OK can be pressed again.
        if (answer == MsgAnswer::No)
            reject();
        return;
    }
    if (!UpdateLoad(*load)) {
        if (m_spec.FailedOKChangesProject)
            m_links.SetProjectChanged();
        return;
    }

    // Stays 0, below the first step number, when the box holds no usable number; a CError that the
    // lookup raises for it is shown below.
    qint32 position = 0;
    double value = 0;
    if (TryParseNumber(m_txtStepNum->text(), &value))
        Quietly([&] { position = RoundToLong(value, QStringLiteral("CLoadDialog::OK")); });

    qint32 id = 0;
    try {
        // Ownership passes to the step here, so the load must not be used afterwards; the returned
        // id stands for it.
        id = m_links.LoadProfile().LoadStep(position).AddLoad(std::move(load));
    } catch (const CError& e) {
        ShowErrorBox(ErrorDialogText(e), this);
        return;
    }
    // The load is in the model by now, so a display failure is only reported and the dialog still
    // closes. Staying open would let a second OK add the same load again.
    try {
        m_links.LoadProfilePanel().DisplayNewLoad(position, id);
    } catch (const CError& e) {
        ShowErrorBox(ErrorDialogTextRaw(e) +
                         QStringLiteral(
                             "\nCan not display the last load added. Try saving and reloading the project."),
                     this);
    }
    m_links.SetProjectChanged();
    accept();
}

void CLoadDialog::Cancel() {
    reject();
}
