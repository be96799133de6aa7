// SPDX-License-Identifier: GPL-3.0-or-later
// The About box "关于": the program's name and version and a copyright line. Its OK
// button, the close box and Esc all close it with the cancel result.
#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : TForm(bsDialog) {
    setCaption(String("关于"));
    setLeft(220);
    setTop(168);
    setClientSize(393, 77);
    setFont(TFont{String("MS Sans Serif"), 11, false});

    const TFont times{String("Times New Roman"), 13, false};
    Label1 = new TLabel(this);
    Label1->setBounds(32, 16, 125, 15);
    Label1->setCaption(String("Qivora  版本1.0"));
    Label1->setFont(times);

    Label2 = new TLabel(this);
    Label2->setBounds(32, 40, 216, 15);
    Label2->setCaption(String("版权所有 (C) 2026 xqboard 开发者"));
    Label2->setFont(times);

    Button1 = new TButton(this);
    Button1->setBounds(280, 24, 81, 25);
    Button1->setCaption(String("确定"));
    Button1->setDefault(true);
    Button1->setModalResult(mrCancel);
    Button1->setFont(TFont{String("MS Sans Serif"), 13, false});

    DoCreate();
}
