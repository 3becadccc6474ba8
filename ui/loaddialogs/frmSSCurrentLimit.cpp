/*
 * Asks for one number, the starter's current limit, and hands it to the motor dialog.
 * SetParentForm copies the present limit into the box, showEvent selects it, and OK stores the new
 * one through the same pointer before closing. LimitAccepted is the single test behind both the
 * entry check and OK, and it also sets the box's colour. Call SetParentForm before showing the
 * dialog, since the box starts empty and OK has nowhere to store a limit without it.
 */
#include "frmSSCurrentLimit.h"

#include "EntryBox.h"
#include "EntryCheck.h"
#include "KeyFilters.h"
#include "frmMtrLoad.h"
#include "mdlFormat.h"
#include "mdlResources.h"
#include "mdlSkippable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSSCurrentLimit::frmSSCurrentLimit(QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_lblQuery(new QLabel(this)), m_txtCurrentLimit(new QLineEdit(this)), m_lblLimits(new QLabel(this)),
      m_cmdOK(new QPushButton(this)), m_cmdCancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmSSCurrentLimit"));
    const std::pair<QWidget*, const char*> names[] = {{m_lblQuery, "lblQuery"},
                                                      {m_txtCurrentLimit, "txtCurrentLimit"},
                                                      {m_lblLimits, "lblLimits"},
                                                      {m_cmdOK, "cmdOK"},
                                                      {m_cmdCancel, "cmdCancel"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    setWindowTitle(QStringLiteral("Solid State Starter"));
    Skippable([this] { m_lblQuery->setText(LoadResString(760)); });
    Skippable([this] { m_cmdOK->setText(LoadResString(30)); });
    Skippable([this] { m_cmdCancel->setText(LoadResString(31)); });
    m_lblLimits->setText(QStringLiteral("( %1% - %2% )").arg(kLowerLimit).arg(kUpperLimit));
    m_lblQuery->setWordWrap(true);

    m_txtCurrentLimit->setAlignment(Qt::AlignRight);
    // Three characters are enough for the upper limit of 600; QLineEdit also cuts text set from
    // code to this length.
    m_txtCurrentLimit->setMaxLength(3);
    m_txtCurrentLimit->setFixedWidth(
        m_txtCurrentLimit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    BindDigitKeys(m_txtCurrentLimit);
    connect(m_txtCurrentLimit, &QLineEdit::textChanged, this,
            [this] { SetBoxColour(m_txtCurrentLimit, BoxColour::Normal); });
    SetEntryCheck(m_txtCurrentLimit, [this] { return LimitAccepted(); });

    // With autoDefault off on both buttons, Enter presses OK even while Cancel has the focus.
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    SetCausesValidation(m_cmdCancel, false);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmSSCurrentLimit::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSSCurrentLimit::Cancel);

    auto* entry = new QHBoxLayout;
    entry->addWidget(m_txtCurrentLimit);
    entry->addWidget(m_lblLimits);
    entry->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_lblQuery);
    outer->addLayout(entry);
    outer->addLayout(buttons);
    // The layout sizes the window to its contents, so the query's fixed width below decides where
    // its text wraps and how tall the dialog becomes.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_lblQuery->setFixedWidth(280);
}

// The pointer is kept but not owned, so the motor dialog has to live until OK has run.
void frmSSCurrentLimit::SetParentForm(frmMtrLoad* InputForm) {
    m_parentForm = InputForm;
    if (m_parentForm)
        m_txtCurrentLimit->setText(QString::number(m_parentForm->SolidStateCurrentLimit()));
}

void frmSSCurrentLimit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SelectAllText(m_txtCurrentLimit);
}

// Parses first, then rounds to a whole number and compares with both bounds inclusive: 100 and 600
// pass, 99 and 601 fail.
bool frmSSCurrentLimit::LimitAccepted() {
    double value = 0;
    bool accepted = TryParseNumber(m_txtCurrentLimit->text(), &value);
    if (accepted) {
        // A failed rounding counts as a refused entry; otherwise the exception would travel out
        // into Qt's event handling.
        try {
            const qint32 limit = RoundToLong(value, QStringLiteral("frmSSCurrentLimit::txtCurrentLimit"));
            accepted = limit >= kLowerLimit && limit <= kUpperLimit;
        } catch (const std::exception&) {
            accepted = false;
        }
    }
    SetBoxColour(m_txtCurrentLimit, accepted ? BoxColour::Normal : BoxColour::Failed);
    return accepted;
}

void frmSSCurrentLimit::OK() {
    if (!LimitAccepted()) {
        m_txtCurrentLimit->setFocus(Qt::OtherFocusReason);
        return;
    }
    double value = 0;
    // The result needs no test, because LimitAccepted has just parsed and rounded this same text.
    TryParseNumber(m_txtCurrentLimit->text(), &value);
    if (m_parentForm)
        m_parentForm->SetSolidStateCurrentLimit(RoundToLong(value, QStringLiteral("frmSSCurrentLimit::OK")));
    accept();
}

void frmSSCurrentLimit::Cancel() {
    reject();
}
