/*
 * Builds three panels of the main window as simple widgets showing a title and a fixed line of
 * text. The factories choose the panel class, and PlaceholderPanel lays out the labels from an
 * object name and the title's resource number. The power-system panel also implements
 * IPwrSysPanel, so values can be pushed into it, though it keeps none of them.
 */
#include "MainPanels.h"

#include "CDbConnection.h"
#include "CError.h"
#include "mdlResources.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A title that raises CError while loading becomes an empty string, so the panel is still built;
// other exceptions pass through.
QString Title(int id) {
    try {
        return LoadResString(id);
    } catch (const CError&) {
        return QString();
    }
}

// A panel whose editor is not in this build: its title and a line saying so.
class PlaceholderPanel : public QWidget {
public:
    PlaceholderPanel(QWidget* parent, const QString& name, int titleId) : QWidget(parent) {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(Title(titleId), this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        layout->addWidget(title);
        layout->addWidget(new QLabel(QStringLiteral("This panel is not part of this build yet."), this));
        layout->addStretch(1);
    }
};

// The factory returns this as a QWidget, a type unrelated to IPwrSysPanel, so a caller needs a
// dynamic_cast to reach the interface.
class PwrSysPlaceholder : public PlaceholderPanel, public IPwrSysPanel {
public:
    explicit PwrSysPlaceholder(QWidget* parent)
        : PlaceholderPanel(parent, QStringLiteral("panPwrSys"), 126) {}

    void SetConnections(const CDbRows& rows) override {
        // An empty set raises the error the interface promises; rows that hold something are
        // accepted and not read.
        if (rows.IsEmpty())
            throw CError(DbErr::MissingValue(), QStringLiteral("panPwrSys::Connections"),
                         QStringLiteral("No current record"));
    }
    void SetVoltages(const CDbRows& rows) override {
        if (rows.IsEmpty())
            throw CError(DbErr::MissingValue(), QStringLiteral("panPwrSys::Voltages"),
                         QStringLiteral("No current record"));
    }
    void SetMetricUnits(bool) override {}
    void SetAltitude(double) override {}
    void SetAmbTemp(double) override {}
    void SetConnectionCode(qint32) override {}
    void SetRiseDuty(qint32) override {}
    void SetVoltage(qint32) override {}
    void SetFreq(qint32) override {}
    void SetFuel(qint32) override {}
    void SetGensetsInParallel(qint32) override {}
    void SetMaxVoltageDip(qint32) override {}
    void SetMaxFreqDip(qint32) override {}
    void SetMaxHarmonics(qint32) override {}
    void SetMaxFreqDipEnabled(bool) override {}
    void SetMaxHarmonicsEnabled(bool) override {}
};

} // namespace

QWidget* CreatePwrSysPanel(QWidget* parent) {
    // A non-null parent owns the panel and deletes it.
    return new PwrSysPlaceholder(parent);
}

QWidget* CreateLoadProfilePanel(QWidget* parent) {
    return new PlaceholderPanel(parent, QStringLiteral("panLoadProfile"), 127);
}

QWidget* CreateRecommendPanel(QWidget* parent) {
    return new PlaceholderPanel(parent, QStringLiteral("panRecommend"), 128);
}
