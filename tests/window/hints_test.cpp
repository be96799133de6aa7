// SPDX-License-Identifier: GPL-3.0-or-later
// The board's hints: the check ring for the side to move and the dots on a picked-up
// piece's targets. First what the window asks of the engine's rules for hand-made
// positions, then the real window: the ring in the marks' layer in both orientations,
// the dots at a pick-up and gone at the drop, the right-button cancel and SyncView.
#include <QPaintEvent>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Unit1_hints.h"
#include "Unit1_marks.h"
#include "board_rules.h"
#include "mouse_input.h"

using board_rules::Board;
using board_rules::Square;
using namespace play_input;

namespace {

struct Placed {
    int code;  // side * 20 + piece number
    int column;
    int row;
};

Board BoardWith(std::initializer_list<Placed> pieces) {
    Board board;
    board.fill(255);
    for (const Placed& p : pieces)
        board[static_cast<std::size_t>(p.column * 10 + p.row)] = static_cast<unsigned char>(p.code);
    return board;
}

// The starting position, as getboardbylocation gives it after restart().
Board StartBoard() {
    restart();
    return ReadBoard();
}

// Codes of the pieces used below.
constexpr int kRedChariot = 0, kRedAdvisor = 8, kRedKing = 10, kRedSoldier = 13;
constexpr int kBlackChariot = 20, kBlackHorse = 22, kBlackCannon = 24, kBlackKing = 30;
constexpr int kBlackSoldier = 31;

struct CheckCase {
    const char* name;
    Board board;
    int side;  // the side to move
    std::optional<Square> ring;
};

// Check by each kind of piece that can give it, the facing kings, the blocked forms that
// are not check, and a king attacked when it is not its side's turn.
std::vector<CheckCase> CheckCases() {
    const Board start = StartBoard();
    return {
        {"start, red to move", start, 0, std::nullopt},
        {"start, black to move", start, 1, std::nullopt},
        {"chariot on the king's file",
         BoardWith({{kRedKing, 4, 0}, {kBlackKing, 3, 9}, {kBlackChariot, 4, 5}}), 0, Square{4, 0}},
        {"chariot blocked",
         BoardWith(
             {{kRedKing, 4, 0}, {kBlackKing, 3, 9}, {kBlackChariot, 4, 5}, {kRedSoldier, 4, 3}}),
         0, std::nullopt},
        {"horse", BoardWith({{kRedKing, 4, 0}, {kBlackKing, 5, 9}, {kBlackHorse, 3, 2}}), 0,
         Square{4, 0}},
        {"horse with its leg blocked",
         BoardWith(
             {{kRedKing, 4, 0}, {kBlackKing, 5, 9}, {kBlackHorse, 3, 2}, {kRedAdvisor, 3, 1}}),
         0, std::nullopt},
        {"cannon over one screen",
         BoardWith(
             {{kRedKing, 4, 0}, {kBlackKing, 3, 9}, {kBlackCannon, 4, 6}, {kRedSoldier, 4, 3}}),
         0, Square{4, 0}},
        {"cannon without a screen",
         BoardWith({{kRedKing, 4, 0}, {kBlackKing, 3, 9}, {kBlackCannon, 4, 6}}), 0, std::nullopt},
        {"cannon over two screens",
         BoardWith({{kRedKing, 4, 0},
                    {kBlackKing, 3, 9},
                    {kBlackCannon, 4, 6},
                    {kRedSoldier, 4, 3},
                    {kRedAdvisor, 4, 1}}),
         0, std::nullopt},
        {"soldier ahead", BoardWith({{kRedKing, 4, 1}, {kBlackKing, 3, 9}, {kBlackSoldier, 4, 2}}),
         0, Square{4, 1}},
        {"soldier beside", BoardWith({{kRedKing, 4, 1}, {kBlackKing, 3, 9}, {kBlackSoldier, 3, 1}}),
         0, Square{4, 1}},
        {"soldier behind never takes",
         BoardWith({{kRedKing, 4, 1}, {kBlackKing, 3, 9}, {kBlackSoldier, 4, 0}}), 0, std::nullopt},
        {"facing kings, red to move", BoardWith({{kRedKing, 4, 0}, {kBlackKing, 4, 9}}), 0,
         Square{4, 0}},
        {"facing kings, black to move", BoardWith({{kRedKing, 4, 0}, {kBlackKing, 4, 9}}), 1,
         Square{4, 9}},
        {"kings on one file with a piece between",
         BoardWith({{kRedKing, 4, 0}, {kBlackKing, 4, 9}, {kBlackHorse, 4, 5}}), 1, std::nullopt},
        {"black in check", BoardWith({{kRedKing, 3, 0}, {kBlackKing, 4, 9}, {kRedChariot, 4, 4}}),
         1, Square{4, 9}},
        {"the attacked king is not the side to move's",
         BoardWith({{kRedKing, 3, 0}, {kBlackKing, 4, 9}, {kRedChariot, 4, 4}}), 0, std::nullopt},
        {"no king of the side to move", BoardWith({{kBlackKing, 4, 9}, {kBlackChariot, 4, 4}}), 0,
         std::nullopt},
    };
}

TEST(BoardRules, CheckedKingForTheSideToMove) {
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<Square> ring = board_rules::CheckedKing(c.board, c.side);
        ASSERT_EQ(ring.has_value(), c.ring.has_value());
        if (ring) {
            EXPECT_EQ(*ring, *c.ring);
        }
    }
}

