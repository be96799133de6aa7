// PLACEHOLDER — the turn flow and the move log (SubmitMove, ComputerReply) are not
// written yet. Until then no move reaches the engine and the computer never moves.
#include "Unit1.h"

bool TForm1::SubmitMove(int, int, int, int) {
    return false;
}

void TForm1::ComputerReply() {}
