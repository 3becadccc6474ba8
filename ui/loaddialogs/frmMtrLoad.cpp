#include "frmMtrLoad.h"

#include "CDbConnection.h"
#include "CError.h"
#include "CMotorPowerTable.h"
#include "CMtrLoad.h"
#include "CPwrSys.h"
#include "EntryBox.h"
#include "EntryCheck.h"
#include "IMainWindowLinks.h"
#include "KeyFilters.h"
#include "LoadDialogParts.h"
#include "MessageBoxes.h"
#include "frmSSCurrentLimit.h"
#include "mdlFormat.h"
#include "mdlResources.h"
#include "mdlSkippable.h"
#include "mdlUtility.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kSource = QStringLiteral("frmMtrLoad");

// The letters offered when the database cannot be read: the ones the horsepower bands select.
const char* const kFallbackLetters[] = {"F", "G", "H", "J", "K", "L", "M"};

// The re-estimate on choosing three-phase has always used this rounded root of 3.
constexpr double kThreePhaseRootOnPhaseChange = 1.73205;
// Multiplies the starting power factor for a motor that starts unloaded, and divides it on the way
// back: 0.40 becomes 0.26 and then 0.40 again.
constexpr double kUnloadedFactor = 0.65;

// The caption of the power box by entry method.
const char* const kPowerCaptions[] = {"Horsepower", "Running kW", "Starting Amps"};

LoadDialogSpec MtrSpec() {
    LoadDialogSpec spec;
    spec.LoadType = LoadTypeCode::Mtr;
    spec.Caption = QStringLiteral("Motor Load");
    spec.NamePlaceholder = QStringLiteral("<Motor>");
    spec.CancelSkipsEntryTest = false;
    return spec;
}

const CMtrLoad& AsMtr(const CLoad& load) {
    const auto* motor = dynamic_cast<const CMtrLoad*>(&load);
    if (!motor)
        throw CError::TypeMismatch(QStringLiteral("frmMtrLoad"));
    return *motor;
}

// The cast to const leads to the overload above instead of back into this function.
CMtrLoad& AsMtr(CLoad& load) {
    return const_cast<CMtrLoad&>(AsMtr(static_cast<const CLoad&>(load)));
}

const CMotorPowerTable& Table() {
    return CMotorPowerTable::Instance();
}

// Asks without raising an error, and hands out the number if the caller wants it. NumberIn below
// throws instead, so it belongs inside a try block such as the one in Estimate.
bool HoldsNumber(const QLineEdit* box, double* value = nullptr) {
    return TryParseNumber(box->text(), value);
}

double NumberIn(const QLineEdit* box) {
    return ParseNumber(box->text(), kSource);
}

// The text in the box without its blanks, written back without setting off the box's own rules.
QString TrimInBox(QLineEdit* box) {
    const QString text = TrimBlanks(box->text());
    if (text != box->text()) {
        const QSignalBlocker blocker(box);
        box->setText(text);
    }
    return text;
}

} // namespace

// One user action reports at most one failure: the rules that a single change sets off may try
// the same calculation two or three times over.
class frmMtrLoad::Action {
public:
    // Actions nest, because one rule sets off another: LeavePower opens one, and the
    // CalcStartingKVA it leads to opens a second. Only the outermost, which finds the depth at 0,
    // clears the flag, so a failure shown at any level silences the later ones of the same user
    // action.
    explicit Action(frmMtrLoad& dialog) : m_dialog(dialog) {
        if (m_dialog.m_actionDepth++ == 0)
            m_dialog.m_failureReported = false;
    }
    // Runs on early returns and exceptions too, so the depth always comes back to where it was.
    ~Action() { --m_dialog.m_actionDepth; }
    // A copy would lower the depth twice for one increase.
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    frmMtrLoad& m_dialog;
};

frmMtrLoad::frmMtrLoad(IMainWindowLinks& links, QWidget* owner)
    : CLoadDialog(links, MtrSpec(), owner), m_optLoaded(new QRadioButton(this)),
      m_optUnloaded(new QRadioButton(this)), m_optMethod{new QRadioButton(this), new QRadioButton(this),
                                                         new QRadioButton(this)},
      m_lblPower(new QLabel(this)), m_txtPower(new QLineEdit(this)), m_lblRunAmps(new QLabel(this)),
      m_txtRunAmps(new QLineEdit(this)), m_cboCodeLetter(new QComboBox(this)),
      m_cboStartMethod(new QComboBox(this)), m_txtStartingKVA(new QLineEdit(this)),
      m_txtStartingPF(new QLineEdit(this)), m_chkFirePump(new QCheckBox(this)),
      m_cmdAdvanced(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmMtrLoad"));
    BuildOwnControls();
}

frmMtrLoad::~frmMtrLoad() = default;

