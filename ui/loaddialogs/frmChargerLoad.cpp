/*
 * Edits a battery charger load and keeps its application, phase choice and input type consistent
 * while the user clicks. The constructor builds the controls, sets their first state and only then
 * binds the rules, which act on the phase options of the common frame as well as on this dialog's
 * own. Residential and three-phase exclude each other, and the input type is open for industrial
 * chargers only. Showing a load fills the controls, and updating reads them back into it.
 */
#include "frmChargerLoad.h"

#include "CBatChrgLoad.h"
#include "CError.h"
#include "CPwrSys.h"
#include "IMainWindowLinks.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "NamedControls.h"
#include "OptionButtons.h"
#include "mdlFormat.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

LoadDialogSpec ChargerSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::BatChrg;
    spec.Caption = QStringLiteral("Battery Charger Load");
    spec.NamePlaceholder = QStringLiteral("<Battery Charger>");
    spec.CancelSkipsEntryTest = true;
    spec.CentredOnScreen = true;
    return spec;
}

// Refuses a load of another class with a type mismatch, so the methods below can rely on the
// charger fields being there.
const CBatChrgLoad& AsCharger(const CLoad& load) {
    const auto* charger = dynamic_cast<const CBatChrgLoad*>(&load);
    if (!charger)
        throw CError::TypeMismatch(QStringLiteral("frmChargerLoad"));
    return *charger;
}

CBatChrgLoad& AsCharger(CLoad& load) {
    // Goes through the const overload for the check; the const removed here was only added by the
    // inner cast.
    return const_cast<CBatChrgLoad&>(AsCharger(static_cast<const CLoad&>(load)));
}

} // namespace

frmChargerLoad::frmChargerLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, ChargerSpec(), owner) {
    setObjectName(QStringLiteral("frmChargerLoad"));
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame1);

    auto* fraApp = new QGroupBox(QStringLiteral("Application"), frame1);
    fraApp->setObjectName(QStringLiteral("fraApp"));
    auto* apps = new QVBoxLayout(fraApp);
    // Each frame gets its own exclusive group, so choosing an application never clears the input
    // type. The dialog owns both groups.
    auto* appGroup = new QButtonGroup(this);
    m_optIndustrial = NewOption(fraApp, "optIndustrial", apps, appGroup);
    m_optTelecom = NewOption(fraApp, "optTelecom", apps, appGroup);
    m_optResidential = NewOption(fraApp, "optResidential", apps, appGroup);
    m_optIndustrial->setText(QStringLiteral("Industrial"));
    m_optTelecom->setText(QStringLiteral("Telecom"));
    m_optResidential->setText(QStringLiteral("Residential"));

    m_fraType = new QGroupBox(QStringLiteral("Type"), frame1);
    m_fraType->setObjectName(QStringLiteral("fraType"));
    auto* inputs = new QVBoxLayout(m_fraType);
    auto* inputGroup = new QButtonGroup(this);
    m_optFerro = NewOption(m_fraType, "optFerro", inputs, inputGroup);
    m_optSCR = NewOption(m_fraType, "optSCR", inputs, inputGroup);
    m_optFerro->setText(QStringLiteral("Ferro Resonant"));
    m_optSCR->setText(QStringLiteral("SCR"));
    // Takes up the spare height, so the two options stay at the top beside the taller frame of
    // three.
    inputs->addStretch();

    m_txtBatVolts = NumberBox("txtBatVolts", frame1);
    m_txtChargeCurrent = NumberBox("txtChargeCurrent", frame1);
    grid->addWidget(fraApp, 0, 0, 1, 2);
    grid->addWidget(m_fraType, 0, 2);
    grid->addWidget(NewLabel(frame1, "lblBatVolts", QStringLiteral("Battery Voltage")), 1, 0);
    grid->addWidget(m_txtBatVolts, 1, 1);
    grid->addWidget(NewLabel(frame1, "lblBatVoltUnits", QStringLiteral("Vdc")), 1, 2);
    grid->addWidget(NewLabel(frame1, "lblChargeCurrent", QStringLiteral("Charge Current")), 2, 0);
    grid->addWidget(m_txtChargeCurrent, 2, 1);
    grid->addWidget(NewLabel(frame1, "lblChargeCurrentUnits", QStringLiteral("Adc")), 2, 2);
    OwnArea()->addWidget(frame1, 0, 0);

    BindDecimalKeys(m_txtBatVolts);
    BindDecimalKeys(m_txtChargeCurrent);
    // The chain starts at the description box and ends at OK, both from the common dialog, which
    // puts this dialog's own controls between them in the Tab order.
    SetTabChain({txtDecription(), m_optIndustrial, m_optTelecom, m_optResidential, m_optFerro, m_optSCR,
                 m_txtBatVolts, m_txtChargeCurrent, cmdOK()});

    // The design state, before any rule is bound.
    m_optIndustrial->setChecked(true);
    m_optFerro->setChecked(true);

    // Three-phase rules out a residential charger. A residential choice is moved to Industrial
    // before its option is greyed; otherwise it would stay checked where the user could no longer
    // see it as available.
    OnOptionSelected(opt3Phase(), [this] {
        if (m_optResidential->isChecked())
            m_optIndustrial->setChecked(true);
        m_optResidential->setEnabled(false);
    });
    // Choosing a single phase makes Residential available again, undoing the three-phase rule
    // above.
    for (QRadioButton* single : {optPhaseA(), optPhaseB(), optPhaseC()})
        OnOptionSelected(single, [this] { m_optResidential->setEnabled(true); });
    // The same exclusion from the other side: a three-phase choice falls back to phase A, and
    // three-phase is greyed until another application is chosen. The input type is closed as well.
    OnOptionSelected(m_optResidential, [this] {
        if (opt3Phase()->isChecked())
            optPhaseA()->setChecked(true);
        opt3Phase()->setEnabled(false);
        EnableInputType(false);
    });
    // These two ask the model, not the panel: a connection chosen on the panel but not yet stored
    // does not count here.
    OnOptionSelected(m_optTelecom, [this] {
        // Gives back the three-phase option that Residential greyed, but only on a three-phase
        // system; otherwise the option keeps the state it has.
        if (SystemIsThreePhase())
            opt3Phase()->setEnabled(true);
        EnableInputType(false);
    });
    // Differs from Telecom only in opening the input type.
    OnOptionSelected(m_optIndustrial, [this] {
        if (SystemIsThreePhase())
            opt3Phase()->setEnabled(true);
        EnableInputType(true);
    });
}

