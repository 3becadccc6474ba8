#pragma once

#include "CLoadDialog.h"

// An office equipment load: the counts of computers, printers, fax machines and copiers of one
// group; the load turns them into power.
class frmOfficeLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmOfficeLoad(IMainWindowLinks& links, QWidget* owner);

    QLineEdit* txtPC() const { return m_txtPC; }
    QLineEdit* txtPrinters() const { return m_txtPrinters; }
    QLineEdit* txtFaxes() const { return m_txtFaxes; }
    QLineEdit* txtCopiers() const { return m_txtCopiers; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad&) override {}
    void WriteFields(CLoad& load) override;
    QString NotNumericText(const QLineEdit* box) const override;

private:
    // An empty count box counts none.
    qint32 ReadCount(QLineEdit* box);

    QLineEdit* m_txtPC;
    QLineEdit* m_txtPrinters;
    QLineEdit* m_txtFaxes;
    QLineEdit* m_txtCopiers;
};
