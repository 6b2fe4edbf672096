#pragma once

#include <memory>

class QAction;

namespace qx7 {

class ChartExport;
class ImageViewer;
class OptionsWindow;
class TMainForm;
class VersionBox;

/// Puts the options window, the version box, the image viewer and the chart pictures into
/// the main window: their menu items, the colours' start-up and their application.
/// Must be destroyed before the window.
class PresentationIntegration
{
public:
    explicit PresentationIntegration(TMainForm &form);
    ~PresentationIntegration();

    OptionsWindow *options() const { return m_options; }
    VersionBox *versionBox() const { return m_version; }
    ImageViewer *imageViewer() const { return m_viewer; }
    ChartExport &chartExport() { return *m_export; }

    void ShowOptions();
    void ShowVersionBox();

private:
    TMainForm &m_form;
    OptionsWindow *m_options = nullptr;
    VersionBox *m_version = nullptr;
    ImageViewer *m_viewer = nullptr;
    std::unique_ptr<ChartExport> m_export;
};

} // namespace qx7
