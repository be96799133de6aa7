// SPDX-License-Identifier: GPL-3.0-or-later
// The About box.
#pragma once

#include "toolkit.h"

class TForm3 : public TForm {
  public:
    TForm3();

    TLabel* Label1;
    TLabel* Label2;
    TButton* Button1;
};

extern TForm3* Form3;