// Lays out the controls and connects their signals at the very end. The start values set on the
// way, such as the checked options and the fallback letters, therefore set off none of the rules.
void frmMtrLoad::BuildOwnControls() {
    SetFrameToolTips();

    auto* fraLoadUnload = new QGroupBox(this);
    fraLoadUnload->setObjectName(QStringLiteral("fraLoadUnload"));
    fraLoadUnload->setToolTip(QStringLiteral("Loaded / Unloaded Starting"));
    auto* loadUnload = new QHBoxLayout(fraLoadUnload);
    auto* loadedGroup = new QButtonGroup(this);
    m_optLoaded->setText(QStringLiteral("&Loaded"));
    m_optUnloaded->setText(QStringLiteral("&Unloaded"));
    for (QRadioButton* option : {m_optLoaded, m_optUnloaded}) {
        // The widgets were created as children of the dialog and move into their group box here.
        option->setParent(fraLoadUnload);
        loadedGroup->addButton(option);
        loadUnload->addWidget(option);
    }
    m_optLoaded->setChecked(true);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame1);
    auto* methodGroup = new QButtonGroup(this);
    const char* const methodCaptions[] = {"Horsepower", "Running kW", "Start/Run Amps"};
    auto* methods = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_optMethod[i]->setParent(frame1);
        m_optMethod[i]->setText(QString::fromLatin1(methodCaptions[i]));
        methodGroup->addButton(m_optMethod[i], i);
        methods->addWidget(m_optMethod[i]);
    }
    m_optMethod[0]->setChecked(true);
    grid->addLayout(methods, 0, 0, 1, 4);

    auto* lblCodeLetter = new QLabel(QStringLiteral("Code Letter"), frame1);
    auto* lblStartingMethod = new QLabel(QStringLiteral("Starting Method"), frame1);
    auto* lblStartingKVA = new QLabel(QStringLiteral("Starting kVA"), frame1);
    auto* lblStartingPF = new QLabel(QStringLiteral("Starting pF"), frame1);
    m_lblPower->setText(QString::fromLatin1(kPowerCaptions[0]));
    // Wide enough for every caption, so the dialog keeps its size when the method changes.
    int captionWidth = 0;
    for (const char* caption : kPowerCaptions)
        captionWidth =
            std::max(captionWidth, m_lblPower->fontMetrics().horizontalAdvance(QString::fromLatin1(caption)));
    m_lblPower->setMinimumWidth(captionWidth);
    m_lblRunAmps->setText(QStringLiteral("Running Amps"));
    const std::pair<QLabel*, QWidget*> rows[] = {
        {m_lblPower, m_txtPower},           {m_lblRunAmps, m_txtRunAmps},
        {lblCodeLetter, m_cboCodeLetter},   {lblStartingMethod, m_cboStartMethod},
        {lblStartingKVA, m_txtStartingKVA}, {lblStartingPF, m_txtStartingPF}};
    // Places the pairs two to a row, each with a label and its control. Pair 3, the starting
    // method, lands in row 1 + 3 / 2 = 2, with its label in column 2 and its list in column 3.
    for (int i = 0; i < 6; ++i) {
        const auto& [label, control] = rows[i];
        label->setParent(frame1);
        control->setParent(frame1);
        label->setBuddy(control);
        grid->addWidget(label, 1 + i / 2, (i % 2) * 2);
        grid->addWidget(control, 1 + i / 2, (i % 2) * 2 + 1);
    }
    m_cboStartMethod->setMinimumContentsLength(24);
    m_cmdAdvanced->setParent(frame1);
    m_cmdAdvanced->setText(QStringLiteral("&Advanced..."));
    // An auto-default button could answer the Enter key in place of the dialog's default button.
    m_cmdAdvanced->setAutoDefault(false);
    // StartMethodChosen enables it once the solid-state method is selected.
    m_cmdAdvanced->setEnabled(false);
    grid->addWidget(m_cmdAdvanced, 4, 3, Qt::AlignRight);
    // The running-amps row keeps its place while hidden, so the dialog does not jump.
    for (QWidget* w : {static_cast<QWidget*>(m_lblRunAmps), static_cast<QWidget*>(m_txtRunAmps)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }

    m_chkFirePump->setText(QStringLiteral("&Fire Pump Motor"));
    OwnArea()->addWidget(fraLoadUnload, 0, 0);
    OwnArea()->addWidget(m_chkFirePump, 0, 1, Qt::AlignRight);
    OwnArea()->addWidget(frame1, 1, 0, 1, 2);

    const std::pair<QWidget*, const char*> names[] = {{m_optLoaded, "optLoaded"},
                                                      {m_optUnloaded, "optUnloaded"},
                                                      {m_optMethod[0], "optHorsepower"},
                                                      {m_optMethod[1], "optRunningKW"},
                                                      {m_optMethod[2], "optAmps"},
                                                      {m_lblPower, "lblPower"},
                                                      {m_txtPower, "txtPower"},
                                                      {m_lblRunAmps, "lblRunAmps"},
                                                      {m_txtRunAmps, "txtRunAmps"},
                                                      {lblCodeLetter, "CodeLetter"},
                                                      {m_cboCodeLetter, "cboCodeLetter"},
                                                      {lblStartingMethod, "lblStartingMethod"},
                                                      {m_cboStartMethod, "cboStartMethod"},
                                                      {lblStartingKVA, "lblStartingKVA"},
                                                      {m_txtStartingKVA, "txtStartingKVA"},
                                                      {lblStartingPF, "lblStartingPF"},
                                                      {m_txtStartingPF, "txtStartingPF"},
                                                      {m_chkFirePump, "chkFirePump"},
                                                      {m_cmdAdvanced, "cmdAdvanced"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Decimal keys only: these boxes have no entry test of their own; OK reads them.
    for (QLineEdit* box : {m_txtPower, m_txtRunAmps, m_txtStartingKVA, m_txtStartingPF})
        box->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : {m_txtPower, m_txtRunAmps, m_txtStartingKVA})
        BindDecimalKeys(box);
    // A new power factor can be typed over a selected one that already holds a separator.
    BindEmptyWhenAllSelected(m_txtStartingPF);
    BindDecimalKeys(m_txtStartingPF);

    // Every fallback letter points to row 0 of a table that is still empty, so CodeLetterKVAPerHP
    // reports its figure as not known instead of using a wrong one.
    for (int i = 0; i < 7; ++i)
        m_cboCodeLetter->addItem(QString::fromLatin1(kFallbackLetters[i]), 0);
    m_cboCodeLetter->setCurrentIndex(-1);

    // The frame's controls were made first; the kind's come before OK and Cancel in the Tab order.
    QWidget* order[] = {optPhaseC(),     m_optLoaded,      m_optUnloaded,    m_optMethod[0],
                        m_optMethod[1],  m_optMethod[2],   m_txtPower,       m_txtRunAmps,
                        m_cboCodeLetter, m_cboStartMethod, m_txtStartingKVA, m_txtStartingPF,
                        m_cmdAdvanced,   m_chkFirePump,    cmdOK(),          cmdCancel()};
    // Qt links two widgets at a time, so the chain has to be built from front to back.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The edit signal comes before the change signal, and only for the user's typing or pasting.
    connect(m_txtPower, &QLineEdit::textEdited, this, [this] { m_bPowerEdited = true; });
    // The exchange uses up the mark of a user edit, so a later change made by code is not taken
    // for typing.
    connect(m_txtPower, &QLineEdit::textChanged, this,
            [this] { PowerChanged(std::exchange(m_bPowerEdited, false)); });
    OnLeaveBox(m_txtPower, [this] { LeavePower(); });
    OnLeaveBox(m_txtRunAmps, [this] { LeaveRunAmps(); });
    for (QRadioButton* option : {opt3Phase(), optPhaseA(), optPhaseB(), optPhaseC()}) {
        // Picking another single phase calls PhaseChosen with 1 again, which that method ignores
        // as no change.
        const qint32 count = option == opt3Phase() ? 3 : 1;
        connect(option, &QRadioButton::toggled, this, [this, count](bool on) {
            // The signal also comes from the option being switched off; only the one switched on
            // counts.
            if (on)
                PhaseChosen(count);
        });
    }
    for (qint32 method = 0; method < 3; ++method) {
        connect(m_optMethod[method], &QRadioButton::toggled, this, [this, method](bool on) {
            if (on)
                EntryMethodChosen(method);
        });
    }
    connect(m_optLoaded, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            LoadedChosen(true);
    });
    connect(m_optUnloaded, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            LoadedChosen(false);
    });
    // Code sets the lists as the user does; picking the entry that is already chosen also counts.
    connect(m_cboCodeLetter, &QComboBox::currentIndexChanged, this, [this] { CodeLetterChosen(); });
    connect(m_cboCodeLetter, &QComboBox::activated, this, [this] { CodeLetterChosen(); });
    connect(m_cboStartMethod, &QComboBox::currentIndexChanged, this, [this] { StartMethodChosen(); });
    connect(m_cboStartMethod, &QComboBox::activated, this, [this] { StartMethodChosen(); });
    connect(m_cmdAdvanced, &QPushButton::clicked, this, [this] { Advanced(); });
}

