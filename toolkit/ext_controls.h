// The board's building blocks: the panel, the picture control, the image list and the
// timer.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <memory>
#include <vector>

#include "controls.h"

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

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // The control's own picture for drawing into; an empty control first gets a fully
    // transparent picture of its own size. Call Invalidate() after drawing.
    QPixmap& canvas();
    void Invalidate();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

  private:
    QPixmap picture_;
    bool transparent_ = false;
    bool autoSize_ = false;
};

// A list of equally sized images with transparency, drawn into picture controls.
class TImageList : public TComponent {
  public:
    TImageList(TComponent* owner, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return static_cast<int>(images_.size()); }
    // An image of another size is scaled to the list's size.
    void Add(const QPixmap& image);
    const QPixmap& image(int index) const;
    // Draws image index into target's own picture with its top left at (x, y): where
    // the image holds anything its pixels replace the picture's, elsewhere the picture
    // stays as it was. An index outside the list draws nothing.
    void Draw(TImage* target, int x, int y, int index) const;

  private:
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

// A timer that calls OnTimer every interval milliseconds while it is enabled.
// Tests switch on manual stepping: then no timer runs by itself, and Step() delivers
// one tick of an enabled timer.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);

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
    void restart();

    std::unique_ptr<QTimer> timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};
