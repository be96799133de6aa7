// SPDX-License-Identifier: GPL-3.0-or-later
// The last-move marks: they follow GameRecord[MoveCount] through plies, a take-back
// and a new game, in both orientations; they lie above the board picture and under the
// buttons and sprites; they let the mouse through to the board picture.
#include <QPaintEvent>

#include "Unit1_marks.h"
#include "mouse_input.h"

using namespace play_input;

namespace {

const QRgb kMark = qRgb(24, 96, 224);

class MarksTest : public WindowTest {
  protected:
    static TMoveMarks* marks() { return Form1->LastMoveMarks; }

    // The marks layer drawn on its own (transparent elsewhere).
    static QImage layer() {
        return marks()->Layer()->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static int markPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == kMark;
        }
        return n;
    }
    // Each corner is two 7 x 2 bars sharing a 2 x 2 square: 24 pixels, 96 a square.
    static void expectMarksOn(const QImage& image, int column, int row) {
        const QRect box = ToQRect(marks()->MarkRect(column, row));
        for (const QPoint corner :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
            EXPECT_EQ(image.pixel(corner), kMark) << column << "," << row;
        }
        EXPECT_NE(image.pixel(box.center()), kMark);
    }
    static void expectMarksOfPly(int n) {
        SCOPED_TRACE(::testing::Message() << "ply " << n);
        const int* ply = Form1->GameRecord[n];
        ASSERT_TRUE(marks()->MarkedPly().has_value());
        EXPECT_EQ(*marks()->MarkedPly(), (std::array<int, 4>{ply[0], ply[1], ply[2], ply[3]}));
        const QImage image = layer();
        expectMarksOn(image, ply[0], ply[1]);
        expectMarksOn(image, ply[2], ply[3]);
        EXPECT_EQ(markPixels(image), 2 * 96);
    }
};

// Collects what a widget has repainted.
class PaintRecorder : public QObject {
  public:
    QRegion painted;
    bool covers(const QRect& rect) const { return painted.intersected(rect) == QRegion(rect); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

TEST_F(MarksTest, NoMarksBeforeTheFirstPly) {
    ASSERT_NE(marks(), nullptr);
    EXPECT_FALSE(marks()->MarkedPly().has_value());
    EXPECT_EQ(markPixels(layer()), 0);
}

// The grid point of screen square (c, s) is picture pixel (26 + 43c, 26 + 43s); the
// marks' corners stand 20 pixels from it, outside the 40-pixel disc of a piece.
TEST_F(MarksTest, MarkRectFollowsTheOrientation) {
    EXPECT_EQ(ToQRect(marks()->MarkRect(0, 0)), QRect(6, 393, 41, 41));
    EXPECT_EQ(ToQRect(marks()->MarkRect(8, 9)), QRect(350, 6, 41, 41));
    Form1->HumanSide = 1;
    EXPECT_EQ(ToQRect(marks()->MarkRect(0, 0)), QRect(6, 6, 41, 41));
    EXPECT_EQ(ToQRect(marks()->MarkRect(8, 9)), QRect(350, 393, 41, 41));
    Form1->HumanSide = 0;
}

TEST_F(MarksTest, MarksFollowPliesTakeBackAndNewGame) {
    DropMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->MoveCount, 2);
    expectMarksOfPly(2);  // the computer's ply, marked while its piece glides
    FinishGlide();
    expectMarksOfPly(2);

    DropMove(7, 2, 4, 2);
    if (Form1->MoveCount != 4) DropMove(1, 2, 4, 2);
    ASSERT_EQ(Form1->MoveCount, 4);
    FinishGlide();
    expectMarksOfPly(4);

    // Take-back: the engine goes back two plies and the view follows before MoveCount
    // does; the command then brings the marks in line, so they show ply 2. Both the
    // old marks' and the new marks' places are painted again.
    showMainWindow();
    QCoreApplication::processEvents();
    std::vector<QRect> rects;
    const auto addRects = [&](int n) {
        const int* ply = Form1->GameRecord[n];
        rects.push_back(ToQRect(marks()->MarkRect(ply[0], ply[1])));
        rects.push_back(ToQRect(marks()->MarkRect(ply[2], ply[3])));
    };
    addRects(2);
    addRects(4);
    PaintRecorder recorder;
    marks()->Layer()->widget()->installEventFilter(&recorder);
    Form1->SpeedButton1Click(nullptr);
    ASSERT_EQ(Form1->MoveCount, 2);
    QCoreApplication::processEvents();
    for (const QRect& rect : rects)
        EXPECT_TRUE(recorder.covers(rect)) << rect.x() << "," << rect.y();
    expectMarksOfPly(2);

    recorder.painted = QRegion();
    Form1->NewGame();
    QCoreApplication::processEvents();
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(recorder.covers(rects[i]));
    EXPECT_FALSE(marks()->MarkedPly().has_value());
    EXPECT_EQ(markPixels(layer()), 0);
    marks()->Layer()->widget()->removeEventFilter(&recorder);
}

// A pass over an unchanged board repaints nothing of the layer; a change of the marked
// ply repaints the squares whose marks come or go, and nothing else.
TEST_F(MarksTest, RepaintsOnlyTheSquaresWhoseMarksChange) {
    showMainWindow();
    DropMove(1, 0, 2, 2);
    FinishGlide();
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    marks()->Layer()->widget()->installEventFilter(&recorder);

    Form1->SyncView();
    Form1->ShowLastMove();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.painted.isEmpty()) << recorder.painted.boundingRect().width();

