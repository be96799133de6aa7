// PLACEHOLDER — the glide of a moved piece (StartGlide and the timer's tick) is not
// written yet. Timer1 is hooked to Timer1Timer and stays off until then.
#include "Unit1.h"

void TForm1::StartGlide(TImage*, int, int) {}

void TForm1::Timer1Timer(TObject*) {}
