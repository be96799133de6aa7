// The main window's layout, built in code from its component table, and start-up.
#include "Unit1.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <functional>

#include "engine/xqcore.h"
#include "fallback_art.h"

TForm1* Form1 = nullptr;

namespace {

const TFont kKai13{QStringLiteral("楷体_GB2312"), 13, false};
const TFont kKai16{QStringLiteral("楷体_GB2312"), 16, false};
// The move log's background, RGB 253, 177, 2.
const QColor kLogColour(0xFD, 0xB1, 0x02);

}  // namespace

TForm1::TForm1() {
    CreateComponents();
    OnCreate = std::bind_front(&TForm1::FormCreate, this);
    DoCreate();
}

void TForm1::CreateComponents() {
    setCaption(QStringLiteral("Qivora"));
    setLeft(137);
    setTop(80);
    setClientSize(575, 442);
    setFont(TFont{QStringLiteral("MS Sans Serif"), 11, false});

    Panel1 = new TPanel(this);
    Panel1->setBounds(0, 0, 575, 442);

    image1 = new TImage(Panel1);
    image1->setBounds(1, 1, 574, 440);
    image1->setAutoSize(true);
    image1->OnMouseDown = std::bind_front(&TForm1::Image1MouseDown, this);
    image1->OnMouseMove = std::bind_front(&TForm1::image1MouseMove, this);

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
        button->setCaption(QString::fromUtf8(place.caption));
        button->setFlat(true);
        button->setFont(kKai13);
        button->OnClick = std::bind_front(place.onClick, this);
        *place.button = button;
    }

    Memo1 = new TMemo(Panel1);
    Memo1->setBounds(96, 240, 209, 89);
    Memo1->setVisible(false);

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
    Timer1->setEnabled(false);
    Timer1->setInterval(50);
    Timer1->OnTimer = std::bind_front(&TForm1::Timer1Timer, this);

    LoadPictures();
}

TMenuItem* TForm1::MenuItem(TMenuItem* parent, const QString& caption, TNotifyEvent onClick) {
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

    N1 = MenuItem(nullptr, QStringLiteral(" 游  戏 "));
    N2 = MenuItem(N1, QStringLiteral(" 新  建"), handler(&TForm1::N2Click));
    N4 = MenuItem(N1, QStringLiteral(" 打  开"), handler(&TForm1::N4Click));
    N3 = MenuItem(N1, QStringLiteral(" 保  存"), handler(&TForm1::N3Click));
    N9 = MenuItem(N1, QStringLiteral("-"));
    N8 = MenuItem(N1, QStringLiteral(" 退  出"), handler(&TForm1::N8Click));

    N12 = MenuItem(nullptr, QStringLiteral("  选  项 "));
    N7 = MenuItem(N12, QStringLiteral(" 初  级"), handler(&TForm1::N7Click));
    N7->setChecked(true);
    N16 = MenuItem(N12, QStringLiteral(" 中  级"), handler(&TForm1::N16Click));
    N17 = MenuItem(N12, QStringLiteral(" 高  级"), handler(&TForm1::N17Click));
    N5 = MenuItem(N12, QStringLiteral("-"));
    N6 = MenuItem(N12, QStringLiteral(" 设  置"), handler(&TForm1::N6Click));

    N10 = MenuItem(nullptr, QStringLiteral("  帮  助 "));
    N11 = MenuItem(N10, QStringLiteral(" 关  于"), handler(&TForm1::N11Click));
    N14 = MenuItem(N10, QStringLiteral("-"));
    N13 = MenuItem(N10, QStringLiteral(" 帮  助"), handler(&TForm1::N13Click));

    for (TMenuItem* top : {N1, N12, N10}) MainMenu1->Add(top);
    setMenu(MainMenu1);
}

// The pictures come from the program's resources; one that is missing is replaced by
// a plain painted stand-in, so the game can still be played.
void TForm1::LoadPictures() {
    QPixmap board(QStringLiteral(":/art/board.png"));
    image1->setPicture(board.isNull() ? PaintBoardPlaceholder() : board);
    for (int index = 0; index < 14; ++index) {
        QPixmap piece(QString::asprintf(":/art/piece%02d.png", index));
        Qizilist->Add(piece.isNull() ? PaintPiecePlaceholder(index) : piece);
    }
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral(":/art/icon-%1.png").arg(size);
        if (QFile::exists(name)) icon.addFile(name, QSize(size, size));
    }
    if (!icon.isNull()) widget()->setWindowIcon(icon);
}

void TForm1::FormCreate(TObject*) {
    HumanSide = 0;
    AnimateMoves = true;
    Application->setTitle(QStringLiteral("中国象棋"));
    setsearchdep(3);
    // The help file lies beside the program: its directory, up to and including the
    // last separator, followed by the file name. Qt hands out paths with '/', so the
    // path is made native first and cut at the platform's own separator.
    const QString exe = QDir::toNativeSeparators(Application->exeName());
    Application->setHelpFile(exe.left(exe.lastIndexOf(QDir::separator()) + 1) +
                             QStringLiteral("xqcore.hlp"));
    for (int n = 1; n <= 32; ++n) {
        auto* sprite = new TImage(Panel1);
        sprite->setWidth(50);
        sprite->setHeight(50);
        sprite->OnClick = std::bind_front(&TForm1::PieceClick, this);
        sprite->setTransparent(true);
        sprite->OnMouseMove = std::bind_front(&TForm1::PieceMouseMove, this);
        sprite->OnMouseDown = std::bind_front(&TForm1::PieceMouseDown, this);
        PieceSprites[n] = sprite;
    }
    NewGame();
}
