// SPDX-License-Identifier: GPL-3.0-or-later
// Placement, z-order, the mouse semantics of picture controls and speed buttons, text
// boxes, image lists and fonts.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>

#include "qt_native.h"
#include "toolkit.h"

namespace {

// A shown form with a panel, as the main window has.
class ControlsTest : public ::testing::Test {
  protected:
    // Input and grabs need a window that is really on screen, so the wait is an ASSERT: if the
    // form is never exposed, GoogleTest skips the test body but still runs TearDown. The panel
    // fills the client area from (0, 0), so panel and client coordinates are the same in these
    // tests.
    void SetUp() override {
        form = new TForm;
        form->setClientSize(300, 200);
        panel = new TPanel(form);
        panel->setBounds(0, 0, 300, 200);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->widget()));
    }
    // Tests never delete the controls they create under the form or the panel; taking them down is
    // left to the form.
    void TearDown() override { delete form; }

    // The fixed 50 by 50 size is what the tests' coordinates rest on: image(0, 0) covers pixels 0
    // to 49 and image(100, 0) covers 100 to 149 across, which leaves a gap between them.
    TImage* image(int left, int top) {
        auto* result = new TImage(panel);
        result->setBounds(left, top, 50, 50);
        return result;
    }

    // GoogleTest builds a new fixture object for each test, so no control or mouse state in these
    // two is carried over from the test before.
    TForm* form = nullptr;
    TPanel* panel = nullptr;
};

// Collects the events of several pictures in one list, so a test can compare their order as well
// as their content. The handlers keep a pointer to this object: it must not be moved or destroyed
// while hooked pictures can still receive mouse input.
struct MouseLog {
    std::vector<std::string> events;
    void hook(TImage* image, const std::string& name) {
        // The button is logged as its number; the tests expect 0 for left and 1 for right. A press
        // at (10, 12) on "a" becomes "a down 0 10,12".
        image->OnMouseDown = [this, name](TObject*, TMouseButton button, int x, int y) {
            events.push_back(name + " down " + std::to_string(button) + " " + std::to_string(x) +
                             "," + std::to_string(y));
        };
        image->OnMouseMove = [this, name](TObject*, int x, int y) {
            events.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        image->OnClick = [this, name](TObject*) { events.push_back(name + " click"); };
    }
};

// Mouse input through the window, as the window system delivers it: Qt finds the
// control under the pointer, or the one that holds the mouse.
QPoint inWindow(QWidget* widget, QPoint local) {
    // The local point may lie outside the widget, which is how the tests drag off a control: (110,
    // 5) given relative to a picture at (0, 0) lands on the one at (100, 0).
    return widget->mapTo(widget->window(), local);
}
void press(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    // The QWindow overload is needed here. The QWidget overload would hand the event straight to
    // the named widget, and the tests would no longer cover which control Qt picks.
    QTest::mousePress(widget->window()->windowHandle(), button, {}, inWindow(widget, local));
}
void release(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, inWindow(widget, local));
}
void click(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    press(widget, local, button);
    release(widget, local, button);
}
// No button is passed: the move is a drag when it comes between press() and release(), and a plain
// hover otherwise.
void move(QWidget* widget, QPoint local) {
    QTest::mouseMove(widget->window()->windowHandle(), inWindow(widget, local));
}

