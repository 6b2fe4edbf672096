/*
 * Creates the options window, version box and image viewer as children of the form, plus a chart
 * exporter owned here, and adds a menu item for each window. The colour-store lambdas send the
 * options window's reads, writes and apply step back to the form. The Show functions size and
 * centre a window only when it is hidden. A window that is already open keeps its place and is
 * only raised and activated.
 */
#include "presentationintegration.h"

#include "tmainform.h"

#include "presentation/chartexport.h"
#include "presentation/imageviewer.h"
#include "presentation/optionswindow.h"
#include "presentation/texts.h"
#include "presentation/tversion.h"
#include "presentation/versionbox.h"
#include "presentation/windowplacement.h"

#include <QAction>
#include <QMenu>

namespace qx7 {

PresentationIntegration::PresentationIntegration(TMainForm &form)
    : m_form(form)
{
    namespace pt = presentationtexts;
    OptionsWindow::ColorStore store{
        [&form](const QString &key) { return form.colorSetting(key); },
        [&form](const QString &key, int value) { form.setColorSetting(key, value); },
        [&form] { form.setColor(); },
    };
    // These three are parented to the form, so Qt deletes them with it; only m_export is owned
    // here.
    m_options = new OptionsWindow(form.settingsPath(), std::move(store), &form);
    m_version =
        new VersionBox(form.settingsPath(), form.programFolder(), TVersion::program(), &form);
    m_viewer = new ImageViewer(form.programFolder(), &form);
    // The exporter asks the options window at each use, so a changed clipboard image type applies
    // to the next export.
    m_export = std::make_unique<ChartExport>(&form, form.programFolder(),
                                             [this] { return m_options->clipboardImageType(); });

    QAction *options = form.settingsMenu()->addAction(QString::fromUtf8(pt::kMenuOptions));
    options->setObjectName(QStringLiteral("OptionsMenuItem"));
    options->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // With m_options as the context, the connection ends if that window is destroyed.
    QObject::connect(options, &QAction::triggered, m_options, [this] { ShowOptions(); });

    QAction *viewer = form.fileMenu()->addAction(QString::fromUtf8(pt::kMenuImageViewer));
    viewer->setObjectName(QStringLiteral("ImageViewerMenuItem"));
    viewer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    QObject::connect(viewer, &QAction::triggered, m_viewer, &ImageViewer::ShowImageViewer);

    QAction *version = form.helpMenu()->addAction(QString::fromUtf8(pt::kMenuVersion));
    version->setObjectName(QStringLiteral("VersionMenuItem"));
    QObject::connect(version, &QAction::triggered, m_version, [this] { ShowVersionBox(); });
}

PresentationIntegration::~PresentationIntegration() = default;

void PresentationIntegration::ShowOptions()
{
    // Centring only a hidden window leaves an open window where the user moved it.
    if (!m_options->isVisible()) {
        m_options->adjustSize();
        centreOn(m_options, &m_form);
    }
    m_options->show();
    m_options->raise();
    m_options->activateWindow();
}

void PresentationIntegration::ShowVersionBox()
{
    if (!m_version->isVisible()) {
        m_version->adjustSize();
        centreOn(m_version, &m_form);
    }
    m_version->show();
    m_version->raise();
    m_version->activateWindow();
}

} // namespace qx7
