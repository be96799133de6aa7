// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the toolkit's public headers name the widget set: the text type
// and the type of a control's native widget. Every other public header of the toolkit
// is the same for all back-ends; the back-end is chosen at configure time (XQ_TOOLKIT)
// and announced here by XQ_TOOLKIT_QT, XQ_TOOLKIT_WIN32 or XQ_TOOLKIT_WEB.
//
// String, the text of the toolkit and of the window. Text is Unicode; the window and the
// toolkit's shared code use only this subset, which every back-end's String offers with
// Qt's QString meaning:
//   String()                             empty text
//   String(const char* utf8)             implicit, from UTF-8 (the sources' literals)
//   copy, move, ==, !=, +, +=            whole-text comparison and joining
//   static String fromUtf8(const char*)  from UTF-8
//   static String fromStdString(const std::string&)   from UTF-8
//   std::string toStdString() const      to UTF-8
//   static String number(int), number(long long)      decimal text
//   String arg(const String&) const      replaces the lowest-numbered %1..%99 place-
//   String arg(const String&, const String&) const    holder(s) by the argument(s), in
//   String arg(int) const, arg(long long) const       order (QString::arg)
//   bool isEmpty() const, void clear()
//   String left(int n) const             the first n characters (all if n is larger)
//   bool contains(const String&) const
// Nothing in window/ or in the toolkit's shared .cpp files may use more than this.
#pragma once

#if defined(XQ_TOOLKIT_QT)

#include <QString>
using String = QString;
class QWidget;
// What TControl::widget() hands to the back-end and its tests.
using TNativeWidget = QWidget;

#elif defined(XQ_TOOLKIT_WIN32)

#include "win32/string.h"  // class String, the subset above over UTF-16
class Win32Widget;
using TNativeWidget = Win32Widget;

#elif defined(XQ_TOOLKIT_WEB)

#include "web/string.h"  // class String, the subset above over UTF-8
class WebWidget;
using TNativeWidget = WebWidget;

#else
#error "No toolkit back-end chosen: configure with XQ_TOOLKIT=qt, win32 or web"
#endif
