// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the two dialogs as their component tables lay them out, and
// what start-up sets.
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>

#include "window_fixture.h"

using LayoutTest = WindowTest;

// The window is shown before anything is measured. Its client area is the 575 by 442 that Panel1
// fills, and the menu bar adds to the outer height without taking any of the client area.
TEST_F(LayoutTest, MainWindowClientAreaAndPlaces) {
    showMainWindow();
    EXPECT_EQ(Form1->caption(), QStringLiteral("Qivora"));
    EXPECT_EQ(Form1->clientWidget()->size(), QSize(575, 442));
    EXPECT_EQ(Form1->widget()->width(), 575);
    // The bar's height is read from the live widget because it varies with font and style; only
    // the client height is a fixed number.
    EXPECT_EQ(Form1->widget()->height(), 442 + MenuBarOf(Form1->MainMenu1)->height());

    // Each rectangle is x, y, width, height relative to the control's own parent. image1 starts at
    // (1, 1) in the panel, so picture pixel x is panel pixel x + 1; its right edge is at 1 + 574 =
    // 575, flush with the panel, and its bottom at 441, one pixel short of it.
    const struct {
        TControl* control;
        QRect place;
    } table[] = {
        {Form1->Panel1, {0, 0, 575, 442}},        {Form1->image1, {1, 1, 574, 440}},
        {Form1->SpeedButton1, {410, 34, 60, 20}}, {Form1->SpeedButton2, {483, 34, 60, 20}},
        {Form1->SpeedButton3, {410, 80, 60, 20}}, {Form1->SpeedButton4, {483, 80, 60, 20}},
        {Form1->Memo1, {96, 240, 209, 89}},       {Form1->Memo2, {396, 200, 173, 228}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.control->widget()->geometry(), row.place);
    }
    // The casts give the braced list a single element type; the members are pointers to different
    // classes, from which none could be deduced.
    for (TControl* onPanel :
         {static_cast<TControl*>(Form1->image1), static_cast<TControl*>(Form1->SpeedButton1),
          static_cast<TControl*>(Form1->Memo1)}) {
        EXPECT_EQ(onPanel->widget()->parentWidget(), Form1->Panel1->widget());
    }
    // Memo2 is a child of the client area, not of the panel. As Panel1 sits at (0, 0) there,
    // Memo2's coordinates can still be compared with panel coordinates, as is done below.
    EXPECT_EQ(Form1->Memo2->widget()->parentWidget(), Form1->clientWidget());

    // The log lies right of the grid: its left edge is past the last vertical line
    // (picture x 371, panel x 372).
    EXPECT_GT(Form1->Memo2->left(), 372);
}

// The size is compared in device-independent pixels, so a pixmap with a higher pixel ratio still
// passes. It equals the 574 by 440 that image1 occupies, so the picture needs no scaling, and the
// board coordinates used for squares and sprites hold only while that is so.
TEST_F(LayoutTest, BoardPictureShowsAtItsNaturalSize) {
    const QPixmap& board = PixmapOf(Form1->image1->picture());
    EXPECT_EQ(board.deviceIndependentSize().toSize(), QSize(574, 440));
    EXPECT_FALSE(Form1->image1->transparent());
}

// QFontInfo describes the font Qt really matched, not the one requested, so these checks fail if
// the Kai font isn't available to the program and another is substituted.
TEST_F(LayoutTest, ButtonsAreFlatWithKaiCaptions) {
    const struct {
        TSpeedButton* button;
        const char* caption;
    } buttons[] = {{Form1->SpeedButton1, "悔棋"},
                   {Form1->SpeedButton2, "认输"},
                   {Form1->SpeedButton3, "求和"},
                   {Form1->SpeedButton4, "退出"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->caption(), QString::fromUtf8(b.caption));
        EXPECT_TRUE(b.button->flat());
        EXPECT_TRUE(b.button->OnClick != nullptr);
        const QFontInfo font(b.button->widget()->font());
        EXPECT_EQ(font.family(), QStringLiteral("AR PL UKai CN"));
        EXPECT_EQ(font.pixelSize(), 13);
    }
}

