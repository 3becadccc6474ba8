/*
 * Lets the user enter one air-conditioning rating in one of three units and turns it into the
 * powers of a load. Opening sets the defaults and shows a load by its stored entry method. On OK
 * the common fields are written first, then the rating, and last the powers estimated from its
 * horsepower. A step that fails throws EntryRefused with a message and the box concerned, and the
 * later steps do not run.
 */
#include "frmAirCondLoad.h"

#include "CAirCondLoad.h"
#include "CError.h"
#include "KeyFilters.h"
#include "OptionButtons.h"
#include "mdlConvert.h"
#include "mdlFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

LoadDialogSpec AirCondSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::AirCond;
    spec.Caption = QStringLiteral("Air Conditioning Load");
    spec.NamePlaceholder = QStringLiteral("<Air Conditioner>");
    spec.CancelSkipsEntryTest = false;
    spec.CentredOnScreen = true;
    spec.FailedOKChangesProject = true;
    return spec;
}

// Checks the class at run time: a load of another kind raises a type mismatch instead of being
// read as an air conditioner.
const CAirCondLoad& AsAirCond(const CLoad& load) {
    const auto* ac = dynamic_cast<const CAirCondLoad*>(&load);
    if (!ac)
        throw CError::TypeMismatch(QStringLiteral("frmAirCondLoad"));
    return *ac;
}

CAirCondLoad& AsAirCond(CLoad& load) {
    // The cast to const picks the checking overload above; without it this function would call
    // itself without end. Removing const afterwards is sound because the caller passed a non-const
    // load.
    return const_cast<CAirCondLoad&>(AsAirCond(static_cast<const CLoad&>(load)));
}

// A copy takes what the source holds; a member the source never had a valid value for keeps the
// new load's, and the next OK writes every member anew.
template <typename Set> void CopyQuietly(Set set) {
    // Swallows CError only; another kind of exception still ends the copy.
    try {
        set();
    } catch (const CError&) {
    }
}

// Sorts the errors raised while a rating is stored: these numbers are reported to the user as a
// rating out of range.
bool IsRatingRangeError(const CError& e) {
    return e.Number() == 15 || e.Number() == 20 || e.Number() == 21;
}

} // namespace

frmAirCondLoad::frmAirCondLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, AirCondSpec(), owner), m_optBTU(new QRadioButton), m_optTonnage(new QRadioButton),
      m_optCompHP(new QRadioButton), m_lblPowerTitle(new QLabel), m_txtPower(new QLineEdit) {
    setObjectName(QStringLiteral("frmAirCondLoad"));
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame1);
    // The controls were created without a parent; adding them to this grid makes Frame1 their
    // parent. Sharing that parent also makes the three options exclude one another, so no button
    // group is needed.
    grid->addWidget(m_optBTU, 0, 0);
    grid->addWidget(m_optTonnage, 1, 0);
    grid->addWidget(m_optCompHP, 2, 0);
    grid->addWidget(m_lblPowerTitle, 0, 1);
    grid->addWidget(m_txtPower, 1, 1);
    OwnArea()->addWidget(frame1, 0, 0);
    m_optBTU->setObjectName(QStringLiteral("optBTU"));
    m_optTonnage->setObjectName(QStringLiteral("optTonnage"));
    m_optCompHP->setObjectName(QStringLiteral("optCompHP"));
    m_lblPowerTitle->setObjectName(QStringLiteral("lblPowerTitle"));
    m_txtPower->setObjectName(QStringLiteral("txtPower"));
    m_lblPowerTitle->setBuddy(m_txtPower);
    m_txtPower->setAlignment(Qt::AlignRight);
    BindDecimalKeys(m_txtPower);
    // A change of choice toggles two options, one off and one on. Only the one going on sets the
    // title, so the box is always headed by the unit of the chosen option.
    for (QRadioButton* option : {m_optBTU, m_optTonnage, m_optCompHP})
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on)
                m_lblPowerTitle->setText(option->text());
        });
    SetFrameToolTips();
    SetOwnTabOrder({m_optBTU, m_optTonnage, m_optCompHP, m_txtPower});
}

std::unique_ptr<CLoad> frmAirCondLoad::CreateLoad() const {
    return std::make_unique<CAirCondLoad>();
}

void frmAirCondLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CAirCondLoad& source = AsAirCond(from);
    CAirCondLoad& target = AsAirCond(to);
    target.SetName(source.name());
    target.SetDescription(source.Description());
    CopyQuietly([&] { target.SetQuantity(source.Quantity()); });
    CopyQuietly([&] { target.SetPhases(source.Phases()); });
    // The entry method travels with all three ratings, as ShowLoad uses it to decide which of them
    // to display.
    target.SetDataEntryMethod(source.DataEntryMethod());
    CopyQuietly([&] { target.SetBTU(source.BTU()); });
    CopyQuietly([&] { target.SetTonnage(source.Tonnage()); });
    CopyQuietly([&] { target.SetHP(source.HP()); });
    CopyQuietly([&] { target.SetRunningRealPower(source.RunningRealPower()); });
    CopyQuietly([&] { target.SetRunningAppPower(source.RunningAppPower()); });
    CopyQuietly([&] { target.SetStartingAppPower(source.StartingAppPower()); });
    target.SetStartingPF(source.StartingPF());
}

