// PLACEHOLDER — mouse input (picking up and dropping pieces, SquareClick) is not
// written yet. The handlers are already hooked to the sprites and the board picture
// and do nothing until then.
#include "Unit1.h"

void TForm1::Image1MouseDown(TObject*, TMouseButton, int, int) {}

void TForm1::image1MouseMove(TObject*, int, int) {}

void TForm1::PieceClick(TObject*) {}

void TForm1::PieceMouseDown(TObject*, TMouseButton, int, int) {}

void TForm1::PieceMouseMove(TObject*, int, int) {}

void TForm1::SquareClick(int, int) {}
