#pragma once

#include <QWidget>

#include <array>

class QPlainTextEdit;
class QTabWidget;

namespace qx7 {

class SettingsPage;

/// The tools page set beside the console: the arrival-rate test, settings retrieval,
/// channel change and other commands, each with its help text in a memo below.
class ToolsPageSet : public QWidget
{
    Q_OBJECT
public:
    enum Page { ArrivalTest = 0, Settings = 1, ChannelChange = 2, OtherCommands = 3 };
    static constexpr int kPageCount = 4;

    explicit ToolsPageSet(QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    /// The page widget of an index, for the features that fill it.
    QWidget *page(int index) const;
    SettingsPage *settingsPage() const { return m_settings; }
    QPlainTextEdit *helpMemo() const { return m_help; }

    static QString helpText(int index);

signals:
    void pageChanged(int index);

private:
    void toolsPageChanged(int index);

    QTabWidget *m_tabs = nullptr;
    QPlainTextEdit *m_help = nullptr;
    SettingsPage *m_settings = nullptr;
    std::array<QWidget *, kPageCount> m_pages{};
};

} // namespace qx7
