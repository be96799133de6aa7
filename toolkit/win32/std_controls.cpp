// SPDX-License-Identifier: GPL-3.0-or-later
// Standard controls on Win32 (std_controls.h): the system's edit box, labels, push
// buttons, group boxes and radio buttons, each a window of its own.
#include "std_controls.h"

#include <windowsx.h>

#include "forms.h"
#include "win32/widget.h"

namespace {

// A system control whose commands its TControl wants.
class ControlWidget : public Win32Widget {
  public:
    ControlWidget(const wchar_t* className, DWORD style, DWORD exStyle = 0)
        : Win32Widget(true), className_(className), style_(style), exStyle_(exStyle) {}

    // Takes the notification code of a command from the control, such as EN_CHANGE or BN_CLICKED.
    // While it is empty, commands are dropped.
    std::function<void(int)> command;
    // Null means the control has no colour of its own. The brush is also the only record of the
    // colour: ControlColour and TMemo::color read it back out of the brush.
    HBRUSH background = nullptr;
    COLORREF textColour = CLR_INVALID;
    // The text last given to SetText, used when the window is made. It does not follow what the
    // user types; WindowText asks the window for that.
    std::wstring text;

    // Works before and after the window exists: style_ carries the bit into CreateNative, and a
    // live window has its own style changed as well.
    void SetStyleBit(DWORD bit, bool on) {
        style_ = on ? (style_ | bit) : (style_ & ~bit);
        if (hwnd_ == nullptr) return;
        LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        // The bit is widened before it is inverted. Inverting the 32-bit value first would give
        // zeros in the upper half of a 64-bit LONG_PTR and clear whatever is there.
        SetWindowLongPtrW(hwnd_, GWL_STYLE,
                          on ? (style | bit) : (style & ~static_cast<LONG_PTR>(bit)));
        // Windows caches the frame, so a changed style bit such as WS_VSCROLL shows only after
        // SWP_FRAMECHANGED; the other flags keep position, size, order and activation as they are.
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    void SetText(const std::wstring& value) {
        text = value;
        if (hwnd_ != nullptr) SetWindowTextW(hwnd_, value.c_str());
    }
    std::wstring WindowText() const {
        if (hwnd_ == nullptr) return text;
        // One character more than the length, because GetWindowTextW also writes a terminating
        // null; the resize below takes it off again.
        std::wstring value(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
        GetWindowTextW(hwnd_, value.data(), static_cast<int>(value.size()));
        value.resize(value.size() - 1);
        return value;
    }

  protected:
    HWND CreateNative(HWND parentWindow) override {
        return CreateSystemControl(parentWindow, className_, text.c_str(), style_, exStyle_);
    }
    void Command(int code) override {
        if (command) command(code);
    }
    // Sets up the DC for the control's text and gives the brush for its background. A null result
    // means no brush was chosen, though a text colour may still have been set.
    HBRUSH ControlColour(HDC dc) override {
        if (textColour != CLR_INVALID) SetTextColor(dc, textColour);
        if (background == nullptr) return nullptr;
        LOGBRUSH colour{};
        GetObjectW(background, sizeof colour, &colour);
        // The cells behind the letters are filled with the DC's background colour, not the brush,
        // so both must match or the text would stand on differently coloured strips.
        SetBkColor(dc, colour.lbColor);
        return background;
    }

  private:
    // Only the pointer is kept, so the name must outlive the widget; the constructors below pass
    // literals.
    const wchar_t* className_;
    DWORD style_;
    DWORD exStyle_;
};

// The cast is unchecked: it holds only for controls built on a ControlWidget, as the memo, label
// and buttons here are. A group box has a GroupWidget instead.
ControlWidget* Control(const TControl* control) {
    return static_cast<ControlWidget*>(control->widget());
}

// A group box is a window of ours that holds its radio buttons, so that their clicks
// come to us; it draws the etched frame and caption itself.
class GroupWidget : public Win32Widget {
  public:
    GroupWidget() : Win32Widget(true) {}
    void SetCaption(const std::wstring& caption) {
        caption_ = caption;
        Invalidate();
    }
    const std::wstring& caption() const { return caption_; }

  protected:
    HWND CreateNative(HWND parentWindow) override {
        return CreateContainer(parentWindow, 0, WS_EX_CONTROLPARENT);
    }
    // Draws the frame first and the caption over it, blanking the stretch of the top edge that the
    // caption covers.
    void PaintFrame(HDC dc, const RECT& client) override {
        HGDIOBJ oldFont =
            SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        RECT frame = client;
        // The top edge runs through the middle of the caption: with a text height of 16 it lies 8
        // pixels below the top of the client area.
        frame.top += metrics.tmHeight / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!caption_.empty()) {
            RECT text{Device(8), 0, client.right - Device(8), metrics.tmHeight};
            // Only measures: DT_CALCRECT shrinks or widens the rectangle to the caption and draws
            // nothing.
            DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            // Leaves a small gap between the letters and the frame on both sides. Centring the
            // text in the widened rectangle puts it back where it was measured.
            InflateRect(&text, Device(2), 0);
            FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
                      DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        // The DC goes back with the font it came with; a font still selected into a DC must not be
        // deleted.
        SelectObject(dc, oldFont);
    }

  private:
    std::wstring caption_;
};

// The edit control breaks lines at CR LF. The break goes between lines only, so two lines "a" and
// "b" give "a\r\nb" and an empty list gives an empty text.
std::wstring JoinLines(const TStrings& lines) {
    std::wstring text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0) text += L"\r\n";
        text += lines.strings(i).wide();
    }
    return text;
}

}  // namespace

