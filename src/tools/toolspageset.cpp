/*
 * Shows four tool pages in a tab widget above a read-only help memo, with a 3:1 stretch between
 * them. The Settings tab is the SettingsPage and the others are bare QWidgets. Each tab change
 * rewrites the memo text and accessible name for the new page, then re-emits the index as
 * pageChanged.
 */
#include "toolspageset.h"

#include "settingspage.h"
#include "texts.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx7 {

namespace {

// N is taken from the array type, so every help array of any length joins without a separate
// count. Empty entries become blank lines.
template <std::size_t N>
QString joinLines(const char *const (&lines)[N])
{
    QStringList text;
    for (const char *line : lines)
        text << QString::fromUtf8(line);
    return text.join(QLatin1Char('\n'));
}

} // namespace

ToolsPageSet::ToolsPageSet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolsPageSet"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ToolsPages"));
    m_settings = new SettingsPage(m_tabs);
    // Captions are taken by page index, so their order has to match the index order that
    // helpText's switch uses.
    const char *captions[kPageCount] = {toolstexts::kPageArrival, toolstexts::kPageSettings,
                                        toolstexts::kPageChannel, toolstexts::kPageOther};
    for (int i = 0; i < kPageCount; ++i) {
        // Every page is parented to the tab widget, which owns it.
        QWidget *page = i == Settings ? m_settings : new QWidget(m_tabs);
        m_pages[i] = page;
        m_tabs->addTab(page, QString::fromUtf8(captions[i]));
    }

    m_help = new QPlainTextEdit(this);
    m_help->setObjectName(QStringLiteral("ToolsHelpMemo"));
    m_help->setReadOnly(true);
    // The tab widget's own change signal for the first tab fires before the connect below, so the
    // first memo text is set here by hand.
    m_help->setPlainText(helpText(ArrivalTest));
    // The memo explains the page in front; it goes by that page's caption.
    m_help->setAccessibleName(m_tabs->tabText(ArrivalTest).trimmed());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 3);
    layout->addWidget(m_help, 1);

    connect(m_tabs, &QTabWidget::currentChanged, this, &ToolsPageSet::toolsPageChanged);
}

QWidget *ToolsPageSet::page(int index) const
{
    // Indexes outside 0..kPageCount-1 give nullptr instead of reading past m_pages.
    return index >= 0 && index < kPageCount ? m_pages[index] : nullptr;
}

QString ToolsPageSet::helpText(int index)
{
    switch (index) {
    case ArrivalTest:
        return joinLines(toolstexts::kHelpArrival);
    case Settings:
        return joinLines(toolstexts::kHelpSettings);
    case ChannelChange:
        return joinLines(toolstexts::kHelpChannel);
    case OtherCommands:
        return joinLines(toolstexts::kHelpOther);
    // Any other index, such as the -1 that QTabWidget reports once it has no tabs, gives an empty
    // memo.
    default:
        return {};
    }
}

void ToolsPageSet::toolsPageChanged(int index)
{
    m_help->setPlainText(helpText(index));
    // For an index with no tab, tabText returns an empty string, so the name is cleared.
    m_help->setAccessibleName(m_tabs->tabText(index).trimmed());
    emit pageChanged(index);
}

} // namespace qx7
