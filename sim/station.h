#pragma once

#include "airpacket.h"
#include "inputframer.h"
#include "networkconfig.h"
#include "trainingboard.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace qx7::sim {

class Network;

/// One simulated module: its settings and EEPROM, the command interpreter its PC talks
/// to, text and binary mode, and what it does with packets addressed to it.
class Station : public QObject
{
    Q_OBJECT

public:
    /// The fixed code that must follow a new user ID: "@UI" + 4 digits + "," + code.
    static constexpr QByteArrayView kUserIdWriteCode = "A55A";

    /// Error numbers answered as "*ER=" + two digits.
    enum Error {
        UnknownCommand = 0x01,
        BadValue = 0x02,
        WrongUserIdCode = 0x03,
        CannotTransmit = 0x04,
        IncompleteCommand = 0x05,
    };

    /// Transmission and reception bookkeeping the network keeps for the station.
    struct AirState
    {
        double txUntil = -1.0; // network clock, ms
        int txChannel = -1;
        quint64 sent = 0;
        quint64 received = 0;
    };

    Station(int index, const StationConfig &config, Network *network);
    ~Station() override;

    int index() const { return m_index; }
    quint8 configuredId() const { return m_configuredId; }
    QString pcName() const { return m_pcName; }
    const StationIdentity &identity() const { return m_identity; }
    const StationSettings &settings() const { return m_live; }
    const StationSettings &eeprom() const { return m_eeprom; }
    bool canTransmit() const { return !m_identity.receiveOnly; }
    TrainingBoard *board() const { return m_board.get(); }
    AirState &air() { return m_air; }
    const AirState &air() const { return m_air; }

    /// Whether the station sends continuous test data right now.
    bool emitsTestData() const;

    /// Bytes the PC wrote to the station's serial port.
    void fromPc(QByteArrayView bytes);

    /// A packet whose destination this station is, heard at `level` dBm.
    void receive(const AirPacket &packet, int level);

    /// Carries out a command line that came over the air ("/C", "/F"); its answer stays
    /// inside the module.
    void runRemote(const QByteArray &command);

    /// The next `count` outputs to the PC (an answer, a frame, bare data) are lost, or
    /// arrive with one bit changed.
    void dropToPc(int count) { m_dropToPc = std::max(0, count); }
    void garbleToPc(int count) { m_garbleToPc = std::max(0, count); }

    quint32 pins() const { return m_pins; }
    void setPins(quint32 mask, quint32 state);

    /// Settings, EEPROM and counters as key=value words.
    QByteArray stateText() const;

signals:
    void toPc(const QByteArray &bytes);
    void serialRateChanged(double charsPerSecond);

private:
    void execute(const QByteArray &line, bool local);
    void answer(QByteArrayView bytes);
    void answerError(Error error);
    void dataCommand(const QByteArray &rest);
    void echoCommand(const QByteArray &rest);
    void queryCommand(PacketKind kind, QByteArrayView code, const QByteArray &routeText);
    void parameterCommand(const QByteArray &code, QByteArray rest);
    std::optional<QByteArray> readParameter(const QByteArray &code) const;
    bool originate(PacketKind kind, const QByteArray &routeText, const QByteArray &payload,
                   bool wantAck);
    QList<quint8> pathTo(const Route &route) const;
    void reply(const AirPacket &request, PacketKind kind, const QByteArray &payload);
    void deliver(const AirPacket &packet, int level);
    void sendData(const QByteArray &data);
    void textByte(char byte, int next);
    void binaryByte(char byte);
    void flushText();
    void flushBinary();
    void leaveDataMode();
    void inputTimedOut();
    void startTestData(const QByteArray &value);
    void adopt(const StationSettings &settings);
    void emitToPc(const QByteArray &bytes);
    QByteArray settingsImage() const;
    QByteArray scanChannels() const;

    int m_index = 0;
    quint8 m_configuredId = 0;
    QString m_pcName;
    StationIdentity m_identity;
    StationSettings m_live;
    StationSettings m_eeprom;
    Network *m_network = nullptr;
    std::unique_ptr<TrainingBoard> m_board;
    AirState m_air;
    InputFramer m_framer;
    QByteArray m_dataBuffer; // text or binary mode bytes not yet sent
    QTimer m_inputTimer;     // command-mode input wait ("TC")
    QTimer m_idleTimer;      // binary-mode no-input time ("TB")
    QTimer m_lineFeedTimer;  // a lone CR in text mode ends the line unless LF follows
    double m_testUntil = -1.0;
    quint32 m_pins = 0;
    int m_dropToPc = 0;
    int m_garbleToPc = 0;
    quint64 m_garbledToPc = 0;
    bool m_answerToPc = false;
    bool m_skipLineFeed = false; // the LF of a CR LF that ended a command line
};

} // namespace qx7::sim
