// SPDX-License-Identifier: GPL-3.0-or-later
// The four buttons and the menu commands: take back, resign, draw offer, exit, new
// game, the three strengths, the settings dialog, About and help. (Open and save are
// in Unit1_files.cpp.) No command is ever disabled.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "engine/xqcore.h"

// Takes back the last two plies: the human's last one and the computer's answer. With
// fewer than two plies in the record nothing happens, so the computer's opening ply of
// a game it began is never taken back.
//
// First a carried piece is put back, and a glide still running is ended as its last
// tick would end it: the glided piece stands on its square, and a game that ply
// decided is reported (and replaced) rather than taken back unseen. Only then are
// the two plies taken back, so no sprite moves after the take-back has placed it.
void TForm1::SpeedButton1Click(TObject*) {
    if (MoveCount == 0 || MoveCount == 1) return;
    if (PieceHeld) PutBackHeldPiece();
    const GameInProgress game(*this);
    EndGlide();
    if (!game.GoesOn()) return;
    backstep(2);
    SyncView();
    MoveCount -= 2;
    for (int i = 0; i < 2 && Memo2->Lines->count() > 0; ++i) {
        Memo2->Lines->Delete(Memo2->Lines->count() - 1);
    }
    ShowLastMove();  // the marks follow MoveCount, which changed after the SyncView
}

// Resign: there is no question first. It ends the game like a captured king, so a
// glide that ends while the box is open reports no second end.
void TForm1::SpeedButton2Click(TObject*) {
    EndGame(String("您已经认输了,请继续努力."));
}

// The computer refuses every draw offer; the game goes on.
void TForm1::SpeedButton3Click(TObject*) {
    Tell(String("电脑拒绝了您的求和要求."));
}

// Exit at once, without a question and without saving. The glide's clock is stopped
// first: a glide that ended on the way out would otherwise report a decided game in a
// message box after the player asked to leave.
void TForm1::SpeedButton4Click(TObject*) {
    Timer1->setEnabled(false);
    Application->Terminate();
}

void TForm1::N8Click(TObject* Sender) {
    SpeedButton4Click(Sender);
}

// A glide that ends the game while the question is open withdraws the question: its
// game is over, and the end is reported once the question has closed, followed by a
// new game; no second one is started.
void TForm1::N2Click(TObject*) {
    const GameInProgress game(*this);
    const int answer =
        PersonsBox([this] { return InformationBox(String("重新开始游戏?"), MB_YESNO); }, true);
    if (answer == IDYES && game.GoesOn()) NewGame();
}

// The strengths: the engine's level, and the check mark on the item chosen last. The
// game goes on; the new level applies from the engine's next move.
namespace {

void ChooseStrength(TForm1& form, TMenuItem* chosen, unsigned char level) {
    setsearchdep(level);
    for (TMenuItem* item : {form.N7, form.N16, form.N17}) item->setChecked(false);
    chosen->setChecked(true);
}

}  // namespace

void TForm1::N7Click(TObject*) {
    ChooseStrength(*this, N7, 3);
}

void TForm1::N16Click(TObject*) {
    ChooseStrength(*this, N16, 5);
}

void TForm1::N17Click(TObject*) {
    ChooseStrength(*this, N17, 7);
}

// Who moves first. OK always starts a new game, even with the same choice; with the
// computer first it opens the new game at once.
void TForm1::N6Click(TObject*) {
    if (PersonsBox([] { return Form2->ShowModal(); }) != mrOk) return;
    HumanSide = Form2->RadioButton1->checked() ? 0 : 1;
    NewGame();
}

void TForm1::N11Click(TObject*) {
    PersonsBox([] { return Form3->ShowModal(); });
}

// Opens the help file at its contents in the help window; a missing file is reported
// there.
void TForm1::N13Click(TObject*) {
    Application->HelpCommand(HELP_FINDER, 0);
}
