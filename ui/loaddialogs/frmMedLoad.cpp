/*
 * Collects the peak and continuous demand of a medical imaging load and carries the figures
 * between the entry boxes and a CMedEquipLoad. The constructor lays out the rows and binds the key
 * filters and entry tests; after that ShowLoad fills the boxes from a load and UpdateOwnFields
 * writes them back. The boxes hold kVA while the load holds VA, so the two methods must keep the
 * same factor of 1000. The dip box and its arrows also drive a warning label, whose threshold is
 * the default dip.
 */
#include "frmMedLoad.h"

#include "CError.h"
#include "CMedEquipLoad.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "EntryCheck.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "OptionButtons.h"
#include "Twips.h"
#include "mdlBeep.h"
#include "mdlFormat.h"
#include "mdlUtility.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Has to work without the dialog object, because its result is an argument of the base class
// constructor, which runs before the own members exist.
LoadDialogSpec MedSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::MedEquip;
    spec.Caption = QStringLiteral("Medical Imaging Load");
    spec.NamePlaceholder = QStringLiteral("<Medical Imaging>");
    spec.CancelSkipsEntryTest = false;
    spec.CentredOnScreen = true;
    return spec;
}

// Turns a load of the wrong kind into a type mismatch error, so callers can use the reference
// without a test of their own.
const CMedEquipLoad& AsMed(const CLoad& load) {
    const auto* med = dynamic_cast<const CMedEquipLoad*>(&load);
    if (!med)
        throw CError::TypeMismatch(QStringLiteral("frmMedLoad"));
    return *med;
}

// The cast to const picks the overload above; without it this function would call itself without
// end. Taking the const off again is legitimate because the caller passed a load it may change.
CMedEquipLoad& AsMed(CLoad& load) {
    return const_cast<CMedEquipLoad&>(AsMed(static_cast<const CLoad&>(load)));
}

// Both the dip a new load starts with and the highest one shown without a warning: 6 keeps the
// label hidden, 7 shows it.
constexpr int kWarningDip = 6;

} // namespace

