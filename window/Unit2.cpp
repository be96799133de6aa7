// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog "设置": who moves first. N6Click of the main window shows it
// modally; its close box and Esc give the cancel result.
#include "Unit2.h"

#include <functional>

#include "Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : TForm(bsDialog) {
    setCaption(String("设置"));
    setLeft(175);
    setTop(111);
    setClientSize(255, 135);
    setFont(TFont{String("MS Sans Serif"), 11, false});
    OnShow = std::bind_front(&TForm2::FormShow, this);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->setBounds(16, 16, 217, 57);
    GroupBox1->setCaption(String("请选择"));
    GroupBox1->setFont(TFont{String("楷体_GB2312"), 12, true});

    // Neither is selected here: FormShow selects the setting in force.
    RadioButton1 = new TRadioButton(GroupBox1);
    RadioButton1->setBounds(16, 16, 65, 17);
    RadioButton1->setCaption(String("人先走"));
    RadioButton1->setFont(TFont{String("楷体_GB2312"), 16, false});

    RadioButton2 = new TRadioButton(GroupBox1);
    RadioButton2->setBounds(104, 16, 89, 17);
    RadioButton2->setCaption(String("电脑先走"));
    RadioButton2->setFont(TFont{String("楷体_GB2312"), 16, false});

    BitBtn1 = new TBitBtn(this);
    BitBtn1->setBounds(24, 96, 75, 25);
    BitBtn1->setKind(bkOK);
    BitBtn1->setCaption(String("确认"));

    BitBtn2 = new TBitBtn(this);
    BitBtn2->setBounds(152, 96, 75, 25);
    BitBtn2->setKind(bkCancel);
    BitBtn2->setCaption(String("取消"));

    DoCreate();
}

// The dialog always opens showing the setting in force.
void TForm2::FormShow(TObject*) {
    if (Form1->HumanSide == 0) {
        RadioButton1->setChecked(true);
    } else {
        RadioButton2->setChecked(true);
    }
}
