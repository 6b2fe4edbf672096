#pragma once

#include <QComboBox>

namespace qx7 {

/// An editable list of channel numbers that only ever holds one of them: typed text that
/// names no channel of the list gives way to the last valid choice.
class ChannelComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ChannelComboBox(QWidget *parent = nullptr);

    /// Replaces the list by minCh..maxCh and shows `selected`, without a change signal.
    void fill(int minCh, int maxCh, int selected);
    int channel() const;

signals:
    /// The user chose another channel (from the list or by typing one of it).
    void channelChanged(int channel);

private:
    void validate();

    int m_lastIndex = -1;
    bool m_filling = false;
};

} // namespace qx7
