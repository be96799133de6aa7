// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout, built in code from its component table, and start-up.
#include "Unit1.h"

#include <functional>
#include <vector>

#include "engine/xqcore.h"
#include "fallback_art.h"

// Constructing the window builds the fixed controls, menus and pictures, then runs FormCreate,
// which sets the starting options, makes the piece sprites and opens a game. The order matters
// because NewGame draws pictures from Qizilist onto the sprites and clears Memo2, so these must
// exist by then. Handlers are bound to a bare this pointer, so no component may raise an event
// after the form is gone.
TForm1* Form1 = nullptr;

namespace {

const TFont kKai13{String("楷体_GB2312"), 13, false};
const TFont kKai16{String("楷体_GB2312"), 16, false};
// The move log's background, RGB 253, 177, 2.
const TColor kLogColour(0xFD, 0xB1, 0x02);

}  // namespace

TForm1::TForm1() {
    CreateComponents();
    // DoCreate raises OnCreate, so the handler has to be bound first.
    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    DoCreate();
}

void TForm1::CreateComponents() {
    setCaption(String("Qivora"));
    setLeft(137);
    setTop(80);
    setClientSize(575, 442);
    setFont(TFont{String("MS Sans Serif"), 11, false});

    Panel1 = new TPanel(this);
    Panel1->setBounds(0, 0, 575, 442);

    image1 = new TImage(Panel1);
    image1->setBounds(1, 1, 574, 440);
    image1->setAutoSize(true);
    image1->OnMouseDown = std::bind_front(&TForm1::Image1MouseDown, this);
    image1->OnMouseMove = std::bind_front(&TForm1::image1MouseMove, this);

    // Each row holds the address of a form field, so the loop can create a button and store it in
    // that field; a new button needs only a field, a handler and a row.
    struct ButtonPlace {
        TSpeedButton** button;
        int left, top;
        const char* caption;
        void (TForm1::*onClick)(TObject*);
    };
    const ButtonPlace buttons[] = {
        {&SpeedButton1, 410, 34, "悔棋", &TForm1::SpeedButton1Click},
        {&SpeedButton2, 483, 34, "认输", &TForm1::SpeedButton2Click},
        {&SpeedButton3, 410, 80, "求和", &TForm1::SpeedButton3Click},
        {&SpeedButton4, 483, 80, "退出", &TForm1::SpeedButton4Click},
    };
    for (const ButtonPlace& place : buttons) {
        auto* button = new TSpeedButton(Panel1);
        button->setBounds(place.left, place.top, 60, 20);
        button->setCaption(String::fromUtf8(place.caption));
        button->setFlat(true);
        button->setFont(kKai13);
        button->OnClick = std::bind_front(place.onClick, this);
        *place.button = button;
    }

    Memo1 = new TMemo(Panel1);
    Memo1->setBounds(96, 240, 209, 89);
    Memo1->setVisible(false);

    // Memo2 is the form's own child while Panel1 fills the whole client area, so it has to be
    // created after the panel to lie above it.
    Memo2 = new TMemo(this);
    Memo2->setBounds(396, 200, 173, 228);
    Memo2->setReadOnly(true);
    Memo2->setTabStop(false);
    Memo2->setColor(kLogColour);
    Memo2->setFont(kKai16);
    Memo2->setScrollBars(false);

    CreateMenu();

    OpenDialog1 = new TOpenDialog(this);
    SaveDialog1 = new TSaveDialog(this);
    Qizilist = new TImageList(this, 50, 50);

    Timer1 = new TTimer(this);
    // Off until StartGlide, because EndGlide takes an enabled timer to mean that a glide is
    // running. At 50 ms a tick, the 21 ticks of a glide last about 1.05 seconds.
    Timer1->setEnabled(false);
    Timer1->setInterval(50);
    Timer1->OnTimer = std::bind_front(&TForm1::Timer1Timer, this);

    // Last, since it fills image1 and Qizilist.
    LoadPictures();
}

// With a null parent the item is left unattached and the caller must add it to the menu bar.
// Headings and separators pass no handler and keep an empty OnClick.
TMenuItem* TForm1::MenuItem(TMenuItem* parent, const String& caption, TNotifyEvent onClick) {
    auto* item = new TMenuItem(this);
    item->setCaption(caption);
    item->OnClick = std::move(onClick);
    if (parent) parent->Add(item);
    return item;
}