struct TargetsCase {
    const char* name;
    Board board;
    Square from;
    std::vector<Square> targets;  // in generation order
};

TEST(BoardRules, MoveTargetsOfAFewPieces) {
    const Board start = StartBoard();
    const std::vector<TargetsCase> cases = {
        {"red horse at the start", start, {1, 0}, {{0, 2}, {2, 2}}},
        // West, east, towards row 9 (over the screen onto the horse), towards row 0.
        {"red cannon at the start",
         start,
         {1, 2},
         {{0, 2},
          {2, 2},
          {3, 2},
          {4, 2},
          {5, 2},
          {6, 2},
          {1, 3},
          {1, 4},
          {1, 5},
          {1, 6},
          {1, 9},
          {1, 1}}},
        // The jump towards (3, 8) has its leg on the elephant.
        {"black horse at the start", start, {1, 9}, {{0, 7}, {2, 7}}},
        {"red soldier at the start", start, {4, 3}, {{4, 4}}},
        {"empty square", start, {4, 4}, {}},
        {"off the board", start, {9, 0}, {}},
        {"king with the facing capture",
         BoardWith({{kRedKing, 4, 0}, {kBlackKing, 4, 9}}),
         {4, 0},
         {{3, 0}, {5, 0}, {4, 1}, {4, 9}}},
    };
    for (const TargetsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board_rules::MoveTargets(c.board, c.from), c.targets);
    }
}

// --- The real window.

const QRgb kRing = qRgb(230, 24, 24);

bool IsDot(QRgb c) {
    return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 30;
}

class HintsTest : public WindowTest {
  protected:
    static TBoardHints* hints() { return Form1->BoardHints; }

