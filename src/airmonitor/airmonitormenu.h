#pragma once

#include <QMenu>

class QAction;

namespace qx7 {

/// The air monitor's popup menu: export and graph data entries, zoom, the view options, one
/// step, and last the frequency page's watch over hours (waterfall, occupancy, statistics,
/// survey recording). Entries only report; the option entries keep their state in their check
/// marks.
class AirMonitorMenu : public QMenu
{
    Q_OBJECT
public:
    /// `oneStep` is the time page's entry; it stays owned by the page.
    explicit AirMonitorMenu(QAction *oneStep, QWidget *parent = nullptr);

    static constexpr int kZoomInPercent = 125;
    static constexpr int kZoomOutPercent = 75;

    bool view3D() const { return m_view3D; }
    bool pointBarStyle() const;
    bool centreLineShown() const;
    bool analysisLineShown() const;
    bool waterfallShown() const;
    bool occupancyShown() const;
    /// The survey entry's check mark follows the recorder.
    void setSurveyRunning(bool running);

    /// Every entry that has a shortcut, those of the submenus included.
    QList<QAction *> shortcutActions() const;

signals:
    void optionsRequested();
    void saveImageRequested();
    void viewerRequested();
    void copyRequested();
    void saveGraphDataRequested();
    void loadGraphDataRequested();
    void saveCsvRequested();
    void printRequested();
    /// 125 zooms in, 75 zooms out.
    void zoomRequested(int percent);
    void undoZoomRequested();
    void view3DChanged(bool on);
    void pointBarStyleChanged(bool point);
    void centreLineChanged(bool shown);
    void analysisLineChanged(bool shown);
    void waterfallChanged(bool shown);
    void waterfallRowsRequested();
    void occupancyChanged(bool shown);
    void statisticsRequested();
    /// "ｻｰﾍﾞｲ記録...": start a recording, or stop the one running.
    void surveyRequested();

private:
    QAction *entry(QMenu *menu, const char *name, const char *caption, const QKeySequence &key);

    void setView3D(bool on);

    bool m_view3D = false;
    QAction *m_led = nullptr;
    QAction *m_point = nullptr;
    QAction *m_centreLine = nullptr;
    QAction *m_analysisLine = nullptr;
    QAction *m_waterfall = nullptr;
    QAction *m_occupancy = nullptr;
    QAction *m_survey = nullptr;
};

} // namespace qx7
