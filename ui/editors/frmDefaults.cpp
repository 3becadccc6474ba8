/*
 * Edits the default project and power-system values on two tabs and saves them to the registry.
 * The constructor builds the controls, sets captions, fills the voltage and connection lists from
 * the database and calls Load last, because Load picks rows in those lists. Altitude and ambient
 * temperature keep the exact model value behind the shown text in a CShownValue, updated when the
 * box is left. OK collects the entries in a copy of the defaults; the first refused one is
 * reported and its control gets the focus. The live object takes the copy only after it has been
 * saved.
 */
#include "frmDefaults.h"

#include "CApplication.h"
#include "CDbConnection.h"
#include "CDefaults.h"
#include "CError.h"
#include "CSpinButton.h"
#include "EntryCheck.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "OptionButtons.h"
#include "Twips.h"
#include "clsTMX_Registry.h"
#include "mdlConvert.h"
#include "mdlFormat.h"
#include "mdlResources.h"
#include "mdlSkippable.h"
#include "panPwrSys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kSource = QStringLiteral("frmDefaults::cmdOK");
constexpr double kBoxWidth = 975; // twips

// A refused value names the control that holds it, so that the focus can go there.
struct Refusal {
    CError error;
    QWidget* control;
};

// Text that is not a number is refused, named by its field.
double BoxNumber(const QLineEdit* box, const char* what) {
    double value = 0;
    if (!TryParseNumber(box->text(), &value))
        throw Refusal{CError(ErrNum::TypeMismatch, kSource,
                             QStringLiteral("The %1 entered is not a number").arg(QLatin1String(what))),
                      const_cast<QLineEdit*>(box)};
    return value;
}

// Adds rounding to BoxNumber. A number that RoundToLong refuses comes back as a CError, which is
// tied to the box here; text that is no number has already left BoxNumber as a Refusal.
qint32 BoxWholeNumber(const QLineEdit* box, const char* what) {
    const double value = BoxNumber(box, what);
    try {
        return RoundToLong(value, kSource);
    } catch (const CError& e) {
        throw Refusal{e, const_cast<QLineEdit*>(box)};
    }
}

// Passes the list through when a row is chosen, so a caller can read the current row in the same
// expression. An index of -1, which an empty list also has, is refused.
const QComboBox* Selected(const QComboBox* list, const char* what) {
    if (list->currentIndex() < 0)
        throw Refusal{CError(ErrNum::InvalidArgument, kSource,
                             QStringLiteral("No %1 selected").arg(QLatin1String(what))),
                      const_cast<QComboBox*>(list)};
    return list;
}

// One setter of the defaults; its refusal is reported with the control it came from.
template <typename Step> void Write(QWidget* control, Step step) {
    // Turns a CError into a Refusal, the one type cmdOK_Click catches, so a setter that may refuse
    // its value has to be called through here to be reported at its control.
    try {
        step();
    } catch (const CError& e) {
        throw Refusal{e, control};
    }
}

// Finds the first row whose item data equals the code. The -1 for a code that is not in the list
// goes straight to setCurrentIndex, which then shows no choice.
int RowWithCode(const QComboBox* list, qint32 code) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->itemData(row).toInt() == code)
            return row;
    }
    return -1;
}

} // namespace

