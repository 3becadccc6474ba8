/*
 * Builds the options dialog, fills it from the application and its designer, and writes the values
 * back when OK is pressed. The constructor runs BuildControls, SetCaptions and Fill in that order,
 * because the last two use the control pointers that the first one sets. Edits stay in the
 * controls until cmdOK_Click; Cancel only rejects the dialog, so nothing is stored. OK checks the
 * loading limits first, then stores each option in its own Skippable step and passes the metric
 * choice to the callback.
 */
#include "frmOptions.h"

#include "CApplication.h"
#include "CDesigner.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "KeyFilters.h"
#include "MessageBoxes.h"
#include "NamedControls.h"
#include "Twips.h"
#include "mdlFormat.h"
#include "mdlResources.h"
#include "mdlSkippable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr double kWidth = 5220; // twips
constexpr double kHeight = 4620;

const QString kTitle = QStringLiteral("Options");

// The key filter and the length limit are attached here so that the four number boxes behave
// alike. Reading still goes through WholeValue, which copes with an empty box.
QLineEdit* CountBox(const char* name, int maxLength, QWidget* parent) {
    auto* box = NumberBox(name, parent, 615);
    BindDigitKeys(box);
    BindLengthLimit(box, maxLength);
    return box;
}

// The box's number rounded to a whole one, halves to even; none when the text is not a number.
std::optional<double> WholeValue(const QLineEdit* box) {
    double value = 0;
    if (!TryParseNumber(box->text(), &value))
        return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4. The result is still a double; cmdOK_Click turns it into a
    // whole-number type with RoundToLong when it stores it.
    return RoundHalfEven(value, 0);
}

} // namespace

// The application is held by reference and must outlive the dialog. The callback may be empty;
// cmdOK_Click tests it before the call.
frmOptions::frmOptions(CApplication& app, std::function<void(bool)> unitsChanged, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_app(app), m_unitsChanged(std::move(unitsChanged)) {
    setObjectName(QStringLiteral("frmOptions"));
    BuildControls();
    SetCaptions();
    Fill();
}

void frmOptions::BuildControls() {
    lblProjPath = Named<QLabel>("lblProjPath", this);
    txtProjPath = Named<QLineEdit>("txtProjPath", this);
    cmdBrowseProjPath = Named<QPushButton>("cmdBrowseProjPath", this);
    lblNumGensets = Named<QLabel>("lblNumGensets", this);
    // Three characters leave room for 100, the upper end that Fill gives the spin button.
    txtNumGensets = CountBox("txtNumGensets", 3, this);
    // Built with narrower ranges; the opening widens them.
    updNumGensets = SpinFor("updNumGensets", txtNumGensets, 1, 32, 1, this);
    lblNumUndersized = Named<QLabel>("lblNumUndersized", this);
    txtNumUndersized = CountBox("txtNumUndersized", 2, this);
    updNumUndersized = SpinFor("updNumUndersized", txtNumUndersized, 0, 8, 1, this);
    lblMaxLoad = Named<QLabel>("lblMaxLoad", this);
    txtMaxLoad = CountBox("txtMaxLoad", 3, this);
    updMaxLoad = SpinFor("updMaxLoad", txtMaxLoad, 0, 100, 1, this);
    lblMinLoad = Named<QLabel>("lblMinLoad", this);
    txtMinLoad = CountBox("txtMinLoad", 3, this);
    updMinLoad = SpinFor("updMinLoad", txtMinLoad, 0, 100, 1, this);
    fraUnits = Named<QGroupBox>("fraUnits", this);
    // Both radio buttons are children of the group box: Qt makes radio buttons with the same
    // parent exclude each other, so checking one clears the other.
    optMetric = Named<QRadioButton>("optMetric", fraUnits);
    optEnglish = Named<QRadioButton>("optEnglish", fraUnits);
    cmdOK = Named<QPushButton>("cmdOK", this);
    cmdCancel = Named<QPushButton>("cmdCancel", this);

    auto* units = new QHBoxLayout(fraUnits);
    units->addWidget(optMetric);
    units->addWidget(optEnglish);
    units->addStretch();

    auto* path = new QHBoxLayout;
    path->addWidget(txtProjPath, 1);
    path->addWidget(cmdBrowseProjPath);

    auto* grid = new QGridLayout;
    const auto addCount = [grid](int row, QLabel* label, QLineEdit* box, CSpinButton* spin) {
        grid->addWidget(label, row, 0);
        auto* field = new QHBoxLayout;
        // No gap, so that the spin button sits directly against the box it changes.
        field->setSpacing(0);
        field->addWidget(box);
        field->addWidget(spin);
        grid->addLayout(field, row, 1, Qt::AlignRight);
    };
    addCount(0, lblNumGensets, txtNumGensets, updNumGensets);
    addCount(1, lblNumUndersized, txtNumUndersized, updNumUndersized);
    addCount(2, lblMaxLoad, txtMaxLoad, updMaxLoad);
    addCount(3, lblMinLoad, txtMinLoad, updMinLoad);
    // The label column takes the spare width, which keeps the boxes lined up at the right edge.
    grid->setColumnStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblProjPath);
    outer->addLayout(path);
    outer->addSpacing(TwipsToPixelsY(120, this));
    outer->addLayout(grid);
    outer->addWidget(fraUnits);
    outer->addStretch();
    outer->addLayout(buttons);

    lblProjPath->setBuddy(txtProjPath);
    // Enter presses OK. With auto-default off, Cancel does not take over the Enter key when it
    // gets the focus.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowseProjPath, &QPushButton::clicked, this, &frmOptions::cmdBrowseProjPath_Click);

    // The larger of the design size and the layout's own hint is taken for width and height
    // separately. At 15 twips to the pixel the design is 348 by 308; a hint of 360 by 290 would
    // give 360 by 308.
    const QSize design = TwipsToPixels(kWidth, kHeight, this);
    setFixedSize(design.expandedTo(sizeHint()));
}

