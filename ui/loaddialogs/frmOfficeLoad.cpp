/*
 * Lets the user enter an office equipment load as four counts and moves those counts between the
 * boxes and a COfficeLoad. The constructor builds the labelled boxes from one table; the overrides
 * create a load, copy one, show one and write the boxes back. Each override that receives a CLoad
 * first narrows it through AsOffice, so a load of another kind ends in an exception before a count
 * is touched. Writing also stops, with EntryRefused, when the four boxes are blank.
 */
#include "frmOfficeLoad.h"

#include "CError.h"
#include "COfficeLoad.h"
#include "EntryBox.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

namespace {

LoadDialogSpec OfficeSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::Office;
    spec.Caption = QStringLiteral("Office Equipment");
    spec.NamePlaceholder = QStringLiteral("<Office Equip.>");
    spec.CancelSkipsEntryTest = true;
    spec.EvenlyDistributed = true;
    spec.CentredOnScreen = true;
    return spec;
}

// The cast is tested at run time, so a load of another kind raises a type mismatch naming this
// form instead of being read as the wrong class.
const COfficeLoad& AsOffice(const CLoad& load) {
    const auto* office = dynamic_cast<const COfficeLoad*>(&load);
    if (!office)
        throw CError::TypeMismatch(QStringLiteral("frmOfficeLoad"));
    return *office;
}

// Reuses the tested cast above; removing const is valid because the caller handed in a non-const
// load.
COfficeLoad& AsOffice(CLoad& load) {
    return const_cast<COfficeLoad&>(AsOffice(static_cast<const CLoad&>(load)));
}

} // namespace

frmOfficeLoad::frmOfficeLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, OfficeSpec(), owner), m_txtPC(new QLineEdit(this)),
      m_txtPrinters(new QLineEdit(this)), m_txtFaxes(new QLineEdit(this)), m_txtCopiers(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmOfficeLoad"));
    const struct {
        QLineEdit* box;
        const char* boxName;
        const char* labelName;
        const char* caption;
    } counts[] = {{m_txtPC, "txtPC", "lblPC", "Num. Desktop Computers"},
                  {m_txtPrinters, "txtPrinters", "lblPrinters", "Num. Printers"},
                  {m_txtFaxes, "txtFaxes", "lblFaxes", "Num. Fax Machines"},
                  {m_txtCopiers, "txtCopiers", "lblCopiers", "Num. Copiers"}};
    int row = 0;
    for (const auto& count : counts) {
        auto* label = new QLabel(QLatin1String(count.caption), this);
        label->setObjectName(QLatin1String(count.labelName));
        label->setBuddy(count.box);
        count.box->setObjectName(QLatin1String(count.boxName));
        count.box->setAlignment(Qt::AlignRight);
        BindDigitKeys(count.box);
        OwnArea()->addWidget(label, row, 0);
        OwnArea()->addWidget(count.box, row, 1);
        ++row;
    }
    SetOwnTabOrder({m_txtPC, m_txtPrinters, m_txtFaxes, m_txtCopiers});
}

std::unique_ptr<CLoad> frmOfficeLoad::CreateLoad() const {
    return std::make_unique<COfficeLoad>();
}

// A further count would need a line here as well as in ShowLoad and WriteFields, or it would be
// lost when a load is copied.
void frmOfficeLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const COfficeLoad& source = AsOffice(from);
    COfficeLoad& target = AsOffice(to);
    CopyFrameFields(source, target);
    target.SetNumPCs(source.NumPCs());
    target.SetNumPrinters(source.NumPrinters());
    target.SetNumFaxes(source.NumFaxes());
    target.SetNumCopiers(source.NumCopiers());
}

void frmOfficeLoad::ShowLoad(const CLoad& load) {
    const COfficeLoad& office = AsOffice(load);
    m_txtPC->setText(QString::number(office.NumPCs()));
    m_txtPrinters->setText(QString::number(office.NumPrinters()));
    m_txtFaxes->setText(QString::number(office.NumFaxes()));
    m_txtCopiers->setText(QString::number(office.NumCopiers()));
}

// The blank test comes before the parse, so ReadWholeNumber sees filled boxes. With 12 in the
// computers box and nothing elsewhere, the four calls yield 12, 0, 0 and 0.
qint32 frmOfficeLoad::ReadCount(QLineEdit* box) {
    Remember(box);
    return IsBlank(box) ? 0 : ReadWholeNumber(box);
}

void frmOfficeLoad::WriteFields(CLoad& load) {
    COfficeLoad& office = AsOffice(load);
    WriteName(load);
    WriteDescription(load);
    WritePhases(load);
    // An empty quantity keeps the load's own (1 for a new load).
    if (!IsBlank(txtQty()))
        WriteQuantity(load);
    const QLineEdit* const boxes[] = {m_txtPC, m_txtPrinters, m_txtFaxes, m_txtCopiers};
    // Blank boxes are fine one at a time but not together, so this test has to precede ReadCount,
    // which would turn four blanks into four zeros.
    if (std::all_of(std::begin(boxes), std::end(boxes), [](const QLineEdit* box) { return IsBlank(box); })) {
        // The complaint concerns the group, so no single box keeps a failure colour.
        for (QLineEdit* box : {m_txtPC, m_txtPrinters, m_txtFaxes, m_txtCopiers})
            SetBoxColour(box, BoxColour::Normal);
        throw EntryRefused{QStringLiteral("At least one type of load must be specified."), m_txtPC};
    }
    office.SetNumPCs(ReadCount(m_txtPC));
    office.SetNumPrinters(ReadCount(m_txtPrinters));
    office.SetNumFaxes(ReadCount(m_txtFaxes));
    office.SetNumCopiers(ReadCount(m_txtCopiers));
}

QString frmOfficeLoad::NotNumericText(const QLineEdit*) const {
    return QStringLiteral("Parameter must be numeric.");
}