std::unique_ptr<CLoad> frmMtrLoad::CreateLoad() const {
    return std::make_unique<CMtrLoad>();
}

void frmMtrLoad::CopyLoad(const CLoad& from, CLoad& to) const {
    const CMtrLoad& source = AsMtr(from);
    CMtrLoad& target = AsMtr(to);
    CopyFrameFields(source, target);
    target.CopyMotorFields(source);
}

// Prepares the lists and start values for a new load. The starting methods are filled in first,
// because selecting position 0 needs an entry to select. Each step stands in its own Skippable
// call, so the steps do not depend on one another's success.
void frmMtrLoad::SetOwnDefaults() {
    Skippable([this] { FillStartMethods(); });
    Skippable([this] { m_lPhaseCount = opt3Phase()->isChecked() ? 3 : 1; });
    Skippable([this] {
        m_bShowStarterWarning = true;
        m_cboStartMethod->setCurrentIndex(0);
        m_chkFirePump->setChecked(false);
    });
    Skippable([this] { LoadCodeLetters(); });
    Skippable([this] { LoadStartingMultipliers(); });
    // A percentage of the running kVA: 300 limits the starting kVA to three times the running one.
    m_lSolidStateCurrentLimit = 300;
}

// The position of an option in the array is also the code of its method, so the order of the array
// must not change. With no option checked, horsepower applies.
qint32 frmMtrLoad::EntryMethod() const {
    for (qint32 method = 0; method < 3; ++method) {
        if (m_optMethod[method]->isChecked())
            return method;
    }
    return MotorEntryMethod::Horsepower;
}