void frmOptions::SetCaptions() {
    // Generic, so that labels and buttons share it. A text that cannot be loaded leaves that
    // control as it was, and the remaining captions are still set.
    const auto caption = [](auto* control, int id) {
        Skippable([&] { control->setText(LoadResString(id)); });
    };
    Skippable([&] { setWindowTitle(LoadResString(320)); });
    caption(lblProjPath, 321);
    caption(cmdBrowseProjPath, 322);
    caption(lblNumGensets, 323);
    lblNumUndersized->setText(QStringLiteral("Max. Number of Undersized Gensets Shown"));
    caption(lblMaxLoad, 324);
    caption(lblMinLoad, 325);
    fraUnits->setTitle(QStringLiteral("Units"));
    optMetric->setText(QStringLiteral("&Metric"));
    optEnglish->setText(QStringLiteral("&English"));
    caption(cmdOK, 30);
    caption(cmdCancel, 31);
}

void frmOptions::Fill() {
    const CDesigner* designer = m_app.Designer();
    // Without a designer the four number boxes stay empty, while the folder and the units are
    // still shown.
    if (designer) {
        txtMinLoad->setText(FormatGeneral(designer->MinLoading()));
        txtMaxLoad->setText(FormatGeneral(designer->MaxLoading()));
        txtNumGensets->setText(FormatGeneral(designer->MaxSetsRecommended()));
        txtNumUndersized->setText(FormatGeneral(designer->MaxSetsUndersized()));
    }
    txtProjPath->setText(m_app.ProjectPath());
    optMetric->setChecked(m_app.IsMetric());
    optEnglish->setChecked(!m_app.IsMetric());
    // The lower ends stay as BuildControls set them: 1 to 32 becomes 1 to 100, and 0 to 8 becomes
    // 0 to 10.
    updNumGensets->SetRange(updNumGensets->Min(), 100);
    updNumUndersized->SetRange(updNumUndersized->Min(), 10);
}

void frmOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing centres the dialog; a later one leaves it where the user moved it.
    if (m_bCentred)
        return;
    m_bCentred = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // move() places the window by its outer frame, so the frame, title bar included, is what
        // gets centred in the screen area left free by task bars.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Changes the text box only; the application gets the new folder on OK.
void frmOptions::cmdBrowseProjPath_Click() {
    // A cancelled picker keeps the path the box held.
    const QString folder = BrowseForFolder(this, QStringLiteral("Choose Directory"));
    if (!folder.isEmpty())
        txtProjPath->setText(folder);
}

bool frmOptions::CheckLoading(double dMax, double dMin) {
    QLineEdit* box = nullptr;
    QString message;
    // The order of the tests decides the message: a maximum of 120 with a minimum of 130 is
    // reported as the minimum exceeding the maximum, and with a minimum of 20 as being above 100.
    // Values that pass all three satisfy 0 <= minimum <= maximum <= 100; equal limits are allowed.
    if (dMax < dMin) {
        box = txtMaxLoad;
        message = QStringLiteral("Minimum loading can not be greater than maximum loading.");
    } else if (dMax > 100) {
        // The engine would refuse these without a word and leave every genset failing.
        box = txtMaxLoad;
        message = QStringLiteral("Maximum loading can not be greater than 100 %.");
    } else if (dMin < 0) {
        box = txtMinLoad;
        message = QStringLiteral("Minimum loading can not be less than 0 %.");
    }
    if (!box)
        return true;
    ShowMessage(message, MsgButtons::OK, MsgIcon::Exclamation, kTitle, this);
    // Selected once the message has been closed, so that the next typing replaces the refused
    // value.
    SelectAllText(box);
    return false;
}

void frmOptions::cmdOK_Click() {
    // An empty box, or one that holds no number, counts as 0.
    const double dMax = WholeValue(txtMaxLoad).value_or(0);
    const double dMin = WholeValue(txtMinLoad).value_or(0);
    // Runs before anything is stored, so a refusal changes no option and leaves the dialog open.
    // An empty maximum with a minimum of 20 is refused, as 0 is below 20; two empty boxes pass as
    // 0 and 0.
    if (!CheckLoading(dMax, dMin))
        return;

    // Each step on its own: one that fails is passed over.
    CDesigner* designer = m_app.Designer();
    const QString source = QStringLiteral("frmOptions::cmdOK_Click");
    // With no designer the limits and counts have nowhere to go, but the folder and the units
    // below are still stored.
    if (designer) {
        Skippable([&] { designer->SetMaxLoading(RoundToLong(dMax, source)); });
        Skippable([&] { designer->SetMinLoading(RoundToLong(dMin, source)); });
        // A count that is not a number leaves its option as it was.
        Skippable([&] {
            if (const auto sets = WholeValue(txtNumGensets))
                designer->SetMaxSetsRecommended(RoundToLong(*sets, source));
        });
        Skippable([&] {
            if (const auto sets = WholeValue(txtNumUndersized))
                designer->SetMaxSetsUndersized(RoundToLong(*sets, source));
        });
    }
    Skippable([&] { m_app.SetProjectPath(txtProjPath->text()); });
    // Stored before the callback runs, so that code called from it can already read the new units
    // from the application. The callback runs on each accepted OK, even when the units did not
    // change.
    Skippable([&] { m_app.SetIsMetric(optMetric->isChecked()); });
    Skippable([&] {
        if (m_unitsChanged)
            m_unitsChanged(optMetric->isChecked());
    });
    // Outside the skippable steps: the dialog closes as accepted even when one of them failed.
    accept();
}
