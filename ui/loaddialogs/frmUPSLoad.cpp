/*
 * Edits a UPS load whose family, phase choice and input fields constrain one another. Selecting a
 * family or a phase runs a handler that enables or disables the dependent controls, and some
 * handlers check further options, so one choice can set off a second handler. SetOwnDefaults puts
 * the controls in their starting state, ShowLoad fills them from a CUPSLoad, and WriteFields reads
 * them back, with UpdateOwnFields as its last step. Because handlers change enabled states as they
 * run, the order of statements inside them matters.
 */
#include "frmUPSLoad.h"

#include "CError.h"
#include "CSpinButton.h"
#include "CUPSLoad.h"
#include "IMainWindowLinks.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "NamedControls.h"
#include "OptionButtons.h"
#include "RectifierInputList.h"
#include "Twips.h"
#include "mdlFormat.h"
#include "mdlResources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

LoadDialogSpec UPSSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::UPS;
    spec.Caption = QStringLiteral("UPS Load");
    spec.NamePlaceholder = QStringLiteral("<UPS>");
    spec.CancelSkipsEntryTest = false;
    spec.CentredOnScreen = true;
    return spec;
}

// Throws a type mismatch for any other kind of load, so the callers can use the reference without
// a test of their own.
const CUPSLoad& AsUPS(const CLoad& load) {
    const auto* ups = dynamic_cast<const CUPSLoad*>(&load);
    if (!ups)
        throw CError::TypeMismatch(QStringLiteral("frmUPSLoad"));
    return *ups;
}

CUPSLoad& AsUPS(CLoad& load) {
    return const_cast<CUPSLoad&>(AsUPS(static_cast<const CLoad&>(load)));
}

} // namespace

frmUPSLoad::frmUPSLoad(IMainWindowLinks& links, QWidget* owner) : CLoadDialog(links, UPSSpec(), owner) {
    setObjectName(QStringLiteral("frmUPSLoad"));
    SetFrameToolTips();
    BuildOwnControls();

    // Connected after BuildOwnControls, because the three family buttons do not exist until it has
    // run.
    OnOptionSelected(m_optPaladex, [this] { PaladexSelected(); });
    OnOptionSelected(m_optOffLine, [this] { OffLineSelected(); });
    OnOptionSelected(m_optOnLine, [this] { OnLineSelected(); });
    OnOptionSelected(opt3Phase(), [this] { ThreePhaseSelected(); });
    for (QRadioButton* single : {optPhaseA(), optPhaseB(), optPhaseC()})
        OnOptionSelected(single, [this] { SinglePhaseSelected(); });
}

