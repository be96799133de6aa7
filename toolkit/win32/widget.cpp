// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 back-end's native widget: windows, windowless children painted through one
// buffer, and the mouse handed to them.
#include "widget.h"

#include <windowsx.h>

#include <algorithm>
#include <set>

#include "fonts_win32.h"

namespace {

// Keeps a tree of widgets in logical pixels and maps it onto Windows. A windowless widget is
// painted, invalidated and given the mouse through its host, the nearest ancestor with a window,
// using offsets summed up the parent chain. Messages enter at ContainerProcedure and pass through
// Dispatch to the virtual Handle, which calls PaintWindow or Mouse. One shared dpi value drives
// the scaling, and one shared set of live widgets guards lookups. A widget has to be registered
// there, by Attach or AdoptWindow, before WidgetOf can find it.
constexpr wchar_t kContainerClass[] = L"XqContainer";

// Every widget that exists: a handler may delete the widget whose event it handles,
// and the dispatch must not touch it afterwards.
std::set<const Win32Widget*>& Alive() {
    static std::set<const Win32Widget*> alive;
    return alive;
}

bool IsAlive(const Win32Widget* widget) {
    return widget != nullptr && Alive().count(widget) > 0;
}

// The system's resolution when the program starts: the primary screen's, where the
// main window opens.
int StartingDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Returns a reference so that SetScreenDpi can overwrite the value; the system is asked only on
// the first call.
int& ScreenDpi() {
    static int dpi = StartingDpi();
    return dpi;
}

}  // namespace

double Scale() {
    return ScreenDpi() / 96.0;
}

// Only stores the value: existing widgets keep their old sizes and fonts until Rescale runs on
// them. Ignoring zero and negative values keeps the divisor in Logical positive.
void SetScreenDpi(int dpi) {
    if (dpi > 0) ScreenDpi() = dpi;
}

int Device(int logical) {
    // Exact in integers: logical * dpi / 96, rounded half away from zero.
    const long long scaled = static_cast<long long>(logical) * ScreenDpi();
    // At 144 dpi, 5 gives 720, then (720 + 48) / 96 = 8, and -5 gives -8.
    return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
}

int Logical(int device) {
    const long long scaled = static_cast<long long>(device) * 96;
    const int dpi = ScreenDpi();
    // The negative branch rounds away from zero to get a true floor. At 144 dpi, device 4 gives
    // 384 / 144 = 2 and device -1 gives -(239 / 144) = -1, so a pointer just left of an edge does
    // not count as 0, which is inside.
    return static_cast<int>(scaled >= 0 ? scaled / dpi : -((-scaled + dpi - 1) / dpi));
}

int LineWidth() {
    // Rounds to the nearest whole width: 120 dpi gives 168 / 96 = 1 and 144 dpi gives 192 / 96 =
    // 2.
    return std::max(1, (ScreenDpi() + 48) / 96);
}

int ArtScale() {
    return ScreenDpi() > 96 ? 2 : 1;
}

Win32Widget* WidgetOf(HWND window) {
    if (window == nullptr) return nullptr;
    auto* widget = reinterpret_cast<Win32Widget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // IsAlive only compares the pointer with the set, so it must come first: a stale value is
    // rejected before hwnd() reads through it.
    return IsAlive(widget) && widget->hwnd() == window ? widget : nullptr;
}