// Images are brought to one format so that == compares pixels and not storage, and so that qAlpha
// reads an alpha the colours are not multiplied by.
QImage render(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST_F(ControlsTest, PlacementIsInTheParentsPixels) {
    TImage* picture = image(10, 20);
    picture->setLeft(43);
    // 388 is far below the 200 pixel high panel: a position is taken as given, not clamped to the
    // parent.
    picture->setTop(388);
    EXPECT_EQ(picture->left(), 43);
    EXPECT_EQ(picture->top(), 388);
    // Moving must leave the 50 by 50 size from image() alone.
    EXPECT_EQ(picture->widget()->geometry(), QRect(43, 388, 50, 50));
    EXPECT_EQ(picture->widget()->parentWidget(), panel->widget());
    EXPECT_EQ(panel->widget()->parentWidget(), form->clientWidget());
}

TEST_F(ControlsTest, VisibilityIsTheControlsOwnFlag) {
    TImage* picture = image(0, 0);
    EXPECT_TRUE(picture->visible());
    picture->Hide();
    EXPECT_FALSE(picture->visible());
    EXPECT_FALSE(picture->widget()->isVisible());
    picture->Show();
    // Hiding the parent makes Qt report the child as invisible, while the child's own flag has to
    // stay true.
    panel->Hide();
    EXPECT_TRUE(picture->visible());
    EXPECT_FALSE(picture->widget()->isVisible());
}

TEST_F(ControlsTest, LaterControlsLieAboveAndBringToFrontRaises) {
    TImage* first = image(0, 0);
    TImage* second = image(20, 20);
    QWidget* client = panel->widget();
    // The pictures overlap from 20 to 49 in both directions, so (30, 30) lies in both and childAt
    // tells which is on top.
    EXPECT_EQ(client->childAt(30, 30), second->widget());
    first->BringToFront();
    EXPECT_EQ(client->childAt(30, 30), first->widget());
    second->Hide();
    first->Hide();
    // childAt passes over hidden widgets, so with both pictures hidden nothing is found at the
    // point.
    EXPECT_EQ(client->childAt(30, 30), nullptr);
}

TEST_F(ControlsTest, ClickIsLeftPressAndReleaseOverTheSameControl) {
    TImage* a = image(0, 0);
    TImage* b = image(100, 0);
    MouseLog log;
    log.hook(a, "a");
    log.hook(b, "b");
    QWidget* aw = a->widget();

    // Moves are filtered out because bringing the pointer to the place of a press can log one too,
    // and this test is about presses and clicks.
    auto presses = [&] {
        std::vector<std::string> result;
        for (const std::string& e : log.events) {
            if (e.find(" move ") == std::string::npos) result.push_back(e);
        }
        return result;
    };
    click(aw, QPoint(10, 12));
    EXPECT_EQ(presses(), (std::vector<std::string>{"a down 0 10,12", "a click"}));

    // Released over another control: no click anywhere.
    log.events.clear();
    press(aw, QPoint(5, 5));
    release(aw, QPoint(110, 5));
    EXPECT_EQ(presses(), (std::vector<std::string>{"a down 0 5,5"}));

    // Released outside, after leaving and coming back: still a click.
    log.events.clear();
    press(aw, QPoint(5, 5));
    // (200, 100) is over neither picture, so the pointer has truly left before it returns.
    move(aw, QPoint(200, 100));
    move(aw, QPoint(20, 20));
    release(aw, QPoint(20, 20));
    EXPECT_EQ(presses(), (std::vector<std::string>{"a down 0 5,5", "a click"}));

    // The right button gives a press, never a click.
    log.events.clear();
    click(aw, QPoint(7, 8), Qt::RightButton);
    EXPECT_EQ(presses(), (std::vector<std::string>{"a down 1 7,8"}));
}

TEST_F(ControlsTest, PressedControlKeepsTheMovesUntilRelease) {
    TImage* a = image(0, 0);
    TImage* b = image(100, 0);
    MouseLog log;
    log.hook(a, "a");
    log.hook(b, "b");
    // Brings the pointer to the place of the press beforehand and then clears the log, so that the
    // exact comparison below doesn't have to allow for an arrival move.
    move(a->widget(), QPoint(5, 5));
    log.events.clear();
    press(a->widget(), QPoint(5, 5));
    move(a->widget(), QPoint(120, 10));  // over b, but a holds the mouse
    release(a->widget(), QPoint(120, 10));
    // The point is (20, 10) in b's own pixels but is reported as 120,10, relative to a. Comparing
    // the whole log also shows that b got nothing and that no click followed.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a down 0 5,5", "a move 120,10"}));

    // Without a pressed button the control under the pointer gets the moves.
    log.events.clear();
    move(b->widget(), QPoint(3, 4));
    EXPECT_EQ(log.events, (std::vector<std::string>{"b move 3,4"}));
}

TEST_F(ControlsTest, TransparentPictureReceivesTheMouseOverItsWholeRectangle) {
    TImage* below = image(0, 0);
    TImage* sprite = image(0, 0);
    sprite->setTransparent(true);  // an empty, fully transparent picture
    MouseLog log;
    log.hook(below, "below");
    log.hook(sprite, "sprite");
    // The client area, the panel and both pictures all start at (0, 0), so (2, 2) is the same
    // point in each. The sprite was created last and lies on top; the picture below must log
    // nothing.
    click(form->clientWidget(), QPoint(2, 2));
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"sprite move 2,2", "sprite down 0 2,2", "sprite click"}));
}