void frmUPSLoad::BuildOwnControls() {
    auto* fraType = new QGroupBox(this);
    fraType->setObjectName(QStringLiteral("fraType"));
    auto* families = new QVBoxLayout(fraType);
    auto* familyGroup = new QButtonGroup(this);
    m_optPaladex = NewOption(fraType, "optPaladex", families, familyGroup);
    m_optOffLine = NewOption(fraType, "optOffLine", families, familyGroup);
    m_optOnLine = NewOption(fraType, "optOnLine", families, familyGroup);
    families->addStretch();

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame1);
    m_lblRating = NewLabel(frame1, "lblRating");
    m_txtRating = NumberBox("txtRating", frame1);
    m_lblRatingUnits = NewLabel(frame1, "lblRatingUnits", QStringLiteral("( 1 - 2500 kVA )"));
    m_lblLoading = NewLabel(frame1, "lblLoading");
    m_txtLoading = NumberBox("txtLoading", frame1);
    // The bounds 50 and 100 repeat the range printed beside the box, so the two have to change
    // together.
    m_updLoading = NewSpinButton(frame1, "updLoading", m_txtLoading, 50, 100, 100);
    m_lblLoadingUnits = NewLabel(frame1, "lblLoadingUnits", QStringLiteral("( 50% - 100% )"));
    m_lblCharging = NewLabel(frame1, "lblCharging");
    m_txtCharging = NumberBox("txtCharging", frame1);
    m_updCharging = NewSpinButton(frame1, "updCharging", m_txtCharging, 0, 25, 10);
    m_lblChargingUnits = NewLabel(frame1, "lblChargingUnits", QStringLiteral("( 0% - 25% )"));
    m_lblType = NewLabel(frame1, "lblType");
    m_cboType = new QComboBox(frame1);
    m_cboType->setObjectName(QStringLiteral("cboType"));
    m_chkInputFilter = new QCheckBox(frame1);
    m_chkInputFilter->setObjectName(QStringLiteral("chkInputFilter"));
    m_lblWarning = NewLabel(frame1, "lblWarning");
    m_lblWarning->setWordWrap(true);
    // The window keeps its size when On Line hides the warning.
    QSizePolicy keepSpace = m_lblWarning->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_lblWarning->setSizePolicy(keepSpace);
    // The size is given in twips, 1440 to the inch: at 96 dots per inch this is 3705 / 15 = 247 by
    // 1185 / 15 = 79 pixels.
    m_lblWarning->setFixedSize(TwipsToPixels(3705, 1185, this));
    QPalette warning = m_lblWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    m_lblWarning->setPalette(warning);

    grid->addWidget(m_lblRating, 0, 0);
    grid->addWidget(m_txtRating, 0, 1);
    grid->addWidget(m_lblRatingUnits, 0, 2);
    grid->addWidget(m_lblLoading, 1, 0);
    grid->addWidget(BoxWithSpinButton(frame1, m_txtLoading, m_updLoading), 1, 1);
    grid->addWidget(m_lblLoadingUnits, 1, 2);
    grid->addWidget(m_lblCharging, 2, 0);
    grid->addWidget(BoxWithSpinButton(frame1, m_txtCharging, m_updCharging), 2, 1);
    grid->addWidget(m_lblChargingUnits, 2, 2);
    grid->addWidget(m_lblType, 3, 0);
    grid->addWidget(m_cboType, 3, 1, 1, 2);
    grid->addWidget(m_chkInputFilter, 4, 0, 1, 3);
    grid->addWidget(m_lblWarning, 5, 0, 1, 3);

    OwnArea()->addWidget(fraType, 0, 0);
    OwnArea()->addWidget(frame1, 0, 1);

    // The rating takes digits, never a leading zero; loading the same within three characters.
    AddKeyFilter(m_txtRating, RefuseLeadingZeroDigits);
    AddKeyFilter(m_txtLoading, RefuseLeadingZeroDigits);
    BindLengthLimit(m_txtLoading, 3);
    BindDigitKeys(m_txtCharging);
    // Two characters hold the largest charging figure, 25.
    BindLengthLimit(m_txtCharging, 2);

    // The kind's controls follow the description in the Tab order, then OK and Cancel.
    SetTabChain({txtDecription(), m_optPaladex, m_optOffLine, m_optOnLine, m_txtRating, m_txtLoading,
                 m_txtCharging, m_cboType, m_chkInputFilter, cmdOK()});
}

std::unique_ptr<CLoad> frmUPSLoad::CreateLoad() const {
    return std::make_unique<CUPSLoad>();
}

// The rating is copied in the load's own unit, so it does not pass through the text form used by
// ShowLoad.
void frmUPSLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CUPSLoad& source = AsUPS(from);
    CUPSLoad& target = AsUPS(to);
    CopyFrameFields(source, target);
    target.SetFamily(source.Family());
    target.SetInputType(source.InputType());
    target.SetOutputRating(source.OutputRating());
    target.SetLoading(source.Loading());
    target.SetCharging(source.Charging());
    target.SetInputFilterInstalled(source.InputFilterInstalled());
}