// Children are not deleted, only cut loose, so whoever owns them may delete them later. Detach
// comes first and takes the widget out of the live set, so messages sent during DestroyWindow find
// no widget and get the default handling.
Win32Widget::~Win32Widget() {
    Detach();
    for (Win32Widget* child : children_) child->parent_ = nullptr;
    children_.clear();
    if (hwnd_ != nullptr && IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    // Deleted after the window, because a system control uses the handle from WM_SETFONT without
    // copying the font.
    if (font_ != nullptr) DeleteObject(font_);
}

void Win32Widget::Detach() {
    Alive().erase(this);
    if (parent_ == nullptr) return;
    // Has to run while parent_ is still set, since the host and the offset are found through it.
    if (!windowed_) Invalidate();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Any ancestor window may remember this widget as pressed or hovered, so the whole chain is
    // cleared before the link to it is lost.
    for (Win32Widget* host = parent_; host != nullptr; host = host->parent_) {
        if (host->pressedChild_ == this) host->pressedChild_ = nullptr;
        if (host->hoveredChild_ == this) host->hoveredChild_ = nullptr;
    }
    parent_ = nullptr;
}

void Win32Widget::Attach(Win32Widget* parent) {
    // Registered before the window is made: the messages sent during creation reach the widget
    // only if WidgetOf finds it in the set.
    Alive().insert(this);
    parent_ = parent;
    if (parent_ == nullptr) return;
    parent_->children_.push_back(this);
    if (windowed_) {
        Win32Widget* host = parent_->Host();
        // The parent may be windowless, so the new window becomes a child of the host's window;
        // PlaceWindow then adds the parent's offset.
        AdoptWindow(CreateNative(host->hwnd_));
        PlaceWindow();
        // Matches the widget's place at the end of children_, which is the top of the stacking
        // order.
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // SetFont and SetVisible may have run before there was a window; the font and the
        // visibility they stored are applied now.
        if (font_ != nullptr) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
        ShowWindow(hwnd_, visible_ ? SW_SHOWNA : SW_HIDE);
    } else {
        Invalidate();
    }
}

// A container already stored both links during WM_NCCREATE and repeating that changes nothing; a
// system control, which has its own window procedure, gets them only here.
void Win32Widget::AdoptWindow(HWND window) {
    Alive().insert(this);
    hwnd_ = window;
    if (hwnd_ != nullptr) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Win32Widget::PlaceWindow() {
    if (hwnd_ == nullptr || parent_ == nullptr) return;
    // Offsets are added before scaling, so the position is rounded once. With a windowless parent
    // at 10 and bounds_.left 20, 144 dpi gives Device(30) = 45.
    const POINT offset = parent_->OffsetInHost();
    MoveWindow(hwnd_, Device(offset.x + bounds_.left), Device(offset.y + bounds_.top),
               Device(width()), Device(height()), TRUE);
}

// Without a windowed ancestor this ends at the topmost widget, which has no window, so callers
// check hwnd_ before using it.
Win32Widget* Win32Widget::Host() {
    Win32Widget* widget = this;
    while (!widget->windowed_ && widget->parent_ != nullptr) widget = widget->parent_;
    return widget;
}

POINT Win32Widget::OffsetInHost() const {
    POINT offset{0, 0};
    // Stops before adding the host's own bounds, because the result is relative to the host's
    // client area. A widget at 5 inside a windowless one at 20 gets 25.
    for (const Win32Widget* widget = this; !widget->windowed_ && widget->parent_ != nullptr;
         widget = widget->parent_) {
        offset.x += widget->bounds_.left;
        offset.y += widget->bounds_.top;
    }
    return offset;
}

RECT Win32Widget::DeviceArea() const {
    const POINT offset = windowed_ ? POINT{0, 0} : OffsetInHost();
    // Scales the edges, not the size, so that neighbours meet. At 144 dpi the logical spans 0 to 1
    // and 1 to 2 become 0 to 2 and 2 to 3.
    return {Device(offset.x), Device(offset.y), Device(offset.x + width()),
            Device(offset.y + height())};
}

bool Win32Widget::shown() const {
    for (const Win32Widget* widget = this; widget != nullptr; widget = widget->parent_) {
        if (!widget->visible_) return false;
    }
    return true;
}

void Win32Widget::SetBounds(int left, int top, int width, int height) {
    // Marks the old area, which must be repainted without the widget; the second call below marks
    // the new one. A window is redrawn by MoveWindow instead.
    if (!windowed_) Invalidate();
    // A negative size becomes an empty area, so right and bottom never lie before left and top.
    bounds_ = {left, top, left + std::max(0, width), top + std::max(0, height)};
    if (windowed_) {
        PlaceWindow();
    } else {
        Invalidate();
    }
}

void Win32Widget::SetVisible(bool visible) {
    if (visible == visible_) return;
    if (!windowed_) {
        if (!visible) Invalidate();
        visible_ = visible;
        if (visible) Invalidate();
        // Hiding ends a left press, so the release that follows does not count as a click.
        if (!visible && leftHeld_) leftHeld_ = false;
        return;
    }
    visible_ = visible;
    // A child window is shown without being activated; a window with no parent is activated as it
    // appears.
    if (hwnd_ != nullptr) ShowWindow(hwnd_, visible ? (parent_ ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
    if (visible) Shown();
}

void Win32Widget::BringToFront() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // The last entry is the topmost: PaintChildren draws it last and ChildAt tests it first.
        // Windows have a stacking order of their own, which is changed separately below.
        siblings.push_back(this);
    }
    if (windowed_ && hwnd_ != nullptr) {
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    Invalidate();
}

void Win32Widget::StackUnder(Win32Widget* sibling) {
    if (parent_ == nullptr || sibling == nullptr || sibling->parent_ != parent_ ||
        sibling == this) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The sibling is looked up after the erase, which shifts positions. Putting C under A turns A,
    // B, C into C, A, B.
    siblings.insert(std::find(siblings.begin(), siblings.end(), sibling), this);
    if (windowed_ && hwnd_ != nullptr && sibling->hwnd_ != nullptr) {
        SetWindowPos(hwnd_, sibling->hwnd_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    Invalidate();
}

void Win32Widget::Invalidate() {
    InvalidatePart({0, 0, width(), height()});
}

void Win32Widget::InvalidatePart(const RECT& part) {
    // At a scale such as 1.5 a logical pixel covers parts of device pixels, which the
    // drawing's smoothing touches too: one device pixel more on each side.
    const int spill = ScreenDpi() % 96 == 0 ? 0 : 1;
    if (windowed_) {
        if (hwnd_ == nullptr) return;
        const RECT area{Device(part.left) - spill, Device(part.top) - spill,
                        Device(part.right) + spill, Device(part.bottom) + spill};
        InvalidateRect(hwnd_, &area, FALSE);
        return;
    }
    Win32Widget* host = Host();
    // Host() returns this widget only when it is windowless with no windowed ancestor, so there is
    // nothing to paint on yet.
    if (host == this || host->hwnd_ == nullptr) return;
    const POINT offset = OffsetInHost();
    const RECT area{Device(offset.x + part.left) - spill, Device(offset.y + part.top) - spill,
                    Device(offset.x + part.right) + spill, Device(offset.y + part.bottom) + spill};
    InvalidateRect(host->hwnd_, &area, FALSE);
}

void Win32Widget::Repaint() {
    Invalidate();
    Win32Widget* host = Host();
    // UpdateWindow sends WM_PAINT straight away and covers everything pending in the host's
    // window, not just this widget.
    if (host->hwnd_ != nullptr) UpdateWindow(host->hwnd_);
}

// Relies on the new dpi being stored first. Fonts are rebuilt from the logical height, and child
// windows are placed from their logical bounds, so repeated changes add up no rounding errors. A
// window without a parent is not resized here.
void Win32Widget::Rescale() {
    if (font_ != nullptr) SetFont(fontFace_, fontHeight_, fontBold_);
    if (windowed_ && parent_ != nullptr) PlaceWindow();
    for (Win32Widget* child : children_) child->Rescale();
    if (windowed_ && hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32Widget::SetFont(const std::wstring& face, int pixelHeight, bool bold) {
    fontFace_ = face;
    fontHeight_ = pixelHeight;
    fontBold_ = bold;
    HFONT previous = font_;
    font_ = win32::CreatePixelFont(face, Device(pixelHeight), bold);
    // The control gets the new font before the old one is deleted, so it never holds a dead
    // handle.
    if (hwnd_ != nullptr) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (previous != nullptr) DeleteObject(previous);
    Invalidate();
}

bool Win32Widget::RegisterContainerClass(const wchar_t* name, HICON icon) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = ContainerProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    type.hIcon = icon;
    type.lpszClassName = name;
    return RegisterClassExW(&type) != 0;
}

HWND Win32Widget::CreateContainer(HWND parentWindow, DWORD style, DWORD exStyle) {
    // The static makes registration run once, on the first container; a second attempt with the
    // same name would fail.
    static const bool registered = RegisterContainerClass(kContainerClass, nullptr);
    (void)registered;
    // WS_CLIPCHILDREN keeps the copy in PaintWindow from drawing over child windows. The last
    // argument hands the widget to WM_NCCREATE, and the position stays 0, 0 until PlaceWindow.
    return CreateWindowExW(
        exStyle, kContainerClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | style, 0, 0,
        Device(width()), Device(height()), parentWindow, nullptr, GetModuleHandleW(nullptr), this);
}

HWND Win32Widget::CreateSystemControl(HWND parentWindow, const wchar_t* className,
                                      const wchar_t* text, DWORD style, DWORD exStyle) {
    // Each system control gets an id of its own: the dialogs' Enter and Esc come as the
    // ids IDOK and IDCANCEL, which no control may have.
    static int nextId = 1000;
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0,
                           Device(width()), Device(height()), parentWindow,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                           GetModuleHandleW(nullptr), nullptr);
}

LRESULT CALLBACK Win32Widget::ContainerProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* widget =
            static_cast<Win32Widget*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // CreateWindowExW has not returned yet, so the handle is stored here for the messages that
        // still arrive during creation.
        widget->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(widget));
    }
    Win32Widget* widget = WidgetOf(window);
    if (widget == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // This is the window's last message. Forgetting the handle keeps later calls, the
        // destructor's included, off a window that is gone, even when a parent window took it
        // down.
        widget->hwnd_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return widget->Dispatch(message, wParam, lParam);
}

LRESULT Win32Widget::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (Handle(message, wParam, lParam, &result)) return result;
    // Reads hwnd_ after Handle, so an override that deletes the widget must return true.
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool Win32Widget::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        // Claims the erasing as done: PaintWindow draws the background into the buffer, and
        // erasing on screen would flicker.
        case WM_ERASEBKGND:
            *result = 1;
            return true;
        case WM_PAINT:
            PaintWindow();
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE:
        case WM_CAPTURECHANGED:
            Mouse(message, wParam, lParam);
            return true;
        case WM_COMMAND:
            // Zero means a menu or an accelerator, which is left to the default handling; a
            // control sends its handle here and its notification code in the high word of wParam.
            if (lParam != 0) {
                if (Win32Widget* sender = WidgetOf(reinterpret_cast<HWND>(lParam))) {
                    sender->Command(HIWORD(wParam));
                    return true;
                }
            }
            return false;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (Win32Widget* sender = WidgetOf(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = sender->ControlColour(reinterpret_cast<HDC>(wParam))) {
                    *result = reinterpret_cast<LRESULT>(brush);
                    return true;
                }
            }
            if (message == WM_CTLCOLOREDIT) return false;
            // Labels and buttons on the dialog colour of the window they lie in.
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            *result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        default:
            return false;
    }
}

void Win32Widget::PaintBackground(HDC dc, const RECT& client) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void Win32Widget::PaintWindow() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(hwnd_, &paint);
    RECT client;
    GetClientRect(hwnd_, &client);
    // One buffer for all windows (painting never nests), kept between paints and grown
    // as needed, so that a step of a glide costs no allocation.
    static win32::Bitmap32 buffer;
    // Each dimension grows by itself and never shrinks: an 800 by 600 buffer meeting a 500 by 700
    // client area becomes 800 by 700.
    if (buffer.width() < client.right || buffer.height() < client.bottom) {
        buffer = win32::Bitmap32(std::max(buffer.width(), static_cast<int>(client.right)),
                                 std::max(buffer.height(), static_cast<int>(client.bottom)));
    }
    HDC dc = buffer.dc();
    const RECT clip = paint.rcPaint;
    HRGN region = CreateRectRgnIndirect(&clip);
    // SelectClipRgn copies the region, so the same one can be selected again below and deleted
    // once at the end.
    SelectClipRgn(dc, region);
    PaintBackground(dc, client);
    PaintChildren(dc, this, 0, 0, clip);
    // PaintChildren leaves the clip at the last child painted, so the full update area is restored
    // for the frame.
    SelectClipRgn(dc, region);
    PaintFrame(dc, client);
    SelectClipRgn(dc, nullptr);
    DeleteObject(region);
    // Copies only the update area, because the rest of the shared buffer may still hold another
    // window's picture.
    BitBlt(screen, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, dc,
           clip.left, clip.top, SRCCOPY);
    EndPaint(hwnd_, &paint);
}

