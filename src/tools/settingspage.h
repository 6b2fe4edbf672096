#pragma once

#include "settingsdump.h"

#include <QWidget>

class QTableWidget;

namespace qx7 {

/// The settings-retrieval page: the source and the destination station's settings
/// side by side, one row per parameter.
class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSourceColumn = 1;
    static constexpr int kDestinationColumn = 2;

    explicit SettingsPage(QWidget *parent = nullptr);

    /// Row 1..19 and column 1..2 of the grid (row 0 and column 0 are its headers).
    QString cellText(int row, int column) const;
    QString rowHeader(int row) const;
    QTableWidget *grid() const { return m_grid; }

    /// Writes a station's rendered settings into its column.
    void showSettings(int column, const SettingsDumpCells &cells);

public slots:
    void clearAll();

signals:
    void sourceRequested();
    void destinationRequested();
    /// A cell was clicked; its text is to be shown on the console.
    void cellChosen(const QString &text);

private:
    QTableWidget *m_grid = nullptr;
};

} // namespace qx7
