#pragma once

#include <QString>

namespace qx7 {

/// A text of the system's own. Every area keeps its texts as UTF-8 literals in its texts.h.
inline QString uiText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace qx7
