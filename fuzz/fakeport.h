#pragma once

#include "link/portinterface.h"

#include <QByteArray>
#include <QList>

/// A port that is open (or not) as the harness says, keeps what is written to it and accepts
/// or refuses every write as told.
class FakePort : public qx7::PortInterface
{
    Q_OBJECT
public:
    using PortInterface::PortInterface;

    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &bytes) override
    {
        m_written.append(bytes);
        return m_acceptWrites;
    }
    void discardBuffers() override { ++m_discards; }
    bool dsr() const override { return true; }
    bool cts() const override { return true; }
    void setDtr(bool) override {}

    void setOpen(bool open) { m_open = open; }
    void setAcceptWrites(bool accept) { m_acceptWrites = accept; }
    const QList<QByteArray> &written() const { return m_written; }
    int discards() const { return m_discards; }

private:
    bool m_open = true;
    bool m_acceptWrites = true;
    QList<QByteArray> m_written;
    int m_discards = 0;
};
