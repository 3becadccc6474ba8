#pragma once

#include "MessageBoxes.h"

#include <QDialog>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

class CLoad;
class IMainWindowLinks;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What a kind's dialog sets of the shared frame.
struct LoadDialogSpec {
    qint32 LoadType = 0;
    int CaptionString = 0;   // string-table number of the caption, 0 for Caption
    QString Caption;         // the caption where the string table has none
    QString NamePlaceholder; // the name of a load whose name box is left empty
    bool CancelSkipsEntryTest = true;
    bool EvenlyDistributed = false;      // opt3Phase reads "Evenly Distributed"
    bool CentredOnScreen = false;        // otherwise centred over its owner
    bool FailedOKChangesProject = false; // a refused OK marks the project changed all the same
};

// The frame every load entry dialog shares: step number, quantity, name, description and phase
// controls, their key filters and entry tests, and the OK and Cancel flow for a new load and for
// an existing one. A kind adds its own controls to OwnArea() and fills the hooks below.
//
// A new load reaches the model only through a successful OK. An existing load is edited on a
// copy, which OK writes back only when every entry has been accepted, so that a refused entry
// or Cancel leaves the load as it was.
class CLoadDialog : public QDialog {
    Q_OBJECT
public:
    ~CLoadDialog() override;

    const LoadDialogSpec& Spec() const { return m_spec; }

    // The opening: captions, the proposed step, quantity 1, the phase options for the power
    // system, the kind's defaults. Failures of single steps pass unnoticed.
    void Load();

    // Puts the dialog in edit mode for a load that step lStepNum holds. The load must be of the
    // dialog's kind (error 13 otherwise) and outlive the dialog.
    void SetCurrentLoad(CLoad& ExistingLoad, qint32 lStepNum);
    bool EditMode() const { return m_bEditMode; }
    CLoad* CurrentLoad() const { return m_oLoad; }

    QLineEdit* txtStepNum() const { return m_txtStepNum; }
    QLineEdit* txtQty() const { return m_txtQty; }
    QLineEdit* txtName() const { return m_txtName; }
    QPlainTextEdit* txtDecription() const { return m_txtDecription; }
    QRadioButton* opt3Phase() const { return m_optPhase[0]; }
    QRadioButton* optPhaseA() const { return m_optPhase[1]; }
    QRadioButton* optPhaseB() const { return m_optPhase[2]; }
    QRadioButton* optPhaseC() const { return m_optPhase[3]; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

    // The phase code of the selected option; -1 when none is.
    qint32 SelectedPhase() const;

public slots:
    void OK();
    void Cancel();

protected:
    CLoadDialog(IMainWindowLinks& links, LoadDialogSpec spec, QWidget* owner);

    // A box's text is not a number (ReadNumber); the kind words the message (NotNumericText).
    struct NotNumeric {
        QLineEdit* box;
    };
    // A kind's own refusal of its entries, thrown from WriteFields: the box gets the focus with
    // its text selected, then the message is shown (none when empty); no box is coloured.
    struct EntryRefused {
        QString message;
        QLineEdit* box = nullptr;
    };

    IMainWindowLinks& Links() const { return m_links; }
    // Whether the power-system panel shows three phases; a panel that cannot be asked counts as
    // three-phase.
    bool PanelIsThreePhase() const;
    // The kind's controls go into this grid, below the frame's.
    QGridLayout* OwnArea() const { return m_ownArea; }

    // A new load of the dialog's kind.
    virtual std::unique_ptr<CLoad> CreateLoad() const = 0;
    // Copies every field of `from` but its ID into `to`, both of the dialog's kind.
    virtual void CopyLoad(const CLoad& from, CLoad& to) const = 0;
    // The kind's captions and first values (the last steps of Load).
    virtual void SetOwnDefaults() {}
    // The kind's fields of an existing load into its controls.
    virtual void ShowLoad(const CLoad& load) = 0;
    // The kind's controls into the load, after the frame's fields; read boxes with ReadNumber.
    virtual void UpdateOwnFields(CLoad& load) = 0;
    // Every control into the load, in the kind's order; by default the frame's fields (name,
    // description, phase, quantity) and then UpdateOwnFields. Raises on the first failure.
    virtual void WriteFields(CLoad& load);
    // The message for a box whose text is not a number (the empty box included).
    virtual QString NotNumericText(const QLineEdit* box) const;
    // Its icon; the stop icon by default.
    virtual MsgIcon NotNumericIcon(const QLineEdit* box) const;

    // The frame's writes, for kinds that write in their own order.
    void WriteName(CLoad& load);
    void WriteDescription(CLoad& load);
    void WritePhases(CLoad& load);
    void WriteQuantity(CLoad& load);

    // The box's number; remembers the box as the one to mark should this step fail, and raises
    // the not-a-number failure for empty or malformed text.
    double ReadNumber(QLineEdit* box);
    // The same rounded to a whole number, halves to even.
    qint32 ReadWholeNumber(QLineEdit* box);
    // Remembers the box without reading it (for a write that fails on the box's value).
    void Remember(QLineEdit* box) { m_failedBox = box; }

    // Decimal keys and the blank-or-numeric test on leaving.
    void BindDecimalEntry(QLineEdit* box);
    // "Parameter can not be blank." / "Parameter must numeric.", as most kinds report it.
    static QString BlankOrNumericText(const QLineEdit* box);
    // The box holds nothing but blanks.
    static bool IsBlank(const QLineEdit* box);
    // Checked before OK reads anything; false keeps the dialog open.
    virtual bool ReadyForOK() { return true; }

    // The Tab order: the frame's boxes and phase options, the kind's controls, OK and Cancel.
    void SetOwnTabOrder(std::initializer_list<QWidget*> own);
    // Captions of labels, buttons and frames from the string table; a failing one is passed over.
    static void SetCaptions(std::initializer_list<std::pair<QWidget*, int>> captions);
    // The tips of the frame's boxes, for the kinds that show them.
    void SetFrameToolTips();

    void showEvent(QShowEvent* event) override;

private:
    void BuildFrame();
    void SetFrameCaptions();
    void ProposeStepAndQuantity();
    void ArrangePhaseOptions();
    void SelectPhase(qint32 phases);
    void Activate();
    void StyleStepBox();
    void BindWholeNumberEntry(QLineEdit* box);
    bool UpdateLoad(CLoad& load);
    void OKEdit();
    void OKNew();

    IMainWindowLinks& m_links;
    LoadDialogSpec m_spec;
    CLoad* m_oLoad = nullptr;
    bool m_bEditMode = false;
    bool m_activated = false;
    QLineEdit* m_failedBox = nullptr;

    QLabel* m_lblStepNum = nullptr;
    QLineEdit* m_txtStepNum = nullptr;
    QLabel* m_lblQty = nullptr;
    QLineEdit* m_txtQty = nullptr;
    QLabel* m_lblLoadName = nullptr;
    QLineEdit* m_txtName = nullptr;
    QLabel* m_lblDescription = nullptr;
    QPlainTextEdit* m_txtDecription = nullptr;
    QButtonGroup* m_phaseGroup = nullptr;
    QRadioButton* m_optPhase[4] = {};
    QGridLayout* m_ownArea = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
