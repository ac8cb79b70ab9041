#pragma once

#include "reports/huntpatterns.h"
#include "reports/patternsource.h"
#include "ui/base/mainwindowlock.h"
#include "ui/reports/patternchart.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace kelvara::ui {

struct AppContext;
class DateBox;
class PatternTableModel;

// Hunt Patterns: the journal's kills and sightings by hour, month, weekday, moon phase,
// solunar period, wind, temperature, pressure trend and sky, one chart and the table of its
// numbers per tab, for the filter chosen above them, as animals or as animals per hour afield.
// The journal is read once when the window opens, while the window is made (the main window is
// locked meanwhile); a change of filter counts it again. The chart shown is saved as PNG, its table
// as CSV, or both printed.
class HuntPatternsWindow : public QDialog {
    Q_OBJECT
public:
    HuntPatternsWindow(AppContext& context, reports::PatternSource source,
                       QWidget* parent = nullptr);
    ~HuntPatternsWindow() override;

    // Reads the journal with the progress window and opens the window modally; a journal that
    // cannot be read is a message.
    static void run(AppContext& context, QWidget* parent);

    const reports::PatternResult& result() const { return result_; }
    reports::PatternFilter chosenFilter() const;
    reports::PatternChart shownChart() const;
    PatternMeasure chosenMeasure() const;

    void savePng();
    void saveCsv();
    void print();

private:
    // A tab's chart and table are made the first time it shows.
    struct ChartPage {
        QWidget* tab = nullptr;
        QChartView* view = nullptr;
        QTableView* table = nullptr;
        PatternTableModel* numbers = nullptr;
        bool drawn = false;   // holds a pattern chart, to be refilled for a new result
        bool current = false; // drawn for the result of the filter as it stands
    };

    // The window without counts, its choices filled from the reference lists.
    HuntPatternsWindow(AppContext& context, QWidget* parent);
    // Counts the source for the filter and shows the first chart.
    void open(reports::PatternSource source);
    void placeOnScreen();
    QWidget* makeFilter();
    QWidget* makeCharts();
    void makePage(ChartPage& page, int chart);
    QWidget* makeButtons();
    void fillChoices();
    void recount();
    void showChart();
    // Draws the page's chart for the series, refilling the one drawn before.
    void drawPage(ChartPage& page, const reports::PatternSeries& series);
    void fillTable(const ChartPage& page, const reports::PatternSeries& series);
    QImage chartImage() const;
    QString filterText() const;
    QString totalsText() const;
    void notice(const QString& text);

    AppContext& context_;
    MainWindowLock mainWindowLock_;
    reports::PatternSource source_;
    reports::PatternResult result_;
    std::array<ChartPage, reports::patternChartCount> pages_;
    QComboBox* cbolocation = nullptr;
    QComboBox* cbogroup = nullptr;
    QComboBox* cbogame = nullptr;
    QComboBox* cboweapon = nullptr;
    QComboBox* cbostyle = nullptr;
    QComboBox* cborecords = nullptr;
    DateBox* dpkfrom = nullptr;
    DateBox* dpkto = nullptr;
    QButtonGroup* opgmeasure = nullptr;
    QTabWidget* tabcharts = nullptr;
    QLabel* lbltotals = nullptr;
    QLabel* lblbest = nullptr;
    QPushButton* cmdpng = nullptr;
    QPushButton* cmdcsv = nullptr;
    QPushButton* cmdprint = nullptr;
};

} // namespace kelvara::ui
