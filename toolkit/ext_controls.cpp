// SPDX-License-Identifier: GPL-3.0-or-later
#include "ext_controls.h"

namespace {

bool manualTimers = false;

}  // namespace

void TImage::setTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TImage::setPicture(const TPicture& picture) {
    picture_ = picture;
    // An empty picture leaves the control's size as it was. Sizing happens only here, so auto size
    // must be on before the picture is set.
    if (autoSize_ && !picture_.isEmpty()) {
        setWidth(picture_.width());
        setHeight(picture_.height());
    }
    Invalidate();
}

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {}

const TPicture& TImageList::image(int index) const {
    if (index < 0 || index >= count()) {
        throw EListError(String("图像列表索引越界 (%1)").arg(index));
    }
    // The reference points into the list's own storage, so don't keep it across a change to the
    // list.
    return images_[static_cast<std::size_t>(index)];
}

void TTimer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void TTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void TTimer::setManualStepping(bool manual) {
    manualTimers = manual;
}
bool TTimer::manualStepping() {
    return manualTimers;
}

bool TTimer::Step() {
    if (!enabled_) return false;
    // FireEvent catches what the handler throws, so an enabled timer returns true even if OnTimer
    // fails or is unset.
    FireEvent(OnTimer, this);
    return true;
}
