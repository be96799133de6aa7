// SPDX-License-Identifier: GPL-3.0-or-later
// Speed buttons (a caption over whatever lies beneath, when flat) and bitmap buttons
// (push buttons with a standard glyph and kind).
#pragma once

#include "controls.h"
#include "std_controls.h"

class TSpeedButton : public TControl {
  public:
    explicit TSpeedButton(TWinControl* parent);

    String caption() const { return caption_; }
    void setCaption(const String& caption);
    // A flat button paints only its caption, plus a thin frame while the pointer is
    // over it; the picture beneath shows through.
    bool flat() const { return flat_; }
    void setFlat(bool flat);

    TNotifyEvent OnClick;

  private:
    String caption_;
    bool flat_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

// A bitmap button of a standard kind: bkOK is the default button and closes its modal
// form with mrOk; bkCancel is the cancel button and closes it with mrCancel.
class TBitBtn : public TButton {
  public:
    explicit TBitBtn(TWinControl* parent);
    TBitBtnKind kind() const { return kind_; }
    void setKind(TBitBtnKind kind);

  private:
    TBitBtnKind kind_ = bkCustom;
};
