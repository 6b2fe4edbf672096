/*
 * Implements ModulePort in memory so that tests can drive the modem lines and count what the
 * window does. open fails only when refusePermission is set; otherwise it marks the port open and
 * counts the call in opened. close counts only a port that was open. write keeps every byte in
 * written but reports success only while the port is open. dropDsr lowers DSR and emits
 * dsrChanged(false).
 */
#pragma once

#include "link/moduleport.h"

namespace qx7::test {

/// A port for what a pseudo-terminal cannot show: modem lines and line errors.
class FakePort : public ModulePort
{
public:
    bool open(const PortSettings &) override
    {
        if (refusePermission)
            return false;
        m_open = true;
        ++opened;
        return true;
    }
    void close() override
    {
        if (m_open)
            ++closed;
        m_open = false;
    }
    QString errorText() const override { return {}; }
    bool permissionDenied() const override { return refusePermission; }
    QString accessGroup() const override { return QStringLiteral("dialout"); }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &bytes) override
    {
        written += bytes;
        return m_open;
    }
    void discardBuffers() override {}
    bool dsr() const override { return dsrOn; }
    bool cts() const override { return true; }
    void setDtr(bool on) override { dtr = on; }

    void dropDsr()
    {
        dsrOn = false;
        emit dsrChanged(false);
    }

    bool dsrOn = true;
    bool refusePermission = false;
    bool dtr = false;
    int opened = 0;
    int closed = 0;
    QByteArray written;

private:
    bool m_open = false;
};

} // namespace qx7::test
