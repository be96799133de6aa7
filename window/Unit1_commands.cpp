// PLACEHOLDER — the buttons' and menu commands (take back, resign, draw offer, exit,
// new game, strength, settings, About, help) are not written yet. They are hooked up
// and do nothing until then.
#include "Unit1.h"

void TForm1::SpeedButton1Click(TObject*) {}

void TForm1::SpeedButton2Click(TObject*) {}

void TForm1::SpeedButton3Click(TObject*) {}

void TForm1::SpeedButton4Click(TObject*) {}

void TForm1::N2Click(TObject*) {}

void TForm1::N6Click(TObject*) {}

void TForm1::N7Click(TObject*) {}

void TForm1::N8Click(TObject*) {}

void TForm1::N11Click(TObject*) {}

void TForm1::N13Click(TObject*) {}

void TForm1::N16Click(TObject*) {}

void TForm1::N17Click(TObject*) {}
