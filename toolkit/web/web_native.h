// SPDX-License-Identifier: GPL-3.0-or-later
// The web back-end's own part of the toolkit's components: page elements by their
// handles (bridge.h), the program's loop that takes the page's events, and the fonts.
// The window never includes this.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bridge.h"
#include "dialogs.h"
#include "ext_controls.h"
#include "forms.h"
#include "graphics.h"
#include "help_viewer.h"
#include "menus.h"
#include "widget_set.h"

class TControl;

// A page element standing for a control: its handle, what it does with the mouse and
// how it is painted again. It takes the page's events for its element while it exists.
class WebWidget {
  public:
    // A new element of kind ("image", "painted", "paint", "memo"...), placed in its
    // parent's client area by TControl.
    explicit WebWidget(const char* kind);
    // An element page.js has made already (a form's frame).
    explicit WebWidget(int existing);
    ~WebWidget();
    WebWidget(const WebWidget&) = delete;
    WebWidget& operator=(const WebWidget&) = delete;

    const int id;
    int width = 0, height = 0;  // its control's size, kept by TControl
    TMouseHandlers mouse;
    TPointerState pointer;
    // Paints the element again; empty for elements the page draws itself.
    std::function<void()> repaint;
    // Painted again when the pointer state changes (a painted widget).
    bool showsPointer = false;
};

struct TControl::Native {
    std::unique_ptr<WebWidget> widget;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    // What the element shows, kept here to be read back: a caption, a button's default
    // mark, a text box's state.
    String text;
    bool isDefault = false;
    bool readOnly = false;
    TColor colour = clWhite;
    // A form's style and whether it is shown.
    bool dialog = false;
    int clientWidth = 0, clientHeight = 0;
    bool modalEnded = false;
    int modalResult = mrNone;
};

struct TPicture::Native {
    int id = 0;  // 0: empty
    int scale = 1;
};

struct TCanvas::Native {
    int surface = 0;
    int scale = 1;
    TRect clip{0, 0, -1, -1};  // width < 0: none
    bool antialiased = false;
    std::string pen = "rgba(0,0,0,1)";
    double penWidth = 1.0;
    std::string brush;
    std::string font;
};

struct TMenuItem::Native {
    int id = 0;
};

struct TMainMenu::Native {
    int id = 0;
};

struct TTimer::Native {
    bool running = false;
    double due = 0;        // performance.now() of the next tick
    bool ticking = false;  // inside its own handler: no tick again until it returns
};

struct TApplication::Native {};

struct HelpViewer::Native {
    String text;
};

namespace web {

// The program's loop: takes the page's queued events and delivers them, ticks the
// timers that are due and paints what was invalidated, then lets the browser run
// (emscripten_sleep) until `done` holds or the application is ending.
void RunUntil(const std::function<bool()>& done);
// One turn without waiting: the queued events, the due timers and the paints.
void ProcessEvents();
// Hands the browser a frame, so that what was painted shows now (before a long think).
void ShowFrame();

// The widgets that take the page's events, by element handle; the controls that own
// them (for the keys of a modal form).
void Register(WebWidget* widget);
void Unregister(WebWidget* widget);
void RegisterControl(TControl* control);
void UnregisterControl(TControl* control);

// Timers that run, ticked by the loop.
void AddTimer(TTimer* timer, TTimer::Native* native);
void RemoveTimer(TTimer* timer);

// A widget to be painted again at the next turn of the loop.
void SchedulePaint(WebWidget* widget);

// Menu items by element handle, for the page's menu events.
void RegisterItem(int id, TMenuItem* item);
void UnregisterItem(int id);

// The form whose modal loop runs now, innermost, for Enter and Escape.
void PushModal(TForm* form);
void PopModal(TForm* form);

// The CSS font of a TFont: the Kai face for "楷体_GB2312", the sans for the rest.
std::string CssFamily(const String& name);
std::string CssFont(const TFont& font);
std::string CssColour(const TColor& colour);

}  // namespace web