frmDefaults::frmDefaults(CApplication& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_app(app) {
    setObjectName(QStringLiteral("frmDefaults"));
    BuildControls();
    SetCaptions();
    FillVoltageAndConnectionLists();
    // Shows "( 1 - 16 )". The limits stand three times, here, in the SetRange call below and in
    // the SpinFor call in BuildControls, and have to change together.
    lblParallelSetsRange->setText(QStringLiteral("( ") + FormatGeneral(1) + QStringLiteral(" - ") +
                                  FormatGeneral(16) + QStringLiteral(" )"));
    updParallelSets->SetRange(1, 16);
    Load();
}

void frmDefaults::BuildControls() {
    tabDefaults = Named<QTabWidget>("tabDefaults", this);
    auto* project = new QWidget(tabDefaults);
    auto* power = new QWidget(tabDefaults);

    lblUserName = Named<QLabel>("lblUserName", project);
    txtUserName = Named<QLineEdit>("txtUserName", project);
    lblCustomerName = Named<QLabel>("lblCustomerName", project);
    txtCustomerName = Named<QLineEdit>("txtCustomerName", project);
    auto* names = new QFormLayout(project);
    names->addRow(lblUserName, txtUserName);
    names->addRow(lblCustomerName, txtCustomerName);
    txtUserName->setMinimumWidth(TwipsToPixelsX(3600, this));

    lblVolts = Named<QLabel>("lblVolts", power);
    cboVolts = Named<QComboBox>("cboVolts", power);
    lblConn = Named<QLabel>("lblConn", power);
    cboConn = Named<QComboBox>("cboConn", power);
    fraFreq = Named<QGroupBox>("fraFreq", power);
    // Radio buttons exclude each other among those with the same parent, so the frequency and fuel
    // choices stay independent because each set lives in its own group box.
    optFreq60 = Named<QRadioButton>("optFreq60", fraFreq);
    optFreq50 = Named<QRadioButton>("optFreq50", fraFreq);
    auto* freq = new QVBoxLayout(fraFreq);
    freq->addWidget(optFreq60);
    freq->addWidget(optFreq50);
    freq->addStretch();
    fraFuel = Named<QGroupBox>("fraFuel", power);
    optDiesel = Named<QRadioButton>("optDiesel", fraFuel);
    optGas = Named<QRadioButton>("optGas", fraFuel);
    optLP = Named<QRadioButton>("optLP", fraFuel);
    optGasoline = Named<QRadioButton>("optGasoline", fraFuel);
    optAnyFuel = Named<QRadioButton>("optAnyFuel", fraFuel);
    auto* fuel = new QVBoxLayout(fraFuel);
    for (QRadioButton* option : {optDiesel, optGas, optLP, optGasoline, optAnyFuel})
        fuel->addWidget(option);
    lblAltRise = Named<QLabel>("lblAltRise", power);
    cboAltTempRise = Named<QComboBox>("cboAltTempRise", power);
    lblParallelSets = Named<QLabel>("lblParallelSets", power);
    txtParallelSets = NumberBox("txtParallelSets", power, kBoxWidth);
    updParallelSets = SpinFor("updParallelSets", txtParallelSets, 1, 16, 1, power);
    lblParallelSetsRange = Named<QLabel>("lblParallelSetsRange", power);
    lblAltitude = Named<QLabel>("lblAltitude", power);
    txtAltitude = NumberBox("txtAltitude", power, kBoxWidth);
    lblAltitudeUnits = Named<QLabel>("lblAltitudeUnits", power);
    lblAmbTemp = Named<QLabel>("lblAmbTemp", power);
    txtAmbTemp = NumberBox("txtAmbTemp", power, kBoxWidth);
    lblAmbTempUnits = Named<QLabel>("lblAmbTempUnits", power);
    lblMaxVoltDip = Named<QLabel>("lblMaxVoltDip", power);
    txtDefaultMaxVoltDip = NumberBox("txtDefaultMaxVoltDip", power, kBoxWidth);
    updDefaultMaxVoltDip = SpinFor("updDefaultMaxVoltDip", txtDefaultMaxVoltDip, 5, 35, 5, power);
    lblMaxFreqDip = Named<QLabel>("lblMaxFreqDip", power);
    txtDefaultMaxFreqDip = NumberBox("txtDefaultMaxFreqDip", power, kBoxWidth);
    updDefaultMaxFreqDip = SpinFor("updDefaultMaxFreqDip", txtDefaultMaxFreqDip, 5, 25, 5, power);
    lblMaxHarmonic = Named<QLabel>("lblMaxHarmonic", power);
    txtDefaultMaxHarmonics = NumberBox("txtDefaultMaxHarmonics", power, kBoxWidth);
    updDefaultMaxHarmonics = SpinFor("updDefaultMaxHarmonics", txtDefaultMaxHarmonics, 5, 20, 5, power);

    auto* grid = new QGridLayout(power);
    int row = 0;
    // Adds one grid row: label in column 0, field and spin button in column 1, range or unit text
    // in column 2. It advances the shared row counter, so the order of the calls is the order on
    // the page.
    const auto addRow = [&](QWidget* label, QWidget* field, QWidget* spin = nullptr,
                            QWidget* after = nullptr) {
        grid->addWidget(label, row, 0);
        // A spin button sits against its box.
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(field);
        if (spin)
            cell->addWidget(spin);
        if (!qobject_cast<QComboBox*>(field))
            cell->addStretch();
        grid->addLayout(cell, row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
    };
    addRow(lblVolts, cboVolts);
    addRow(lblConn, cboConn);
    // The two frames share one row and bypass addRow, hence the increment by hand. The fuel frame
    // spans columns 1 and 2.
    grid->addWidget(fraFreq, row, 0);
    grid->addWidget(fraFuel, row, 1, 1, 2, Qt::AlignLeft);
    ++row;
    addRow(lblAltRise, cboAltTempRise);
    addRow(lblParallelSets, txtParallelSets, updParallelSets, lblParallelSetsRange);
    addRow(lblAltitude, txtAltitude, nullptr, lblAltitudeUnits);
    addRow(lblAmbTemp, txtAmbTemp, nullptr, lblAmbTempUnits);
    addRow(lblMaxVoltDip, txtDefaultMaxVoltDip, updDefaultMaxVoltDip);
    addRow(lblMaxFreqDip, txtDefaultMaxFreqDip, updDefaultMaxFreqDip);
    addRow(lblMaxHarmonic, txtDefaultMaxHarmonics, updDefaultMaxHarmonics);
    // Column 3 and the row after the last one are empty and take up spare room, which keeps the
    // controls together at the top left. By now row is 10: two list rows, the frames in row 2 and
    // seven more rows, 3 to 9.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);

    tabDefaults->addTab(project, QStringLiteral("Project"));
    tabDefaults->addTab(power, QStringLiteral("Power System"));

    cmdOK = Named<QPushButton>("cmdOK", this);
    cmdCancel = Named<QPushButton>("cmdCancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(tabDefaults);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    SetCausesValidation(cmdCancel, false);
    connect(cmdOK, &QPushButton::clicked, this, &frmDefaults::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // These two boxes show values that depend on the unit system, so what is typed is converted
    // and kept as soon as the box is left. The other number boxes are read when OK is pressed.
    OnLeaveBox(txtAltitude, [this] { KeepBox(txtAltitude, m_altitude); });
    OnLeaveBox(txtAmbTemp, [this] { KeepBox(txtAmbTemp, m_ambTemp); });

    // Chains the controls pairwise: each one is placed after its predecessor, and the first has
    // none. The spin buttons are not in the chain; a new control needs its place in this list.
    QWidget* previous = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{txtUserName,
                                                      txtCustomerName,
                                                      cboVolts,
                                                      cboConn,
                                                      optFreq60,
                                                      optFreq50,
                                                      optDiesel,
                                                      optGas,
                                                      optLP,
                                                      optGasoline,
                                                      optAnyFuel,
                                                      cboAltTempRise,
                                                      txtParallelSets,
                                                      txtAltitude,
                                                      txtAmbTemp,
                                                      txtDefaultMaxVoltDip,
                                                      txtDefaultMaxFreqDip,
                                                      txtDefaultMaxHarmonics,
                                                      cmdOK,
                                                      cmdCancel}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void frmDefaults::SetCaptions() {
    // The limit is in place before Load fills the boxes, so a stored name longer than 64
    // characters is shown cut to its first 64.
    txtUserName->setMaxLength(64);
    txtCustomerName->setMaxLength(64);
    setWindowTitle(QStringLiteral("Defaults"));
    // The branch is taken at compile time because a group box has setTitle and no setText, while
    // labels and buttons have it the other way round. Each call is skippable by itself, so one
    // missing string costs one caption.
    const auto caption = [](auto* control, int id) {
        Skippable([&] {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(control)>, QGroupBox>)
                control->setTitle(LoadResString(id));
            else
                control->setText(LoadResString(id));
        });
    };
    caption(cmdOK, 30);
    caption(cmdCancel, 31);
    caption(lblCustomerName, 131);
    caption(lblUserName, 133);
    caption(lblVolts, 140);
    caption(lblConn, 141);
    caption(fraFreq, 143);
    Skippable([&] { optFreq60->setText(QStringLiteral("60 ") + LoadResString(504)); });
    Skippable([&] { optFreq50->setText(QStringLiteral("50 ") + LoadResString(504)); });
    caption(fraFuel, 144);
    caption(optDiesel, 145);
    caption(optGas, 146);
    caption(optLP, 147);
    caption(optGasoline, 148);
    caption(optAnyFuel, 149);
    caption(lblAltRise, 150);
    caption(lblParallelSets, 151);
    caption(lblAltitude, 152);
    caption(lblAmbTemp, 153);
    lblMaxVoltDip->setText(QStringLiteral("Max. Voltage Dip  (%)"));
    lblMaxFreqDip->setText(QStringLiteral("Max. Frequency Dip  (%)"));
    lblMaxHarmonic->setText(QStringLiteral("Max. Harmonics  (%)"));
    Skippable([&] { panPwrSys::FillRiseDutyList(cboAltTempRise); });
}

// Each failure has its own fallback: if the database can not be opened both lists are disabled,
// without the connection rows just that list is, and without the voltage rows a fixed set of
// voltages takes their place.
void frmDefaults::FillVoltageAndConnectionLists() {
    const QString source = QStringLiteral("frmDefaults::FillVoltageAndConnectionLists");
    CDbConnection db;
    try {
        db.Open(m_app.DBConnectStr());
    } catch (const std::exception&) {
        ShowMessage(
            QStringLiteral("An error occured while attempting to populate the voltage and connection "
                           "dropdown boxes.\nYou will not be able set default values for these inputs."),
            MsgButtons::OK, MsgIcon::Stop, QString(), this);
        for (QWidget* w : std::initializer_list<QWidget*>{lblVolts, lblConn, cboVolts, cboConn})
            w->setEnabled(false);
        return;
    }
    try {
        const CDbRows rows = panPwrSys::QueryConnections(db);
        // The ID goes in as item data: RowWithCode finds the stored connection by it, and OK reads
        // it back as the connect code.
        cboConn->clear();
        for (const QSqlRecord& row : rows)
            cboConn->addItem(RequiredText(row, QStringLiteral("Connection Type"), source),
                             RequiredLong(row, QStringLiteral("ID"), source));
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("An error occured while attempting to populate the connection dropdown "
                                   "box.\nYou will not be able set a default value for this input."),
                    MsgButtons::OK, MsgIcon::Stop, QString(), this);
        lblConn->setEnabled(false);
        cboConn->setEnabled(false);
    }
    // Adding the first item to an empty combo box makes it current. This takes that back, so that
    // a row is shown as chosen only when Load finds the stored one.
    cboConn->setCurrentIndex(-1);
    try {
        const CDbRows rows = panPwrSys::QueryVoltages(db);
        cboVolts->clear();
        // A voltage row has no item data. Its text is the value, and both Load and OK parse it
        // back to a number.
        for (const QSqlRecord& row : rows)
            cboVolts->addItem(FormatGeneral(RequiredDouble(row, QStringLiteral("VoltageLL"), source)));
    } catch (const std::exception&) {
        ShowMessage(
            QStringLiteral("An error occured while attempting to populate the voltage dropdown box.\n"
                           "Not all voltages may be available to set as a default value for this input."),
            MsgButtons::OK, MsgIcon::Stop, QString(), this);
        // The read may have stopped halfway, and the rows already added could otherwise appear a
        // second time among the fixed ones.
        cboVolts->clear();
        cboVolts->addItems(panPwrSys::FixedVoltages());
    }
    cboVolts->setCurrentIndex(-1);
}

void frmDefaults::Load() {
    // From here on a step that fails is passed over.
    CDefaults* defaults = m_app.Defaults();
    if (!defaults)
        return;
    // A failed read leaves the built-in values, without a word.
    Skippable([&] { defaults->ReadDefaults(*m_app.Registry(), m_app.BaseRegistrySubkey()); });
    Skippable([&] { txtUserName->setText(defaults->UserName()); });
    Skippable([&] { txtCustomerName->setText(defaults->CustomerName()); });
    // Set before the Show calls and then left alone, so that KeepBox and KeptValueOf convert typed
    // numbers by the same units the labels name.
    m_bMetric = m_app.IsMetric();
    Skippable([&] {
        lblAltitudeUnits->setText(LoadResString(m_bMetric ? 500 : 501));
        lblAmbTempUnits->setText(LoadResString(m_bMetric ? 502 : 503));
    });
    m_altitude.Show(txtAltitude, defaults->Altitude(), m_bMetric);
    m_ambTemp.Show(txtAmbTemp, defaults->AmbTemp(), m_bMetric);
    SetOptionChecked(optFreq60, defaults->Freq() == 60);
    SetOptionChecked(optFreq50, defaults->Freq() == 50);
    // Code 0 means any fuel and 1 to 4 the single fuels. cmdOK_Click maps the buttons back to the
    // same numbers, so the two places must change together. A code outside 0 to 4 matches no
    // button.
    const qint32 fuelCode = defaults->Fuel();
    SetOptionChecked(optDiesel, fuelCode == 1);
    SetOptionChecked(optGas, fuelCode == 2);
    SetOptionChecked(optLP, fuelCode == 3);
    SetOptionChecked(optGasoline, fuelCode == 4);
    SetOptionChecked(optAnyFuel, fuelCode == 0);
    txtParallelSets->setText(FormatGeneral(defaults->NumParallelSets()));
    txtDefaultMaxVoltDip->setText(FormatGeneral(defaults->MaxVoltageDip()));
    txtDefaultMaxFreqDip->setText(FormatGeneral(defaults->MaxFreqDip()));
    txtDefaultMaxHarmonics->setText(FormatGeneral(defaults->MaxHarmonics()));

    // Compares numbers and not texts, so the way the list formats a voltage does not matter: a row
    // "480" matches a stored 480. The search stops at the first match, and a voltage that is not
    // in the list leaves -1, no row chosen.
    int voltsRow = -1;
    for (int row = 0; row < cboVolts->count() && voltsRow < 0; ++row) {
        double volts = 0;
        if (TryParseNumber(cboVolts->itemText(row), &volts) && volts == defaults->VoltageLL())
            voltsRow = row;
    }
    cboVolts->setCurrentIndex(voltsRow);
    cboConn->setCurrentIndex(RowWithCode(cboConn, defaults->ConnectCode()));
    cboAltTempRise->setCurrentIndex(RowWithCode(cboAltTempRise, defaults->Duty()));

    // Same limits as in the SpinFor calls in BuildControls; the two places must agree.
    updDefaultMaxVoltDip->SetRange(5, 35);
    updDefaultMaxFreqDip->SetRange(5, 25);
    updDefaultMaxHarmonics->SetRange(5, 20);
    tabDefaults->setCurrentIndex(0);
}

// Leaving the box keeps the number typed into it; text that is not a number keeps the earlier one
// (OK then refuses the text). A box left as it was shown keeps the exact number behind it.
void frmDefaults::KeepBox(QLineEdit* box, CShownValue& kept) {
    if (kept.StandsFor(box))
        return;
    double value = 0;
    if (!TryParseNumber(box->text(), &value))
        return;
    // Text and converted value are kept as a pair, so that KeptValueOf can later tell that the
    // text still stands for that value.
    kept.Keep(box->text(), kept.ToModel(value, m_bMetric));
}

// Prefers the exact value over the text. The text is parsed when the box holds something not kept,
// which includes text that KeepBox passed over as no number; BoxNumber then throws the Refusal
// that stops OK.
double frmDefaults::KeptValueOf(const QLineEdit* box, const CShownValue& kept) const {
    if (kept.StandsFor(box))
        return kept.Model();
    // A box other than the altitude one is named as the ambient temperature in the message, so a
    // further box read through here needs its own name.
    const bool altitude = box == txtAltitude;
    return kept.ToModel(BoxNumber(box, altitude ? "altitude" : "ambient temperature"), m_bMetric);
}

// Works in three stages: check the entries into a copy, save the copy, then take it over and
// close. A refused entry or a failed save leaves the dialog open and the live defaults untouched.
void frmDefaults::cmdOK_Click() {
    CDefaults* defaults = m_app.Defaults();
    if (!defaults)
        return;
    // Every value goes into a copy first: the defaults take all of them or none.
    CDefaults staged = *defaults;
    try {
        staged.SetUserName(txtUserName->text());
        staged.SetCustomerName(txtCustomerName->text());
        const QComboBox* volts = Selected(cboVolts, "voltage");
        double voltsValue = 0;
        if (!TryParseNumber(volts->currentText(), &voltsValue))
            throw Refusal{CError::TypeMismatch(kSource), cboVolts};
        Write(cboVolts, [&] { staged.SetVoltageLL(RoundToLong(voltsValue, kSource)); });
        staged.SetConnectCode(Selected(cboConn, "connection")->currentData().toInt());
        staged.SetDuty(Selected(cboAltTempRise, "temperature rise / duty")->currentData().toInt());
        // Only the 50 button is asked; if neither is checked, 60 is taken.
        Write(optFreq60, [&] { staged.SetFreq(optFreq50->isChecked() ? 50 : 60); });
        // Stays 0 for any fuel, and also when no fuel button is checked.
        qint32 fuelCode = 0;
        if (optDiesel->isChecked())
            fuelCode = 1;
        else if (optGas->isChecked())
            fuelCode = 2;
        else if (optLP->isChecked())
            fuelCode = 3;
        else if (optGasoline->isChecked())
            fuelCode = 4;
        staged.SetFuel(fuelCode);
        const qint32 sets = BoxWholeNumber(txtParallelSets, "number of gensets in parallel");
        Write(txtParallelSets, [&] { staged.SetNumParallelSets(sets); });
        const double altitude = KeptValueOf(txtAltitude, m_altitude);
        Write(txtAltitude, [&] { staged.SetAltitude(altitude); });
        const double ambTemp = KeptValueOf(txtAmbTemp, m_ambTemp);
        Write(txtAmbTemp, [&] { staged.SetAmbTemp(ambTemp); });
        const qint32 voltDip = BoxWholeNumber(txtDefaultMaxVoltDip, "maximum voltage dip");
        Write(txtDefaultMaxVoltDip, [&] { staged.SetMaxVoltageDip(voltDip); });
        const qint32 freqDip = BoxWholeNumber(txtDefaultMaxFreqDip, "maximum frequency dip");
        Write(txtDefaultMaxFreqDip, [&] { staged.SetMaxFreqDip(freqDip); });
        const qint32 harmonics = BoxWholeNumber(txtDefaultMaxHarmonics, "maximum harmonics");
        Write(txtDefaultMaxHarmonics, [&] { staged.SetMaxHarmonics(harmonics); });
    } catch (const Refusal& refusal) {
        ShowMessage(ErrorDialogText(refusal.error), MsgButtons::OK, MsgIcon::Stop, QStringLiteral("ERROR"),
                    this);
        // The page of the refused control, and the focus in it.
        for (int page = 0; page < tabDefaults->count(); ++page) {
            // The control knows its parents but not its tab index, so the pages are asked in turn;
            // isAncestorOf also finds a control nested in a frame. The page is switched before
            // setFocus because a control on a hidden page can not take the focus at once.
            if (tabDefaults->widget(page)->isAncestorOf(refusal.control))
                tabDefaults->setCurrentIndex(page);
        }
        refusal.control->setFocus(Qt::OtherFocusReason);
        return;
    }

    // An empty result means success. On failure the old values are written back from the live
    // object, which still holds them because it is assigned only after a successful save. The
    // result of that second write is dropped, and the first error is the one reported.
    if (const std::optional<CError> failure =
            staged.SaveDefaults(*m_app.Registry(), m_app.BaseRegistrySubkey())) {
        // Values written before the failure go back to what they were, as far as the store lets us.
        (void)defaults->SaveDefaults(*m_app.Registry(), m_app.BaseRegistrySubkey());
        ShowMessage(ErrorDialogText(*failure) + QStringLiteral("\nThe defaults could not be saved."),
                    MsgButtons::OK, MsgIcon::Stop, QStringLiteral("ERROR"), this);
        return;
    }
    *defaults = staged;
    accept();
}
