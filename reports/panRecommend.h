#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class CReportView;
class CReports;
class IDesignerResults;
class IRecommendHost;
class QCheckBox;
class QComboBox;
class QLabel;

// The recommendation panel: the recommended and the undersized gensets of the last sizing run,
// the report type, and the report of the selected genset. It owns the one report builder and
// copies fresh inputs into it before every report.
class panRecommend : public QWidget {
    Q_OBJECT
public:
    // The panel's design size, twips.
    static constexpr int kDesignWidth = 9150;
    static constexpr int kDesignHeight = 5745;
    // Every control is whole from the design size up; the main window keeps the panel so big.
    QSize minimumSizeHint() const override;

    // host must outlive the panel.
    explicit panRecommend(IRecommendHost& host, QWidget* parent = nullptr);
    ~panRecommend() override;

    // The engine whose results are shown; set before every DisplayChosenSets. Not owned.
    void SetDesigner(const IDesignerResults* oDesigner) { m_oDesigner = oDesigner; }
    // The panel's control that has the focus, or null.
    QWidget* ActiveCtrl() const;
    // Fills both lists from the engine's last run and shows the first recommended genset's
    // report, or the search-failure report when there is none.
    void DisplayChosenSets();
    // Writes the spec export file of the last genset report; a refused write raises error 75.
    void ExportSpec(const QString& sExportFileName);
    // Prints the view's selection, or the whole report, on the host's current printer.
    void PrintReport();
    // Saves the view's report as an RTF file, replacing one of that name.
    void SaveReport(const QString& sFileName);
    // Back to the empty state: both lists empty, the view empty; the report type and the
    // builder's inputs stay. The main window calls it for a new and for an opened project, so
    // that no report mixes the new model with the previous sizing run.
    void ClearReport();

    // The builder, as the spec export reads it.
    const CReports& Reports() const { return *m_Reports; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadProjectData();
    void ShowChosenSetReport();
    void ShowRejectedSetReport();
    void NoMatchHandling();
    void SetExportEnabled(bool bEnabled);
    // Says above the report how many catalogue rows the run could not judge; hidden when none.
    void ShowLeftOutRows();
    // The report view below the notice when it is shown, in its own place otherwise.
    void PlaceReportView();

    void AvailGensetsClick();
    void RejectedGensetsClick();
    void AvailReportsClick();
    void RejectedGensetsCheckClick();
    // Runs an event handler; what it raises goes to the diagnostic log, never further.
    static void Handle(const std::function<void()>& handler);

    IRecommendHost& m_host;
    const IDesignerResults* m_oDesigner = nullptr;
    std::unique_ptr<CReports> m_Reports;

    QLabel* lblRecommendGensets;
    QComboBox* cboAvailGensets;
    QCheckBox* chkRejectedGensets;
    QComboBox* cboRejectedGensets;
    QLabel* lblAvailReports;
    QComboBox* cboAvailReports;
    QLabel* lblLeftOutRows;
    CReportView* rtfRecommend;
};
