// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt back-end's own part of the toolkit's components, for the back-end's sources and
// for tests that drive the Qt widgets directly. The window never includes this.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "dialogs.h"
#include "ext_controls.h"
#include "forms.h"
#include "graphics.h"
#include "help_viewer.h"
#include "menus.h"

class QFileDialog;

struct TControl::Native {
    QPointer<QWidget> widget;
    // A form's client area, under its menu bar; nullptr for other controls.
    QWidget* client = nullptr;
};

struct TPicture::Native {
    QPixmap pixmap;  // its device pixel ratio is the picture's scale
};

struct TCanvas::Native {
    explicit Native(QPaintDevice* device) : painter(device) {}
    QPainter painter;
};

struct TMenuItem::Native {
    std::unique_ptr<QAction> action;
    std::unique_ptr<QMenu> menu;  // only for an item with items
};

struct TMainMenu::Native {
    QPointer<QMenuBar> menuBar;
};

struct TTimer::Native {
    QTimer timer;
};

struct TApplication::Native {
    std::unique_ptr<QApplication> application;
};

struct HelpViewer::Native {
    // The window, its text and its close button (the window owns the other two).
    std::unique_ptr<QWidget> window;
    QTextBrowser* browser = nullptr;
    QPushButton* closeButton = nullptr;
};

inline QColor ToQColor(const TColor& colour) {
    return QColor(colour.r, colour.g, colour.b, colour.a);
}
inline TColor FromQColor(const QColor& colour) {
    return TColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}
inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QFont ToQFont(const TFont& font);
// Maps the forms' face names to installed faces: "楷体_GB2312" to AR PL UKai CN and every
// other face the forms use to WenQuanYi Micro Hei, each with further fallbacks.
void InstallFontSubstitutions();

// A picture holding pixmap (its device pixel ratio is the scale), and back.
TPicture PictureFromPixmap(const QPixmap& pixmap);
const QPixmap& PixmapOf(const TPicture& picture);

inline QAction* ActionOf(const TMenuItem* item) {
    return item->native()->action.get();
}
// The item's menu, or nullptr for an item without items.
inline QMenu* MenuOf(const TMenuItem* item) {
    return item->native()->menu.get();
}
inline QMenuBar* MenuBarOf(const TMainMenu* menu) {
    return menu->native()->menuBar;
}

// The dialog that TOpenDialog::Execute shows, set up but not shown; the caller owns it.
QFileDialog* CreateFileDialog(const TOpenDialog& dialog, QWidget* parent);
