// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the board panel with its picture, the four buttons, the move log,
// the menu bar, and all window state of a game. Its handlers and routines are spread
// over a few files by concern:
//   Unit1.cpp            layout and start-up (FormCreate)
//   Unit1_board.cpp      board view: NewGame, SyncView, PictureIndex
//   Unit1_input.cpp      mouse input: the sprite and board handlers, SquareClick
//   Unit1_turns.cpp      turn flow and move log: SubmitMove, ComputerReply
//   Unit1_animation.cpp  glides: StartGlide, Timer1Timer
//   Unit1_marks.cpp      the marks on the last ply's two squares
//   Unit1_hints.cpp      the check ring and the move dots
//   Unit1_files.cpp      game files: N3Click, N4Click
//   Unit1_commands.cpp   buttons and menu commands
// The board's pixel geometry and the record's size are board_geometry.h's.
#pragma once

#include <functional>

#include "board_geometry.h"
#include "board_rules.h"
#include "game_file.h"
#include "toolkit.h"

class TMoveMarks;
class TBoardHints;

// The engine's 90 squares, read in one pass.
board_rules::Board ReadBoard();

class TForm1 : public TForm {
  public:
    TForm1();

    // Components, in the order they are created (later ones lie above earlier ones).
    TPanel* Panel1;
    TImage* image1;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TMemo* Memo1;
    TMemo* Memo2;
    TMainMenu* MainMenu1;
    TMenuItem* N1;
    TMenuItem* N2;
    TMenuItem* N4;
    TMenuItem* N3;
    TMenuItem* N9;
    TMenuItem* N8;
    TMenuItem* N12;
    TMenuItem* N7;
    TMenuItem* N16;
    TMenuItem* N17;
    TMenuItem* N5;
    TMenuItem* N6;
    TMenuItem* N10;
    TMenuItem* N11;
    TMenuItem* N14;
    TMenuItem* N13;
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;
    TImageList* Qizilist;
    TTimer* Timer1;

    // Game state shared by all parts of the window.
    int HumanSide = 0;  // 0: the human plays side 0 (red) and moves first; 1: side 1
    int Turn = 0;       // the side to move
    static constexpr int MaxPlies = board::kMaxPlies;  // the plies GameRecord has room for
    int MoveCount = 0;                                 // plies in GameRecord, 0 to MaxPlies
    // GameRecord[i] = {from column, from row, to column, to row} of ply i (1 to
    // MaxPlies), in engine coordinates; entry 0 is not used.
    int GameRecord[MaxPlies + 1][4] = {};
    bool AnimateMoves = false;  // false only while a game file is replayed
    // Counts the games started by NewGame (see GameInProgress).
    int GameNumber = 0;
    // True from the moment a game's end is being reported until its NewGame.
    bool GameEnding = false;
    // The person's own boxes and dialogs open now (refusals, questions, file dialogs, the
    // settings and About boxes). A game that ends while one is open is reported once it
    // has closed (PendingEnd holds the report until then); a question about the game in
    // progress (QuestionOpen) is withdrawn when that game ends, since its answer would
    // no longer mean anything.
    int OpenBoxes = 0;
    bool QuestionOpen = false;
    String PendingEnd;

    // Board view.
    TImage* PieceSprites[33] = {};  // sprites 1 to 32; entry 0 is not used
    int SpriteOfPiece[51] = {};     // piece code -> sprite number
    // Occupied[c][9 - r] is true when engine square (c, r) held a piece at the last
    // NewGame or SyncView.
    bool Occupied[10][11] = {};

    // Move input: the carried piece.
    bool PieceHeld = false;
    int HeldColumn = 0;
    int HeldRow = 0;  // a screen row, counted from the top
    // The sprite that follows the pointer while a piece is held.
    TImage* ActiveSprite = nullptr;
    int SavedLeft = 0;
    int SavedTop = 0;
    int GrabX = 0;
    int GrabY = 0;

    // Move animation. GlideSprite is the sprite that glides; the carried piece is
    // ActiveSprite's, so a piece picked up during a glide only follows the pointer.
    TImage* GlideSprite = nullptr;
    int StepX = 0;
    int StepY = 0;
    int GlideTick = 0;

    // Start-up.
    void FormCreate(TObject* Sender);