void TForm1::CreateMenu() {
    MainMenu1 = new TMainMenu(this);
    auto handler = [this](void (TForm1::*method)(TObject*)) -> TNotifyEvent {
        return std::bind_front(method, this);
    };

    N1 = MenuItem(nullptr, String(" 游  戏 "));
    N2 = MenuItem(N1, String(" 新  建"), handler(&TForm1::N2Click));
    N4 = MenuItem(N1, String(" 打  开"), handler(&TForm1::N4Click));
    N3 = MenuItem(N1, String(" 保  存"), handler(&TForm1::N3Click));
    N9 = MenuItem(N1, String("-"));
    N8 = MenuItem(N1, String(" 退  出"), handler(&TForm1::N8Click));

    N12 = MenuItem(nullptr, String("  选  项 "));
    N7 = MenuItem(N12, String(" 初  级"), handler(&TForm1::N7Click));
    N7->setChecked(true);
    N16 = MenuItem(N12, String(" 中  级"), handler(&TForm1::N16Click));
    N17 = MenuItem(N12, String(" 高  级"), handler(&TForm1::N17Click));
    N5 = MenuItem(N12, String("-"));
    N6 = MenuItem(N12, String(" 设  置"), handler(&TForm1::N6Click));

    N10 = MenuItem(nullptr, String("  帮  助 "));
    N11 = MenuItem(N10, String(" 关  于"), handler(&TForm1::N11Click));
    N14 = MenuItem(N10, String("-"));
    N13 = MenuItem(N10, String(" 帮  助"), handler(&TForm1::N13Click));

    // The three headings were made without a parent, so this attaches them, in left-to-right
    // order.
    for (TMenuItem* top : {N1, N12, N10}) MainMenu1->Add(top);
    setMenu(MainMenu1);
}

// The pictures come from the program's compiled-in art; one that is missing is replaced
// by a plain painted stand-in, so the game can still be played.
void TForm1::LoadPictures() {
    const TPicture board = TPicture::FromArt("board");
    image1->setPicture(board.isEmpty() ? PaintBoardPlaceholder() : board);
    // The order of the list is the numbering PictureIndex returns: seven kinds for side 0, then
    // seven for side 1. Code 36, for example, is number 16 of side 1, so kind 6 and entry 13. A
    // missing picture must still add an entry, or all later pieces would show the wrong picture.
    // Names have two digits: piece09, then piece10.
    for (int index = 0; index < 14; ++index) {
        const String name = String(index < 10 ? "piece0%1" : "piece%1").arg(index);
        const TPicture piece = TPicture::FromArt(name);
        Qizilist->Add(piece.isEmpty() ? PaintPiecePlaceholder(index) : piece);
    }
    std::vector<TPicture> icons;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icons.push_back(TPicture::FromArt(String("icon-%1").arg(size)));
    }
    setIcon(icons);
}

void TForm1::FormCreate(TObject*) {
    HumanSide = 0;
    // The field starts false, and NewGame lets the computer open a game only while it is true.
    AnimateMoves = true;
    Application->setTitle(String("中国象棋"));
    setsearchdep(3);
    // The help file lies beside the program, named with the platform's separators.
    Application->setHelpFile(JoinPath(ProgramFolder(), "xqcore.hlp"));
    // Numbering starts at 1 because SyncView reads sprite number 0 as no sprite. All 32 must be
    // made, as SyncView hides the unplaced ones without a null check.
    for (int n = 1; n <= 32; ++n) {
        auto* sprite = new TImage(Panel1);
        // The same 50 by 50 size as the pictures in Qizilist.
        sprite->setWidth(50);
        sprite->setHeight(50);
        sprite->OnClick = std::bind_front(&TForm1::PieceClick, this);
        sprite->setTransparent(true);
        sprite->OnMouseMove = std::bind_front(&TForm1::PieceMouseMove, this);
        sprite->OnMouseDown = std::bind_front(&TForm1::PieceMouseDown, this);
        PieceSprites[n] = sprite;
    }
    // The sprites have no picture or place until this call draws and positions them.
    NewGame();
}
