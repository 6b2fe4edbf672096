#pragma once

#include "link/uitext.h"

#include <QAnyStringView>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qx7 {

/// A control as the window's controls are made: with its object name (by which tests and
/// accessibility tools find it) and, when one is given, its hint.
template <typename Widget>
Widget *named(Widget *widget, QAnyStringView objectName, const char *hint = nullptr)
{
    widget->setObjectName(objectName);
    if (hint)
        widget->setToolTip(uiText(hint));
    return widget;
}

/// A push button with its caption, object name and hint.
inline QPushButton *pushButton(QAnyStringView objectName, const char *caption,
                               const char *hint = nullptr, QWidget *parent = nullptr)
{
    return named(new QPushButton(uiText(caption), parent), objectName, hint);
}

/// A sunken caption whose background the page paints to show that data goes out or comes
/// in (the Rx and Tx indicators).
inline QLabel *indicatorLabel(QAnyStringView objectName, const char *caption, const char *hint)
{
    auto *label = named(new QLabel(uiText(caption)), objectName, hint);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace qx7
