/*
 * Lets the user enter a power system's ratings and limits, and carries them between the controls
 * and a CPwrSys model. The constructor builds the controls, then captions them, then connects the
 * rules. The lists must be filled before the voltage, connection and rise/duty setters run,
 * because those setters look for a matching row. An edit takes one of two paths: CheckEntry tests
 * a single box and passes it to m_pPowerSystem when one is set, while Store reads every field into
 * a given model, all or nothing. Altitude and temperature appear in the units of m_MetricUnits,
 * with the model's own value remembered beside each box.
 */
#include "panPwrSys.h"

#include "CDbConnection.h"
#include "CPwrSys.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "EntryCheck.h"
#include "KeyFilters.h"
#include "NamedControls.h"
#include "OptionButtons.h"
#include "Twips.h"
#include "mdlConvert.h"
#include "mdlFormat.h"
#include "mdlProjectChanged.h"
#include "mdlResources.h"
#include "mdlUtility.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr double kBoxWidth = 975; // twips

// Store failures all carry this source, whichever getter raised them; StoreStep puts it in.
const QString kStore = QStringLiteral("panPwrSys::Store");

// The voltages offered when the database cannot give its own.
const char* const kFixedVoltages[] = {"190", "200", "208", "220", "240", "380", "400", "416", "480", "600"};

// One row of the rise/duty list: the caption's string number and the code kept as the row's item
// data.
struct RiseDutyRow {
    int stringId;
    qint32 code;
};
// The codes run against the row order: row 0 holds code 4 and row 4 holds code 0. Look a row up by
// its code and never take the row index for the code.
const RiseDutyRow kRiseDutyRows[] = {{524, 4}, {523, 3}, {522, 2}, {521, 1}, {520, 0}};

// Text that is not a number is a type mismatch, named by its field so the error box says which.
double ParseBox(const QLineEdit* box, const QString& source, const char* what) {
    double value = 0;
    if (!TryParseNumber(box->text(), &value))
        throw CError(ErrNum::TypeMismatch, source,
                     QStringLiteral("The %1 entered is not a number").arg(QLatin1String(what)));
    return value;
}

// Rounds a fraction instead of refusing it, so "15.4" reads as 15. CheckEntry is the place where a
// fraction in a whole-number box is turned down.
qint32 ParseWholeBox(const QLineEdit* box, const QString& source, const char* what) {
    return RoundToLong(ParseBox(box, source, what), source);
}

// The item data of the selected row; raises when nothing is selected.
qint32 SelectedCode(const QComboBox* list, const QString& source, const QString& what) {
    const int row = list->currentIndex();
    if (row < 0)
        throw CError(ErrNum::InvalidArgument, source, QStringLiteral("No %1 selected").arg(what));
    return list->itemData(row).toInt();
}

// Gives the first row whose item data equals the code, or -1 when none does. The -1 can go
// straight to setCurrentIndex, where it clears the selection; the setters rely on that before they
// raise.
int RowWithCode(const QComboBox* list, qint32 code) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->itemData(row).toInt() == code)
            return row;
    }
    return -1;
}

// Builds the error and leaves the throw to the caller, which clears the selection first. Voltage
// 230 missing from the list reads "No voltage 230 in the list".
CError NoMatchingRow(const QString& source, const QString& what, qint32 value) {
    return CError(ErrNum::InvalidArgument, source,
                  QStringLiteral("No %1 %2 in the list").arg(what).arg(value));
}

// A store step: its failure carries the step's number and description under the store's name.
template <typename Step> void StoreStep(Step step) {
    // An unreadable altitude, for instance, arrives with the source panPwrSys::Altitude and leaves
    // with panPwrSys::Store, its number and text unchanged. Exceptions other than CError pass
    // through as they are.
    try {
        step();
    } catch (const CError& e) {
        throw CError(e.Number(), kStore, e.Description());
    }
}

} // namespace

// The order matters: captions need the controls, and the rules come last so that the starting
// ticks and the filling of the rise/duty list run none of them.
panPwrSys::panPwrSys(QWidget* parent) : QWidget(parent) {
    BuildControls();
    SetCaptions();
    ConnectRules();
}

// The boxes are child widgets, deleted by QWidget's destructor after this class's own fields are
// gone. Their checks capture this and would then read dead fields, so they are taken off here
// first.
panPwrSys::~panPwrSys() {
    // The boxes' checks go with the boxes; none may run while the panel is half gone.
    for (QLineEdit* box :
         {txtAltitude, txtAmbTemp, txtParallelSets, txtMaxVoltDip, txtMaxFreqDip, txtMaxHarmonics})
        SetEntryCheck(box, nullptr);
}