frmMedLoad::frmMedLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, MedSpec(), owner), m_txtMaxVoltDip(new QLineEdit(this)),
      m_updMaxVoltDip(new CSpinButton(this)), m_lblWarning(new QLabel(this)),
      m_txtMaxMomentaryKVA(new QLineEdit(this)), m_txtPeakPF(new QLineEdit(this)),
      m_txtMaxContKVA(new QLineEdit(this)), m_txtContPF(new QLineEdit(this)), m_lblType(new QLabel(this)),
      m_cboType(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmMedLoad"));
    const std::pair<QWidget*, const char*> names[] = {{m_txtMaxVoltDip, "txtMaxVoltDip"},
                                                      {m_updMaxVoltDip, "updMaxVoltDip"},
                                                      {m_lblWarning, "lblWarning"},
                                                      {m_txtMaxMomentaryKVA, "txtMaxMomentaryKVA"},
                                                      {m_txtPeakPF, "txtPeakPF"},
                                                      {m_txtMaxContKVA, "txtMaxContKVA"},
                                                      {m_txtContPF, "txtContPF"},
                                                      {m_lblType, "lblType"},
                                                      {m_cboType, "cboType"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    auto* grid = OwnArea();
    // The field goes into the grid and the box becomes the label's buddy. The two differ only in
    // the dip row, where the field is a container holding the box and its arrows.
    const auto addRow = [&](int row, const char* name, const QString& caption, QWidget* field,
                            QLineEdit* box) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    auto* dip = new QWidget(this);
    auto* dipLayout = new QHBoxLayout(dip);
    dipLayout->setContentsMargins(0, 0, 0, 0);
    dipLayout->setSpacing(0);
    dipLayout->addWidget(m_txtMaxVoltDip);
    dipLayout->addWidget(m_updMaxVoltDip);
    dipLayout->addStretch();
    // A box of two digits, its arrows as tall as the box.
    m_txtMaxVoltDip->setFixedWidth(TwipsToPixelsX(615, this));
    m_updMaxVoltDip->setFixedSize(TwipsToPixelsX(255, this), m_txtMaxVoltDip->sizeHint().height());
    addRow(0, "lblMaxVoltDip", QStringLiteral("Max. Voltage Dip @ Peak Demand  (%)"), dip, m_txtMaxVoltDip);
    m_lblWarning->setText(QStringLiteral("WARNING: Voltage dip during peak demand effects image quality."));
    m_lblWarning->setWordWrap(true);
    QPalette warning = m_lblWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_lblWarning->setPalette(warning);
    // Room for two lines of text, since the wrapped warning may need more than one.
    m_lblWarning->setMinimumHeight(2 * m_lblWarning->fontMetrics().lineSpacing());
    m_lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden but keeping its place, so the dialog does not change size when it shows.
    QSizePolicy keepPlace = m_lblWarning->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_lblWarning->setSizePolicy(keepPlace);
    grid->addWidget(m_lblWarning, 1, 0, 1, 2);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 2, 0, 1, 2);
    addRow(3, "lblMaxMomentaryKVA", QStringLiteral("Max. Peak kVA"), m_txtMaxMomentaryKVA,
           m_txtMaxMomentaryKVA);
    addRow(4, "lblPeakPF", QStringLiteral("pF @ Max. Power Demand"), m_txtPeakPF, m_txtPeakPF);
    addRow(5, "lblMaxContKVA", QStringLiteral("Continuous kVA"), m_txtMaxContKVA, m_txtMaxContKVA);
    addRow(6, "lblContPF", QStringLiteral("pF @ Continuous Power Demand"), m_txtContPF, m_txtContPF);
    m_lblType->setText(QStringLiteral("Input Type"));
    grid->addWidget(m_lblType, 7, 0);
    grid->addWidget(m_cboType, 7, 1);
    m_lblType->hide();
    m_cboType->hide();
    m_cboType->addItems({QStringLiteral("6 - pulse"), QStringLiteral("12 - pulse"),
                         QStringLiteral("18 - pulse"), QStringLiteral("24 - pulse")});
    // Adding items to an empty list selects the first one, so the selection is taken away again
    // afterwards.
    m_cboType->setCurrentIndex(-1);

    m_txtMaxVoltDip->setAlignment(Qt::AlignRight);
    BindDigitKeys(m_txtMaxVoltDip);
    BindLengthLimit(m_txtMaxVoltDip, 2);
    m_updMaxVoltDip->SetBuddy(m_txtMaxVoltDip);
    m_updMaxVoltDip->SetRange(2, 15);
    m_updMaxVoltDip->SetIncrement(1);
    m_updMaxVoltDip->SetValue(kWarningDip);
    // Connected after the start value is set, so that setting it does not run UpdateWarning; the
    // label is therefore hidden by hand below.
    connect(m_updMaxVoltDip, &CSpinButton::Change, this, &frmMedLoad::UpdateWarning);
    m_lblWarning->hide();

    // The limits are in the unit of the box: 5000 here is kVA, which UpdateOwnFields stores as
    // 5,000,000 VA. The power factors end at 1.
    BindDemandEntry(m_txtMaxMomentaryKVA, 5000);
    BindDemandEntry(m_txtPeakPF, 1);
    BindDemandEntry(m_txtMaxContKVA, 500);
    BindDemandEntry(m_txtContPF, 1);

    // The input type is kept for three-phase equipment only; the list stays hidden.
    const auto typeList = [this](bool on) {
        m_lblType->setEnabled(on);
        m_cboType->setEnabled(on);
    };
    // The helper is captured by value, because the local variable is gone by the time the user
    // picks a phase.
    OnOptionSelected(opt3Phase(), [typeList] { typeList(true); });
    for (QRadioButton* single : {optPhaseA(), optPhaseB(), optPhaseC()})
        OnOptionSelected(single, [typeList] { typeList(false); });
    SetOwnTabOrder({m_txtMaxVoltDip, m_txtMaxMomentaryKVA, m_txtPeakPF, m_txtMaxContKVA, m_txtContPF});
}

// Gives a demand box its alignment, its key filter and the test that decides whether the entry is
// accepted. With an upper limit of 1, the entries 0.9 and 1 pass, while 0 and 1.2 are refused: the
// lower limit is excluded and the upper one included.
void frmMedLoad::BindDemandEntry(QLineEdit* box, double upper) {
    box->setAlignment(Qt::AlignRight);
    BindDecimalKeys(box);
    SetEntryCheck(box, [box, upper] {
        // The colour is reset before the test, so a corrected entry loses the mark of an earlier
        // failure.
        SetBoxColour(box, BoxColour::Normal);
        box->setText(TrimBlanks(box->text()));
        // A blank box passes, so the user can move through the dialog before all figures are
        // known.
        if (box->text().isEmpty())
            return true;
        double value = 0;
        if (TryParseNumber(box->text(), &value) && value > 0.0 && value <= upper)
            return true;
        SetBoxColour(box, BoxColour::Failed);
        // A refused entry takes the focus back, and the false result tells the caller that the
        // test failed.
        box->setFocus(Qt::OtherFocusReason);
        Beep();
        return false;
    });
}

// Compares the rounded content of the dip box with the threshold. Text that is not a number, such
// as an emptied box, leaves the label as it was.
void frmMedLoad::UpdateWarning() {
    double value = 0;
    if (!TryParseNumber(m_txtMaxVoltDip->text(), &value))
        return;
    try {
        // A number that cannot be rounded to a whole one raises an error, which is swallowed here:
        // the warning then keeps its last state and the user sees no message.
        m_lblWarning->setVisible(RoundToLong(value, QStringLiteral("frmMedLoad")) > kWarningDip);
    } catch (const CError&) {
    }
}

// Enter on OK would otherwise store a demand that leaving its box refuses.
bool frmMedLoad::ReadyForOK() {
    return RunEntryCheck(focusWidget());
}

std::unique_ptr<CLoad> frmMedLoad::CreateLoad() const {
    return std::make_unique<CMedEquipLoad>();
}

// Both casts come before the first write, so a load of the wrong kind leaves the target untouched.
// The input type is copied although neither ShowLoad nor UpdateOwnFields handles it; a new field
// of the load needs a line here as well.
void frmMedLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CMedEquipLoad& source = AsMed(from);
    CMedEquipLoad& target = AsMed(to);
    CopyFrameFields(source, target);
    target.SetMaxPeakDemandVoltDip(source.MaxPeakDemandVoltDip());
    target.SetPeakPowerFactor(source.PeakPowerFactor());
    target.SetContPowerFactor(source.ContPowerFactor());
    target.SetPeakVA(source.PeakVA());
    target.SetContVA(source.ContVA());
    target.SetInputType(source.InputType());
}