    // Board view.
    void NewGame();
    void SyncView();
    unsigned char PictureIndex(unsigned char code);
    // The highest-numbered visible sprite standing on engine square (column,
    // engineRow), or nullptr.
    TImage* SpriteAtSquare(int column, int engineRow) const;
    // Reports that side has won, as the person's win or loss.
    void DeclareWinner(int side);
    // Reports the end of the game with this text, then starts a new game; an end that
    // is already being reported is not reported again. With a box of the person's open,
    // the report waits until that box has closed.
    void EndGame(const String& text);
    // Shows one of the person's boxes or dialogs (show opens it and returns its answer);
    // a game that ended meanwhile is reported after it has closed. A question is
    // withdrawn (answered No) if its game ends while it is open.
    int PersonsBox(const std::function<int()>& show, bool question = false);
    // A message box of the window's own (caption "信息") with these buttons; its answer.
    int InformationBox(const String& text, int buttons);
    // The refusals and other information: one OK box of the person's.
    void Tell(const String& text);
    // Reports an end that waited for a box of the person's, once none is open.
    void ReportPendingEnd();

    // Move input.
    void Image1MouseDown(TObject* Sender, TMouseButton Button, int X, int Y);
    void image1MouseMove(TObject* Sender, int X, int Y);
    void PieceClick(TObject* Sender);
    void PieceMouseDown(TObject* Sender, TMouseButton Button, int X, int Y);
    void PieceMouseMove(TObject* Sender, int X, int Y);
    void SquareClick(int column, int screenRow);
    // Puts the carried sprite back where it was picked up; nothing is held then.
    void PutBackHeldPiece();

    // Turn flow and move log.
    bool SubmitMove(int fromColumn, int fromRow, int toColumn, int toRow);
    // Appends a ply the engine has played to GameRecord (MoveCount + 1). The callers
    // make sure that the record has room for it; a full record is never written past.
    void RecordPly(int fromColumn, int fromRow, int toColumn, int toRow);
    void ComputerReply();
    // With GameRecord full the game cannot go on: it ends as a draw with a message and
    // a new game starts. True when it did so.
    bool DrawIfRecordFull();

    // Move animation.
    void StartGlide(TImage* sprite, int targetLeft, int targetTop);
    void Timer1Timer(TObject* Sender);
    // Ends a running glide at once as its last tick would: the view is brought up to
    // date and a game the glided ply decided is reported. Nothing when none runs.
    void EndGlide();
    // Stops a running glide without touching the view (a new game places every sprite).
    void StopGlide();

    // Last-move marks: corner marks on the from and to squares of GameRecord[MoveCount],
    // under the sprites. ShowLastMove brings them in line with the record; every
    // routine that changes MoveCount or the orientation calls it, directly or through
    // NewGame or SyncView.
    TMoveMarks* LastMoveMarks = nullptr;
    void ShowLastMove();

    // Board hints: the check ring for the side to move, worked out anew by ShowBoardHints
    // on every new position, and the dots on the targets of a picked-up piece of the
    // person's, shown by ShowMoveHints (engine square) and taken away by HideMoveHints
    // or the next ShowBoardHints.
    TBoardHints* BoardHints = nullptr;
    void ShowBoardHints(const board_rules::Board& codes);
    void ShowMoveHints(int column, int engineRow);
    void HideMoveHints();

    // Game files.
    gamefile::Game CurrentGame() const;  // HumanSide and the recorded plies
    void N3Click(TObject* Sender);
    void N4Click(TObject* Sender);

    // Commands.
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void N2Click(TObject* Sender);
    void N6Click(TObject* Sender);
    void N7Click(TObject* Sender);
    void N8Click(TObject* Sender);
    void N11Click(TObject* Sender);
    void N13Click(TObject* Sender);
    void N16Click(TObject* Sender);
    void N17Click(TObject* Sender);

  private:
    void CreateComponents();
    void CreateMenu();
    void LoadPictures();
    TMenuItem* MenuItem(TMenuItem* parent, const String& caption, TNotifyEvent onClick = {});
};

// A modal box may end the game while it is open: a glide's ticks run in the box's loop,
// and the glide's last tick reports a decided game and starts the next one. A routine
// that shows a box, or ends a glide (which may show one), notes the game first and goes
// on with it afterwards only if GoesOn().
class GameInProgress {
  public:
    explicit GameInProgress(const TForm1& form) : form_(form), game_(form.GameNumber) {}
    // The noted game is still the one played, and its end is not being reported.
    bool GoesOn() const { return form_.GameNumber == game_ && !form_.GameEnding; }

  private:
    const TForm1& form_;
    int game_;
};

extern TForm1* Form1;