// Gives the code stored with the entry, which runs from 1 to 6, and 0 when nothing is selected.
// StartMultiplier uses the position instead, which is one less than the code.
qint32 frmMtrLoad::SelectedStartMethod() const {
    return m_cboStartMethod->currentIndex() < 0 ? 0 : m_cboStartMethod->currentData().toInt();
}

double frmMtrLoad::PhaseRoot() const {
    return opt3Phase()->isChecked() ? std::sqrt(3.0) : 1.0;
}

// With 100 A at 480 V and three phases this gives 100 * 480 * 1.732 / 1000, about 83.1 kVA; with a
// single phase it gives 48 kVA. The root is a parameter because PhaseChosen passes a rounded one.
double frmMtrLoad::RunningKVAFromAmps(double amps, double rootK) const {
    return amps * Links().PowerSystem().Voltage() * rootK / 1000.0;
}

void frmMtrLoad::Report(const CError& error) {
    // Set before the early returns below, so Estimate learns of a failure that is not shown.
    m_bFailed = true;
    // Half-typed sizes fail on their way to the final one: that one is tried when the box is left.
    if (m_bTyping)
        return;
    // Outside an Action there is nothing to group, so the error is shown whatever came before.
    if (m_actionDepth > 0 && m_failureReported)
        return;
    m_failureReported = true;
    ShowErrorBox(ErrorDialogTextRaw(error), this);
}

// ---- The size entry and its estimate ----

void frmMtrLoad::PowerChanged(bool bByUser) {
    // Handles changes by the user and by code alike. A blank size clears both starting figures,
    // since nothing is left to derive them from.
    Action action(*this);
    if (TrimBlanks(m_txtPower->text()).isEmpty()) {
        m_txtStartingKVA->clear();
        m_txtStartingPF->clear();
        return;
    }
    // Restores the flag on every way out, so errors are silent only while a typed change is being
    // worked on.
    const QScopedValueRollback<bool> typing(m_bTyping, bByUser);
    LeavePower();
}

void frmMtrLoad::LeavePower() {
    Action action(*this);
    const QString text = TrimInBox(m_txtPower);
    if (text == m_sLastPowerText)
        return;
    if (HoldsNumber(m_txtPower)) {
        // The starting amps only count once the running amps are there; until then the next
        // change tries again.
        if (EntryMethod() == MotorEntryMethod::Current && !HoldsNumber(m_txtRunAmps))
            return;
        // A failure while typing stays unremembered, so that leaving the box tries again.
        if (!Estimate([this] { return EstimateHP(); }) && m_bTyping) {
            m_bPowerEstimatePending = true;
            return;
        }
        RememberEstimatedTexts();
    }
    m_sLastPowerText = text;
    m_bPowerEstimatePending = false;
}

// Enter takes OK with the focus still in the size box: the estimate its typing left failed runs
// first, as leaving the box would, so that its cause is shown before anything OK reports.
bool frmMtrLoad::ReadyForOK() {
    if (m_bPowerEstimatePending)
        LeavePower();
    return true;
}

// The running amps are looked at only when their box is left, not with each key. An estimate needs
// a number in both boxes; until then the text is not remembered and the next leaving tries again.
void frmMtrLoad::LeaveRunAmps() {
    Action action(*this);
    const QString text = TrimInBox(m_txtRunAmps);
    if (text == m_sLastRunAmpsText)
        return;
    if (!HoldsNumber(m_txtPower) || !HoldsNumber(m_txtRunAmps))
        return;
    Estimate([this] { return EstimateHP(); });
    RememberEstimatedTexts();
}

// An estimate from amperes takes both boxes: neither text is estimated again until it changes.
void frmMtrLoad::RememberEstimatedTexts() {
    m_sLastPowerText = TrimBlanks(m_txtPower->text());
    if (EntryMethod() == MotorEntryMethod::Current)
        m_sLastRunAmpsText = TrimBlanks(m_txtRunAmps->text());
}

// Only a size in amps depends on the phases, because kVA follows from amps through the voltage and
// the root. For the other methods the new count is just recorded.
void frmMtrLoad::PhaseChosen(qint32 lPhaseCount) {
    if (m_lPhaseCount == lPhaseCount)
        return;
    m_lPhaseCount = lPhaseCount;
    if (EntryMethod() != MotorEntryMethod::Current || !HoldsNumber(m_txtPower) || !HoldsNumber(m_txtRunAmps))
        return;
    Action action(*this);
    const double rootK = lPhaseCount == 3 ? kThreePhaseRootOnPhaseChange : 1.0;
    // The conversion is handed over as a function, so an error inside it is caught by Estimate.
    // The rounded root decides the code letter and power factor; CalcStartingKVA works out its
    // running kVA again with PhaseRoot.
    Estimate([this, rootK] {
        return Table().HPFromRunningKVA(RunningKVAFromAmps(NumberIn(m_txtRunAmps), rootK));
    });
}

