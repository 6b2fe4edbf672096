#pragma once

#include <QObject>
#include <QPointer>

#include "airmonitormenu.h"
#include "annotationbar.h"
#include "flashbutton.h"
#include "frequencypage.h"
#include "graphfile.h"
#include "statisticswindow.h"
#include "surveyrecorder.h"
#include "timepage.h"

#include "link/session.h"

#include <functional>

namespace qx7 {

class AirChart;
class ChannelPlan;
class LinkEngine;
class WindowHost;

/// Both air-monitor pages, the reload button of the top panel and the air monitor's popup
/// menu. The main window places them; pages it never took over are deleted here.
class AirMonitorSet : public QObject
{
    Q_OBJECT
public:
    AirMonitorSet(LinkEngine &engine, WindowHost &host, ChannelPlan &models,
                  QObject *parent = nullptr);
    ~AirMonitorSet() override;

    FrequencyPage *frequencyPage() const { return m_frequency; }
    TimePage *timePage() const { return m_time; }
    /// Both pages, frequency domain first (those the window has not deleted yet).
    QList<AirMonitorPage *> pages() const;
    FlashButton *reloadButton() const { return m_reload; }
    AirMonitorMenu *popupMenu() const { return m_menu; }
    /// The chart of the page the receive side serves (screen mode 4 or 5); none otherwise.
    AirChart *activeChart() const;

    /// Both graphs for the current model.
    void initGraphs();
    void stopMeasurements();
    /// A graph from a file is shown: measuring waits until the reload button is pressed.
    void armReload();
    /// The page the receive side now serves (frequency or time domain).
    void pageEntered(ScreenMode screenMode);

    /// The memo, date and file-name fields, "書込み" and the counter, for the top panel.
    AnnotationBar *annotationBar() const { return m_bar; }
    /// The text of the file-name field ("Edit5").
    QString fileNameText() const;
    /// How a file is chosen: save or open, the folder, the proposed name and the filter;
    /// empty when cancelled. Tests replace the file dialog with this.
    using FileChooser = std::function<QString(bool save, const QString &folder, const QString &name,
                                              const QString &filter)>;
    void setFileChooser(FileChooser chooser);
    /// The folder the dialogs open in: the program's when writable, else the documents.
    static QString dataFolder();

public slots:
    /// "書込み": the fields into the header of the page shown.
    void writeMemo();
    /// "ｸﾞﾗﾌﾃﾞｰﾀ保存": the graph of the page shown into an ".AMF" or ".AMT" file.
    void saveGraphData();
    /// "ｸﾞﾗﾌﾃﾞｰﾀ読込": a file chosen in the open dialog.
    void loadGraphData();
    /// Shows a graph data file; false, with a message and nothing changed, when it is refused.
    bool loadGraphDataFile(const QString &path);
    /// "CSV保存": the graph of the page shown as a spreadsheet table.
    void saveCsv();
    /// "ｻｰﾍﾞｲ記録...": a file chosen for the sweeps to come, or the recording stopped.
    void toggleSurvey();
    /// "ｳｫｰﾀｰﾌｫｰﾙ行数...": the number of rows asked for.
    void askWaterfallRows();
    /// "ﾁｬﾝﾈﾙ統計...": the statistics table shown.
    void showStatistics();

public:
    SurveyRecorder &surveyRecorder() { return m_survey; }
    /// The statistics table once it has been asked for.
    StatisticsWindow *statisticsWindow() const { return m_statisticsWindow; }

private:
    /// The page the receive side serves (screen mode 4 or 5); none otherwise.
    AirMonitorPage *pageShown() const;
    /// Choosing list item `item` would change the model or its channel range.
    bool modelDiffers(int item) const;
    QString modelText() const;
    int modelItem() const;
    graphfile::GraphData graphData(bool frequency) const;
    QString headerLine1(bool loaded) const;
    QString chooseFile(bool save, const QString &name, const QString &filter) const;

    void reload();
    void connectMenu();
    void connectSurvey();
    void recordSurvey(const SweepRow &row);
    void surveyFailed(const QString &path, const QString &reason);
    void fillStatistics();

    LinkEngine &m_engine;
    WindowHost &m_host;
    QPointer<FrequencyPage> m_frequency;
    QPointer<TimePage> m_time;
    QPointer<FlashButton> m_reload;
    QPointer<AirMonitorMenu> m_menu;
    ChannelPlan &m_models;
    QPointer<AnnotationBar> m_bar;
    FileChooser m_chooseFile;
    SurveyRecorder m_survey;
    QPointer<StatisticsWindow> m_statisticsWindow;
};

} // namespace qx7