TEST_F(ControlsTest, SpeedButtonClicksOnlyWhenReleasedOverIt) {
    auto* button = new TSpeedButton(panel);
    button->setBounds(10, 10, 60, 20);
    button->setFlat(true);
    button->setCaption(QStringLiteral("悔棋"));
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    click(button->widget(), QPoint(30, 10));
    EXPECT_EQ(clicks, 1);
    press(button->widget(), QPoint(30, 10));
    // The button is 60 pixels wide, so 90 is 30 pixels past its right edge.
    release(button->widget(), QPoint(90, 10));
    EXPECT_EQ(clicks, 1);
    click(button->widget(), QPoint(30, 10), Qt::RightButton);
    EXPECT_EQ(clicks, 1);
}

// Held down, a speed button looks pressed only while the pointer is over it: dragged
// off it springs back up (a release there is no click), and it goes down again when
// the pointer comes back.
TEST_F(ControlsTest, HeldSpeedButtonSpringsUpWhileThePointerIsOffIt) {
    auto* button = new TSpeedButton(panel);
    button->setBounds(10, 10, 60, 20);
    button->setCaption(QStringLiteral("悔棋"));
    const auto look = [&] { return render(button->widget()->grab()); };
    // Parks the pointer away from the button, so that the reference look holds no highlight from
    // hovering.
    move(panel->widget(), QPoint(150, 100));
    const QImage up = look();
    press(button->widget(), QPoint(30, 10));
    const QImage down = look();
    // Without a visible difference between the two looks the comparisons below would prove
    // nothing, hence the ASSERT.
    ASSERT_NE(down, up);
    move(button->widget(), QPoint(90, 10));
    EXPECT_EQ(look(), up);
    move(button->widget(), QPoint(30, 12));
    EXPECT_EQ(look(), down);
    // The button is 20 pixels high, so this leaves it through the bottom; the earlier drag left it
    // sideways.
    move(button->widget(), QPoint(30, 40));
    release(button->widget(), QPoint(30, 40));
    EXPECT_EQ(look(), up);
}

TEST_F(ControlsTest, FlatSpeedButtonShowsThePictureBeneath) {
    auto* picture = new TImage(panel);
    picture->setBounds(0, 0, 100, 40);
    QPixmap green(100, 40);
    green.fill(Qt::green);
    picture->setPicture(PictureFromPixmap(green));
    auto* button = new TSpeedButton(panel);
    button->setBounds(10, 10, 60, 20);
    button->setFlat(true);
    // The panel is grabbed, not the button, so that the picture beneath is part of the shot. Pixel
    // (12, 12) is 2 pixels inside the button's corner at (10, 10), and no caption is set that
    // could cover it.
    const QImage shot = panel->widget()->grab(QRect(0, 0, 100, 40)).toImage();
    EXPECT_EQ(shot.pixelColor(12, 12), QColor(Qt::green));
    button->setFlat(false);
    const QImage raised = panel->widget()->grab(QRect(0, 0, 100, 40)).toImage();
    EXPECT_NE(raised.pixelColor(12, 12), QColor(Qt::green));
}