void Win32Widget::PaintChildren(HDC dc, Win32Widget* widget, int x, int y, const RECT& clip) {
    // Runs from bottom to top, and each child's own children are painted right after it, above it
    // but below its next sibling. Skipping a hidden child skips everything inside it.
    for (Win32Widget* child : widget->children_) {
        if (child->windowed_ || !child->visible_) continue;
        // From the logical offset in the host, so that a child lies where its
        // invalidation and its mouse input put it, on whole device pixels.
        const int left = x + child->bounds_.left;
        const int top = y + child->bounds_.top;
        RECT area{Device(left), Device(top), Device(left + child->width()),
                  Device(top + child->height())};
        RECT visiblePart;
        if (!IntersectRect(&visiblePart, &area, &clip)) continue;
        HRGN region = CreateRectRgnIndirect(&visiblePart);
        SelectClipRgn(dc, region);
        child->Paint(dc, area.left, area.top, visiblePart);
        DeleteObject(region);
        // Passing on the visible part, not the whole clip, keeps nested children from painting
        // outside their parent.
        PaintChildren(dc, child, left, top, visiblePart);
    }
}

Win32Widget* Win32Widget::ChildAt(int x, int y) {
    // Searches from the top down and settles on the first child hit, or something inside it,
    // without trying siblings below. A child that does not take the mouse is skipped with all it
    // contains.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Win32Widget* child = *it;
        if (child->windowed_ || !child->visible_ || !child->takesMouse()) continue;
        const POINT at{x, y};
        if (PtInRect(&child->bounds_, at)) {
            Win32Widget* inner = child->ChildAt(x - child->bounds_.left, y - child->bounds_.top);
            return inner != nullptr ? inner : child;
        }
    }
    return nullptr;
}

