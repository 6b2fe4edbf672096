#pragma once

#include <QByteArray>
#include <QString>

class QRandomGenerator;

namespace qx7 {

/// The transmission-data generator: a block of one repeated character or of random
/// printable characters, handed back prefixed with its length.
class DataGenerator
{
public:
    static constexpr int kMinCharacter = 1;
    static constexpr int kMaxCharacter = 255;
    static constexpr int kMaxSize = 255;
    static constexpr char kRandomFirst = '!';
    static constexpr char kRandomLast = '}';

    int character() const { return m_character; }
    int size() const { return m_size; }
    /// Both empty the preview: what was generated no longer matches the settings.
    void setCharacter(int character);
    void setSize(int size);

    void generateSame();
    void generateRandom(QRandomGenerator &random);

    /// The characters of the last generation.
    const QByteArray &preview() const { return m_preview; }
    /// Two hex digits of length followed by the characters of the last generation.
    const QByteArray &pending() const { return m_pending; }
    /// What confirming hands back: the pending data, or the request to set data when
    /// nothing has been generated since the last change.
    QString confirmedData() const;

private:
    int m_character = 'P';
    int m_size = 10;
    QByteArray m_preview;
    QByteArray m_pending;
};

/// Choices of the transmit-data composer.
enum class DataAddressing { DestinationId = 0, RouteRegister = 1, RouteText = 2 };

/// "@DT" + generated data + the addressing suffix the composer's choices ask for.
QString composeDataCommand(const QString &generatedData, DataAddressing addressing, bool useAck,
                           const QByteArray &routeString);

} // namespace qx7