TEST_F(ControlsTest, MemoShowsItsLinesAndTakesBackWhatIsTyped) {
    auto* memo = new TMemo(form);
    memo->setBounds(10, 10, 150, 100);
    // The cast is unchecked: it holds as long as a memo's widget is a QPlainTextEdit.
    auto* edit = static_cast<QPlainTextEdit*>(memo->widget());
    memo->Lines->Add(QStringLiteral("人方: 1022"));
    memo->Lines->Add(QStringLiteral("机方: 7062"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("人方: 1022\n机方: 7062"));
    memo->Lines->Delete(memo->Lines->count() - 1);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("人方: 1022"));
    memo->Lines->Clear();
    EXPECT_EQ(edit->toPlainText(), QString());

    // Goes the other way: the text is set in the widget itself, and Lines, counted from 0, must
    // reflect it.
    edit->setPlainText(QStringLiteral("0\n2"));
    ASSERT_EQ(memo->Lines->count(), 2);
    EXPECT_EQ(memo->Lines->strings(1), QStringLiteral("2"));

    memo->setReadOnly(true);
    memo->setColor(TColor(0xFD, 0xB1, 0x02));
    memo->setTabStop(false);
    memo->setScrollBars(false);
    EXPECT_TRUE(edit->isReadOnly());
    // The same colour in decimal: 0xFD is 253, 0xB1 is 177 and 0x02 is 2.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(253, 177, 2));
    // Without a tab stop the box is skipped by the Tab key but can still take the focus by a
    // click.
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ControlsTest, ImageListDrawsOnlyTheImagesOpaqueParts) {
    TImageList list(nullptr, 50, 50);
    QPixmap disc(50, 50);
    disc.fill(Qt::transparent);
    {
        QPainter painter(&disc);
        // Fills pixels 5 to 44 both ways and leaves a transparent margin of 5 pixels, which the
        // corner checks below rely on.
        painter.fillRect(QRect(5, 5, 40, 40), Qt::red);
    }
    list.Add(PictureFromPixmap(disc));
    QPixmap big(100, 100);  // scaled to the list's size
    big.fill(Qt::blue);
    list.Add(PictureFromPixmap(big));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(PixmapOf(list.image(1)).size(), QSize(50, 50));

    TImage* sprite = image(0, 0);
    sprite->setTransparent(true);
    list.Draw(sprite, 0, 0, 0);
    const QImage picture = render(PixmapOf(sprite->picture()));
    // The sprite had no picture of its own; drawing must have given it one of its full size before
    // pixel (49, 49) can be read.
    ASSERT_EQ(picture.size(), QSize(50, 50));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(49, 49)), 0);
    EXPECT_EQ(picture.pixelColor(25, 25), QColor(Qt::red));

    list.Draw(sprite, 0, 0, 14);  // outside the list: nothing drawn
    EXPECT_EQ(render(PixmapOf(sprite->picture())), picture);
    // Valid indexes are 0 and 1. Asking for an image beyond them throws, whereas Draw with a bad
    // index quietly does nothing.
    EXPECT_THROW(list.image(2), EListError);
}

TEST_F(ControlsTest, DrawingTheSameImageAgainChangesNothingSoftEdgesIncluded) {
    TImageList list(nullptr, 50, 50);
    QImage soft(50, 50, QImage::Format_ARGB32);
    soft.fill(Qt::transparent);
    soft.setPixelColor(10, 10, QColor(200, 0, 0, 128));  // a half-covered edge pixel
    soft.setPixelColor(11, 10, QColor(200, 0, 0, 255));
    list.Add(PictureFromPixmap(QPixmap::fromImage(soft)));
    TImage* sprite = image(0, 0);
    list.Draw(sprite, 0, 0, 0);
    const QImage once = render(PixmapOf(sprite->picture()));
    // Blending would show up here: a pixel of alpha 128 laid over itself once more comes to about
    // 192, and further draws would bring it closer to 255.
    for (int i = 0; i < 5; ++i) list.Draw(sprite, 0, 0, 0);
    EXPECT_EQ(render(PixmapOf(sprite->picture())), once);
    EXPECT_EQ(qAlpha(once.pixel(10, 10)), 128);

    // Over a filled picture only the image's mask is replaced.
    TImage* board = image(60, 0);
    QPixmap wood(50, 50);
    wood.fill(QColor(10, 20, 30));
    board->setPicture(PictureFromPixmap(wood));
    list.Draw(board, 0, 0, 0);
    const QImage drawn = render(PixmapOf(board->picture()));
    // Pixel (0, 0) is transparent in the image, so the wood stays; (11, 10) is fully opaque, so
    // the image's colour replaces it.
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(drawn.pixelColor(11, 10), QColor(200, 0, 0));
}

