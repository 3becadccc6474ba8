#include "frmMiscLoad.h"

#include "CError.h"
#include "CLoad.h"
#include "CMiscLoad.h"
#include "LoadDialogParts.h"
#include "mdlFormat.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

LoadDialogSpec MiscSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::Misc;
    spec.CaptionString = 604;
    spec.NamePlaceholder = QStringLiteral("<Misc. Load>");
    spec.CancelSkipsEntryTest = true;
    return spec;
}

// Throws on a load of another kind instead of handing back a null pointer, so the methods below
// need no test.
const CMiscLoad& AsMisc(const CLoad& load) {
    const auto* misc = dynamic_cast<const CMiscLoad*>(&load);
    if (!misc)
        throw CError::TypeMismatch(QStringLiteral("frmMiscLoad"));
    return *misc;
}

// Going through const selects the overload above; a direct call would recurse into this one.
CMiscLoad& AsMisc(CLoad& load) {
    return const_cast<CMiscLoad&>(AsMisc(static_cast<const CLoad&>(load)));
}

} // namespace

frmMiscLoad::frmMiscLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, MiscSpec(), owner), m_txtkW(new QLineEdit(this)), m_txtPF(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmMiscLoad"));
    auto* lblRealPower = new QLabel(QStringLiteral("kW"), this);
    auto* lblPF = new QLabel(QStringLiteral("pF"), this);
    lblRealPower->setObjectName(QStringLiteral("lblRealPower"));
    lblPF->setObjectName(QStringLiteral("lblPF"));
    m_txtkW->setObjectName(QStringLiteral("txtkW"));
    m_txtPF->setObjectName(QStringLiteral("txtPF"));
    lblRealPower->setBuddy(m_txtkW);
    lblPF->setBuddy(m_txtPF);
    OwnArea()->addWidget(m_txtkW, 0, 0);
    OwnArea()->addWidget(lblRealPower, 0, 1);
    OwnArea()->addWidget(m_txtPF, 0, 2);
    OwnArea()->addWidget(lblPF, 0, 3);
    BindDecimalEntry(m_txtkW);
    BindDecimalEntry(m_txtPF);
    SetOwnTabOrder({m_txtkW, m_txtPF});
}

std::unique_ptr<CLoad> frmMiscLoad::CreateLoad() const {
    return std::make_unique<CMiscLoad>();
}

// Casts both loads before writing, so a mismatch changes nothing in the target.
void frmMiscLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CMiscLoad& source = AsMisc(from);
    CMiscLoad& target = AsMisc(to);
    CopyFrameFields(source, target);
    target.SetRunningRealPower(source.RunningRealPower());
    target.SetRunningPowerFactor(source.RunningPowerFactor());
}

void frmMiscLoad::SetOwnDefaults() {
    m_txtPF->setText(FormatFixed(1.0, 2));
}

void frmMiscLoad::ShowLoad(const CLoad& load) {
    const CMiscLoad& misc = AsMisc(load);
    // For example, 2500 W is shown as 2.5, and UpdateOwnFields turns 2.5 back into 2500 W.
    m_txtkW->setText(FormatGeneral(misc.RunningRealPower() / 1000.0));
    m_txtPF->setText(FormatFixed(misc.RunningPowerFactor(), 2));
}

void frmMiscLoad::UpdateOwnFields(CLoad& load) {
    CMiscLoad& misc = AsMisc(load);
    misc.SetRunningRealPower(ReadNumber(m_txtkW) * 1000.0);
    misc.SetRunningPowerFactor(ReadNumber(m_txtPF));
}

QString frmMiscLoad::NotNumericText(const QLineEdit*) const {
    return QStringLiteral("A numeric value must be entered.");
}
