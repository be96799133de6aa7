// PLACEHOLDER — saving and opening game files (N3Click, N4Click) is not written yet.
// The menu items are hooked up and do nothing until then.
#include "Unit1.h"

void TForm1::N3Click(TObject*) {}

void TForm1::N4Click(TObject*) {}
