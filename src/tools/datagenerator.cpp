/*
 * Keeps a character (1 to 255) and a size (0 to 255), each clamped on setting, and generates a
 * preview block from them. The pending text is the length in two hex digits followed by the block.
 * Either setter empties the preview, so confirmedData gives the no-data text until the next
 * generation.
 */
#include "datagenerator.h"

#include "link/protocol.h"
#include "texts.h"

#include <QRandomGenerator>

#include <algorithm>

namespace qx7 {

void DataGenerator::setCharacter(int character)
{
    m_character = std::clamp(character, kMinCharacter, kMaxCharacter);
    m_preview.clear();
}

void DataGenerator::setSize(int size)
{
    // A size of 0 gives an empty preview, so confirmedData reports no data even right after
    // generating.
    m_size = std::clamp(size, 0, kMaxSize);
    m_preview.clear();
}

void DataGenerator::generateSame()
{
    m_preview = QByteArray(m_size, static_cast<char>(m_character));
    m_pending = hexByte(m_size) + m_preview;
}

void DataGenerator::generateRandom(QRandomGenerator &random)
{
    m_preview.resize(m_size);
    for (char &c : m_preview)
        c = static_cast<char>(random.bounded(int(kRandomFirst), int(kRandomLast) + 1));
    m_pending = hexByte(m_size) + m_preview;
}

QString DataGenerator::confirmedData() const
{
    if (m_preview.isEmpty())
        return QString::fromUtf8(toolstexts::kNoDataSet);
    return QString::fromLatin1(m_pending);
}

QString composeDataCommand(const QString &generatedData, DataAddressing addressing, bool useAck,
                           const QByteArray &routeString)
{
    QString text = QLatin1String("@DT") + generatedData;
    // The destination-ID choice ignores both the ACK flag and the route string.
    if (addressing == DataAddressing::DestinationId)
        return text;
    text += useAck ? QLatin1String("/A") : QLatin1String("/R");
    if (addressing == DataAddressing::RouteText)
        text += QString::fromLatin1(routeString);
    return text;
}

} // namespace qx7
