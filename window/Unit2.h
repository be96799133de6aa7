// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog: who moves first.
#pragma once

#include "toolkit.h"

class TForm2 : public TForm {
  public:
    TForm2();

    TGroupBox* GroupBox1;
    TRadioButton* RadioButton1;  // the human moves first
    TRadioButton* RadioButton2;  // the computer moves first
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

    void FormShow(TObject* Sender);
};

extern TForm2* Form2;