void frmAirCondLoad::SetOwnDefaults() {
    // The captions come first because the title below copies the text of an option.
    SetCaptions({{m_optBTU, 650}, {m_optTonnage, 651}, {m_optCompHP, 652}});
    m_txtPower->clear();
    m_optBTU->setChecked(true);
    // Set by hand: if BTU was already checked, setChecked changes nothing, no toggle is signalled,
    // and the title would miss the new caption.
    m_lblPowerTitle->setText(m_optBTU->text());
}

void frmAirCondLoad::ShowLoad(const CLoad& load) {
    const CAirCondLoad& ac = AsAirCond(load);
    // Only the rating of the stored method is shown. Checking its option first brings the title
    // into line through the toggle handler.
    switch (ac.DataEntryMethod()) {
    case AirCondEntryCode::BTU:
        m_optBTU->setChecked(true);
        m_txtPower->setText(FormatGeneral(ac.BTU()));
        break;
    case AirCondEntryCode::Tons:
        m_optTonnage->setChecked(true);
        m_txtPower->setText(FormatGeneral(ac.Tonnage()));
        break;
    case AirCondEntryCode::HP:
        m_optCompHP->setChecked(true);
        m_txtPower->setText(FormatGeneral(ac.HP()));
        break;
    default:
        // No option of its own: the opening's choice stays, so the caption and what OK stores agree.
        break;
    }
}

void frmAirCondLoad::WriteFields(CLoad& load) {
    WriteFrameFields(load);
    // The inner call runs first: it stores the rating and returns it as horsepower, from which the
    // powers are then estimated. If the rating is refused, no estimate is made.
    WriteEstimates(load, WriteRating(load));
}

// Each of the frame's fields is written whatever became of the one before; any failure among
// them can only be the quantity's.
void frmAirCondLoad::WriteFrameFields(CLoad& load) {
    // Remembers a failure without stopping, so that the remaining steps still run and one refusal
    // is thrown at the end.
    bool failed = false;
    const auto step = [&failed](auto write) {
        try {
            write();
        } catch (const NotNumeric&) {
            failed = true;
        } catch (const CError&) {
            failed = true;
        }
    };
    step([&] { WriteName(load); });
    step([&] { WriteDescription(load); });
    step([&] { WritePhases(load); });
    // By the time a bad quantity is refused, the name, description and phases have had their turn.
    step([&] { WriteQuantity(load); });
    if (failed)
        throw EntryRefused{QStringLiteral("The quantity must be a positive integer."), txtQty()};
}

double frmAirCondLoad::WriteRating(CLoad& load) {
    CAirCondLoad& ac = AsAirCond(load);
    // Stores the entry method, then the figure under that method, and returns horsepower as the
    // common unit for the estimates. With tons chosen and "5" in the box, SetTonnage gets 5 and
    // TonsToHP(5) is returned. Tons is the remaining case when neither of the other two options is
    // checked.
    try {
        if (m_optCompHP->isChecked()) {
            ac.SetDataEntryMethod(AirCondEntryCode::HP);
            const double hp = ReadNumber(m_txtPower);
            ac.SetHP(hp);
            return hp;
        }
        if (m_optBTU->isChecked()) {
            ac.SetDataEntryMethod(AirCondEntryCode::BTU);
            const double btu = ReadNumber(m_txtPower);
            ac.SetBTU(btu);
            return BTUToHP(btu);
        }
        ac.SetDataEntryMethod(AirCondEntryCode::Tons);
        const double tons = ReadNumber(m_txtPower);
        ac.SetTonnage(tons);
        return TonsToHP(tons);
    } catch (const NotNumeric&) {
        throw EntryRefused{QStringLiteral("The A/C rating must be numeric."), m_txtPower};
    } catch (const CError& e) {
        // Errors outside the listed numbers carry no message of their own but still point at the
        // rating box.
        throw EntryRefused{IsRatingRangeError(e) ? QStringLiteral("The A/C rating is out of range.")
                                                 : QString(),
                           m_txtPower};
    }
}

// A rating whose powers cannot be estimated is refused: a load of 0 W, or one whose powers
// belong to its former rating, would be sized wrongly without a word.
void frmAirCondLoad::WriteEstimates(CLoad& load, double hp) {
    const QString refused = QStringLiteral("The A/C load can not be estimated from this rating.");
    // Both refusals below start with the same sentence and add their reason on a second line. The
    // power factor test is a negated range, so it also catches a value that is not a number: 1.0
    // passes, while 0 and 1.01 are refused.
    CAirCondLoad& ac = AsAirCond(load);
    try {
        SetCompressorPowers(ac, hp);
    } catch (const CError& e) {
        throw EntryRefused{refused + QLatin1Char('\n') + ErrorDialogText(e), m_txtPower};
    }
    // The starting real and reactive powers are read through the starting power factor.
    if (!(ac.StartingPF() > 0.0 && ac.StartingPF() <= 1.0))
        throw EntryRefused{refused + QStringLiteral("\nStarting power factor out of range."), m_txtPower};
}
