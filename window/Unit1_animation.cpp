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
    ActiveSprite = sprite;
    GlideTick = 0;
    // A running clock simply goes on.
    if (!Timer1->enabled()) Timer1->setEnabled(true);
}

// ActiveSprite is shared with move input: a piece picked up during the glide takes the
// glide's remaining steps, until the pointer's next move places it again.
void TForm1::Timer1Timer(TObject*) {
    ++GlideTick;
    if (GlideTick > kSteps) {
        // Off before SyncView, so a decided game is reported once and no tick follows
        // the message.
        Timer1->setEnabled(false);
        SyncView();
        // The glide of the ply that filled the record: the game ends here, as a draw.
        DrawIfRecordFull();
        return;
    }
    if (!ActiveSprite) return;
    ActiveSprite->setLeft(ActiveSprite->left() + StepX);
    ActiveSprite->setTop(ActiveSprite->top() + StepY);
}