void frmUPSLoad::SetOwnDefaults() {
    SetCaptions({{m_optOffLine, 682},
                 {m_optOnLine, 683},
                 {m_lblRating, 684},
                 {m_lblLoading, 685},
                 {m_lblCharging, 686},
                 {m_lblType, 687},
                 {m_chkInputFilter, 688},
                 {m_optPaladex, 680}});
    try {
        m_lblWarning->setText(LoadResString(689) + QStringLiteral("\r\n") + LoadResString(690));
    } catch (...) {
        // A text that cannot be had is passed over, as every step of the opening is.
    }

    // A three-phase panel starts on Paladex with the single phases disabled. Otherwise phase A and
    // Off Line are the start, and Paladex is disabled because it needs three phases.
    if (PanelIsThreePhase()) {
        opt3Phase()->setEnabled(true);
        opt3Phase()->setChecked(true);
        m_optPaladex->setEnabled(true);
        m_optPaladex->setChecked(true);
        for (QRadioButton* single : {optPhaseA(), optPhaseB(), optPhaseC()})
            single->setEnabled(false);
    } else {
        for (QRadioButton* option : {opt3Phase(), optPhaseB(), optPhaseC()})
            option->setEnabled(false);
        optPhaseA()->setChecked(true);
        m_optPaladex->setEnabled(false);
        m_optOffLine->setChecked(true);
    }
    m_txtRating->clear();
    // The groups are set explicitly after the options, since checking an option that is already
    // checked changes nothing and cannot be relied on to run its handler.
    LoadingGroup(false);
    m_txtLoading->setText(QStringLiteral("100"));
    ChargingGroup(false);
    m_txtCharging->setText(QStringLiteral("10"));
    TypeGroup(false);
    m_chkInputFilter->setEnabled(false);
    m_lblWarning->setVisible(true);
    FillInputTypes(m_cboType);
}

void frmUPSLoad::LoadingGroup(bool on) {
    SwitchControlGroup({m_lblLoading, m_txtLoading, m_updLoading, m_lblLoadingUnits}, on);
}

void frmUPSLoad::ChargingGroup(bool on) {
    SwitchControlGroup({m_lblCharging, m_txtCharging, m_updCharging, m_lblChargingUnits}, on);
}

void frmUPSLoad::TypeGroup(bool on) {
    SwitchControlGroup({m_lblType, m_cboType}, on);
}

// On Line is the fallback, so it is also the answer when no family button is checked.
qint32 frmUPSLoad::SelectedFamily() const {
    if (m_optPaladex->isChecked())
        return UPSFamilyCode::Paladex;
    if (m_optOffLine->isChecked())
        return UPSFamilyCode::OffLine;
    return UPSFamilyCode::OnLine;
}

// A code other than Paladex or Off Line shows as On Line, matching the fallback in SelectedFamily.
void frmUPSLoad::SelectFamily(qint32 family) {
    if (family == UPSFamilyCode::Paladex)
        m_optPaladex->setChecked(true);
    else if (family == UPSFamilyCode::OffLine)
        m_optOffLine->setChecked(true);
    else
        m_optOnLine->setChecked(true);
}

// Three-phase is selected first because that can run ThreePhaseSelected, which enables the input
// filter; the last line here then disables it. In the reverse order the filter could stay
// available under Paladex.
void frmUPSLoad::PaladexSelected() {
    opt3Phase()->setChecked(true);
    for (QRadioButton* single : {optPhaseA(), optPhaseB(), optPhaseC()})
        single->setEnabled(false);
    LoadingGroup(false);
    ChargingGroup(false);
    TypeGroup(false);
    m_lblWarning->setVisible(true);
    m_chkInputFilter->setEnabled(false);
}

// Off Line and On Line units may run on one phase; a single-phase system leaves only phase A.
void frmUPSLoad::FreeSinglePhases() {
    optPhaseA()->setEnabled(true);
    if (PanelIsThreePhase()) {
        optPhaseB()->setEnabled(true);
        optPhaseC()->setEnabled(true);
    } else {
        optPhaseA()->setChecked(true);
    }
}