    // The record's last ply becomes the human's horse move, (1, 0) to (2, 2): the
    // computer's two squares lose their marks and the horse's two gain theirs.
    const int* reply = Form1->GameRecord[2];
    const QRegion expected = QRegion(ToQRect(marks()->MarkRect(reply[0], reply[1]))) +
                             ToQRect(marks()->MarkRect(reply[2], reply[3])) +
                             ToQRect(marks()->MarkRect(1, 0)) + ToQRect(marks()->MarkRect(2, 2));
    Form1->MoveCount = 1;
    Form1->ShowLastMove();
    QCoreApplication::processEvents();
    // Sprites above the layer may hide parts of those squares from the repaint.
    EXPECT_TRUE(recorder.painted.subtracted(expected).isEmpty())
        << recorder.painted.boundingRect().x() << "," << recorder.painted.boundingRect().y();
    for (const QRect& box : expected) {
        EXPECT_TRUE(recorder.covers(QRect(box.topLeft(), QSize(2, 2))))
            << box.x() << "," << box.y();
    }
    expectMarksOfPly(1);
    marks()->Layer()->widget()->removeEventFilter(&recorder);
    Form1->MoveCount = 2;
}

TEST_F(MarksTest, ComputersOpeningIsMarkedWithTheBoardTurned) {
    Form1->HumanSide = 1;
    Form1->NewGame();
    ASSERT_EQ(Form1->MoveCount, 1);
    expectMarksOfPly(1);
    const int* ply = Form1->GameRecord[1];
    // Side 0 at the top: the opening's from square lies in the upper half.
    EXPECT_LT(ToQRect(marks()->MarkRect(ply[0], ply[1])).top(), 200);
    FinishGlide();
}

// A recorded ply off the board (a game file may hold one) marks nothing.
TEST_F(MarksTest, PlyOffTheBoardIsNotMarked) {
    Form1->MoveCount = 1;
    const int ply[4] = {9, 0, 1, 2};
    std::copy(ply, ply + 4, Form1->GameRecord[1]);
    Form1->ShowLastMove();
    EXPECT_FALSE(marks()->MarkedPly().has_value());
    EXPECT_EQ(markPixels(layer()), 0);
    Form1->MoveCount = 0;
}

TEST_F(MarksTest, LayerLiesAboveTheBoardAndUnderButtonsAndSprites) {
    const QObjectList& children = Form1->Panel1->clientWidget()->children();
    const auto index = [&](const TControl* control) { return children.indexOf(control->widget()); };
    EXPECT_EQ(marks()->Layer()->widget()->geometry(), Form1->image1->widget()->geometry());
    EXPECT_LT(index(Form1->image1), index(marks()->Layer()));
    EXPECT_LT(index(marks()->Layer()), index(Form1->SpeedButton1));
    for (int n = 1; n <= 32; ++n) EXPECT_LT(index(marks()->Layer()), index(sprite(n))) << n;
}

// With a mark on an empty square, real presses there reach the board picture: a piece
// carried by its bottom edge is dropped with the right button on the marked square.
TEST_F(MarksTest, PressesOnAMarkReachTheBoardPicture) {
    showMainWindow();
    // Mark the horse's move from (1, 0) to (2, 2) and take it back in the engine, so
    // (2, 2) is an empty, marked square.
    DropMove(1, 0, 2, 2);
    ASSERT_EQ(Form1->MoveCount, 2);
    FinishGlide();
    backstep(2);
    Form1->SyncView();
    Form1->MoveCount = 1;
    Form1->Turn = 0;
    Form1->GameRecord[1][0] = 1;  // (1, 0) -> (2, 2) is the last ply again
    Form1->ShowLastMove();
    ASSERT_EQ(marks()->MarkedPly(), (std::array<int, 4>{1, 0, 2, 2}));
    QCoreApplication::processEvents();

    const QRect box = ToQRect(marks()->MarkRect(2, 2)).translated(1, 1);  // panel pixels
    const QPoint onMark = box.topLeft() + QPoint(1, 1);
    ASSERT_EQ(layer().pixel(ToQRect(marks()->MarkRect(2, 2)).topLeft() + QPoint(1, 1)), kMark);
    QWidget* panel = Form1->Panel1->clientWidget();
    EXPECT_EQ(panel->childAt(onMark), Form1->image1->widget());

    ClickAt(QPoint(44 + 25, 388 + 49));  // the red horse, by its bottom edge
    ASSERT_TRUE(Form1->PieceHeld);
    MoveTo(onMark);
    PressAt(onMark, Qt::RightButton);
    ReleaseAt(onMark, Qt::RightButton);
    EXPECT_FALSE(Form1->PieceHeld);
    EXPECT_EQ(getboardbylocation(2, 2), 2);
    const int expected[4] = {1, 0, 2, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Form1->GameRecord[2][k], expected[k]) << k;
    FinishGlide();
}

// On the screen the marks show on the wood around the computer's moved piece.
TEST_F(MarksTest, MarksShowAroundTheMovedPiece) {
    showMainWindow();
    DropMove(1, 0, 2, 2);
    FinishGlide();
    QCoreApplication::processEvents();
    const QImage screen =
        Form1->Panel1->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int* ply = Form1->GameRecord[2];
    for (const QRect box :
         {ToQRect(marks()->MarkRect(ply[0], ply[1])), ToQRect(marks()->MarkRect(ply[2], ply[3]))}) {
        const QRect onPanel = box.translated(1, 1);
        EXPECT_EQ(screen.pixel(onPanel.topLeft()), kMark);
        EXPECT_EQ(screen.pixel(onPanel.bottomRight()), kMark);
    }
    // The moved piece covers the centre of its square.
    EXPECT_NE(screen.pixel(ToQRect(marks()->MarkRect(ply[2], ply[3])).translated(1, 1).center()),
              kMark);
}
