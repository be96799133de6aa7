// The check ring and the move dots. The rules library runs only when the view takes in a
// new position and when the person picks a piece up; painting reads what those found.
#include "Unit1_hints.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "Unit1_marks.h"
#include "fallback_art.h"

using board_rules::Square;

namespace {

class DotsWidget : public QWidget {
  public:
    explicit DotsWidget(const TBoardHints* hints) : hints_(hints) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (hints_->DotSquares().empty()) return;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        hints_->PaintDots(painter);
    }

  private:
    const TBoardHints* hints_;
};

class TDotLayer : public TControl {
  public:
    TDotLayer(TWinControl* parent, const TBoardHints* hints)
        : TControl(parent, new DotsWidget(hints)) {}
};

QPixmap Loaded(const QString& name, QPixmap (*fallback)(int scale), int scale) {
    QPixmap picture(
        QStringLiteral(":/art/%1%2.png").arg(name, scale == 2 ? QStringLiteral("@2x") : QString()));
    if (picture.isNull()) picture = fallback(scale);
    picture.setDevicePixelRatio(scale);
    return picture;
}

}  // namespace

TBoardHints::TBoardHints(TForm1* form)
    : TComponent(form),
      form_(form),
      dotLayer_(new TDotLayer(form->Panel1, this)),
      ring1x_(Loaded(QStringLiteral("check-ring"), PaintCheckRingPlaceholder, 1)),
      ring2x_(Loaded(QStringLiteral("check-ring"), PaintCheckRingPlaceholder, 2)),
      dot1x_(Loaded(QStringLiteral("move-dot"), PaintMoveDotPlaceholder, 1)),
      dot2x_(Loaded(QStringLiteral("move-dot"), PaintMoveDotPlaceholder, 2)) {
    const TImage* board = form->image1;
    dotLayer_->setBounds(board->left(), board->top(), board->width(), board->height());
}

TBoardHints::~TBoardHints() {
    delete dotLayer_;
}

// A piece's disc covers its sprite's pixels 5 to 44, so its centre lies 25 pixels right of
// and below the sprite's corner: a pixel edge, 25 + 43c across the board picture.
QPoint TBoardHints::DiscCentre(Square square) const {
    const TImage* board = form_->image1;
    return {form_->SquareLeft(square.column) + 25 - board->left(),
            form_->SquareTop(square.row) + 25 - board->top()};
}

QRect TBoardHints::CentredOn(Square square, const QPixmap& picture) const {
    const QSize size = picture.deviceIndependentSize().toSize();
    const QPoint centre = DiscCentre(square);
    return {centre - QPoint(size.width() / 2, size.height() / 2), size};
}

QRect TBoardHints::RingRect(Square square) const {
    return CentredOn(square, ring1x_);
}

QRect TBoardHints::DotRect(Square square) const {
    return CentredOn(square, dot1x_);
}

const QPixmap& TBoardHints::Picture(const QPixmap& normal, const QPixmap& doubled) const {
    return dotLayer_->widget()->devicePixelRatioF() > 1.0 ? doubled : normal;
}

void TBoardHints::PaintRing(QPainter& painter) const {
    if (!ring_) return;
    painter.drawPixmap(RingRect(*ring_).topLeft(), Picture(ring1x_, ring2x_));
}

void TBoardHints::PaintDots(QPainter& painter) const {
    const QPixmap& dot = Picture(dot1x_, dot2x_);
    for (const Square& square : dots_) painter.drawPixmap(DotRect(square).topLeft(), dot);
}

void TBoardHints::SetRing(std::optional<Square> ring) {
    const QRect painted = ring ? RingRect(*ring) : QRect();
    if (ring == ring_ && painted == ringPainted_) return;
    ring_ = ring;
    if (QWidget* layer = form_->LastMoveMarks ? form_->LastMoveMarks->widget() : nullptr)
        layer->update(QRegion(ringPainted_) + QRegion(painted));
    ringPainted_ = painted;
}

void TBoardHints::SetDots(std::vector<Square> dots) {
    if (dots == dots_) return;
    QRegion changed;
    for (const Square& square : dots_) changed += DotRect(square);
    dots_ = std::move(dots);
    for (const Square& square : dots_) changed += DotRect(square);
    // Above the resting sprites; the carried one is brought to the front as it moves.
    if (!dots_.empty()) dotLayer_->widget()->raise();
    dotLayer_->widget()->update(changed);
}

void TBoardHints::NewPosition(const board_rules::Board& board, int sideToMove) {
    SetDots({});
    SetRing(board_rules::CheckedKing(board, sideToMove));
}

void TBoardHints::PickedUp(const board_rules::Board& board, Square from, int side) {
    // A computer's piece, which the person may pick up too, gets no dots.
    if (board_rules::SideOn(board, from) != side) {
        SetDots({});
        return;
    }
    SetDots(board_rules::MoveTargets(board, from));
}

void TBoardHints::ClearDots() {
    SetDots({});
}

// The hints are made with the marks' layer, at the first NewGame. Between plies
// MoveCount mod 2 is the side to move, also while Turn is being handed back after a
// refused move.
void TForm1::ShowBoardHints(const BoardCodes& codes) {
    if (!BoardHints) BoardHints = new TBoardHints(this);
    BoardHints->NewPosition(codes, MoveCount % 2);
}

void TForm1::ShowMoveHints(int column, int engineRow) {
    if (BoardHints) BoardHints->PickedUp(ReadBoard(), {column, engineRow}, HumanSide);
}

void TForm1::HideMoveHints() {
    if (BoardHints) BoardHints->ClearDots();
}
