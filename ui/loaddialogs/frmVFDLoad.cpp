/*
 * Runs the entry dialog for a variable frequency drive: it builds the controls, limits what can be
 * typed, and moves values between the controls and a CVFDLoad. ShowLoad fills the controls from a
 * load, and WriteFields goes the other way, leaving efficiency, kVA limit and input filter to
 * UpdateOwnFields. The phase options steer the rest, since the rectifier type and the filter are
 * enabled for three phase and disabled for a single phase. Overrides that take a CLoad narrow it
 * through AsVFD.
 */
#include "frmVFDLoad.h"

#include "CError.h"
#include "CSpinButton.h"
#include "CVFDLoad.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "NamedControls.h"
#include "OptionButtons.h"
#include "RectifierInputList.h"
#include "mdlBeep.h"
#include "mdlFormat.h"
#include "mdlUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

LoadDialogSpec VFDSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::VFD;
    spec.Caption = QStringLiteral("VFD Load");
    spec.NamePlaceholder = QStringLiteral("<VFD>");
    spec.CancelSkipsEntryTest = false;
    spec.CentredOnScreen = true;
    return spec;
}

const CVFDLoad& AsVFD(const CLoad& load) {
    // The pointer form of dynamic_cast gives null on a wrong type, so the mismatch surfaces as a
    // CError and not as std::bad_cast.
    const auto* vfd = dynamic_cast<const CVFDLoad*>(&load);
    if (!vfd)
        throw CError::TypeMismatch(QStringLiteral("frmVFDLoad"));
    return *vfd;
}

CVFDLoad& AsVFD(CLoad& load) {
    // The cast to const picks the overload above; without it this function would call itself
    // without end. Dropping const again is allowed because the caller passed a non-const load.
    return const_cast<CVFDLoad&>(AsVFD(static_cast<const CLoad&>(load)));
}

// Efficiencies run from 70 to 99 %: a first digit below 7 can start none of them.
void FilterEfficiencyKey(QLineEdit* box, int& KeyAscii) {
    FilterDigitKey(box->text(), KeyAscii);
    // Judges the key only while the box is blank: there '6' is dropped with a beep and '9' goes
    // through, while a '5' typed after a 9 passes this test. Backspace, and a key FilterDigitKey
    // has already set to 0, skip it.
    if (KeyAscii != 0 && KeyAscii != kKeyBackspace && TrimBlanks(box->text()).isEmpty() &&
        (KeyAscii < '7' || KeyAscii > '9')) {
        KeyAscii = 0;
        Beep();
    }
}

} // namespace

frmVFDLoad::frmVFDLoad(IMainWindowLinks& links, QWidget* owner) : CLoadDialog(links, VFDSpec(), owner) {
    setObjectName(QStringLiteral("frmVFDLoad"));
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame1);
    m_txtMtrRating = NumberBox("txtMtrRating", frame1);
    m_txtStartKVALimit = NumberBox("txtStartKVALimit", frame1);
    // The limits 100 and 150 repeat the units label below, and 125 repeats the text set in
    // SetOwnDefaults, so change them together. The same holds for 70, 99 and 90 of the efficiency.
    m_updStartKVALimit = NewSpinButton(frame1, "updStartKVALimit", m_txtStartKVALimit, 100, 150, 125);
    m_txtEff = NumberBox("txtEff", frame1);
    m_updEff = NewSpinButton(frame1, "updEff", m_txtEff, 70, 99, 90);
    m_lblType = NewLabel(frame1, "lblType", QStringLiteral("VFD Type"));
    m_cboType = new QComboBox(frame1);
    m_cboType->setObjectName(QStringLiteral("cboType"));
    m_chkInputFilter = new QCheckBox(QStringLiteral("Input Filtering Installed"), frame1);
    m_chkInputFilter->setObjectName(QStringLiteral("chkInputFilter"));

    grid->addWidget(NewLabel(frame1, "lblMtrRating", QStringLiteral("Motor Rating")), 0, 0);
    grid->addWidget(m_txtMtrRating, 0, 1);
    grid->addWidget(NewLabel(frame1, "lblMtrRatingUnits", QStringLiteral("( 0 - 1000 HP )")), 0, 2);
    grid->addWidget(NewLabel(frame1, "lblStartKVALimit", QStringLiteral("Start kVA Limit")), 1, 0);
    grid->addWidget(BoxWithSpinButton(frame1, m_txtStartKVALimit, m_updStartKVALimit), 1, 1);
    grid->addWidget(NewLabel(frame1, "lblStartKVALimitUnits", QStringLiteral("( 100% - 150% )")), 1, 2);
    grid->addWidget(NewLabel(frame1, "lbEff", QStringLiteral("Efficiency")), 2, 0);
    grid->addWidget(BoxWithSpinButton(frame1, m_txtEff, m_updEff), 2, 1);
    grid->addWidget(NewLabel(frame1, "lblEffUnits", QStringLiteral("( 70% - 99% )")), 2, 2);
    grid->addWidget(m_lblType, 3, 0);
    grid->addWidget(m_cboType, 3, 1, 1, 2);
    grid->addWidget(m_chkInputFilter, 4, 0, 1, 3);
    OwnArea()->addWidget(frame1, 0, 0);

    BindDecimalKeys(m_txtMtrRating);
    BindDecimalKeys(m_txtStartKVALimit);
    BindLengthLimit(m_txtStartKVALimit, 3);
    AddKeyFilter(m_txtEff, FilterEfficiencyKey);
    BindLengthLimit(m_txtEff, 2);
    SetTabChain({txtDecription(), m_txtMtrRating, m_txtStartKVALimit, m_txtEff, m_cboType, m_chkInputFilter,
                 cmdOK()});

    OnOptionSelected(opt3Phase(), [this] {
        TypeGroup(true);
        m_chkInputFilter->setEnabled(true);
    });
    // Any single phase switches off the type list and the filter box; disabling the box does not
    // clear its tick.
    for (QRadioButton* single : {optPhaseA(), optPhaseB(), optPhaseC()})
        OnOptionSelected(single, [this] {
            TypeGroup(false);
            m_chkInputFilter->setEnabled(false);
        });
}