// Only the dip and the two power factors get a start value; the kVA boxes are left alone, as no
// demand can be assumed.
void frmMedLoad::SetOwnDefaults() {
    m_txtMaxVoltDip->setText(QString::number(kWarningDip));
    m_txtPeakPF->setText(FormatFixed(0.9, 2));
    m_txtContPF->setText(FormatFixed(0.9, 2));
}

void frmMedLoad::ShowLoad(const CLoad& load) {
    const CMedEquipLoad& med = AsMed(load);
    m_txtContPF->setText(FormatGeneral(med.ContPowerFactor()));
    // A stored 45000 VA appears as 45.
    m_txtMaxContKVA->setText(FormatGeneral(med.ContVA() / 1000.0));
    m_txtPeakPF->setText(FormatGeneral(med.PeakPowerFactor()));
    m_txtMaxMomentaryKVA->setText(FormatGeneral(med.PeakVA() / 1000.0));
    m_txtMaxVoltDip->setText(QString::number(med.MaxPeakDemandVoltDip()));
}

void frmMedLoad::UpdateOwnFields(CLoad& load) {
    CMedEquipLoad& med = AsMed(load);
    med.SetContPowerFactor(ReadNumber(m_txtContPF));
    // The reverse of ShowLoad: an entry of 45 is stored as 45000 VA. The power factors have no
    // unit and go over unscaled.
    med.SetContVA(ReadNumber(m_txtMaxContKVA) * 1000.0);
    med.SetPeakVA(ReadNumber(m_txtMaxMomentaryKVA) * 1000.0);
    med.SetPeakPowerFactor(ReadNumber(m_txtPeakPF));
    med.SetMaxPeakDemandVoltDip(ReadWholeNumber(m_txtMaxVoltDip));
}
