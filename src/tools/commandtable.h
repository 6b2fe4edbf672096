#pragma once

#include <QByteArray>
#include <QList>

#include <span>

namespace qx7 {

/// One parameter button of the command panel. The tag selects the command.
struct ParameterButton
{
    int tag;
    const char *rowLabel; ///< UTF-8
    const char *caption;  ///< also the command's two-letter code
    const char *hint;     ///< UTF-8
};

/// The parameter buttons in panel order, rows grouped by their label.
std::span<const ParameterButton> parameterButtons();

/// The command text of a tag; empty for a tag no button carries.
QByteArray commandForTag(int tag);

inline constexpr int kInitialiseTag = 23;

/// Buttons offered only for the 1216 MHz and 1252 MHz models.
bool isHighBandOnly(int tag);
/// Whether a model, by its list name, offers the high-band-only buttons.
bool modelOffersHighBandButtons(const QString &modelName);

/// Commands in the order they must reach the module.
QList<QByteArray> linkParameterReadCommands();
QList<QByteArray> linkParameterInitCommands(int lowestChannel);
QByteArray testDataCommand(bool on);
/// "@UI" + the user ID in four digits + the code the module wants before it takes one.
QByteArray userIdWriteCommand(int userId);

} // namespace qx7
