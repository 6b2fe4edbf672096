#pragma once

#include <QDialog>

#include <functional>
#include <map>

class QButtonGroup;
class QGridLayout;

namespace qx7 {

class ColorSwatch;

/// The options window: console and chart colours, and the clipboard picture type. Colour
/// changes apply at once; only "設定の保存" writes them to the settings file.
class OptionsWindow : public QDialog
{
    Q_OBJECT
public:
    /// Where the program keeps its current colours, and how it applies them.
    struct ColorStore
    {
        std::function<int(const QString &key)> get;
        std::function<void(const QString &key, int value)> set;
        std::function<void()> apply;
    };

    /// Reads the clipboard picture type (writing the file back) and paints the swatches.
    OptionsWindow(const QString &settingsPath, ColorStore store, QWidget *parent = nullptr);

    /// 0 enhanced metafile, 1 Windows metafile, 2 bitmap.
    int clipboardImageType() const;
    ColorSwatch *swatch(const QString &key) const;

    void PickColour(const QString &key);
    void ResetFrequencyColours();
    void ResetTimeColours();
    void SaveOptions();

private:
    QWidget *buildConsolePage();
    QWidget *buildAirMonitorPage();
    void addSwatch(QGridLayout *grid, int row, const char *caption, const char *key);
    void paintSwatches();

    QString m_settingsPath;
    ColorStore m_store;
    std::map<QString, ColorSwatch *> m_swatches;
    QButtonGroup *m_imageType = nullptr;
};

} // namespace qx7
