// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks on Win32, where they need the widget set
// (ext_controls.h): a picture control's first picture, the paint box's windowless
// widget, the timer.
#include "ext_controls.h"

#include <map>

#include "win32/graphics_native.h"
#include "win32/widget.h"

namespace {

class PaintBoxWidget : public WindowlessWidget {
  public:
    explicit PaintBoxWidget(TPaintBox* box) : box_(box) { mouseThrough = true; }

  protected:
    void Paint(HDC dc, int x, int y, const RECT& clip) override {
        if (!box_->OnPaint) return;
        auto native = win32::CanvasOnDc(dc, x, y, clip, width(), height());
        TCanvas canvas(native.get());
        FireEvent(box_->OnPaint, box_, canvas);
    }

  private:
    TPaintBox* box_;
};

std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

}  // namespace

TPicture& TImage::canvas() {
    if (picture_.isEmpty()) picture_ = TPicture(width(), height(), ArtScale());
    return picture_;
}

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent, new PaintBoxWidget(this)) {}

// Timers: thread timers, so that every message loop runs them, the system's message
// boxes and file dialogs included.

struct TTimer::Native {
    UINT_PTR id = 0;
};

namespace {

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found == Timers().end()) return;
    TTimer* timer = found->second;
    if (!TTimer::manualStepping() && timer->enabled()) FireEvent(timer->OnTimer, timer);
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    restart();
}

TTimer::~TTimer() {
    if (native_->id != 0) {
        KillTimer(nullptr, native_->id);
        Timers().erase(native_->id);
    }
}

void TTimer::restart() {
    if (native_->id != 0) {
        KillTimer(nullptr, native_->id);
        Timers().erase(native_->id);
        native_->id = 0;
    }
    if (enabled_ && interval_ > 0 && !manualStepping()) {
        native_->id = SetTimer(nullptr, 0, static_cast<UINT>(interval_), TimerTick);
        if (native_->id != 0) Timers()[native_->id] = this;
    }
}
