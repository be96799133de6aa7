// SPDX-License-Identifier: GPL-3.0-or-later
// The glide: a moved piece's sprite travels to its square in 20 equal steps, one per
// 50 ms tick of Timer1, and the 21st tick brings the whole view up to date. The steps
// truncate toward zero, so they fall up to 19 pixels short on each axis; the closing
// SyncView covers the rest.
#include "Unit1.h"

namespace {

constexpr int kSteps = 20;

}  // namespace

// A glide started while another runs replaces it: the earlier sprite stays wherever it
// had got to until this glide's closing SyncView.
void TForm1::StartGlide(TImage* sprite, int targetLeft, int targetTop) {
    StepX = (targetLeft - sprite->left()) / kSteps;
    StepY = (targetTop - sprite->top()) / kSteps;
    GlideSprite = sprite;
    GlideTick = 0;
    // A running clock simply goes on.
    if (!Timer1->enabled()) Timer1->setEnabled(true);
}

// Only the gliding sprite moves: a piece the person picks up meanwhile follows the
// pointer alone.
void TForm1::Timer1Timer(TObject*) {
    ++GlideTick;
    if (GlideTick > kSteps) {
        EndGlide();
        return;
    }
    if (!GlideSprite) return;
    GlideSprite->setLeft(GlideSprite->left() + StepX);
    GlideSprite->setTop(GlideSprite->top() + StepY);
}

void TForm1::EndGlide() {
    if (!Timer1->enabled()) return;
    // Off before SyncView, so a decided game is reported once and no tick follows the
    // message.
    StopGlide();
    SyncView();
    // The glide of the ply that filled the record: the game ends here, as a draw.
    DrawIfRecordFull();
}

void TForm1::StopGlide() {
    Timer1->setEnabled(false);
    GlideSprite = nullptr;
}