// Memo1 keeps its place on the panel but stays invisible; Memo2 is the log the user sees. With
// click focus, Memo2 is skipped by the Tab key but can still be clicked into.
TEST_F(LayoutTest, MoveLogAndHiddenLineBuffer) {
    auto* log = static_cast<QPlainTextEdit*>(Form1->Memo2->widget());
    EXPECT_TRUE(Form1->Memo2->readOnly());
    EXPECT_EQ(Form1->Memo2->color(), TColor(0xFD, 0xB1, 0x02));
    EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(log->focusPolicy(), Qt::ClickFocus);
    const QFontInfo font(log->font());
    EXPECT_EQ(font.family(), QStringLiteral("AR PL UKai CN"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
    EXPECT_FALSE(Form1->Memo1->visible());
}

// Qt keeps sibling widgets in stacking order in the parent's child list, the last one on top, so a
// larger index means nearer to the viewer. The checks run from the picture through the buttons to
// the sprites, where a higher-numbered sprite covers a lower one if they overlap.
TEST_F(LayoutTest, StackingOnThePanelAndOverIt) {
    const QObjectList order = Form1->Panel1->widget()->children();
    auto at = [&](TControl* control) { return order.indexOf(control->widget()); };
    EXPECT_LT(at(Form1->image1), at(Form1->SpeedButton1));
    EXPECT_LT(at(Form1->SpeedButton4), at(Form1->PieceSprites[1]));
    // The loop stops at 31 because each pass also reads sprite n + 1; the array is used from 1 to
    // 32.
    for (int n = 1; n < 32; ++n) {
        EXPECT_LT(at(Form1->PieceSprites[n]), at(Form1->PieceSprites[n + 1]));
    }
    // The log lies over the panel.
    const QObjectList top = Form1->clientWidget()->children();
    EXPECT_LT(top.indexOf(Form1->Panel1->widget()), top.indexOf(Form1->Memo2->widget()));
}

// Row m of the first table belongs to entry m of the second, so a menu added or moved must change
// in both. Rows have room for six items; the unused slots are zero-filled and are not read, since
// the inner loop stops at the item count in the second table.
TEST_F(LayoutTest, MenuBarWithEveryItemInOrder) {
    const struct {
        TMenuItem* item;
        const char* caption;
        bool hasHandler;
    } menus[][6] = {
        {{Form1->N2, " 新  建", true},
         {Form1->N4, " 打  开", true},
         {Form1->N3, " 保  存", true},
         {Form1->N9, "-", false},
         {Form1->N8, " 退  出", true}},
        {{Form1->N7, " 初  级", true},
         {Form1->N16, " 中  级", true},
         {Form1->N17, " 高  级", true},
         {Form1->N5, "-", false},
         {Form1->N6, " 设  置", true}},
        {{Form1->N11, " 关  于", true}, {Form1->N14, "-", false}, {Form1->N13, " 帮  助", true}},
    };
    const struct {
        TMenuItem* item;
        const char* caption;
        int items;
    } tops[] = {
        {Form1->N1, " 游  戏 ", 5}, {Form1->N12, "  选  项 ", 5}, {Form1->N10, "  帮  助 ", 3}};

    // The counts are asserted, not just expected, because the loops below index the lists by them.
    ASSERT_EQ(Form1->MainMenu1->count(), 3);
    const QList<QAction*> bar = MenuBarOf(Form1->MainMenu1)->actions();
    ASSERT_EQ(bar.size(), 3);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(Form1->MainMenu1->items(m), tops[m].item);
        EXPECT_EQ(bar[m]->text(), QString::fromUtf8(tops[m].caption));
        ASSERT_EQ(tops[m].item->count(), tops[m].items);
        const QList<QAction*> actions = MenuOf(tops[m].item)->actions();
        ASSERT_EQ(actions.size(), tops[m].items);
        for (int i = 0; i < tops[m].items; ++i) {
            const auto& row = menus[m][i];
            EXPECT_EQ(tops[m].item->items(i), row.item);
            EXPECT_EQ(row.item->caption(), QString::fromUtf8(row.caption));
            EXPECT_EQ(actions[i], ActionOf(row.item));
            // A separator is exactly an item without a handler: the rows captioned "-" have
            // hasHandler false, so isSeparator must be true for them and false for the rest.
            EXPECT_EQ(actions[i]->isSeparator(), !row.hasHandler);
            EXPECT_EQ(row.item->OnClick != nullptr, row.hasHandler) << row.caption;
            EXPECT_TRUE(actions[i]->shortcut().isEmpty());
        }
    }
}

// These are the values before any user action: side 0 is the human's, the first of the three level
// items is the one checked, and the timer is off although its interval and handler are already
// set.
TEST_F(LayoutTest, StartUpSettings) {
    EXPECT_EQ(Form1->HumanSide, 0);
    EXPECT_TRUE(Form1->AnimateMoves);
    EXPECT_EQ(Application->title(), QStringLiteral("中国象棋"));
    EXPECT_TRUE(Form1->N7->checked());
    EXPECT_FALSE(Form1->N16->checked());
    EXPECT_FALSE(Form1->N17->checked());
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(Form1->Timer1->interval(), 50);
    EXPECT_TRUE(Form1->Timer1->OnTimer != nullptr);
    // The images are 50 by 50, the same size the sprites are checked for below.
    ASSERT_EQ(Form1->Qizilist->count(), 14);
    EXPECT_EQ(Form1->Qizilist->width(), 50);
    EXPECT_EQ(Form1->Qizilist->height(), 50);
    EXPECT_EQ(Application->mainForm(), Form1);
    EXPECT_TRUE(responder->shown().empty());
}

// The help file lies beside the program, whatever the current directory.
TEST_F(LayoutTest, HelpFileIsBesideTheProgram) {
    // applicationDirPath uses forward slashes on every platform, so the expected path is converted
    // to native separators before the comparison.
    EXPECT_EQ(Application->helpFile(),
              QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/xqcore.hlp")));
}

TEST_F(LayoutTest, SpritesAreTransparentFiftyPixelPicturesWithTheirHandlers) {
    for (int n = 1; n <= 32; ++n) {
        TImage* s = Form1->PieceSprites[n];
        // Asserted so that a missing sprite ends the test here instead of being dereferenced on
        // the next line.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width(), 50);
        EXPECT_EQ(s->height(), 50);
        EXPECT_TRUE(s->transparent());
        EXPECT_EQ(s->widget()->parentWidget(), Form1->Panel1->widget());
        EXPECT_TRUE(s->OnClick != nullptr);
        EXPECT_TRUE(s->OnMouseDown != nullptr);
        EXPECT_TRUE(s->OnMouseMove != nullptr);
    }
    // The picture needs mouse handlers of its own: while a piece is held the pointer can be over
    // the picture instead of the carried sprite, and moves and presses there must still carry and
    // drop it.
    EXPECT_TRUE(Form1->image1->OnMouseDown != nullptr);
    EXPECT_TRUE(Form1->image1->OnMouseMove != nullptr);
}

// Both dialogs exist from start-up but are hidden. The radio buttons' places are relative to the
// group box, so RadioButton1 at (16, 16) lies at (32, 32) in the dialog.
TEST_F(LayoutTest, SettingsDialogAndAboutBox) {
    EXPECT_EQ(Form2->caption(), QStringLiteral("设置"));
    EXPECT_EQ(Form2->clientWidget()->size(), QSize(255, 135));
    EXPECT_EQ(Form2->GroupBox1->widget()->geometry(), QRect(16, 16, 217, 57));
    EXPECT_EQ(Form2->GroupBox1->caption(), QStringLiteral("请选择"));
    EXPECT_EQ(Form2->RadioButton1->widget()->geometry(), QRect(16, 16, 65, 17));
    EXPECT_EQ(Form2->RadioButton1->widget()->parentWidget(), Form2->GroupBox1->widget());
    EXPECT_EQ(Form2->RadioButton1->caption(), QStringLiteral("人先走"));
    EXPECT_EQ(Form2->RadioButton2->widget()->geometry(), QRect(104, 16, 89, 17));
    EXPECT_EQ(Form2->RadioButton2->caption(), QStringLiteral("电脑先走"));
    // Neither choice is preset before the dialog is first shown.
    EXPECT_FALSE(Form2->RadioButton1->checked());
    EXPECT_FALSE(Form2->RadioButton2->checked());
    EXPECT_EQ(Form2->BitBtn1->widget()->geometry(), QRect(24, 96, 75, 25));
    EXPECT_EQ(Form2->BitBtn1->caption(), QStringLiteral("确认"));
    EXPECT_EQ(Form2->BitBtn1->modalResult(), mrOk);
    EXPECT_TRUE(Form2->BitBtn1->isDefault());
    EXPECT_EQ(Form2->BitBtn2->widget()->geometry(), QRect(152, 96, 75, 25));
    EXPECT_EQ(Form2->BitBtn2->caption(), QStringLiteral("取消"));
    EXPECT_EQ(Form2->BitBtn2->modalResult(), mrCancel);
    EXPECT_TRUE(Form2->BitBtn2->cancel());
    EXPECT_TRUE(Form2->OnShow != nullptr);
    EXPECT_FALSE(Form2->visible());

    EXPECT_EQ(Form3->caption(), QStringLiteral("关于"));
    EXPECT_EQ(Form3->clientWidget()->size(), QSize(393, 77));
    EXPECT_EQ(Form3->Label1->widget()->geometry(), QRect(32, 16, 125, 15));
    EXPECT_EQ(Form3->Label1->caption(), QStringLiteral("Qivora  版本1.0"));
    EXPECT_EQ(Form3->Label2->widget()->geometry(), QRect(32, 40, 216, 15));
    EXPECT_FALSE(Form3->Label2->caption().isEmpty());
    EXPECT_EQ(Form3->Button1->widget()->geometry(), QRect(280, 24, 81, 25));
    EXPECT_EQ(Form3->Button1->caption(), QStringLiteral("确定"));
    EXPECT_TRUE(Form3->Button1->isDefault());
    // The about box has a single button, which gives mrCancel although it is also the default
    // button, so closing the box this way never yields mrOk.
    EXPECT_EQ(Form3->Button1->modalResult(), mrCancel);
    EXPECT_FALSE(Form3->visible());
}