void frmMtrLoad::EntryMethodChosen(qint32 method) {
    Action action(*this);
    // The captions are in the order of the method codes.
    m_lblPower->setText(QString::fromLatin1(kPowerCaptions[method]));
    // A number entered by one method means nothing in the next: 50 horsepower must not be read as
    // 50 amps.
    ResetPowerEntry();
}

void frmMtrLoad::ResetPowerEntry() {
    m_txtPower->clear();
    m_txtRunAmps->clear();
    m_cboCodeLetter->setCurrentIndex(-1);
    m_sLastCodeLetter.clear();
    m_cboStartMethod->setCurrentIndex(0);
    m_txtStartingKVA->clear();
    m_txtStartingPF->clear();
    const bool amps = EntryMethod() == MotorEntryMethod::Current;
    m_lblRunAmps->setVisible(amps);
    m_txtRunAmps->setVisible(amps);
    for (QLineEdit* box : {m_txtPower, m_txtRunAmps, m_txtStartingKVA, m_txtStartingPF})
        SetBoxColour(box, BoxColour::Normal);
    m_sLastPowerText.clear();
    m_sLastRunAmpsText.clear();
    m_bPowerEstimatePending = false;
    m_lLastStartMethodIndex = -1;
    m_bShowStarterWarning = false;
}

// Leads all three entry methods to horsepower, from which the code letter and power factor are
// taken. For amps only the running current counts; the starting amps in the size box do not enter
// the result. A text that is no number raises an error for Estimate to catch.
double frmMtrLoad::EstimateHP() const {
    switch (EntryMethod()) {
    case MotorEntryMethod::RunningKW:
        return Table().HPFromRunningKW(NumberIn(m_txtPower));
    case MotorEntryMethod::Current:
        return Table().HPFromRunningKVA(RunningKVAFromAmps(NumberIn(m_txtRunAmps), PhaseRoot()));
    default:
        return NumberIn(m_txtPower);
    }
}

// A failing estimate stops where it fails; the boxes it has not reached keep their text. False
// when it failed, also where the failure was reported by a step of its own.
bool frmMtrLoad::Estimate(const std::function<double()>& hp) {
    m_bFailed = false;
    try {
        // CalcStartingKVA, the last step in here, catches its own errors and passes them to
        // Report. No exception arrives in that case, which is why the result comes from the flag
        // and not from the catch block.
        ApplyHorsepower(hp());
    } catch (const CError& e) {
        Report(e);
    }
    return !m_bFailed;
}

void frmMtrLoad::ApplyHorsepower(double hp) {
    // A change of letter already runs CalcStartingKVA through the list's signal. The call at the
    // end is still needed for a size that keeps the same letter.
    SetCodeLetterFromHP(hp);
    const double factor = m_optUnloaded->isChecked() ? kUnloadedFactor : 1.0;
    // Rounded before the factor is applied: a table value of 0.417 becomes 0.42 and, for an
    // unloaded start, 0.273. It is set before the kVA, so it stands even if that calculation
    // fails.
    m_txtStartingPF->setText(FormatGeneral(factor * RoundHalfEven(Table().SPFFromHP(hp), 2)));
    CalcStartingKVA();
}

// ---- The starting side ----

void frmMtrLoad::FillStartMethods() {
    // Clearing the list and adding the first entry both change the selection, which would run
    // StartMethodChosen in the middle of filling.
    const QSignalBlocker blocker(m_cboStartMethod);
    m_cboStartMethod->clear();
    // Codes 1 to 6 take their captions from strings 750 to 755 and sit at positions 0 to 5.
    for (qint32 code = 1; code <= 6; ++code)
        m_cboStartMethod->addItem(LoadResString(749 + code), code);
}

void frmMtrLoad::LoadCodeLetters() {
    const QString source = QStringLiteral("frmMtrLoad::LoadCodeLetters");
    const QSignalBlocker blocker(m_cboCodeLetter);
    try {
        CDbConnection db;
        db.Open(Links().DBConnectStr());
        // The rows' own order: a letter's position is its key to its kVA per horsepower.
        const CDbRows rows = db.Select(QStringLiteral("Select * from [Motor Code Letters] ORDER BY rowid"));
        // Cleared only once the rows have been read, so a database that cannot be opened leaves
        // the fallback letters in the list.
        m_cboCodeLetter->clear();
        const CDbColumn letter(rows, QStringLiteral("CodeLetter"));
        const CDbColumn kvaPerHP(rows, QStringLiteral("LRkVAPerHP"));
        for (const QSqlRecord& row : rows) {
            const QString text = RequiredText(row, letter, source);
            const double value = RequiredDouble(row, kvaPerHP, source);
            m_dCodeLetterKVAPerHP.append(value);
            // The value was appended just before, so size - 1 is its index. Each entry carries the
            // index of its own figure, and the lookup does not depend on the position in the list.
            m_cboCodeLetter->addItem(text, static_cast<int>(m_dCodeLetterKVAPerHP.size() - 1));
        }
    } catch (const CError&) {
        // The letters read so far, or the fallback letters, stay; the starting kVA is then typed.
    }
    // The first letter added was selected by the list itself. A new motor starts without a letter,
    // and the blocker is still in force here.
    m_cboCodeLetter->setCurrentIndex(-1);
}

