/*
 * Builds the lighting part of a load entry dialog on top of the shared frame and moves its values
 * between the controls and a CLightLoad. The frame drives it through the overridden hooks:
 * defaults on opening, ShowLoad for an existing load, and UpdateOwnFields when the entries are
 * written. The checked lamp option is the shared state: it decides whether the ballast group and
 * the power factor box are enabled, and which codes are stored. Powers are shown in kW but held in
 * the load a thousand times larger.
 */
#include "frmLightLoad.h"

#include "CError.h"
#include "CLightLoad.h"
#include "EntryBox.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "mdlFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// CaptionString stays 0, so the frame takes the caption from Caption instead of the string table.
LoadDialogSpec LightSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::Light;
    spec.Caption = QStringLiteral("Lighting Load");
    spec.NamePlaceholder = QStringLiteral("<Lighting>");
    spec.CancelSkipsEntryTest = true;
    spec.EvenlyDistributed = true;
    spec.CentredOnScreen = true;
    return spec;
}

// The hooks receive the base type, so a load of another kind is stopped here with a type mismatch
// before a field is touched.
const CLightLoad& AsLight(const CLoad& load) {
    const auto* light = dynamic_cast<const CLightLoad*>(&load);
    if (!light)
        throw CError::TypeMismatch(QStringLiteral("frmLightLoad"));
    return *light;
}

CLightLoad& AsLight(CLoad& load) {
    // The cast to const picks the overload above; without it this function would call itself
    // endlessly. Removing const afterwards is sound because the caller's reference was not const.
    return const_cast<CLightLoad&>(AsLight(static_cast<const CLoad&>(load)));
}

// The frame must come from AddFrame, since the unchecked cast relies on its layout being a
// QVBoxLayout. Radio buttons with the same parent exclude one another, so lamp and ballast choices
// stay independent.
QRadioButton* AddOption(QGroupBox* frame, const char* name) {
    auto* option = new QRadioButton(frame);
    option->setObjectName(QLatin1String(name));
    static_cast<QVBoxLayout*>(frame->layout())->addWidget(option);
    return option;
}

QGroupBox* AddFrame(QWidget* parent, const char* name) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QLatin1String(name));
    new QVBoxLayout(frame);
    return frame;
}

} // namespace

frmLightLoad::frmLightLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, LightSpec(), owner), m_fraType(AddFrame(this, "fraType")),
      m_optIncadescent(AddOption(m_fraType, "optIncadescent")),
      m_optFluoro(AddOption(m_fraType, "optFluoro")), m_optHID(AddOption(m_fraType, "optHID")),
      m_fraBallast(AddFrame(this, "fraBallast")),
      m_optHighEffMagnetic(AddOption(m_fraBallast, "optHighEffMagnetic")),
      m_optElectronic(AddOption(m_fraBallast, "optElectronic")),
      m_optLowDistElectronic(AddOption(m_fraBallast, "optLowDistElectronic")), m_lblRunKW(new QLabel(this)),
      m_txtRunKW(new QLineEdit(this)), m_lblRunPF(new QLabel(this)), m_txtRunPF(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmLightLoad"));
    txtDecription()->setObjectName(QStringLiteral("txtDescription"));
    m_lblRunKW->setObjectName(QStringLiteral("lblRunKW"));
    m_txtRunKW->setObjectName(QStringLiteral("txtRunKW"));
    m_lblRunPF->setObjectName(QStringLiteral("lblRunPF"));
    m_txtRunPF->setObjectName(QStringLiteral("txtRunPF"));
    m_lblRunKW->setBuddy(m_txtRunKW);
    m_lblRunPF->setBuddy(m_txtRunPF);

    OwnArea()->addWidget(m_fraType, 0, 0, 1, 2);
    OwnArea()->addWidget(m_fraBallast, 0, 2, 1, 2);
    OwnArea()->addWidget(m_lblRunKW, 1, 0);
    OwnArea()->addWidget(m_txtRunKW, 1, 1);
    OwnArea()->addWidget(m_lblRunPF, 1, 2);
    OwnArea()->addWidget(m_txtRunPF, 1, 3);

    BindDecimalEntry(m_txtRunKW);
    // Typing over the selected "1.00" may begin with the separator the old text holds.
    BindEmptyWhenAllSelected(m_txtRunPF);
    // Filters run in the order they were added, so this binding must follow the emptying one;
    // otherwise a separator typed over a selected "1.00" would be judged against the one already
    // there.
    BindDecimalEntry(m_txtRunPF);
    // Listening to toggled() also catches options set from code. A change of lamp turns one option
    // off and another on; only the latter applies the rule.
    for (QRadioButton* lamp : {m_optIncadescent, m_optFluoro, m_optHID})
        connect(lamp, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ApplyLampRule();
        });
    SetFrameToolTips();
    // Disabled controls can stay in the list, because Qt passes over them when tabbing.
    SetOwnTabOrder({m_optIncadescent, m_optFluoro, m_optHID, m_optHighEffMagnetic, m_optElectronic,
                    m_optLowDistElectronic, m_txtRunKW, m_txtRunPF});
}

std::unique_ptr<CLoad> frmLightLoad::CreateLoad() const {
    return std::make_unique<CLightLoad>();
}

void frmLightLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CLightLoad& source = AsLight(from);
    CLightLoad& target = AsLight(to);
    CopyFrameFields(source, target);
    target.SetLightType(source.LightType());
    target.SetBallast(source.Ballast());
    // The starting figures are copied as stored, not derived from the running ones; only
    // UpdateOwnFields makes them equal.
    target.SetRunningRealPower(source.RunningRealPower());
    target.SetRunningPowerFactor(source.RunningPowerFactor());
    target.SetStartingRealPower(source.StartingRealPower());
    target.SetStartingPowerFactor(source.StartingPowerFactor());
}

void frmLightLoad::SetOwnDefaults() {
    SetCaptions({{m_fraType, 631},
                 {m_optIncadescent, 632},
                 {m_optFluoro, 633},
                 {m_optHID, 634},
                 {m_fraBallast, 635},
                 {m_optHighEffMagnetic, 636},
                 {m_optElectronic, 637},
                 {m_optLowDistElectronic, 638},
                 {m_lblRunKW, 640},
                 {m_lblRunPF, 641}});
    m_optIncadescent->setChecked(true);
    m_optHighEffMagnetic->setChecked(true);
    m_txtRunKW->clear();
    // Set directly because toggled() fires only on a change: if incandescent was already checked,
    // the rule would not have run.
    m_lblRunPF->setEnabled(false);
    m_txtRunPF->setEnabled(false);
    SetBoxColour(m_txtRunPF, BoxColour::Disabled);
    m_txtRunPF->setText(FormatFixed(1.0, 2));
    EnableBallast(false);
}

// Each option is switched along with the frame: a child disabled explicitly stays disabled when
// only its parent is enabled again. The checked ballast is left as it was.
void frmLightLoad::EnableBallast(bool bEnable) {
    for (QWidget* w :
         {static_cast<QWidget*>(m_fraBallast), static_cast<QWidget*>(m_optElectronic),
          static_cast<QWidget*>(m_optHighEffMagnetic), static_cast<QWidget*>(m_optLowDistElectronic)})
        w->setEnabled(bEnable);
}

void frmLightLoad::ApplyLampRule() {
    const bool incandescent = m_optIncadescent->isChecked();
    EnableBallast(!incandescent);
    m_lblRunPF->setEnabled(!incandescent);
    m_txtRunPF->setEnabled(!incandescent);
    SetBoxColour(m_txtRunPF, incandescent ? BoxColour::Disabled : BoxColour::Normal);
    // The previous entry is not kept: going from fluorescent with 0.90 to incandescent and then to
    // HID leaves 1.00 in the box, editable again.
    if (incandescent)
        m_txtRunPF->setText(FormatFixed(1.0, 2));
}

void frmLightLoad::ShowLoad(const CLoad& load) {
    const CLightLoad& light = AsLight(load);
    // A code that is neither incandescent nor fluorescent shows as HID.
    QRadioButton* lamp = light.LightType() == LightTypeCode::Incandescent  ? m_optIncadescent
                         : light.LightType() == LightTypeCode::Fluorescent ? m_optFluoro
                                                                           : m_optHID;
    lamp->setChecked(true);
    ApplyLampRule(); // also when the option was already chosen
    // Any other code, BallastCode::None included, selects the magnetic option, so one is ready if
    // the user changes the lamp type.
    QRadioButton* ballast = light.Ballast() == BallastCode::Electronic                ? m_optElectronic
                            : light.Ballast() == BallastCode::LowDistortionElectronic ? m_optLowDistElectronic
                                                                                      : m_optHighEffMagnetic;
    ballast->setChecked(true);
    // Filled after ApplyLampRule, which would otherwise overwrite the load's power factor with
    // 1.00 for an incandescent lamp. A stored 1500 shows as 1.5 kW.
    m_txtRunKW->setText(FormatGeneral(light.RunningRealPower() / 1000.0));
    m_txtRunPF->setText(FormatFixed(light.RunningPowerFactor(), 2));
}

qint32 frmLightLoad::SelectedLightType() const {
    if (m_optIncadescent->isChecked())
        return LightTypeCode::Incandescent;
    return m_optFluoro->isChecked() ? LightTypeCode::Fluorescent : LightTypeCode::HID;
}

qint32 frmLightLoad::SelectedBallast() const {
    // The lamp is tested first because a ballast option stays checked while its group is disabled.
    if (m_optIncadescent->isChecked())
        return BallastCode::None;
    if (m_optElectronic->isChecked())
        return BallastCode::Electronic;
    return m_optLowDistElectronic->isChecked() ? BallastCode::LowDistortionElectronic
                                               : BallastCode::HighEffMagnetic;
}

void frmLightLoad::UpdateOwnFields(CLoad& load) {
    CLightLoad& light = AsLight(load);
    light.SetLightType(SelectedLightType());
    // ReadNumber raises on blank or malformed text, which ends the write here with the later
    // fields not set. An entry of 0.5 is stored as 500.
    light.SetRunningRealPower(ReadNumber(m_txtRunKW) * 1000.0);
    light.SetRunningPowerFactor(ReadNumber(m_txtRunPF));
    // Read back from the load, so both running figures must be set before these two lines.
    light.SetStartingRealPower(light.RunningRealPower());
    light.SetStartingPowerFactor(light.RunningPowerFactor());
    light.SetBallast(SelectedBallast());
}
