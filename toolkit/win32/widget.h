// SPDX-License-Identifier: GPL-3.0-or-later
// The native widget of the Win32 back-end. A control's widget is either windowed (it
// has a window of its own: forms, panels, group boxes and the system's edit boxes,
// buttons and labels) or windowless (pictures, paint boxes and speed buttons). A
// windowed widget of ours paints its windowless children itself, in stacking order,
// into one buffer that it then copies to the screen, so that nothing flickers while a
// piece glides over the board; it also hands them the mouse.
//
// Mouse: a press over a windowless child goes to the topmost visible child there that
// takes the mouse (paint boxes do not); while a button is held the window captures the
// mouse and every move goes to the pressed child; a left press and release over the
// same child is its click. Moves with no button held go to the child under the pointer.
//
// Geometry is in logical pixels. Scale() is the number of device pixels per logical
// pixel, the screen's scale (1.5 at 144 dpi, "150 %"); only this layer converts, so that
// positions, sizes, fonts and the mouse all follow the one scale.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "bitmap32.h"
#include "controls.h"

// The scale follows the screen the main window is on (SetScreenDpi, when Windows says
// it moved to a screen of another scale).
double Scale();
void SetScreenDpi(int dpi);
// Logical to device pixels, rounded (so that the edges of adjacent areas meet and every
// edge lies on a whole pixel), and back, rounded down.
int Device(int logical);
int Logical(int device);
// A border line's width in device pixels: whole pixels, at least one.
int LineWidth();
// The scale of the art to take: 2 (the "@2x" pictures, drawn smoothly scaled down) on
// any screen scaled above 100 %, else 1.
int ArtScale();

class Win32Widget {
  public:
    virtual ~Win32Widget();
    Win32Widget(const Win32Widget&) = delete;
    Win32Widget& operator=(const Win32Widget&) = delete;

    // The control that owns the widget (set by TControl).
    TControl* control = nullptr;

    bool windowed() const { return windowed_; }
    HWND hwnd() const { return hwnd_; }
    Win32Widget* parent() const { return parent_; }
    const std::vector<Win32Widget*>& children() const { return children_; }

    // Puts the widget into parent as its topmost child, making its window if it has one.
    void Attach(Win32Widget* parent);

    RECT bounds() const { return bounds_; }  // logical, in the parent's client area
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.right - bounds_.left; }
    int height() const { return bounds_.bottom - bounds_.top; }
    virtual void SetBounds(int left, int top, int width, int height);
    bool visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Visible, with every ancestor visible too.
    bool shown() const;
    void BringToFront();
    void StackUnder(Win32Widget* sibling);

    // Schedules painting of the widget's area (part: in its own logical pixels).
    void Invalidate();
    void InvalidatePart(const RECT& part);
    // Paints now.
    void Repaint();

    void SetFont(const std::wstring& face, int pixelHeight, bool bold);
    HFONT font() const { return font_; }
    // After the scale changed: the widget and its children placed, sized and given
    // their fonts again at the new scale.
    virtual void Rescale();

    // Mouse handlers of a windowless widget, in its own logical pixels.
    std::function<void(TMouseButton, int, int)> pressed;
    std::function<void(int, int)> moved;
    std::function<void()> clicked;
    bool hovered() const { return hovered_; }
    bool leftHeld() const { return leftHeld_; }
    // False for a layer that lets the mouse through to what lies beneath.
    virtual bool takesMouse() const { return true; }

    // The widget's top left in the coordinates of the windowed widget that hosts it
    // (itself for a windowed one: 0, 0), logical.
    POINT OffsetInHost() const;
    // The windowed widget that paints this one (itself when windowed).
    Win32Widget* Host();
    // The widget's area in its host's device pixels.
    RECT DeviceArea() const;

    // For windowed widgets: a WM_COMMAND or WM_NOTIFY from the widget's own system
    // control, passed on by the parent window.
    virtual void Command(int /*code*/) {}
    // WM_CTLCOLOR* for the widget's system control: the background brush, or nullptr.
    virtual HBRUSH ControlColour(HDC) { return nullptr; }

  protected:
    explicit Win32Widget(bool windowed) : windowed_(windowed) {}

    // Windowed: makes the widget's window as a child of parentWindow (client area
    // logical pixels in bounds()). Ours use CreateContainer.
    virtual HWND CreateNative(HWND parentWindow) = 0;
    HWND CreateContainer(HWND parentWindow, DWORD style, DWORD exStyle = 0);
    HWND CreateSystemControl(HWND parentWindow, const wchar_t* className, const wchar_t* text,
                             DWORD style, DWORD exStyle = 0);
    void AdoptWindow(HWND window);
    void PlaceWindow();

    // Windowless: paints itself into dc at (x, y) device pixels (the widget's top left).
    virtual void Paint(HDC /*dc*/, int /*x*/, int /*y*/, const RECT& /*clip*/) {}
    // A windowed widget of ours: its background, under its windowless children.
    virtual void PaintBackground(HDC dc, const RECT& client);
    // A windowed widget of ours: its frame, over its windowless children.
    virtual void PaintFrame(HDC /*dc*/, const RECT& /*client*/) {}
    virtual void HoverChanged() { Invalidate(); }
    // Called after the widget became visible on screen by SetVisible(true).
    virtual void Shown() {}

    // The window procedure of our containers; a subclass handles its own messages in
    // Handle and returns true when it did.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    bool windowed_;
    HWND hwnd_ = nullptr;
    Win32Widget* parent_ = nullptr;
    std::vector<Win32Widget*> children_;
    RECT bounds_{0, 0, 100, 30};
    bool visible_ = true;
    HFONT font_ = nullptr;
    std::wstring fontFace_;
    int fontHeight_ = 0;  // logical
    bool fontBold_ = false;

    // Registers a window class served by the container procedure (forms and panels differ
    // only by name and icon); true when the class is there.
    static bool RegisterContainerClass(const wchar_t* name, HICON icon);

  private:
    static LRESULT CALLBACK ContainerProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();
    void PaintWindow();
    // x, y: the widget's top left in the host, logical pixels.
    void PaintChildren(HDC dc, Win32Widget* widget, int x, int y, const RECT& clip);
    Win32Widget* ChildAt(int x, int y);
    void Mouse(UINT message, WPARAM wParam, LPARAM lParam);
    void SetHovered(Win32Widget* child);

    bool leftHeld_ = false;
    bool hovered_ = false;
    // For a windowed widget: the child holding the mouse, the one under it.
    Win32Widget* pressedChild_ = nullptr;
    Win32Widget* hoveredChild_ = nullptr;
    bool tracking_ = false;
    friend class FormWidget;
};

// A windowless widget: pictures, paint boxes, speed buttons. A layer that lets the mouse
// through to what lies beneath sets mouseThrough.
class WindowlessWidget : public Win32Widget {
  public:
    bool mouseThrough = false;
    bool takesMouse() const override { return !mouseThrough; }

  protected:
    WindowlessWidget() : Win32Widget(false) {}
    HWND CreateNative(HWND) override { return nullptr; }
};

// The window of a widget, found from its handle (nullptr for a window not ours).
Win32Widget* WidgetOf(HWND window);
// Posted to ourselves: nothing to do but let a waiting loop look at its state again.
constexpr UINT kWakeMessage = WM_APP + 1;