// Memo. Without scroll bars, as a memo starts: the edit control decides when it is made
// whether it keeps a scroll bar, and shows one again as its text grows even after the
// bar has been hidden and the style bit taken away.

TMemo::TMemo(TWinControl* parent)
    : TControl(parent,
               new ControlWidget(
                   L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                   WS_EX_CLIENTEDGE)),
      Lines(new TMemoLines(this)) {
    // lines_ owns the object; Lines goes on pointing to the same one.
    lines_.reset(static_cast<TMemoLines*>(Lines));
    Control(this)->command = [this](int code) {
        // updating_ is set while showLines writes the box, so that a change made from the lines is
        // not read back into them. Other changes replace the lines with the box's whole text.
        if (code != EN_CHANGE || updating_) return;
        const std::wstring text = Control(this)->WindowText();
        lines_->takeFromBox(SplitLines(String::fromWide(text)));
    };
}

TMemo::~TMemo() = default;

// Read from the window's style, where EM_SETREADONLY keeps it; false while there is no window.
bool TMemo::readOnly() const {
    HWND edit = widget()->hwnd();
    return edit != nullptr && (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0;
}

void TMemo::setReadOnly(bool readOnly) {
    HWND edit = widget()->hwnd();
    if (edit != nullptr) SendMessageW(edit, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

TColor TMemo::color() const {
    HBRUSH brush = Control(this)->background;
    if (brush == nullptr) {
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        return TColor(GetRValue(window), GetGValue(window), GetBValue(window));
    }
    LOGBRUSH colour{};
    GetObjectW(brush, sizeof colour, &colour);
    return TColor(GetRValue(colour.lbColor), GetGValue(colour.lbColor), GetBValue(colour.lbColor));
}

// The memo's brush is replaced, not shared: the old one is deleted here, so no other object may
// hold it. The new colour is picked up through ControlColour at the repaint asked for below.
void TMemo::setColor(const TColor& color) {
    ControlWidget* control = Control(this);
    if (control->background != nullptr) DeleteObject(control->background);
    control->background = CreateSolidBrush(RGB(color.r, color.g, color.b));
    control->Invalidate();
    if (control->hwnd() != nullptr) InvalidateRect(control->hwnd(), nullptr, TRUE);
}

void TMemo::setTabStop(bool tabStop) {
    Control(this)->SetStyleBit(WS_TABSTOP, tabStop);
}

// ShowScrollBar acts on the window at once; SetStyleBit also records the choice in style_ for a
// window made later.
void TMemo::setScrollBars(bool scrollBars) {
    HWND edit = widget()->hwnd();
    if (edit != nullptr) ShowScrollBar(edit, SB_VERT, scrollBars ? TRUE : FALSE);
    Control(this)->SetStyleBit(WS_VSCROLL, scrollBars);
}

// Copies the lines into the box, the opposite way to the EN_CHANGE handler. Without a window it
// does nothing.
void TMemo::showLines() {
    HWND edit = widget()->hwnd();
    if (edit == nullptr) return;
    updating_ = true;
    SetWindowTextW(edit, JoinLines(*Lines).c_str());
    // The newest line in view.
    const int end = GetWindowTextLengthW(edit);
    // Equal start and end select nothing and only move the caret to the end; EM_SETSEL does not
    // scroll, hence the message after it.
    SendMessageW(edit, EM_SETSEL, end, end);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    updating_ = false;
}

// Label.

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, new ControlWidget(L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX)) {}

String TLabel::caption() const {
    return String::fromWide(Control(this)->WindowText());
}

void TLabel::setCaption(const String& caption) {
    Control(this)->SetText(caption.wide());
}

// Push button.

TButton::TButton(TWinControl* parent)
    : TControl(parent, new ControlWidget(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON)) {
    Control(this)->command = [this](int code) {
        if (code == BN_CLICKED) Click();
    };
}

String TButton::caption() const {
    return String::fromWide(Control(this)->WindowText());
}

void TButton::setCaption(const String& caption) {
    Control(this)->SetText(caption.wide());
}

bool TButton::isDefault() const {
    HWND button = widget()->hwnd();
    return button != nullptr && (GetWindowLongPtrW(button, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
}

void TButton::setDefault(bool isDefault) {
    HWND button = widget()->hwnd();
    if (button != nullptr) {
        // BM_SETSTYLE rather than a plain style change, as the button then redraws itself with the
        // new border.
        SendMessageW(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// Group box and radio buttons.

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent, new GroupWidget) {}

// The caption is kept by the widget, which paints it itself, so it is not read from the window
// text as the other captions are.
String TGroupBox::caption() const {
    return String::fromWide(static_cast<GroupWidget*>(widget())->caption());
}

void TGroupBox::setCaption(const String& caption) {
    static_cast<GroupWidget*>(widget())->SetCaption(caption.wide());
}

TRadioButton::TRadioButton(TWinControl* parent)
    : TControl(parent, new ControlWidget(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON)) {
    // BS_RADIOBUTTON, unlike the automatic kind, does not check itself when clicked; setChecked
    // does that and clears the others.
    Control(this)->command = [this](int code) {
        if (code == BN_CLICKED) setChecked(true);
    };
}

String TRadioButton::caption() const {
    return String::fromWide(Control(this)->WindowText());
}

void TRadioButton::setCaption(const String& caption) {
    Control(this)->SetText(caption.wide());
}

bool TRadioButton::checked() const {
    HWND button = widget()->hwnd();
    return button != nullptr && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TRadioButton::setChecked(bool checked) {
    HWND button = widget()->hwnd();
    if (button == nullptr) return;
    // Unchecking touches this button alone, so a group can be left with none checked.
    if (checked) {
        // The others of the same parent are cleared.
        for (Win32Widget* sibling : widget()->parent()->children()) {
            if (sibling != widget() && sibling->hwnd() != nullptr &&
                (GetWindowLongPtrW(sibling->hwnd(), GWL_STYLE) & 0xf) == BS_RADIOBUTTON) {
                SendMessageW(sibling->hwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
    }
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
