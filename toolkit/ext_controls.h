// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks: the panel, the picture control, the paint box, the image
// list and the timer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls.h"
#include "graphics.h"

// A panel with the ordinary 1-pixel raised border; child controls are placed from its
// outer top left corner.
class TPanel : public TWinControl {
  public:
    explicit TPanel(TWinControl* parent);
};

// A picture control. Its picture is drawn at (0, 0) at its natural size; a transparent
// control shows what lies beneath wherever its picture holds nothing. It receives the
// mouse over its whole rectangle, drawn or not.
class TImage : public TControl {
  public:
    explicit TImage(TWinControl* parent);

    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    // With auto size on, giving the control a picture sizes the control to it.
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

    const TPicture& picture() const { return picture_; }
    void setPicture(const TPicture& picture);
    // The control's own picture for drawing into; an empty control first gets a fully
    // transparent picture of its own size, at the scale of its screen. Call
    // Invalidate() after drawing.
    TPicture& canvas();
    void Invalidate();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

  private:
    TPicture picture_;
    bool transparent_ = false;
    bool autoSize_ = false;
};

using TPaintEvent = std::function<void(TObject* sender, TCanvas& canvas)>;

// A windowless layer painted by its handler: it has no background, so what lies beneath
// shows wherever OnPaint draws nothing, and it takes no mouse input and no focus (every
// press, move and click goes to the control beneath, as if the layer were not there).
// OnPaint gets a canvas clipped to the part that needs painting; it may draw anywhere.
class TPaintBox : public TControl {
  public:
    explicit TPaintBox(TWinControl* parent);

    // The whole box, or the rectangle (in the box's pixels), is painted again at the
    // next turn of the message loop; the requests add up until then.
    void Invalidate();
    void InvalidateRect(const TRect& rect);

    TPaintEvent OnPaint;
};

// A list of equally sized images with transparency, drawn into picture controls.
class TImageList : public TComponent {
  public:
    TImageList(TComponent* owner, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return static_cast<int>(images_.size()); }
    // An image of another size is scaled to the list's size.
    void Add(const TPicture& image);
    // Raises EListError for an index outside the list.
    const TPicture& image(int index) const;
    // Draws image index into target's own picture with its top left at (x, y): where
    // the image holds anything its pixels replace the picture's, elsewhere the picture
    // stays as it was. An index outside the list draws nothing.
    void Draw(TImage* target, int x, int y, int index) const;

  private:
    int width_;
    int height_;
    std::vector<TPicture> images_;
};

// A timer that calls OnTimer every interval milliseconds while it is enabled.
// Tests switch on manual stepping: then no timer runs by itself, and Step() delivers
// one tick of an enabled timer.
class TTimer : public TComponent {
  public:
    struct Native;  // the back-end's timer

    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    TNotifyEvent OnTimer;

    static void setManualStepping(bool manual);
    static bool manualStepping();
    // One tick, as the running timer would deliver it; false (and nothing happens) if
    // the timer is not enabled.
    bool Step();

  private:
    // Starts or stops the native timer to match enabled, interval and manual stepping.
    void restart();

    std::unique_ptr<Native> native_;
    int interval_ = 1000;
    bool enabled_ = true;
};