void frmMtrLoad::LoadStartingMultipliers() {
    const QString source = QStringLiteral("frmMtrLoad::LoadStartingMultipliers");
    // If reading fails, the multipliers stay empty or short without a message. StartMultiplier
    // reports the gap when a method needs a figure that is not there.
    try {
        CDbConnection db;
        db.Open(Links().DBConnectStr());
        // Row i belongs to the starting method at position i.
        const CDbRows rows =
            db.Select(QStringLiteral("Select Multiplier from [Motor Starting Multiplier] ORDER BY rowid"));
        const CDbColumn multiplier(rows, QStringLiteral("Multiplier"));
        for (const QSqlRecord& row : rows)
            m_dStartMultipliers.append(RequiredDouble(row, multiplier, source));
    } catch (const CError&) {
    }
}

void frmMtrLoad::SetCodeLetterFromHP(double hp) {
    struct Band {
        double from;
        const char* letter;
    };
    static constexpr Band bands[] = {{15, "F"},  {7.5, "G"}, {5, "H"}, {3, "J"},
                                     {1.5, "K"}, {1, "L"},   {0, "M"}};
    // The bands run from high to low and the first one reached wins: 20 hp gives F, 7.5 gives G,
    // 7.4 gives H and 0.5 gives M. A negative size matches none and leaves the selection alone, as
    // does a letter that is not in the list.
    for (const Band& band : bands) {
        if (hp >= band.from) {
            const int index = m_cboCodeLetter->findText(QString::fromLatin1(band.letter), Qt::MatchExactly);
            if (index >= 0)
                m_cboCodeLetter->setCurrentIndex(index);
            return;
        }
    }
}

// Throws when no letter is selected or its figure was not read, so no starting kVA is worked out
// from a made-up value. CalcStartingKVA turns the error into a message.
double frmMtrLoad::CodeLetterKVAPerHP() const {
    const QString source = QStringLiteral("frmMtrLoad::CalcStartingKVA");
    const int index = m_cboCodeLetter->currentIndex();
    if (index < 0)
        throw CError(ErrNum::SubscriptOutOfRange, source, QStringLiteral("No code letter is selected."));
    const int row = m_cboCodeLetter->itemData(index).toInt();
    if (row < 0 || row >= m_dCodeLetterKVAPerHP.size())
        throw CError(ErrNum::SubscriptOutOfRange, source,
                     QStringLiteral("The locked-rotor kVA per horsepower of code letter %1 is not known.")
                         .arg(m_cboCodeLetter->currentText()));
    return m_dCodeLetterKVAPerHP.at(row);
}

double frmMtrLoad::StartMultiplier() const {
    // The multipliers are matched by position, so the list of methods must stay in the order of
    // the database rows.
    const int position = m_cboStartMethod->currentIndex();
    if (position < 0 || position >= m_dStartMultipliers.size())
        throw CError(ErrNum::SubscriptOutOfRange, QStringLiteral("frmMtrLoad::CalcStartingKVA"),
                     QStringLiteral("The starting multiplier of \"%1\" is not known.")
                         .arg(m_cboStartMethod->currentText()));
    return m_dStartMultipliers.at(position);
}

// Works out the starting kVA from the size, the code letter and the starting method. For 50 hp at
// 5.6 kVA per horsepower the locked-rotor figure is 280; a multiplier of 0.5 makes it 140. With
// the solid-state method, a limit of 300 percent and 60 running kVA give 180, which is used
// because it is below 280.
void frmMtrLoad::CalcStartingKVA() {
    Action action(*this);
    try {
        double power = 0;
        // An incomplete size is no error: the starting kVA simply keeps its text.
        if (!HoldsNumber(m_txtPower, &power))
            return;
        const qint32 method = SelectedStartMethod();
        double hp = 0;
        double runningKVA = 0;
        switch (EntryMethod()) {
        case MotorEntryMethod::Current: {
            double amps = 0;
            if (!HoldsNumber(m_txtRunAmps, &amps))
                return;
            // The running kVA comes straight from the current here, while the other two methods
            // derive it from the horsepower.
            runningKVA = RunningKVAFromAmps(amps, PhaseRoot());
            hp = Table().HPFromRunningKVA(runningKVA);
            break;
        }
        case MotorEntryMethod::RunningKW:
            hp = Table().HPFromRunningKW(power);
            runningKVA = Table().RunningKVAFromHP(hp);
            break;
        default:
            hp = power;
            runningKVA = Table().RunningKVAFromHP(hp);
            break;
        }
        // Needed for the solid-state method too, as the upper bound, so a missing letter fails for
        // every starting method.
        const double lockedRotorKVA = hp * CodeLetterKVAPerHP();
        double startingKVA = 0;
        if (method == StartingMethodCode::SolidState) {
            const double limitKVA = m_lSolidStateCurrentLimit * runningKVA / 100.0;
            startingKVA = limitKVA < lockedRotorKVA ? limitKVA : lockedRotorKVA;
        } else {
            startingKVA = lockedRotorKVA * StartMultiplier();
        }
        m_txtStartingKVA->setText(FormatFixed(startingKVA, 2));
    } catch (const CError& e) {
        Report(e);
    }
}

