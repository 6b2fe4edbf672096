/*
 * Derives the link kind, the window caption and the extra-button flag from the model entry's text
 * alone.
 */
#include "modelchoice.h"

#include "texts.h"

namespace qx7 {

ModelChoice ModelChoice::forEntry(const QString &formCaption, const QString &entryText)
{
    ModelChoice choice;
    // The check is case-sensitive, so an entry with "lan" in lower case counts as a normal link.
    const bool lan = entryText.contains(QLatin1String("LAN"), Qt::CaseSensitive);
    choice.linkKind =
        QString::fromUtf8(lan ? mainwindowtexts::kLinkKindTcpIp : mainwindowtexts::kLinkKindNormal);
    // The caption is the form caption, a joining text and the entry; a LAN entry also gets the
    // TCP/IP suffix.
    choice.caption = formCaption + QString::fromUtf8(mainwindowtexts::kCaptionFor) + entryText;
    if (lan)
        choice.caption += QString::fromUtf8(mainwindowtexts::kUsesTcpIp);
    // The 1216 MHz and 1252 MHz bands are the ones whose names carry "12".
    choice.extraCommandButtons = entryText.contains(QLatin1String("12"), Qt::CaseSensitive);
    return choice;
}

} // namespace qx7