TEST_F(ControlsTest, TransparentSpriteShowsWhatLiesBeneathAroundItsPicture) {
    auto* board = new TImage(panel);
    board->setBounds(0, 0, 100, 100);
    QPixmap wood(100, 100);
    wood.fill(QColor(200, 160, 100));
    board->setPicture(PictureFromPixmap(wood));
    TImageList list(nullptr, 50, 50);
    QPixmap disc(50, 50);
    disc.fill(Qt::transparent);
    {
        QPainter painter(&disc);
        painter.fillRect(QRect(5, 5, 40, 40), Qt::red);
    }
    list.Add(PictureFromPixmap(disc));
    TImage* sprite = image(10, 10);
    sprite->setTransparent(true);
    list.Draw(sprite, 0, 0, 0);
    // The sprite stands at (10, 10), so its red square covers 15 to 54 in the panel. (12, 12)
    // falls in the transparent margin and must show the board; (35, 35) is inside the square.
    const QImage shot = panel->widget()->grab(QRect(0, 0, 100, 100)).toImage();
    EXPECT_EQ(shot.pixelColor(12, 12), QColor(200, 160, 100));
    EXPECT_EQ(shot.pixelColor(35, 35), QColor(Qt::red));
}

// The settings dialog's design: a group box 57 pixels high whose radio buttons stand
// 16 pixels below its top. Its frame's top edge must run above them, through the
// caption's line, and not behind the buttons.
TEST_F(ControlsTest, GroupBoxFrameRunsThroughTheCaptionLineAboveItsFirstRow) {
    auto* group = new TGroupBox(form);
    group->setBounds(16, 16, 217, 57);
    group->setCaption(String("请选择"));
    group->setFont(TFont{String("楷体_GB2312"), 12, true});
    auto* radio = new TRadioButton(group);
    radio->setBounds(16, 16, 65, 17);
    // Qt keeps a child added to an already shown parent hidden until it is shown itself; showing
    // the group brings up the radio button with it.
    group->widget()->show();
    const QImage shot = render(group->widget()->grab());
    const int background = qGray(group->widget()->palette().color(QPalette::Window).rgb());
    const auto isLine = [&](int x, int y) {
        // Compares grey levels with a tolerance of 12 out of 255, so that faint shading is not
        // taken for a line.
        return std::abs(qGray(shot.pixel(x, y)) - background) > 12;
    };
    // The first row, from the top, where the frame crosses a column right of the buttons.
    const auto frameTop = [&](int x) {
        for (int y = 0; y < shot.height(); ++y) {
            if (isLine(x, y)) return y;
        }
        return -1;
    };
    // The group is 217 pixels wide, so this looks at column 205, well clear of the radio button,
    // which ends at column 80.
    const int top = frameTop(shot.width() - 12);
    // Rules out the -1 for "no line found", which would otherwise pass the next check.
    EXPECT_GE(top, 0);
    EXPECT_LT(top, radio->top()) << "the frame's top edge is at row " << top;
    // The caption interrupts the frame: no line crosses the gap before its first
    // character, a few pixels in from the left edge.
    EXPECT_FALSE(isLine(7, top));
}

TEST(Fonts, FormFaceNamesResolveToTheInstalledCjkFaces) {
    // QFontInfo reports the font actually chosen, where QFont would only repeat the request. The
    // test therefore needs these faces installed on the machine that runs it.
    const QFontInfo kai(ToQFont(TFont{QStringLiteral("楷体_GB2312"), 16, false}));
    EXPECT_EQ(kai.family(), QStringLiteral("AR PL UKai CN"));
    // The size in TFont is in pixels, not points.
    EXPECT_EQ(kai.pixelSize(), 16);
    for (const char* face : {"MS Sans Serif", "Times New Roman"}) {
        const QFontInfo sans(ToQFont(TFont{QString::fromUtf8(face), 11, false}));
        EXPECT_EQ(sans.family(), QStringLiteral("WenQuanYi Micro Hei")) << face;
    }
}

TEST(Translations, QtsOwnTextsAreChinese) {
    // translate returns the source text when it finds no translation, so this fails with "Open"
    // unless Qt's Chinese texts were loaded before the tests run.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("打开"));
}
