/*
 * Builds the shared body of the load-step dialogs and runs their OK step. The constructor creates
 * and lays out the controls, loads the captions and takes the dip limit from the power system; a
 * derived constructor then adds its own row through AddStepRow and fills in the starting texts. OK
 * turns the dip text into a whole number, compares it with the limit and hands it to the derived
 * Apply, closing the dialog when that returns. A CError raised on the way is shown with
 * FailureLine at the end, and the dialog stays open.
 */
#include "CStepDialog.h"

#include "CError.h"
#include "CPwrSys.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "IMainWindowLinks.h"
#include "KeyFilters.h"
#include "MessageBoxes.h"
#include "Twips.h"
#include "mdlFormat.h"
#include "mdlResources.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs one step and drops whatever it throws, so a caption that can not be loaded leaves its
// control without text and the following steps still run.
template <typename Step> void Quietly(Step step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

CStepDialog::CStepDialog(IMainWindowLinks& links, const char* descriptionName, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_links(links), m_form(new QFormLayout), m_lblMaxVoltDip(new QLabel(this)),
      m_txtDefaultMaxVoltDip(new QLineEdit(this)), m_updDefaultMaxVoltDip(new CSpinButton(this)),
      m_lblRange(new QLabel(this)), m_lblDescription(new QLabel(this)), m_description(new QLineEdit(this)),
      m_cmdOK(new QPushButton(this)), m_cmdCancel(new QPushButton(this)) {
    m_lblMaxVoltDip->setObjectName(QStringLiteral("lblMaxVoltDip"));
    m_txtDefaultMaxVoltDip->setObjectName(QStringLiteral("txtDefaultMaxVoltDip"));
    m_updDefaultMaxVoltDip->setObjectName(QStringLiteral("updDefaultMaxVoltDip"));
    m_lblRange->setObjectName(QStringLiteral("lblRange"));
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_description->setObjectName(QLatin1String(descriptionName));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* dipRow = new QHBoxLayout;
    dipRow->setSpacing(0); // the spin button against its box
    dipRow->addWidget(m_txtDefaultMaxVoltDip);
    dipRow->addWidget(m_updDefaultMaxVoltDip);
    dipRow->addSpacing(TwipsToPixelsX(90, this));
    dipRow->addWidget(m_lblRange);
    m_form->addRow(m_lblMaxVoltDip, dipRow);
    m_form->addRow(m_lblDescription, m_description);
    m_lblMaxVoltDip->setBuddy(m_txtDefaultMaxVoltDip);
    m_lblDescription->setBuddy(m_description);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(m_form);
    outer->addLayout(buttons);
    // The dialog takes the size its layout asks for, so the captions loaded further down and a row
    // added by a derived class still get their room.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    m_txtDefaultMaxVoltDip->setAlignment(Qt::AlignRight);
    BindDigitKeys(m_txtDefaultMaxVoltDip);
    BindLengthLimit(m_txtDefaultMaxVoltDip, 2);
    m_updDefaultMaxVoltDip->SetBuddy(m_txtDefaultMaxVoltDip);
    m_updDefaultMaxVoltDip->SetIncrement(5);
    m_cmdOK->setDefault(true);
    // With auto-default off, moving the focus to Cancel does not make it the default button, and
    // Enter keeps meaning OK.
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &CStepDialog::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The opening, each step on its own.
    Quietly([this] { m_lblMaxVoltDip->setText(LoadResString(172)); });
    Quietly([this] { m_lblDescription->setText(LoadResString(173)); });
    Quietly([this] { m_cmdOK->setText(LoadResString(30)); });
    Quietly([this] { m_cmdCancel->setText(LoadResString(31)); });
    // Not wrapped like the captions: without the limit there is no range to offer, so a failure
    // here leaves the constructor. A limit of 30 gives the range 5 to 30 and the text "( 5 - 30
    // )".
    const qint32 maxDip = m_links.PowerSystem().MaxVoltageDip();
    m_updDefaultMaxVoltDip->SetRange(5, maxDip);
    m_description->setMaxLength(32);
    m_lblRange->setText(QStringLiteral("( %1% - %2% )").arg(5).arg(maxDip));
}

void CStepDialog::AddStepRow(QLabel* label, QWidget* field) {
    // The base rows are already in the form, so the new row goes in at index 0 and pushes them
    // down.
    m_form->insertRow(0, label, field);
    label->setBuddy(field);
}

void CStepDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once per opening: the window is activated again after each message box.
    if (!m_activated) {
        m_activated = true;
        SelectAllText(m_description);
    }
}

void CStepDialog::OK() {
    try {
        const qint32 dip =
            RoundToLong(ParseNumber(m_txtDefaultMaxVoltDip->text(), QStringLiteral("CStepDialog::OK")),
                        QStringLiteral("CStepDialog::OK"));
        // The limit itself is accepted: with a limit of 30, 30 passes on to Apply and 35 is
        // refused with the dialog left open.
        if (dip > m_links.PowerSystem().MaxVoltageDip()) {
            ShowMessage(
                QStringLiteral("Load step voltage dip can not exceed\npower system voltage dip limit."),
                MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            SelectAllText(m_txtDefaultMaxVoltDip);
            return;
        }
        // Apply comes first because it may throw; accept is then skipped and the entries stay on
        // screen for another try.
        Apply(dip);
        accept();
    } catch (const CError& e) {
        ShowMessage(ErrorDialogText(e) + QLatin1Char('\n') + FailureLine(), MsgButtons::OK,
                    MsgIcon::Exclamation, QStringLiteral("ERROR"), this);
    }
}