std::unique_ptr<CLoad> frmVFDLoad::CreateLoad() const {
    return std::make_unique<CVFDLoad>();
}

void frmVFDLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CVFDLoad& source = AsVFD(from);
    CVFDLoad& target = AsVFD(to);
    // A value added to the dialog needs a line here too, besides those in ShowLoad and the writing
    // methods, or the copy keeps its old one.
    CopyFrameFields(source, target);
    target.SetInputType(source.InputType());
    target.SetMtrRating(source.MtrRating());
    target.SetEfficiency(source.Efficiency());
    target.SetKVALimit(source.KVALimit());
    target.SetInputFilterInstalled(source.InputFilterInstalled());
}

void frmVFDLoad::TypeGroup(bool on) {
    SwitchControlGroup({m_lblType, m_cboType}, on);
}

void frmVFDLoad::SetOwnDefaults() {
    m_txtEff->setText(QStringLiteral("90"));
    m_txtStartKVALimit->setText(QStringLiteral("125"));
    FillInputTypes(m_cboType);
}

void frmVFDLoad::ShowLoad(const CLoad& load) {
    const CVFDLoad& vfd = AsVFD(load);
    m_txtMtrRating->setText(FormatGeneral(vfd.MtrRating()));
    m_txtEff->setText(QString::number(vfd.Efficiency()));
    m_txtStartKVALimit->setText(QString::number(vfd.KVALimit()));
    // The phase options must already show the load's phase when this runs, because a single-phase
    // load carries a type that is not chosen from the list.
    if (opt3Phase()->isChecked())
        SelectInputType(m_cboType, vfd.InputType());
    m_chkInputFilter->setChecked(vfd.InputFilterInstalled());
}

void frmVFDLoad::WriteFields(CLoad& load) {
    CVFDLoad& vfd = AsVFD(load);
    WriteName(load);
    WriteDescription(load);
    WritePhases(load);
    // For a single phase the list is ignored, whatever it still shows, and the fixed code is
    // stored.
    vfd.SetInputType(opt3Phase()->isChecked() ? SelectedInputType(m_cboType)
                                              : RectifierInputCode::SinglePhase);
    vfd.SetMtrRating(ReadNumber(m_txtMtrRating));
    WriteQuantity(load);
    UpdateOwnFields(load);
}

void frmVFDLoad::UpdateOwnFields(CLoad& load) {
    CVFDLoad& vfd = AsVFD(load);
    vfd.SetEfficiency(ReadWholeNumber(m_txtEff));
    vfd.SetKVALimit(ReadWholeNumber(m_txtStartKVALimit));
    vfd.SetInputFilterInstalled(m_chkInputFilter->isChecked());
}