// Selects a method by its code, as ShowLoad does for a stored motor. A code that is not in the
// list changes nothing.
void frmMtrLoad::SelectStartMethod(qint32 method) {
    for (int i = 0; i < m_cboStartMethod->count(); ++i) {
        if (m_cboStartMethod->itemData(i).toInt() == method) {
            // Showing a stored choice must not bring up the warning meant for a new one.
            m_bShowStarterWarning = false;
            // Setting the index it already has raises no signal, so the rules are run by hand;
            // otherwise the Advanced button could keep the wrong state.
            if (m_cboStartMethod->currentIndex() == i)
                StartMethodChosen();
            else
                m_cboStartMethod->setCurrentIndex(i);
            return;
        }
    }
}

void frmMtrLoad::CodeLetterChosen() {
    // A cleared selection is no choice, and calculating without a letter would only raise an
    // error.
    if (m_cboCodeLetter->currentIndex() < 0)
        return;
    const QString letter = m_cboCodeLetter->currentText();
    // Choosing the same letter again keeps a starting kVA that was typed over.
    if (letter == m_sLastCodeLetter)
        return;
    Action action(*this);
    CalcStartingKVA();
    m_sLastCodeLetter = letter;
}

void frmMtrLoad::StartMethodChosen() {
    const int position = m_cboStartMethod->currentIndex();
    if (position == m_lLastStartMethodIndex)
        return;
    Action action(*this);
    CalcStartingKVA();
    const qint32 method = SelectedStartMethod();
    m_cmdAdvanced->setEnabled(method == StartingMethodCode::SolidState);
    // The warning comes once, for the first choice of a method other than across the line; after
    // that the flag stays down until the defaults are set again.
    if (m_bShowStarterWarning && method != StartingMethodCode::AcrossTheLine) {
        ShowMessage(LoadResString(800), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("WARNING"),
                    this);
        m_bShowStarterWarning = false;
    }
    m_lLastStartMethodIndex = position;
}

void frmMtrLoad::LoadedChosen(bool loaded) {
    double pf = 0;
    // With no power factor in the box there is nothing to convert.
    if (!HoldsNumber(m_txtStartingPF, &pf))
        return;
    // A power factor never goes above 1 on the way back from unloaded.
    m_txtStartingPF->setText(
        FormatGeneral(loaded ? std::min(pf / kUnloadedFactor, 1.0) : pf * kUnloadedFactor));
}

void frmMtrLoad::Advanced() {
    // String 755 is the caption FillStartMethods gives to code 6, so the dialog opens for that
    // entry only.
    if (m_cboStartMethod->currentText() != LoadResString(755))
        return;
    {
        // The inner block ends the life of the dialog before the calculation starts.
        frmSSCurrentLimit dialog(this);
        dialog.SetParentForm(this);
        RunModal(&dialog);
    }
    Action action(*this);
    // Runs however the dialog was closed, because the result of RunModal is not looked at.
    CalcStartingKVA();
}

// ---- The edit copy and the write into the load ----

