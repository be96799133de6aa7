// SPDX-License-Identifier: GPL-3.0-or-later
// Forms and the application object on Win32 (forms.h): top-level windows with a client
// area of fixed size, the message loop, modal loops that keep the timers running, and
// the message boxes owned by the main window.
//
// The toolkit's headers come before Windows' own: forms.h names constants (IDOK,
// MB_YESNO...) that windows.h makes macros of, with the same values.
#include "forms.h"

#include "help_viewer.h"
#include "menus.h"
#include "std_controls.h"
#include "texts.h"
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include "win32/help_window_access.h"
#include "win32/menu_commands.h"
#include "win32/message_box.h"
#include "win32/widget.h"

namespace {

// Turns the forms into top-level windows and runs the message loops that feed them. A TForm passes
// its work to the FormWidget made in its constructor, which keeps the size in the form's own units
// and answers the window's messages. Run and RunModal both pull messages and offer them to the
// help viewer first; the rest reach FormWidget::Handle. The application object has to exist before
// the forms, since they register with it and a dialog takes its owner window from it. On shutdown
// it deletes the forms still registered.
constexpr wchar_t kFormClass[] = L"XqForm";

// Used to create the window and again to work out its frame in SetClientSize, so both see the same
// borders. WS_POPUP also marks a form as a dialog: ShowModalNative tests for it.
DWORD StyleOf(TBorderStyle style) {
    // Fixed size: no sizing frame, no maximise box.
    return style == bsDialog
               ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
               : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
}

// WS_EX_CONTROLPARENT lets the Tab key reach controls nested in child containers.
DWORD ExStyleOf(TBorderStyle style) {
    return style == bsDialog ? WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT : WS_EX_CONTROLPARENT;
}

}  // namespace