    static QImage Grab(TControl* layer) {
        return layer->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Ring pixels in the marks' layer, and whether the band around `square` is drawn.
    static int RingPixels() {
        const QImage image = Grab(Form1->LastMoveMarks->Layer());
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == kRing;
        return n;
    }
    static void ExpectRingOn(Square square) {
        const QImage image = Grab(Form1->LastMoveMarks->Layer());
        const QPoint centre = ToQRect(hints()->RingRect(square)).center() + QPoint(1, 1);
        // 22 pixels out in each direction lies in the band; 10 out, inside the disc, not.
        for (const QPoint out : {QPoint(22, 0), QPoint(-22, 0), QPoint(0, 22), QPoint(0, -22)})
            EXPECT_EQ(image.pixel(centre + out), kRing) << out.x() << "," << out.y();
        EXPECT_EQ(qAlpha(image.pixel(centre + QPoint(10, 0))), 0);
    }
    // Squares in column order, then row order, as DottedSquares lists them.
    static std::vector<Square> Sorted(std::vector<Square> squares) {
        std::sort(squares.begin(), squares.end(), [](const Square& a, const Square& b) {
            return a.column != b.column ? a.column < b.column : a.row < b.row;
        });
        return squares;
    }
    static std::vector<Square> DottedSquares() {
        const QImage image = Grab(hints()->DotLayer());
        std::vector<Square> dotted;
        for (int c = 0; c <= 8; ++c)
            for (int r = 0; r <= 9; ++r)
                if (IsDot(image.pixel(ToQRect(hints()->DotRect({c, r})).center())))
                    dotted.push_back({c, r});
        return dotted;
    }

    // Black's cannon comes to the central file behind its soldier after red's soldier
    // has left it: red, to move, is in check along the file.
    static void PlayIntoCheck() {
        Form1->MoveCount = 6;
        SetUpPosition({{0, 4, 3, 4, 4},
                       {1, 1, 9, 2, 7},
                       {0, 4, 4, 4, 5},
                       {1, 7, 9, 8, 7},
                       {0, 4, 5, 3, 5},
                       {1, 7, 7, 4, 7}});
    }
};

TEST_F(HintsTest, NoRingInTheStartingPosition) {
    ASSERT_NE(hints(), nullptr);
    EXPECT_FALSE(hints()->RingSquare().has_value());
    EXPECT_EQ(RingPixels(), 0);
}

TEST_F(HintsTest, RingOnTheCheckedKingInBothOrientationsUntilTheCheckIsGone) {
    PlayIntoCheck();
    ASSERT_EQ(hints()->RingSquare(), (Square{4, 0}));
    ExpectRingOn({4, 0});
    EXPECT_GT(ToQRect(hints()->RingRect({4, 0})).top(), 350);  // red at the bottom

    Form1->HumanSide = 1;
    Form1->SyncView();
    ASSERT_EQ(hints()->RingSquare(), (Square{4, 0}));
    ExpectRingOn({4, 0});
    EXPECT_LT(ToQRect(hints()->RingRect({4, 0})).top(), 50);  // red at the top

    // A second screen on the file: black is to move and is not in check.
    Form1->HumanSide = 0;
    Form1->MoveCount = 7;
    SetUpPosition({{0, 1, 2, 4, 2}});
    EXPECT_FALSE(hints()->RingSquare().has_value());
    EXPECT_EQ(RingPixels(), 0);
}

// A refused move is followed by a SyncView before the turn is handed back: the ring is
// still worked out for the side to move.
TEST_F(HintsTest, RingStaysAfterARefusedMove) {
    PlayIntoCheck();
    Form1->Turn = 0;
    TImage* cannon = Form1->SpriteAtSquare(1, 2);
    ASSERT_NE(cannon, nullptr);
    Form1->PieceClick(cannon);
    PutSpriteOn(cannon, 2, 3);
    Form1->PieceClick(cannon);
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(hints()->RingSquare(), (Square{4, 0}));
    ExpectRingOn({4, 0});
}

// The ring's square is painted again when it comes and when it goes.
TEST_F(HintsTest, RingIsRepaintedWhereItComesAndGoes) {
    showMainWindow();
    QCoreApplication::processEvents();
    struct Recorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    Form1->LastMoveMarks->Layer()->widget()->installEventFilter(&recorder);
    PlayIntoCheck();
    QCoreApplication::processEvents();
    const QRect ring = ToQRect(hints()->RingRect({4, 0}));
    EXPECT_EQ(recorder.painted.intersected(ring), QRegion(ring));
    recorder.painted = QRegion();
    Form1->NewGame();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.painted.intersected(ring), QRegion(ring));
    EXPECT_FALSE(hints()->RingSquare().has_value());
    Form1->LastMoveMarks->Layer()->widget()->removeEventFilter(&recorder);
}