// Coming from Paladex, which left the filter disabled, the three-phase test here is what brings it
// back. The single-phase case needs no else, as SinglePhaseSelected does that disabling.
void frmUPSLoad::OffLineSelected() {
    FreeSinglePhases();
    LoadingGroup(false);
    ChargingGroup(false);
    TypeGroup(false);
    if (opt3Phase()->isChecked())
        m_chkInputFilter->setEnabled(true);
    m_lblWarning->setVisible(true);
}

void frmUPSLoad::OnLineSelected() {
    // Runs before the three-phase test below, because in a single-phase system it moves the
    // selection to phase A, and the filter and input type must then not be offered.
    FreeSinglePhases();
    LoadingGroup(true);
    ChargingGroup(true);
    if (opt3Phase()->isChecked()) {
        m_chkInputFilter->setEnabled(true);
        TypeGroup(true);
    }
    m_lblWarning->setVisible(false);
}

void frmUPSLoad::ThreePhaseSelected() {
    // A stored three-phase unit shown in a system that is no longer three-phase must not offer
    // Paladex, which would write a three-phase unit onto one phase.
    if (PanelIsThreePhase())
        m_optPaladex->setEnabled(true);
    m_chkInputFilter->setEnabled(true);
    // The input type is a choice for on-line units on three phases, so this handler and
    // OnLineSelected each test the other half of that condition.
    if (m_optOnLine->isChecked())
        TypeGroup(true);
}

void frmUPSLoad::SinglePhaseSelected() {
    TypeGroup(false);
    m_chkInputFilter->setEnabled(false);
    // Paladex cannot stay selected on one phase, so the choice falls back to Off Line, whose
    // handler can then run as well. In a three-phase system ThreePhaseSelected enables the button
    // again.
    if (m_optPaladex->isChecked()) {
        m_optPaladex->setEnabled(false);
        m_optOffLine->setChecked(true);
    }
}

void frmUPSLoad::ShowLoad(const CLoad& load) {
    const CUPSLoad& ups = AsUPS(load);
    // The family goes first so that its handler has settled the phase and the enabled states
    // before the three-phase test below.
    SelectFamily(ups.Family());
    // A stored 500000 shows as 500; WriteFields multiplies by the same 1000.
    m_txtRating->setText(FormatGeneral(ups.OutputRating() / 1000.0));
    m_txtLoading->setText(QString::number(ups.Loading()));
    m_txtCharging->setText(QString::number(ups.Charging()));
    if (opt3Phase()->isChecked())
        SelectInputType(m_cboType, ups.InputType());
    m_chkInputFilter->setChecked(ups.InputFilterInstalled());
}

// The fields go into the load one after another, so an exception from a later read leaves the
// earlier ones already changed.
void frmUPSLoad::WriteFields(CLoad& load) {
    CUPSLoad& ups = AsUPS(load);
    WriteName(load);
    WriteDescription(load);
    WritePhases(load);
    ups.SetFamily(SelectedFamily());
    // With a single phase selected the list is not consulted, so whatever it still shows cannot
    // reach the load.
    ups.SetInputType(opt3Phase()->isChecked() ? SelectedInputType(m_cboType)
                                              : RectifierInputCode::SinglePhase);
    ups.SetOutputRating(ReadNumber(m_txtRating) * 1000.0);
    WriteQuantity(load);
    // Writes loading, charging and the filter, which keeps the rule for when they count in one
    // place.
    UpdateOwnFields(load);
}

// Takes the family from the buttons, not from the load, so the result is the same whether or not
// SetFamily has been called before.
void frmUPSLoad::UpdateOwnFields(CLoad& load) {
    CUPSLoad& ups = AsUPS(load);
    // Loading and charging count only for an on-line unit; under the other families their greyed
    // boxes are neither read nor written, so a stale value there never blocks OK.
    if (SelectedFamily() == UPSFamilyCode::OnLine) {
        ups.SetLoading(ReadWholeNumber(m_txtLoading));
        ups.SetCharging(ReadWholeNumber(m_txtCharging));
    }
    ups.SetInputFilterInstalled(m_chkInputFilter->isChecked());
}
