#pragma once

#include "designkitpage.h"
#include "messageboardpage.h"
#include "transferpage.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>

#include <functional>

namespace qx7 {

class LinkEngine;
class WindowHost;

/// The sample pages, wired to the link: they take the data frames whose first byte names
/// their sample, and a transfer waiting for its acknowledgement takes every frame that
/// completes. The main window places the pages and installs their popup menus.
class SamplesSet : public QObject
{
    Q_OBJECT
public:
    using RouteSource = std::function<QByteArray()>;

    SamplesSet(LinkEngine &engine, WindowHost &host, RouteSource route, QObject *parent = nullptr);
    /// Pages not yet placed are deleted; placed ones go with their window.
    ~SamplesSet() override;

    MessageBoardPage *messageBoard() const { return m_board; }
    DesignKitPage *designKit() const { return m_kit; }
    TransferPage *transfer() const { return m_transfer; }

    /// A received frame of a sample, by its first byte.
    void frameArrived(QByteArrayView frame);
    /// The indicator timer ran out: every Rx/Tx indicator back to silver.
    void indicatorsIdle();
    /// A model was chosen; true when the design kit applies to it.
    bool modelChosen(const QString &modelName);

private:
    LinkEngine &m_engine;
    QPointer<LinkEngine> m_engineAlive;
    QPointer<MessageBoardPage> m_board;
    QPointer<DesignKitPage> m_kit;
    QPointer<TransferPage> m_transfer;
};

} // namespace qx7