// Creates the controls, sets their starting state and lays them out. No text is set here;
// SetCaptions does that.
void panPwrSys::BuildControls() {
    lblProjName = Named<QLabel>("lblProjName", this);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    lblProjName->setFont(bold);

    lblVolts = Named<QLabel>("lblVolts", this);
    cboVolts = Named<QComboBox>("cboVolts", this);
    lblConn = Named<QLabel>("lblConn", this);
    cboConn = Named<QComboBox>("cboConn", this);

    // Radio buttons with the same parent exclude one another. Giving each group box its own
    // buttons keeps the frequency choice and the fuel choice independent.
    fraFreq = Named<QGroupBox>("fraFreq", this);
    optFreq60 = Named<QRadioButton>("optFreq60", fraFreq);
    optFreq50 = Named<QRadioButton>("optFreq50", fraFreq);
    auto* freqLayout = new QVBoxLayout(fraFreq);
    freqLayout->addWidget(optFreq60);
    freqLayout->addWidget(optFreq50);
    optFreq60->setChecked(true);

    fraFuel = Named<QGroupBox>("fraFuel", this);
    optDiesel = Named<QRadioButton>("optDiesel", fraFuel);
    optGas = Named<QRadioButton>("optGas", fraFuel);
    optLP = Named<QRadioButton>("optLP", fraFuel);
    optGasoline = Named<QRadioButton>("optGasoline", fraFuel);
    optAnyFuel = Named<QRadioButton>("optAnyFuel", fraFuel);
    auto* fuelLayout = new QVBoxLayout(fraFuel);
    for (QRadioButton* option : {optDiesel, optGas, optLP, optGasoline, optAnyFuel})
        fuelLayout->addWidget(option);
    optDiesel->setChecked(true);

    lblAltRise = Named<QLabel>("lblAltRise", this);
    cboAltTempRise = Named<QComboBox>("cboAltTempRise", this);

    lblParallelSets = Named<QLabel>("lblParallelSets", this);
    txtParallelSets = NumberBox("txtParallelSets", this, kBoxWidth);
    updParallelSets = SpinFor("updParallelSets", txtParallelSets, 1, 16, 1, this);
    lblParallelSetsRange = Named<QLabel>("lblParallelSetsRange", this);

    lblAltitude = Named<QLabel>("lblAltitude", this);
    txtAltitude = NumberBox("txtAltitude", this, kBoxWidth);
    lblAltitudeUnits = Named<QLabel>("lblAltitudeUnits", this);
    lblAmbTemp = Named<QLabel>("lblAmbTemp", this);
    txtAmbTemp = NumberBox("txtAmbTemp", this, kBoxWidth);
    lblAmbTempUnits = Named<QLabel>("lblAmbTempUnits", this);

    Line1 = Named<QFrame>("Line1", this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    lblEnableVoltDip = Named<QLabel>("lblEnableVoltDip", this);
    txtMaxVoltDip = NumberBox("txtMaxVoltDip", this, kBoxWidth);
    updMaxVoltDip = SpinFor("updMaxVoltDip", txtMaxVoltDip, 5, 35, 5, this);
    chkEnableFreqDip = Named<QCheckBox>("chkEnableFreqDip", this);
    txtMaxFreqDip = NumberBox("txtMaxFreqDip", this, kBoxWidth);
    updMaxFreqDip = SpinFor("updMaxFreqDip", txtMaxFreqDip, 5, 25, 5, this);
    chkEnableHarm = Named<QCheckBox>("chkEnableHarm", this);
    txtMaxHarmonics = NumberBox("txtMaxHarmonics", this, kBoxWidth);
    updMaxHarmonics = SpinFor("updMaxHarmonics", txtMaxHarmonics, 5, 20, 5, this);
    // Both ticks start off, and LimitSwitch runs only when a tick changes, so the matching
    // disabled state has to be set by hand here.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtMaxFreqDip, updMaxFreqDip, txtMaxHarmonics, updMaxHarmonics})
        w->setEnabled(false);

    // Top to bottom; the grid's last column takes the spare width, so the title and the line
    // follow the panel's width, and the last row the spare height. A number box carries its spin
    // button against its right edge and its range or units label beside it.
    auto* grid = new QGridLayout(this);
    const int margin = TwipsToPixelsX(100, this);
    grid->setContentsMargins(0, 0, margin, 0);
    // A long project name must not widen the panel; the title shows what fits.
    lblProjName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    int row = 0;
    grid->addWidget(lblProjName, row++, 0, 1, 3);
    // Both row helpers hold row by reference and move it on, so the order of the calls below is
    // the order on screen.
    auto addRow = [&](QWidget* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    // Boxes without a spin button leave a gap of this width in its place.
    const int spinWidth = updParallelSets->sizeHint().width();
    auto addBoxRow = [&](QWidget* label, QLineEdit* box, CSpinButton* spin, QWidget* after = nullptr) {
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(box);
        if (spin)
            cell->addWidget(spin);
        else
            cell->addSpacing(spinWidth); // the units line up with the range label
        if (after) {
            cell->addSpacing(TwipsToPixelsX(90, this));
            cell->addWidget(after);
        }
        cell->addStretch(1);
        grid->addWidget(label, row, 0);
        // The cell spans columns 1 and 2, so a long range or units label does not widen the column
        // that holds the combo boxes.
        grid->addLayout(cell, row, 1, 1, 2);
        ++row;
    };
    addRow(lblVolts, cboVolts);
    addRow(lblConn, cboConn);
    grid->addWidget(fraFreq, row, 0, Qt::AlignTop);
    grid->addWidget(fraFuel, row, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // The two group boxes share one grid row, so row moves on once for both.
    ++row;
    addRow(lblAltRise, cboAltTempRise);
    addBoxRow(lblParallelSets, txtParallelSets, updParallelSets, lblParallelSetsRange);
    addBoxRow(lblAltitude, txtAltitude, nullptr, lblAltitudeUnits);
    addBoxRow(lblAmbTemp, txtAmbTemp, nullptr, lblAmbTempUnits);
    grid->addWidget(Line1, row++, 0, 1, 3);
    addBoxRow(lblEnableVoltDip, txtMaxVoltDip, updMaxVoltDip);
    addBoxRow(chkEnableFreqDip, txtMaxFreqDip, updMaxFreqDip);
    addBoxRow(chkEnableHarm, txtMaxHarmonics, updMaxHarmonics);
    grid->setColumnStretch(2, 1);
    // By now row is one past the last control row, so the stretch goes to an empty row and the
    // controls stay packed at the top.
    grid->setRowStretch(row, 1);

    // Tab order follows the controls top to bottom.
    QWidget* previous = nullptr;
    // setTabOrder links one pair at a time, so each control is chained to the one before it. A new
    // control has to be put in this list at its place on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cboVolts, cboConn, optFreq60, optFreq50, optDiesel, optGas, optLP, optGasoline, optAnyFuel,
             cboAltTempRise, txtParallelSets, txtAltitude, txtAmbTemp, txtMaxVoltDip, chkEnableFreqDip,
             txtMaxFreqDip, chkEnableHarm, txtMaxHarmonics}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void panPwrSys::SetCaptions() {
    lblVolts->setText(LoadResString(140));
    lblConn->setText(LoadResString(141));
    fraFreq->setTitle(LoadResString(143));
    optFreq60->setText(QStringLiteral("60 ") + LoadResString(504));
    optFreq50->setText(QStringLiteral("50 ") + LoadResString(504));
    fraFuel->setTitle(LoadResString(144));
    optDiesel->setText(LoadResString(145));
    optGas->setText(LoadResString(146));
    optLP->setText(LoadResString(147));
    optGasoline->setText(LoadResString(148));
    optAnyFuel->setText(LoadResString(149));
    lblAltRise->setText(LoadResString(150));
    lblParallelSets->setText(LoadResString(151));
    lblAltitude->setText(LoadResString(152));
    lblAmbTemp->setText(LoadResString(153));
    lblEnableVoltDip->setText(LoadResString(154));
    chkEnableFreqDip->setText(LoadResString(155));
    chkEnableHarm->setText(LoadResString(156));

    FillRiseDutyList(cboAltTempRise);

    // The 1 and 16 repeat the limits given to updParallelSets in BuildControls; change both places
    // together.
    lblParallelSetsRange->setText(QStringLiteral("( ") + FormatGeneral(1) + QStringLiteral(" - ") +
                                  FormatGeneral(16) + QStringLiteral(" )"));
    // The unit captions come with the first unit setting.
    lblAltitudeUnits->setText(LoadResString(501));
    // 501 and 503 are the captions SetMetricUnits picks for false; for true it picks 500 and 502.
    lblAmbTempUnits->setText(LoadResString(503));
}

// Ties the controls to three kinds of work: entry checks on the six boxes, rules that enable or
// lock controls, and the mark that the project has changed.
void panPwrSys::ConnectRules() {
    SetEntryCheck(txtAltitude, [this] { return CheckEntry(FieldAltitude); });
    SetEntryCheck(txtAmbTemp, [this] { return CheckEntry(FieldAmbTemp); });
    SetEntryCheck(txtParallelSets, [this] { return CheckEntry(FieldParallelSets); });
    SetEntryCheck(txtMaxVoltDip, [this] { return CheckEntry(FieldMaxVoltDip); });
    SetEntryCheck(txtMaxFreqDip, [this] { return CheckEntry(FieldMaxFreqDip); });
    SetEntryCheck(txtMaxHarmonics, [this] { return CheckEntry(FieldMaxHarmonics); });

    for (QLineEdit* box : {txtMaxVoltDip, txtMaxFreqDip, txtMaxHarmonics})
        BindDigitKeys(box);

    // A refused entry switches its spin button's checks off; its next change switches them on.
    for (CSpinButton* spin : {updParallelSets, updMaxVoltDip, updMaxFreqDip, updMaxHarmonics})
        connect(spin, &CSpinButton::Change, this, [spin] { SetCausesValidation(spin, true); });

    // toggled: a tick set from code runs the rule as a click does.
    connect(chkEnableFreqDip, &QCheckBox::toggled, this,
            [this] { LimitSwitch(chkEnableFreqDip, txtMaxFreqDip, updMaxFreqDip); });
    connect(chkEnableHarm, &QCheckBox::toggled, this,
            [this] { LimitSwitch(chkEnableHarm, txtMaxHarmonics, updMaxHarmonics); });
    // This signal comes for changes by the user and by code alike, but not when the same row is
    // set again; SetConnectionCode covers that case itself.
    connect(cboConn, &QComboBox::currentIndexChanged, this, [this] { ConnectionClick(); });

    // Only the user's own changes mark the project as changed: the signals below are not raised
    // by Display, the unit switch, the connection rule or the lists being filled.
    const auto changed = [] { SetProjectChanged(true); };
    // setText does not raise textEdited, setCurrentIndex does not raise activated, and setChecked
    // does not raise clicked. Swapping in textChanged, currentIndexChanged or toggled would mark a
    // project as changed merely by showing it.
    for (QLineEdit* box :
         {txtAltitude, txtAmbTemp, txtParallelSets, txtMaxVoltDip, txtMaxFreqDip, txtMaxHarmonics})
        connect(box, &QLineEdit::textEdited, this, changed);
    for (QComboBox* list : {cboVolts, cboConn, cboAltTempRise})
        connect(list, &QComboBox::activated, this, changed);
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{optFreq60, optFreq50, optDiesel, optGas, optLP, optGasoline,
                                                 optAnyFuel, chkEnableFreqDip, chkEnableHarm})
        connect(button, &QAbstractButton::clicked, this, changed);
    // Stepping a spin button is not typing in its box, so the arrows are connected in their own
    // right.
    for (CSpinButton* spin : {updParallelSets, updMaxVoltDip, updMaxFreqDip, updMaxHarmonics})
        for (QToolButton* arrow : {spin->UpButton(), spin->DownButton()})
            connect(arrow, &QToolButton::clicked, this, changed);
}

// ---- Lists ---------------------------------------------------------------------------------

CDbRows panPwrSys::QueryConnections(const QString& connectString) {
    // The connection object lives only for this call, while the rows are used after it is gone.
    CDbConnection db;
    db.Open(connectString);
    return QueryConnections(db);
}

CDbRows panPwrSys::QueryVoltages(const QString& connectString) {
    CDbConnection db;
    db.Open(connectString);
    return QueryVoltages(db);
}

CDbRows panPwrSys::QueryConnections(const CDbConnection& db) {
    // The rows keep the table's own order. SetConnections reads the columns "Connection Type",
    // "ID" and "Phases" from them by name.
    return db.Select(QStringLiteral("Select * from Connections ORDER BY rowid"));
}

CDbRows panPwrSys::QueryVoltages(const CDbConnection& db) {
    // Each voltage once, in the order the table first holds it.
    return db.Select(
        QStringLiteral("Select VoltageLL from [Gensets] GROUP BY VoltageLL ORDER BY min(rowid)"));
}

QStringList panPwrSys::FixedVoltages() {
    QStringList volts;
    for (const char* v : kFixedVoltages)
        volts << QLatin1String(v);
    return volts;
}

void panPwrSys::FillRiseDutyList(QComboBox* list) {
    for (const RiseDutyRow& r : kRiseDutyRows)
        list->addItem(LoadResString(r.stringId), r.code);
    // A combo box selects its first item by itself when it was empty. Clearing that makes RiseDuty
    // raise until a row is really chosen.
    list->setCurrentIndex(-1);
}

// The two lists fail differently. A failure with the connections is thrown to the caller, since
// there is nothing to put in their place. A failure with the voltages leaves the fixed list in the
// box and is returned, so the caller can report it and carry on; nullopt means both lists came
// from the database.
std::optional<CError> panPwrSys::FillLists(const QString& connectString) {
    SetConnections(QueryConnections(connectString));
    CDbRows voltages;
    try {
        voltages = QueryVoltages(connectString);
    } catch (const CError& e) {
        // SetVoltages has not run yet at this point, so the fixed list must be filled here. In the
        // second catch below, SetVoltages has already done it.
        FillFixedVoltages();
        return e;
    }
    try {
        SetVoltages(voltages);
    } catch (const CError& e) {
        return e;
    }
    return std::nullopt;
}

void panPwrSys::FillFixedVoltages() {
    const QSignalBlocker blocker(cboVolts);
    // SetVoltages may have stopped halfway, so its rows are dropped before the fixed ones go in.
    cboVolts->clear();
    cboVolts->addItems(FixedVoltages());
    cboVolts->setCurrentIndex(-1);
}

// Takes all the rows or none. If the third row lacks its voltage, the two already added are
// replaced by the fixed list and the error goes on to the caller. An empty result takes the same
// way, through the throw inside the try block.
void panPwrSys::SetVoltages(const CDbRows& rows) {
    const QString source = QStringLiteral("panPwrSys::Voltages");
    try {
        const QSignalBlocker blocker(cboVolts);
        cboVolts->clear();
        if (rows.IsEmpty())
            throw CError(DbErr::MissingValue(), source, QStringLiteral("No current record"));
        // The text is the only record of the voltage, as no item data is kept. Voltage and
        // SetVoltage parse it back, so it must stay a plain number.
        for (const QSqlRecord& row : rows)
            cboVolts->addItem(FormatGeneral(RequiredDouble(row, QStringLiteral("VoltageLL"), source)));
        cboVolts->setCurrentIndex(-1);
    } catch (const CError&) {
        FillFixedVoltages();
        throw;
    }
}

// Fills the list and m_Phases side by side: entry n of m_Phases belongs to row n, and Phases
// relies on it. Signals are blocked, so ConnectionClick does not run for the passing selections
// made here.
void panPwrSys::SetConnections(const CDbRows& rows) {
    const QString source = QStringLiteral("panPwrSys::Connections");
    const QSignalBlocker blocker(cboConn);
    cboConn->clear();
    m_Phases.clear();
    if (rows.IsEmpty())
        throw CError(DbErr::MissingValue(), source, QStringLiteral("No current record"));
    for (const QSqlRecord& row : rows) {
        // All three values are read before anything is added, so a row that raises cannot leave
        // the list and m_Phases with different lengths.
        const QString name = RequiredText(row, QStringLiteral("Connection Type"), source);
        const qint32 id = RequiredLong(row, QStringLiteral("ID"), source);
        const qint32 phases = RequiredLong(row, QStringLiteral("Phases"), source);
        cboConn->addItem(name, id);
        m_Phases.append(phases);
        // Adding to an empty list selects the first row. Clearing inside the loop keeps the list
        // without a selection even when a later row raises.
        cboConn->setCurrentIndex(-1);
    }
}

// ---- Fields ----------------------------------------------------------------------------------

QString panPwrSys::ProjectName() const {
    return lblProjName->text();
}

void panPwrSys::SetProjectName(const QString& sName) {
    lblProjName->setText(sName);
}

qint32 panPwrSys::Voltage() const {
    const QString source = QStringLiteral("panPwrSys::Voltage");
    if (cboVolts->currentIndex() < 0)
        throw CError(ErrNum::InvalidArgument, source, QStringLiteral("No voltage selected"));
    return RoundToLong(ParseNumber(cboVolts->currentText(), source), source);
}

// Compares numbers, not text, so the way a voltage is written in the list does not matter. When no
// row matches, the old selection is cleared before the raise, so the panel never goes on showing a
// voltage that was not asked for.
void panPwrSys::SetVoltage(qint32 lVolts) {
    for (int row = 0; row < cboVolts->count(); ++row) {
        double volts = 0;
        if (TryParseNumber(cboVolts->itemText(row), &volts) && volts == lVolts) {
            cboVolts->setCurrentIndex(row);
            return;
        }
    }
    cboVolts->setCurrentIndex(-1);
    throw NoMatchingRow(QStringLiteral("panPwrSys::Voltage"), QStringLiteral("voltage"), lVolts);
}

qint32 panPwrSys::ConnectionCode() const {
    return SelectedCode(cboConn, QStringLiteral("panPwrSys::ConnectionCode"), QStringLiteral("connection"));
}

void panPwrSys::SetConnectionCode(qint32 lCode) {
    // An unknown code gives row -1, which still passes through the selection and its rule below;
    // the raise comes only afterwards.
    const int row = RowWithCode(cboConn, lCode);
    if (row == cboConn->currentIndex())
        ConnectionClick(); // a selection made again still runs the rule
    else
        cboConn->setCurrentIndex(row);
    if (row < 0)
        throw NoMatchingRow(QStringLiteral("panPwrSys::ConnectionCode"), QStringLiteral("connection"), lCode);
}

// Reads 50 whenever the 60 button is off, even if neither button is on.
qint32 panPwrSys::Freq() const {
    return optFreq60->isChecked() ? 60 : 50;
}

void panPwrSys::SetFreq(qint32 lFreq) {
    SetOptionChecked(optFreq60, lFreq == 60);
    SetOptionChecked(optFreq50, lFreq == 50);
}

// 0 stands for optAnyFuel and is also the answer when no button is on. SetFuel uses the same
// numbers, so change the two together.
qint32 panPwrSys::Fuel() const {
    if (optDiesel->isChecked())
        return 1;
    if (optGas->isChecked())
        return 2;
    if (optLP->isChecked())
        return 3;
    if (optGasoline->isChecked())
        return 4;
    return 0;
}

void panPwrSys::SetFuel(qint32 lFuel) {
    SetOptionChecked(optDiesel, lFuel == 1);
    SetOptionChecked(optGas, lFuel == 2);
    SetOptionChecked(optLP, lFuel == 3);
    SetOptionChecked(optGasoline, lFuel == 4);
    SetOptionChecked(optAnyFuel, lFuel == 0);
}

qint32 panPwrSys::GensetsInParallel() const {
    return ParseWholeBox(txtParallelSets, QStringLiteral("panPwrSys::GensetsInParallel"),
                         "number of gensets in parallel");
}

// Writes the text only; the range is not looked at here.
void panPwrSys::SetGensetsInParallel(qint32 lSets) {
    txtParallelSets->setText(FormatGeneral(lSets));
}

qint32 panPwrSys::RiseDuty() const {
    return SelectedCode(cboAltTempRise, QStringLiteral("panPwrSys::RiseDuty"),
                        QStringLiteral("temperature rise / duty"));
}

void panPwrSys::SetRiseDuty(qint32 lCode) {
    const int row = RowWithCode(cboAltTempRise, lCode);
    cboAltTempRise->setCurrentIndex(row);
    if (row < 0)
        throw NoMatchingRow(QStringLiteral("panPwrSys::RiseDuty"), QStringLiteral("temperature rise / duty"),
                            lCode);
}

// Gives the number as it stands in the box, in the units now shown, whereas SetAltitude takes
// metres. Use ModelValueOf for the value the model needs; AmbTemp and SetAmbTemp differ in the
// same way.
double panPwrSys::Altitude() const {
    return ParseBox(txtAltitude, QStringLiteral("panPwrSys::Altitude"), "altitude");
}

void panPwrSys::SetAltitude(double dMeters) {
    // m_shownAltitude keeps the exact model value along with what it put in the box, so untouched
    // text can later be traded back for that value without rounding.
    m_shownAltitude.Show(txtAltitude, dMeters, m_MetricUnits);
}

double panPwrSys::AmbTemp() const {
    return ParseBox(txtAmbTemp, QStringLiteral("panPwrSys::AmbTemp"), "ambient temperature");
}

void panPwrSys::SetAmbTemp(double dCelsius) {
    m_shownAmbTemp.Show(txtAmbTemp, dCelsius, m_MetricUnits);
}

qint32 panPwrSys::MaxVoltageDip() const {
    return ParseWholeBox(txtMaxVoltDip, QStringLiteral("panPwrSys::MaxVoltageDip"), "maximum voltage dip");
}

void panPwrSys::SetMaxVoltageDip(qint32 lDip) {
    txtMaxVoltDip->setText(FormatGeneral(lDip));
}

qint32 panPwrSys::MaxFreqDip() const {
    return ParseWholeBox(txtMaxFreqDip, QStringLiteral("panPwrSys::MaxFreqDip"), "maximum frequency dip");
}

void panPwrSys::SetMaxFreqDip(qint32 lDip) {
    txtMaxFreqDip->setText(FormatGeneral(lDip));
}

bool panPwrSys::MaxFreqDipEnabled() const {
    return chkEnableFreqDip->isChecked();
}

void panPwrSys::SetMaxFreqDipEnabled(bool bEnabled) {
    // A change of the tick raises toggled, and through it LimitSwitch enables the box and tells
    // the model.
    chkEnableFreqDip->setChecked(bEnabled);
}

qint32 panPwrSys::MaxHarmonics() const {
    return ParseWholeBox(txtMaxHarmonics, QStringLiteral("panPwrSys::MaxHarmonics"), "maximum harmonics");
}

void panPwrSys::SetMaxHarmonics(qint32 lTHD) {
    txtMaxHarmonics->setText(FormatGeneral(lTHD));
}

bool panPwrSys::MaxHarmonicsEnabled() const {
    return chkEnableHarm->isChecked();
}

void panPwrSys::SetMaxHarmonicsEnabled(bool bEnabled) {
    if (bEnabled && HarmonicsLocked()) {
        // The tick is already off; the model must follow it all the same.
        chkEnableHarm->setChecked(false);
        // With the tick already off, setChecked raises no signal, so LimitSwitch is called
        // directly to pass the off state to the model.
        LimitSwitch(chkEnableHarm, txtMaxHarmonics, updMaxHarmonics);
        return;
    }
    chkEnableHarm->setChecked(bEnabled);
}

// Gives 0 when no connection is selected. StorePhases tests the row first, so that this case gets
// its own message.
qint32 panPwrSys::Phases() const {
    const int row = cboConn->currentIndex();
    if (row < 0 || row >= m_Phases.size())
        return 0;
    return m_Phases.at(row);
}

QWidget* panPwrSys::ActiveCtrl() const {
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the panel itself, so focus on the bare panel counts as none.
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

// ---- Units -----------------------------------------------------------------------------------

// A box that still shows the model's value is shown again from that value, so switching back
// and forth does not move it; other text is converted as it stands.
void panPwrSys::ConvertShownBox(QLineEdit* box, CShownValue& shown, bool toMetric) {
    if (shown.StandsFor(box)) {
        shown.Show(box, shown.Model(), toMetric);
        return;
    }
    // The text was typed over, so the remembered model value no longer belongs to it and must not
    // be used again.
    shown.Forget();
    double value = 0;
    if (!TryParseNumber(box->text(), &value)) {
        // Text that is no number cannot be converted, and leaving it would show it beside the
        // wrong unit.
        box->clear();
        return;
    }
    // The typed number is read in the old units, hence !toMetric, taken to the model's units, and
    // then shown in the new ones.
    box->setText(CShownValue::ShownText(shown.ToDisplay(shown.ToModel(value, !toMetric), toMetric)));
}

void panPwrSys::SetMetricUnits(bool bMetric) {
    lblAltitudeUnits->setText(LoadResString(bMetric ? 500 : 501));
    lblAmbTempUnits->setText(LoadResString(bMetric ? 502 : 503));
    // Only a real switch converts the boxes. Without this test, a second call with the same
    // setting would convert typed numbers again.
    if (bMetric != m_MetricUnits) {
        ConvertShownBox(txtAmbTemp, m_shownAmbTemp, bMetric);
        ConvertShownBox(txtAltitude, m_shownAltitude, bMetric);
    }
    // Set after the conversions, so if one of them raises, the panel still counts as being in its
    // old units.
    m_MetricUnits = bMetric;
}

// The model value a box's text stands for, in metres or degrees C by the panel's own units.
double panPwrSys::ModelValueOf(const QLineEdit* box, const CShownValue& shown) const {
    // Untouched text gives back the exact model value; parsing it instead would store the rounding
    // of the display.
    if (shown.StandsFor(box))
        return shown.Model();
    // Every box other than txtAltitude is taken for the ambient temperature, which affects the
    // error's source and wording.
    const bool altitude = box == txtAltitude;
    const double value = altitude
                             ? ParseBox(box, QStringLiteral("panPwrSys::Altitude"), "altitude")
                             : ParseBox(box, QStringLiteral("panPwrSys::AmbTemp"), "ambient temperature");
    return shown.ToModel(value, m_MetricUnits);
}

// The units setting may have changed while the panel was hidden, so it is asked for each time the
// panel is shown. Without an m_isMetric function the units stay as they are.
void panPwrSys::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_isMetric)
        return;
    // An exception must not leave a Qt event handler. If the setting cannot be read, the panel
    // opens in the units it had.
    try {
        SetMetricUnits(m_isMetric());
    } catch (...) {
    }
}

// ---- Rules -----------------------------------------------------------------------------------

bool panPwrSys::HarmonicsLocked() const {
    const int row = cboConn->currentIndex();
    if (row < 0)
        return false;
    const qint32 code = cboConn->itemData(row).toInt();
    return code == 3 || code == 6;
}

void panPwrSys::ConnectionClick() {
    if (HarmonicsLocked()) {
        // The tick goes off first: its signal makes LimitSwitch turn the limit off in the model
        // too, not just on screen.
        chkEnableHarm->setChecked(false);
        chkEnableHarm->setEnabled(false);
        txtMaxHarmonics->setEnabled(false);
        updMaxHarmonics->setEnabled(false);
        return;
    }
    chkEnableHarm->setEnabled(true);
    // The box follows the tick. Leaving a locked connection makes the tick available again but
    // does not restore it, so the box stays disabled until the user ticks it.
    if (chkEnableHarm->isChecked()) {
        txtMaxHarmonics->setEnabled(true);
        updMaxHarmonics->setEnabled(true);
    }
}

// Keeps the box and spin button in step with their tick and passes the tick to the model, if the
// panel has one.
void panPwrSys::LimitSwitch(QCheckBox* check, QLineEdit* box, CSpinButton* spin) {
    const bool on = check->isChecked();
    box->setEnabled(on);
    spin->setEnabled(on);
    if (!m_pPowerSystem)
        return;
    if (check == chkEnableFreqDip)
        m_pPowerSystem->SetMaxFreqDipEnabled(on);
    else
        m_pPowerSystem->SetMaxHarmonicsEnabled(on);
}

// Tests one box and passes its value to the model; true lets the entry stand, false means it was
// refused. The order is: tidy the text, deal with a blank, parse, test for a whole number, then
// let the model judge the value.
bool panPwrSys::CheckEntry(Field field) {
    struct Rule {
        QLineEdit* box;
        CSpinButton* spin;
        const char* blank; // the text a blank box becomes; nullptr: blank passes, nothing written
        bool whole;
        QString message;
    };
    const Rule rules[] = {
        {txtAltitude, nullptr, "0", false, QStringLiteral("Invalid altitude entered")},
        {txtAmbTemp, nullptr, "0", false, QStringLiteral("Invalid ambient temperature entered")},
        {txtParallelSets, updParallelSets, "1", true, QStringLiteral("Invalid number of gensets entered")},
        {txtMaxVoltDip, updMaxVoltDip, nullptr, true, QStringLiteral("Invalid voltage dip entered")},
        {txtMaxFreqDip, updMaxFreqDip, nullptr, true, QStringLiteral("Invalid frequecy dip entered")},
        {txtMaxHarmonics, updMaxHarmonics, nullptr, true, QStringLiteral("Invalid harmonic limit entered")},
    };
    // The table is indexed by field, so its rows must stand in the order of the Field values.
    const Rule& rule = rules[field];
    QLineEdit* box = rule.box;

    // Clears the colour of an earlier refusal; a box that fails again goes through RefuseEntry
    // below.
    SetBoxColour(box, BoxColour::Normal);
    const QString text = TrimBlanks(box->text());
    if (text != box->text())
        box->setText(text);
    if (text.isEmpty()) {
        // A blank limit is accepted without touching the model, which keeps its last value.
        if (!rule.blank)
            return true;
        // The filled-in text goes on through the tests below, so a blank altitude reaches the
        // model as 0 and a blank set count as 1.
        box->setText(QLatin1String(rule.blank));
    }

    auto refuse = [&] {
        if (rule.spin)
            SetCausesValidation(rule.spin, false);
        RefuseEntry(box, rule.message);
        return false;
    };

    double number = 0;
    if (!TryParseNumber(box->text(), &number))
        return refuse();
    try {
        const QString source = QStringLiteral("panPwrSys::CheckEntry");
        qint32 whole = 0;
        if (rule.whole) {
            whole = RoundToLong(number, source);
            // The small tolerance lets 5.0000001 pass as 5, while 5.5 is half a unit from any
            // whole number and is refused.
            if (std::fabs(number - whole) > 0.000001)
                return refuse();
        }
        // Without a model, only the form of the number has been tested; its limits have not.
        if (!m_pPowerSystem)
            return true;
        switch (field) {
        case FieldAltitude:
            // Goes through ModelValueOf and not number, because number is in the units shown and
            // the model wants metres.
            m_pPowerSystem->SetAltitude(ModelValueOf(txtAltitude, m_shownAltitude));
            break;
        case FieldAmbTemp:
            m_pPowerSystem->SetAmbTemp(ModelValueOf(txtAmbTemp, m_shownAmbTemp));
            break;
        case FieldParallelSets:
            m_pPowerSystem->SetGensetsInParallel(whole);
            break;
        case FieldMaxVoltDip:
            m_pPowerSystem->SetMaxVoltageDip(whole);
            break;
        case FieldMaxFreqDip:
            m_pPowerSystem->SetMaxFreqDip(whole);
            break;
        case FieldMaxHarmonics:
            m_pPowerSystem->SetMaxHarmonics(whole);
            break;
        }
    } catch (const CError&) {
        // A number too large to round and a value the model rejects both end here, so the user
        // sees the same message for either.
        return refuse();
    }
    return true;
}

// ---- Store -----------------------------------------------------------------------------------

// The phase count comes from the chosen connection, so a refusal names the connection: a stored
// default the catalogue lacks leaves none chosen, and "Invalid number of phases" alone would not
// say what to put right.
void panPwrSys::StorePhases(CPwrSys& oPS) const {
    const int row = cboConn->currentIndex();
    const qint32 phases = Phases();
    if (row < 0)
        throw CError(7, kStore,
                     QStringLiteral("Invalid number of phases: no %1 is selected").arg(lblConn->text()));
    if (phases != 1 && phases != 3)
        throw CError(7, kStore,
                     QStringLiteral("Invalid number of phases: the %1 \"%2\" has %3 phase(s)")
                         .arg(lblConn->text(), cboConn->itemText(row), FormatGeneral(phases)));
    // Reached only with 1 or 3 phases; a connection listed with 2, say, is refused above by its
    // name and count.
    oPS.SetPhases(phases);
}

// Reads the fields in a fixed order and stops at the first failure, so that order decides which
// error the user sees when several fields are wrong.
void panPwrSys::Store(CPwrSys& oPS) {
    // Every field goes into a copy first, so a refused one leaves the model as it was.
    CPwrSys staged = oPS;
    StoreStep([&] { staged.SetAltitude(ModelValueOf(txtAltitude, m_shownAltitude)); });
    StoreStep([&] { staged.SetAmbTemp(ModelValueOf(txtAmbTemp, m_shownAmbTemp)); });
    StoreStep([&] { staged.SetFreq(Freq()); });
    StoreStep([&] { staged.SetFuel(Fuel()); });
    StoreStep([&] { staged.SetGensetsInParallel(GensetsInParallel()); });
    // The two limits that have a tick are read even when it is off, so their disabled boxes must
    // still hold a number.
    StoreStep([&] { staged.SetMaxFreqDip(MaxFreqDip()); });
    StoreStep([&] { staged.SetMaxFreqDipEnabled(MaxFreqDipEnabled()); });
    StoreStep([&] { staged.SetMaxHarmonics(MaxHarmonics()); });
    StoreStep([&] { staged.SetMaxHarmonicsEnabled(MaxHarmonicsEnabled()); });
    StoreStep([&] { staged.SetMaxVoltageDip(MaxVoltageDip()); });
    // Comes before ConnectionCode, so with no connection chosen the user gets the message from
    // StorePhases, which names the control by its label.
    StoreStep([&] { StorePhases(staged); });
    StoreStep([&] { staged.SetRiseDutyCode(RiseDuty()); });
    StoreStep([&] { staged.SetVoltage(Voltage()); });
    StoreStep([&] { staged.SetConnectCode(ConnectionCode()); });
    // Reached only when every step succeeded. With a good altitude but no voltage selected, the
    // copy is dropped and oPS keeps its old altitude.
    oPS = staged;
}