// The window of a form. Its client area is the form's client area, in which the
// controls are placed; the menu bar lies above it.
class FormWidget : public Win32Widget {
  public:
    // The window is made here at once, hidden and at a provisional size, so a form can be given a
    // caption, menu and controls before it is shown.
    FormWidget(TForm* form, TBorderStyle style) : Win32Widget(true), form_(form), style_(style) {
        visible_ = false;
        // A window class is registered once per process; the static makes the first form do it for
        // the later ones.
        static const bool registered = RegisterContainerClass(
            kFormClass, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
        (void)registered;
        // The owner is fixed at creation: a dialog built before the main window exists has none,
        // and then RunModal disables nothing.
        HWND owner = nullptr;
        if (style == bsDialog && Application != nullptr && Application->mainWindow() != nullptr) {
            owner = Application->mainWindow()->hwnd();
        }
        // The returned handle is dropped: hwnd_ is filled in while the window is being created,
        // from the "this" passed as the last argument.
        CreateWindowExW(ExStyleOf(style), kFormClass, L"", StyleOf(style), CW_USEDEFAULT,
                        CW_USEDEFAULT, 200, 200, owner, nullptr, GetModuleHandleW(nullptr), this);
        AdoptWindow(hwnd_);
        SetClientSize(100, 100);
    }

    // Takes the form's units, not device pixels. The bounds are stored even without a window;
    // Device then converts them and the frame is added around the result.
    void SetClientSize(int width, int height) {
        bounds_.right = bounds_.left + width;
        bounds_.bottom = bounds_.top + height;
        if (hwnd_ == nullptr) return;
        RECT frame{0, 0, Device(width), Device(height)};
        // The rectangle grows outwards from the client area, so left and top turn negative and the
        // outer size is the difference of the edges.
        AdjustWindowRectEx(&frame, StyleOf(style_), GetMenu(hwnd_) != nullptr, ExStyleOf(style_));
        SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A menu bar that wraps onto two lines takes more room than was allowed for.
        RECT client;
        GetClientRect(hwnd_, &client);
        // AdjustWindowRectEx allows for a single menu line. If 400 pixels were asked for and a
        // second line leaves 380, missing is 20 and the window is made 20 taller; a negative value
        // shrinks it the same way.
        const int missing = Device(height) - client.bottom;
        if (missing != 0) {
            SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left,
                         frame.bottom - frame.top + missing,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The position is that of the window's frame, while the size is that of the client area.
    void SetBounds(int left, int top, int width, int height) override {
        bounds_.left = left;
        bounds_.top = top;
        SetClientSize(width, height);
        if (hwnd_ != nullptr) {
            SetWindowPos(hwnd_, nullptr, Device(left), Device(top), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The stored bounds do not depend on the scale, so setting the same size again converts it
    // with the new one.
    void Rescale() override {
        Win32Widget::Rescale();
        SetClientSize(width(), height());
    }
    // Centring comes before the window appears, so it is not seen to jump. It replaces a position
    // given earlier through SetBounds, but on the first showing only.
    void SetVisible(bool visible) override {
        if (visible && !visible_) CentreOnce();
        Win32Widget::SetVisible(visible);
        if (visible && hwnd_ != nullptr) SetForegroundWindow(hwnd_);
    }

    // The modal loop: runs until EndModal or the close box, or until the program ends.
    int RunModal() {
        HWND owner = GetWindow(hwnd_, GW_OWNER);
        if (owner != nullptr) EnableWindow(owner, FALSE);
        modalDone_ = false;
        // Leaving the loop without EndModal, as when the program terminates, counts as a cancel.
        modalResult_ = mrCancel;
        inModal_ = true;
        SetVisible(true);
        FocusFirst();
        MSG msg;
        while (!modalDone_ && !(Application != nullptr && Application->terminated())) {
            // No window filter: timers and the messages of the thread's other windows are served
            // while the dialog is open.
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // The program is ending: the outer loop must see the quit too.
                PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 1);
                modalResult_ = mrCancel;
                break;
            }
            // Help comes before the dialog keys, or IsDialogMessageW would take Tab, Enter and Esc
            // away from it.
            if (win32::HelpPreTranslate(msg)) continue;
            // Turns Tab into focus moves, and Enter and Esc into WM_COMMAND with IDOK and
            // IDCANCEL. A message it handled has been dispatched already and must not be
            // dispatched twice.
            if (IsDialogMessageW(hwnd_, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        inModal_ = false;
        // The owner first, so that it gets the activation back.
        if (owner != nullptr) EnableWindow(owner, TRUE);
        Win32Widget::SetVisible(false);
        if (owner != nullptr) SetActiveWindow(owner);
        return modalResult_;
    }
    // Only records the result; the dialog is hidden once RunModal's loop sees the flag. The posted
    // message wakes GetMessageW, which could otherwise wait on with the flag set. If called twice
    // before that, the later result wins.
    void EndModal(int result) {
        modalResult_ = result;
        modalDone_ = true;
        PostMessageW(hwnd_, kWakeMessage, 0, 0);
    }
    bool inModal() const { return inModal_; }

  protected:
    // The constructor has already made the window, so the base class is handed that one.
    HWND CreateNative(HWND) override { return hwnd_; }
    void Shown() override { form_->DoShow(); }
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        switch (message) {
            // The default handling would destroy the window. Hiding it instead lets the form be
            // shown again; closing the main form ends the program.
            case WM_CLOSE:
                if (inModal_) {
                    EndModal(mrCancel);
                } else {
                    Win32Widget::SetVisible(false);
                    if (Application != nullptr && Application->mainForm() == form_) {
                        Application->Terminate();
                    }
                }
                *result = 0;
                return true;
            case WM_COMMAND:
                // Menu commands carry no control handle and a zero high word. An identifier that
                // no menu item claims falls through to the Esc and Enter handling below.
                if (lParam == 0 && HIWORD(wParam) == 0 && ChooseMenuCommand(LOWORD(wParam))) {
                    return true;
                }
                if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
                    if (LOWORD(wParam) == IDCANCEL && style_ == bsDialog) {
                        // Esc: the cancel button's click, or mrCancel.
                        if (TButton* cancel = form_->cancelButton()) {
                            cancel->Click();
                        } else if (inModal_) {
                            EndModal(mrCancel);
                        }
                        return true;
                    }
                    if (LOWORD(wParam) == IDOK && style_ == bsDialog) {
                        // Enter is swallowed even when the dialog has no default button.
                        if (TButton* button = FindDefault(this)) button->Click();
                        return true;
                    }
                }
                break;
            case kWakeMessage:
                return true;
            case WM_DPICHANGED:
                // The main window went to a screen of another scale: the whole program
                // takes that scale (one scale for every form, as the dialogs open over
                // the main window), at the place Windows proposes.
                if (Application != nullptr && Application->mainForm() == form_) {
                    // The new scale must be set before the forms are rescaled, as Rescale reads it
                    // through Device.
                    SetScreenDpi(HIWORD(wParam));
                    const auto* proposed = reinterpret_cast<const RECT*>(lParam);
                    SetWindowPos(hwnd_, nullptr, proposed->left, proposed->top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    // Reaches hidden forms too, so a dialog opened later already has the right
                    // size.
                    EnumThreadWindows(GetCurrentThreadId(), RescaleForm, 0);
                    *result = 0;
                    return true;
                }
                break;
            default:
                break;
        }
        return Win32Widget::Handle(message, wParam, lParam, result);
    }

  private:
    static BOOL CALLBACK RescaleForm(HWND window, LPARAM) {
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        // The thread also has windows that are not forms. A longer class name is cut to 15
        // characters, which still cannot equal the six of kFormClass.
        if (std::wstring(className) == kFormClass) {
            if (Win32Widget* form = WidgetOf(window)) form->Rescale();
        }
        return TRUE;
    }
    // The shown push button of the form that is its default (answers Enter), if any.
    static TButton* FindDefault(Win32Widget* widget) {
        // Searches depth first, in child order; a default button that is hidden is passed over.
        for (Win32Widget* child : widget->children()) {
            auto* button = dynamic_cast<TButton*>(child->control);
            if (button != nullptr && button->isDefault() && child->shown()) return button;
            if (TButton* inner = FindDefault(child)) return inner;
        }
        return nullptr;
    }
    void CentreOnce() {
        // Once only, so that a form the user has moved reopens where it was left.
        if (centred_ || hwnd_ == nullptr) return;
        centred_ = true;
        RECT area;
        HWND owner = GetWindow(hwnd_, GW_OWNER);
        if (owner != nullptr && IsWindowVisible(owner)) {
            GetWindowRect(owner, &area);
        } else {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        }
        RECT frame;
        GetWindowRect(hwnd_, &frame);
        const int w = frame.right - frame.left;
        const int h = frame.bottom - frame.top;
        // An owner 300 wide at left 10 and a dialog 400 wide give 10 + (300 - 400) / 2 = -40,
        // which is raised to 0 below.
        const int x = area.left + (area.right - area.left - w) / 2;
        const int y = area.top + (area.bottom - area.top - h) / 2;
        SetWindowPos(hwnd_, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void FocusFirst() {
        HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        if (first != nullptr) SetFocus(first);
    }

    TForm* form_;
    TBorderStyle style_;
    bool modalDone_ = false;
    bool inModal_ = false;
    bool centred_ = false;
    int modalResult_ = mrCancel;
};

// Forms.

TForm::TForm(TBorderStyle style) : TWinControl(nullptr, new FormWidget(this, style)) {
    if (Application) Application->addForm(this);
}

TForm::~TForm() {
    // Also what lets the loop in TApplication's destructor come to an end, as each deleted form
    // leaves the list.
    if (Application) Application->removeForm(this);
}

TNativeWidget* TForm::clientWidget() const {
    return widget();
}

String TForm::caption() const {
    HWND window = widget()->hwnd();
    if (window == nullptr) return {};
    // One character more than the text, for the terminating null that GetWindowTextW writes; it is
    // cut off again below.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return String::fromWide(text);
}

void TForm::setCaption(const String& caption) {
    if (widget()->hwnd() != nullptr) SetWindowTextW(widget()->hwnd(), caption.c_str());
}

int TForm::clientWidth() const {
    return widget()->width();
}
int TForm::clientHeight() const {
    return widget()->height();
}

void TForm::setClientSize(int width, int height) {
    static_cast<FormWidget*>(widget())->SetClientSize(width, height);
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    HWND window = widget()->hwnd();
    if (window == nullptr) return;
    SetMenu(window, menu != nullptr ? MenuBarOf(menu) : nullptr);
    // Adding or removing the menu bar changes the client area, so the size is applied again to
    // keep it.
    setClientSize(clientWidth(), clientHeight());
}

// The icon comes from the program's resources, which hold the same pictures.
void TForm::setIcon(const std::vector<TPicture>& pictures) {
    HWND window = widget()->hwnd();
    // The pictures only tell whether an icon is wanted; their pixels are not used.
    if (window == nullptr || pictures.empty()) return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto load = [&](int size) {
        return static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    };
    if (HICON big = load(GetSystemMetrics(SM_CXICON))) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    }
    if (HICON small = load(GetSystemMetrics(SM_CXSMICON))) {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
}

// Only a form made with bsDialog has WS_POPUP; any other is refused with an exception.
int TForm::ShowModalNative() {
    auto* frame = static_cast<FormWidget*>(widget());
    HWND window = frame->hwnd();
    if (window == nullptr || (GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP) == 0) {
        throw Exception(String(texts::kNotModal).arg(caption()));
    }
    return frame->RunModal();
}

void TForm::EndModalNative(int result) {
    static_cast<FormWidget*>(widget())->EndModal(result);
}

// Takes the same path as the close box: a modal form ends with mrCancel, another is hidden.
void TForm::CloseNative() {
    if (widget()->hwnd() != nullptr) SendMessageW(widget()->hwnd(), WM_CLOSE, 0, 0);
}

// The application.

struct TApplication::Native {
    bool comStarted = false;
};

TApplication::TApplication(int&, char**) : native_(std::make_unique<Native>()) {
    Application = this;
    // A successful start, even a repeated one on this thread, must be matched by one
    // CoUninitialize, a failed one by none; hence the flag.
    native_->comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();
    // Released while Application is still set and COM still running.
    helpViewer_.reset();
    Application = nullptr;
    if (native_->comStarted) CoUninitialize();
}

// The faces are chosen when a control first asks for one (fonts_win32.h); the texts the
// system shows itself are made Chinese where they are shown (message_box.h).
void TApplication::Initialize() {}

void TApplication::Run() {
    if (terminated_) return;
    if (TForm* form = mainForm()) form->Show();
    MSG msg;
    // Ends on the quit message, and also on an error, for which GetMessageW returns -1. Modal
    // loops run nested inside DispatchMessageW.
    while (!terminated_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (win32::HelpPreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TApplication::QuitNative() {
    PostQuitMessage(0);
}

String TApplication::exeName() const {
    // Room for the longest path Windows allows; the string is then cut to the length returned,
    // which is 0 on failure.
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return String::fromWide(path);
}

bool TApplication::MessageBoxNative(const String& text, const String& caption,
                                    TOpenMessageBox& open) {
    HWND owner = mainWindow() != nullptr ? mainWindow()->hwnd() : nullptr;
    // The callback stores the box's handle in open while the box is up, so that
    // CloseMessageBoxNative can close it from elsewhere. An Ok box gives false.
    return win32::ShowMessageBox(owner, text.wide(), caption.wide(),
                                 open.yesNo ? win32::Buttons::YesNo : win32::Buttons::Ok,
                                 win32::Icon::None,
                                 [&open](HWND box) { open.handle = box; }) == IDYES;
}

void TApplication::CloseMessageBoxNative(const TOpenMessageBox& open, int button) {
    win32::CloseMessageBox(static_cast<HWND>(open.handle), button);
}

void TApplication::ErrorBoxNative(const String& message) {
    HWND owner = mainWindow() != nullptr ? mainWindow()->hwnd() : nullptr;
    win32::ShowMessageBox(owner, message.wide(), title().wide(), win32::Buttons::Ok,
                          win32::Icon::Error);
}