void Win32Widget::SetHovered(Win32Widget* child) {
    if (child == hoveredChild_) return;
    Win32Widget* previous = hoveredChild_;
    // Updated before HoverChanged runs, so a nested call already compares with the new child.
    hoveredChild_ = child;
    if (IsAlive(previous)) {
        previous->hovered_ = false;
        previous->HoverChanged();
    }
    if (child != nullptr) {
        child->hovered_ = true;
        child->HoverChanged();
    }
}

void Win32Widget::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
    // The signed macros matter: while the mouse is captured, the pointer may be left of or above
    // the window, giving negative coordinates.
    const int x = Logical(GET_X_LPARAM(lParam));
    const int y = Logical(GET_Y_LPARAM(lParam));
    // On a button-up message wParam lists the buttons still down, so this is false once the last
    // one is released.
    const bool anyHeld = (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
    auto local = [&](Win32Widget* child) {
        const POINT offset = child->OffsetInHost();
        return POINT{x - offset.x, y - offset.y};
    };
    auto inside = [&](Win32Widget* child) {
        const POINT at = local(child);
        return at.x >= 0 && at.y >= 0 && at.x < child->width() && at.y < child->height();
    };
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // A further button pressed during a hold goes to the child already pressed, wherever
            // the pointer is.
            if (pressedChild_ == nullptr) pressedChild_ = ChildAt(x, y);
            Win32Widget* child = pressedChild_;
            if (child == nullptr) return;
            if (GetCapture() != hwnd_) SetCapture(hwnd_);
            const TMouseButton button = message == WM_LBUTTONDOWN   ? mbLeft
                                        : message == WM_RBUTTONDOWN ? mbRight
                                                                    : mbMiddle;
            if (button == mbLeft) {
                child->leftHeld_ = true;
                child->Invalidate();
            }
            const POINT at = local(child);
            // The handler comes last because it may delete the child; nothing touches the child
            // after it.
            if (child->pressed) child->pressed(button, at.x, at.y);
            return;
        }
        case WM_MOUSEMOVE: {
            // Windows reports leaving once per request, so tracking is asked for again on the
            // first move after each WM_MOUSELEAVE.
            if (!tracking_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
                tracking_ = TrackMouseEvent(&track) != FALSE;
            }
            Win32Widget* child = pressedChild_;
            if (child != nullptr && anyHeld) {
                // During a hold only the pressed child's hover state follows the pointer, going
                // off outside it and on again inside; other children are not hovered.
                const bool over = inside(child);
                if (over != child->hovered_) {
                    child->hovered_ = over;
                    child->HoverChanged();
                }
            } else {
                child = ChildAt(x, y);
                SetHovered(child);
            }
            if (child != nullptr && child->moved) {
                const POINT at = local(child);
                child->moved(at.x, at.y);
            }
            return;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            Win32Widget* child = pressedChild_;
            if (!anyHeld) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once. With the
                // child still recorded, that case would reset leftHeld_ and the click below would
                // be lost.
                pressedChild_ = nullptr;
                if (GetCapture() == hwnd_) ReleaseCapture();
            }
            if (child == nullptr || !IsAlive(child)) return;
            if (message == WM_LBUTTONUP && child->leftHeld_) {
                child->leftHeld_ = false;
                child->Invalidate();
                // Outside the child, or with the child hidden meanwhile, the release ends the
                // press without a click.
                if (inside(child) && child->visible_ && child->clicked) child->clicked();
            }
            // The click may have deleted the child, hence the second check. Hover was tied to the
            // pressed child during the hold, so the child now under the pointer is looked up
            // again.
            if (!anyHeld && IsAlive(child)) SetHovered(ChildAt(x, y));
            return;
        }
        case WM_MOUSELEAVE:
            tracking_ = false;
            // During a press the hover state belongs to the pressed child and is settled by later
            // moves or the release.
            if (pressedChild_ == nullptr) SetHovered(nullptr);
            return;
        case WM_CAPTURECHANGED:
            // Taken by another window (a box that opened): the press is over.
            if (reinterpret_cast<HWND>(lParam) != hwnd_ && pressedChild_ != nullptr) {
                if (IsAlive(pressedChild_)) {
                    pressedChild_->leftHeld_ = false;
                    pressedChild_->Invalidate();
                }
                // With no pressed child, the button-up that may still arrive returns early and
                // clicks nothing.
                pressedChild_ = nullptr;
            }
            return;
        default:
            return;
    }
}