bool frmChargerLoad::SystemIsThreePhase() {
    // Asked afresh on each selection, so a system changed in the meantime counts from the next
    // click.
    return Links().PowerSystem().Phases() == 3;
}

// The options are switched along with their frame because Qt remembers a widget disabled on its
// own: enabling the frame alone would leave them grey. The checked option is not touched, so the
// earlier choice reappears when the frame opens again.
void frmChargerLoad::EnableInputType(bool on) {
    for (QWidget* control : {static_cast<QWidget*>(m_fraType), static_cast<QWidget*>(m_optSCR),
                             static_cast<QWidget*>(m_optFerro)})
        control->setEnabled(on);
}

std::unique_ptr<CLoad> frmChargerLoad::CreateLoad() const {
    return std::make_unique<CBatChrgLoad>();
}

void frmChargerLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CBatChrgLoad& source = AsCharger(from);
    CBatChrgLoad& target = AsCharger(to);
    // Copies the common fields except the ID; the charger's own four follow.
    CopyFrameFields(source, target);
    target.SetChargerType(source.ChargerType());
    target.SetChargerInput(source.ChargerInput());
    target.SetBatteryVoltage(source.BatteryVoltage());
    target.SetChargeCurrent(source.ChargeCurrent());
}

void frmChargerLoad::SetOwnDefaults() {
    // The frame has arranged the phases; a three-phase arrangement leaves no residential choice.
    if (opt3Phase()->isChecked())
        m_optResidential->setEnabled(false);
}

void frmChargerLoad::ShowLoad(const CLoad& load) {
    const CBatChrgLoad& charger = AsCharger(load);
    // An unknown type leaves the application as the opening set it.
    switch (charger.ChargerType()) {
    case ChargerTypeCode::Residential:
        m_optResidential->setChecked(true);
        break;
    case ChargerTypeCode::Industrial:
        m_optIndustrial->setChecked(true);
        break;
    case ChargerTypeCode::Telecom:
        m_optTelecom->setChecked(true);
        break;
    default:
        break;
    }
    // Called directly because checking an option that is already checked signals no change, so the
    // rules cannot be relied on to set this state.
    EnableInputType(charger.ChargerType() == ChargerTypeCode::Industrial);
    // A code that is neither of the two leaves the present choice standing.
    if (charger.ChargerInput() == ChargerInputCode::SCR)
        m_optSCR->setChecked(true);
    else if (charger.ChargerInput() == ChargerInputCode::FerroResonant)
        m_optFerro->setChecked(true);
    m_txtBatVolts->setText(FormatGeneral(charger.BatteryVoltage()));
    m_txtChargeCurrent->setText(FormatGeneral(charger.ChargeCurrent()));
}

void frmChargerLoad::UpdateOwnFields(CLoad& load) {
    CBatChrgLoad& charger = AsCharger(load);
    // The group is exclusive, so Telecom is what remains when neither of the other two is checked.
    charger.SetChargerType(m_optIndustrial->isChecked()    ? ChargerTypeCode::Industrial
                           : m_optResidential->isChecked() ? ChargerTypeCode::Residential
                                                           : ChargerTypeCode::Telecom);
    // Written whatever the application, as the greyed choice still shows it.
    charger.SetChargerInput(m_optSCR->isChecked() ? ChargerInputCode::SCR : ChargerInputCode::FerroResonant);
    // An unreadable entry is not handled here but passed to the caller. The voltage is read first,
    // so it is the one reported when both boxes are wrong.
    charger.SetBatteryVoltage(ReadNumber(m_txtBatVolts));
    charger.SetChargeCurrent(ReadNumber(m_txtChargeCurrent));
}