void frmMtrLoad::ShowLoad(const CLoad& load) {
    // Spans the whole method, so the many rules set off while filling the controls show one error
    // at most.
    Action action(*this);
    const CMtrLoad& motor = AsMtr(load);
    (motor.StartsLoaded() ? m_optLoaded : m_optUnloaded)->setChecked(true);
    // The entry method comes before all texts, because switching it runs ResetPowerEntry, which
    // empties the boxes and clears the code letter. A size set earlier would be lost.
    switch (motor.DataEntryMethod()) {
    case MotorEntryMethod::Horsepower:
        optHorsepower()->setChecked(true);
        m_txtPower->setText(FormatGeneral(motor.HP()));
        break;
    case MotorEntryMethod::RunningKW:
        optRunningKW()->setChecked(true);
        m_txtPower->setText(FormatGeneral(motor.RunningRealPower() / 1000.0));
        break;
    case MotorEntryMethod::Current:
        optAmps()->setChecked(true);
        // Setting this text starts no estimate while the running amps are blank, and setting the
        // running amps has no rule of its own.
        m_txtPower->setText(FormatGeneral(motor.StartingAmps()));
        m_txtRunAmps->setText(FormatGeneral(motor.RunningAmps()));
        break;
    default:
        break;
    }
    // Replaces the letter the estimate may have picked. A stored letter that is not in the list
    // leaves the estimated one, or none.
    const int letter = m_cboCodeLetter->findText(motor.CodeLetter(), Qt::MatchExactly);
    if (letter >= 0)
        m_cboCodeLetter->setCurrentIndex(letter);
    // Has to precede the starting method, whose selection calculates with this limit.
    m_lSolidStateCurrentLimit = motor.SolidStateCurrentLimit();
    SelectStartMethod(motor.StartingMethod());
    // The stored starting values, whatever the rules above worked out.
    m_txtStartingKVA->setText(FormatGeneral(motor.StartingAppPower() / 1000.0));
    m_txtStartingPF->setText(FormatGeneral(motor.StartingPF()));
    m_chkFirePump->setChecked(motor.FirePump());
    // The size texts count as estimated, so that leaving a box the user did not change keeps
    // the stored starting values.
    m_sLastPowerText = TrimBlanks(m_txtPower->text());
    m_sLastRunAmpsText = TrimBlanks(m_txtRunAmps->text());
}

// Writes the boxes into the load and derives running kW and kVA from whichever size was entered.
// Only the field belonging to the chosen method is set: HP for horsepower, the two currents for
// amps. The load takes W and VA, so each kW or kVA figure is multiplied by 1000.
void frmMtrLoad::UpdateOwnFields(CLoad& load) {
    CMtrLoad& motor = AsMtr(load);
    motor.SetStartsLoaded(m_optLoaded->isChecked());
    double runningKW = 0;
    double runningKVA = 0;
    switch (EntryMethod()) {
    case MotorEntryMethod::RunningKW:
        motor.SetDataEntryMethod(MotorEntryMethod::RunningKW);
        runningKW = ReadNumber(m_txtPower);
        runningKVA = Table().RunningKVAFromRunningKW(runningKW);
        break;
    case MotorEntryMethod::Current: {
        motor.SetDataEntryMethod(MotorEntryMethod::Current);
        motor.SetStartingAmps(ReadNumber(m_txtPower));
        const double runningAmps = ReadNumber(m_txtRunAmps);
        motor.SetRunningAmps(runningAmps);
        // Goes from current to kVA to kW, the reverse of the other two methods, which start from
        // kW. The full root of 3 applies here, as in CalcStartingKVA.
        runningKVA = RunningKVAFromAmps(runningAmps, PhaseRoot());
        runningKW = Table().RunningKWFromRunningKVA(runningKVA);
        break;
    }
    default: {
        motor.SetDataEntryMethod(MotorEntryMethod::Horsepower);
        const double hp = ReadNumber(m_txtPower);
        motor.SetHP(hp);
        runningKW = Table().RunningKWFromHP(hp);
        runningKVA = Table().RunningKVAFromRunningKW(runningKW);
        break;
    }
    }
    motor.SetRunningRealPower(runningKW * 1000.0);
    motor.SetRunningAppPower(runningKVA * 1000.0);
    motor.SetStartingAppPower(ReadNumber(m_txtStartingKVA) * 1000.0);
    // The test below is a negated range, which also refuses a value that is not a number, since
    // all comparisons with it are false. Exactly 0 and 1 pass; 1.01 raises the error.
    const double startingPF = ReadNumber(m_txtStartingPF);
    // The keys allow any decimal: a power factor outside 0 to 1 must not reach the load.
    if (!(startingPF >= 0.0 && startingPF <= 1.0))
        throw CError(16, QStringLiteral("frmMtrLoad::UpdateLoad"),
                     QStringLiteral("Starting power factor out of range."));
    motor.SetStartingPF(startingPF);
    // No selection is stored as an empty letter. ShowLoad finds no entry for it and then leaves
    // the list as it is.
    motor.SetCodeLetter(m_cboCodeLetter->currentIndex() < 0 ? QString() : m_cboCodeLetter->currentText());
    motor.SetFirePump(m_chkFirePump->isChecked());
    motor.SetStartingMethod(SelectedStartMethod());
    // Stored for every starting method, so a limit survives a change to another method and back.
    motor.SetSolidStateCurrentLimit(m_lSolidStateCurrentLimit);
}

// Tells a blank box from one whose text is not a number; a missing box counts as blank.
QString frmMtrLoad::NotNumericText(const QLineEdit* box) const {
    if (!box || TrimBlanks(box->text()).isEmpty())
        return QStringLiteral("Value can not be blank.");
    return ErrorDialogTextRaw(CError::TypeMismatch(QStringLiteral("frmMtrLoad::UpdateLoad")));
}

// Makes the same distinction as NotNumericText, so text and icon of one message agree. A change to
// either test belongs in both.
MsgIcon frmMtrLoad::NotNumericIcon(const QLineEdit* box) const {
    return !box || TrimBlanks(box->text()).isEmpty() ? MsgIcon::Exclamation : MsgIcon::Stop;
}
