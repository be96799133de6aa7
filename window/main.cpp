// SPDX-License-Identifier: GPL-3.0-or-later
// xqboard: one person plays xiangqi against the computer.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->Run();
    return 0;
}