TEST_F(HintsTest, DotsOnThePickedUpPiecesTargetsGoWithTheRightButtonCancel) {
    TImage* horse = Form1->SpriteAtSquare(1, 0);
    ASSERT_NE(horse, nullptr);
    Form1->PieceClick(horse);
    ASSERT_TRUE(Form1->PieceHeld);
    const std::vector<Square> targets = {{0, 2}, {2, 2}};
    EXPECT_EQ(hints()->DotSquares(), targets);
    EXPECT_EQ(DottedSquares(), Sorted(targets));
    // Above the sprites at rest, so a dot on an enemy piece shows.
    QWidget* layer = hints()->DotLayer()->widget();
    const QObjectList& stack = layer->parentWidget()->children();
    for (int n = 1; n <= 32; ++n)
        EXPECT_GT(stack.indexOf(layer), stack.indexOf(Form1->PieceSprites[n]->widget())) << n;
    EXPECT_LT(stack.indexOf(Form1->LastMoveMarks->Layer()->widget()),
              stack.indexOf(Form1->PieceSprites[1]->widget()));

    Form1->PieceMouseDown(horse, mbRight, 10, 10);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_TRUE(hints()->DotSquares().empty());
    EXPECT_TRUE(DottedSquares().empty());
}

TEST_F(HintsTest, DotsGoAtTheDropAndAtARefusedDrop) {
    TImage* cannon = Form1->SpriteAtSquare(1, 2);
    ASSERT_NE(cannon, nullptr);
    Form1->PieceClick(cannon);
    EXPECT_EQ(hints()->DotSquares().size(), 12u);
    // Refused: a cannon does not move diagonally.
    PutSpriteOn(cannon, 2, 3);
    Form1->PieceClick(cannon);
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_TRUE(hints()->DotSquares().empty());

    DropMove(1, 0, 2, 2);
    EXPECT_TRUE(hints()->DotSquares().empty());
    EXPECT_TRUE(DottedSquares().empty());
    FinishGlide();
}

// The computer's piece may be picked up and carried, which brings its sprite to the
// front; it gets no dots, and a dot on it as a capture target still shows above it.
TEST_F(HintsTest, TheComputersPieceGetsNoDotsAndStaysUnderADotOnIt) {
    TImage* horse = Form1->SpriteAtSquare(1, 9);
    ASSERT_NE(horse, nullptr);
    Form1->PieceClick(horse);
    EXPECT_TRUE(Form1->PieceHeld);  // it may be picked up; the engine refuses it at the drop
    EXPECT_TRUE(hints()->DotSquares().empty());
    EXPECT_TRUE(DottedSquares().empty());
    Form1->PieceMouseMove(horse, 5, 5);
    Form1->PieceMouseDown(horse, mbRight, 5, 5);
    ASSERT_FALSE(Form1->PieceHeld);

    Form1->PieceClick(Form1->SpriteAtSquare(1, 2));  // the cannon can take the horse
    const auto& dots = hints()->DotSquares();
    EXPECT_NE(std::find(dots.begin(), dots.end(), Square{1, 9}), dots.end());
    const QObjectList& stack = horse->widget()->parentWidget()->children();
    EXPECT_GT(stack.indexOf(hints()->DotLayer()->widget()), stack.indexOf(horse->widget()));
}

TEST_F(HintsTest, DotsWithTheBoardTurned) {
    Form1->HumanSide = 1;
    Form1->NewGame();  // the computer opens as red
    FinishGlide();
    ASSERT_EQ(Form1->Turn, 1);
    const Board board = ReadBoard();
    ASSERT_EQ(board[1 * 10 + 9], kBlackHorse);
    TImage* horse = Form1->SpriteAtSquare(1, 9);
    ASSERT_NE(horse, nullptr);
    EXPECT_GT(horse->top(), 350);  // black at the bottom
    Form1->PieceClick(horse);
    const std::vector<Square> targets = board_rules::MoveTargets(board, {1, 9});
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(hints()->DotSquares(), targets);
    EXPECT_EQ(DottedSquares(), Sorted(targets));
    for (const Square& target : targets) EXPECT_GT(ToQRect(hints()->DotRect(target)).top(), 250);
}

}  // namespace
