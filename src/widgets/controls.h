#pragma once

#include "link/uitext.h"

#include <QAnyStringView>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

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

/// A page's content in a frameless scroll area: where the window is lower than the content
/// needs, the page scrolls instead of squeezing or cutting off its controls; where it is
/// higher, the content takes the whole height. Only the height scrolls: the content is as
/// wide as the page, whose width the window sets.
inline QScrollArea *scrollingPage(QWidget *content, QAnyStringView objectName)
{
    auto *area = named(new QScrollArea, objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's controls take the focus and the keys, not the area around them.
    area->setFocusPolicy(Qt::NoFocus);
    // A minimum width of its own lets the content follow the page's width.
    content->setMinimumWidth(1);
    area->setWidget(content);
    // The page keeps its own background.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

} // namespace qx7
