#pragma once

#include "CLoadDialog.h"

// The miscellaneous linear load: a running power in kW and a power factor beside the frame.
class frmMiscLoad : public CLoadDialog {
    Q_OBJECT
public:
    frmMiscLoad(IMainWindowLinks& links, QWidget* owner);

    QLineEdit* txtkW() const { return m_txtkW; }
    QLineEdit* txtPF() const { return m_txtPF; }

protected:
    std::unique_ptr<CLoad> CreateLoad() const override;
    void CopyLoad(const CLoad& from, CLoad& to) const override;
    void SetOwnDefaults() override;
    void ShowLoad(const CLoad& load) override;
    void UpdateOwnFields(CLoad& load) override;
    QString NotNumericText(const QLineEdit* box) const override;

private:
    QLineEdit* m_txtkW;
    QLineEdit* m_txtPF;
};
