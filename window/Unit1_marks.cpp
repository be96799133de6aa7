// The last-move marks. One transparent layer the size of the board picture lies just
// above it. Refresh compares the squares that GameRecord[MoveCount] marks with those
// marked so far and repaints only the squares that change; the layer paints the marks
// it holds, so the marks follow the record through plies, take-backs and new games.
#include "Unit1_marks.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "Unit1_hints.h"

namespace {

// A blue that stands out on the light wood, the red and black characters and the
// grid lines alike.
const QColor kMarkColour(24, 96, 224);
constexpr int kHalf = 20;  // from the grid point to a mark's corner
constexpr int kLeg = 7;    // length of each arm of a corner mark
constexpr int kWidth = 2;  // line width

class MarksWidget : public QWidget {
  public:
    explicit MarksWidget(const TMoveMarks* marks) : marks_(marks) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        if (const TBoardHints* hints = marks_->Form()->BoardHints) hints->PaintRing(painter);
        if (marks_->Shown().empty()) return;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kMarkColour);
        for (const QRect& box : marks_->Shown()) DrawCorners(painter, box);
    }

  private:
    // Four L-shaped corners, each arm a filled bar kWidth thick, pointing inwards.
    static void DrawCorners(QPainter& painter, const QRect& box) {
        const int x0 = box.left(), y0 = box.top();
        const int x1 = box.right() + 1 - kWidth, y1 = box.bottom() + 1 - kWidth;
        for (const QPoint corner :
             {QPoint(x0, y0), QPoint(x1, y0), QPoint(x0, y1), QPoint(x1, y1)}) {
            const int ax = corner.x() == x0 ? x0 : x1 + kWidth - kLeg;
            const int ay = corner.y() == y0 ? y0 : y1 + kWidth - kLeg;
            painter.drawRect(QRect(ax, corner.y(), kLeg, kWidth));  // across
            painter.drawRect(QRect(corner.x(), ay, kWidth, kLeg));  // down
        }
    }

    const TMoveMarks* marks_;
};

}  // namespace

TMoveMarks::TMoveMarks(TForm1* form, TImage* board, TControl* above)
    : TControl(form->Panel1, new MarksWidget(this)), form_(form) {
    setBounds(board->left(), board->top(), board->width(), board->height());
    widget()->stackUnder(above->widget());
}

std::optional<std::array<int, 4>> TMoveMarks::MarkedPly() const {
    const int n = form_->MoveCount;
    if (n < 1 || n > TForm1::MaxPlies) return std::nullopt;
    const int* ply = form_->GameRecord[n];
    for (int k = 0; k < 4; ++k) {
        const int limit = k % 2 == 0 ? 8 : 9;
        if (ply[k] < 0 || ply[k] > limit) return std::nullopt;
    }
    return std::array<int, 4>{ply[0], ply[1], ply[2], ply[3]};
}

// A box centred on the square's grid point.
QRect TMoveMarks::MarkRect(int column, int row) const {
    const QPoint grid(board::GridLine(column),
                      board::GridLine(board::ScreenRow(row, form_->HumanSide)));
    return QRect(grid.x() - kHalf, grid.y() - kHalf, 2 * kHalf + 1, 2 * kHalf + 1);
}

std::vector<QRect> TMoveMarks::Wanted() const {
    const auto ply = MarkedPly();
    if (!ply) return {};
    return {MarkRect((*ply)[0], (*ply)[1]), MarkRect((*ply)[2], (*ply)[3])};
}

void TMoveMarks::Refresh() {
    std::vector<QRect> wanted = Wanted();
    const auto missingFrom = [](const std::vector<QRect>& boxes, const QRect& box) {
        return std::find(boxes.begin(), boxes.end(), box) == boxes.end();
    };
    QRegion changed;
    for (const QRect& box : shown_) {
        if (missingFrom(wanted, box)) changed += box;
    }
    for (const QRect& box : wanted) {
        if (missingFrom(shown_, box)) changed += box;
    }
    shown_ = std::move(wanted);
    if (widget() && !changed.isEmpty()) widget()->update(changed);
}

// The layer is made at the first call (from the first NewGame), just above the board
// picture and so under the buttons and the sprites.
void TForm1::ShowLastMove() {
    if (!LastMoveMarks) LastMoveMarks = new TMoveMarks(this, image1, SpeedButton1);
    LastMoveMarks->Refresh();
}
