// SPDX-License-Identifier: GPL-3.0-or-later
// The components written once for every widget set, on the stand-in back-end: what the
// speed button and the panel paint, the bitmap button's kinds, the picture control's
// mouse, and the image list's scaling and drawing.
#include <gtest/gtest.h>

#include <memory>

#include "stand_in_backend.h"

using standin::backend;

namespace {

class ComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::Reset();
        static int argc = 1;
        static char name[] = "components_tests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<TApplication>(argc, argv);
        form = new TForm(bsDialog);
    }
    void TearDown() override { application.reset(); }

    // The strokes the widget made last paints with pointer.
    static std::vector<std::string> PaintLast(TPointerState pointer) {
        TCanvas::Native native;
        TCanvas canvas(&native);
        backend().widgets.back().paint(canvas, pointer);
        return native.strokes;
    }

    std::unique_ptr<TApplication> application;
    TForm* form = nullptr;
};

TEST_F(ComponentsTest, SpeedButtonPaintsItsFrameAndCaptionByItsPointerState) {
    // The raised frame on the button's outermost pixels, lit above and left; sunk, the
    // other way round, and the caption one pixel down and right.
    const std::vector<std::string> raised = {"fill 0,0 60x1 light", "fill 0,0 1x20 light",
                                             "fill 0,19 60x1 shadow", "fill 59,0 1x20 shadow"};
    const std::vector<std::string> sunk = {"fill 0,0 60x1 shadow", "fill 0,0 1x20 shadow",
                                           "fill 0,19 60x1 light", "fill 59,0 1x20 light"};
    const std::string caption = "text 0,0 60x20 悔棋 in 楷体_GB2312 13 text";
    const std::string caption_down = "text 1,1 60x20 悔棋 in 楷体_GB2312 13 text";
    const std::string face = "fill 0,0 60x20 face";
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        bool flat, hovered, held;
        std::vector<std::string> strokes;
    } cases[] = {
        // Flat: the caption alone over what lies beneath, until the pointer comes.
        {true, false, false, {caption}},
        {true, true, false, join({raised, {caption}})},
        {true, true, true, join({sunk, {caption_down}})},
        // Held but dragged off: it springs back, and shows nothing of the pointer.
        {true, false, true, {caption}},
        // Not flat: always its face and frame.
        {false, false, false, join({{face}, raised, {caption}})},
        {false, true, true, join({{face}, sunk, {caption_down}})},
        {false, false, true, join({{face}, raised, {caption}})},
    };
    auto* button = new TSpeedButton(form);
    button->setBounds(410, 34, 60, 20);
    button->setCaption("悔棋");
    button->setFont(TFont{"楷体_GB2312", 13, false});
    ASSERT_EQ(backend().widgets.back().kind, "painted");
    for (const auto& c : cases) {
        button->setFlat(c.flat);
        EXPECT_EQ(PaintLast({c.hovered, c.held}), c.strokes)
            << "flat " << c.flat << ", hovered " << c.hovered << ", held " << c.held;
    }
}

TEST_F(ComponentsTest, SpeedButtonClicksAndAsksForARepaintWhenItChanges) {
    auto* button = new TSpeedButton(form);
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    const TMouseHandlers& mouse = backend().widgets.back().mouse;
    ASSERT_TRUE(mouse.clicked);
    mouse.clicked();
    EXPECT_EQ(clicks, 1);
    const int before = backend().invalidated;
    button->setCaption("认输");
    button->setFlat(true);
    EXPECT_EQ(backend().invalidated, before + 2);
}

TEST_F(ComponentsTest, PanelFrameLiesOnItsOutermostPixels) {
    auto* panel = new TPanel(form);
    panel->setBounds(0, 0, 575, 442);
    ASSERT_EQ(backend().widgets.back().kind, "container");
    EXPECT_EQ(PaintLast({}),
              (std::vector<std::string>{"fill 0,0 575x1 light", "fill 0,0 1x442 light",
                                        "fill 0,441 575x1 shadow", "fill 574,0 1x442 shadow"}));
}

TEST_F(ComponentsTest, BitmapButtonKindsGiveTheirGlyphRoleAndResult) {
    const struct {
        TBitBtnKind kind;
        std::vector<std::string> calls;
        int result;
        bool cancel;
    } cases[] = {
        {bkOK, {"glyph 1", "default on"}, mrOk, false},
        {bkCancel, {"glyph 2"}, mrCancel, true},
        {bkCustom, {"glyph 0"}, mrNone, false},
    };
    for (const auto& c : cases) {
        auto* dialog = new TForm(bsDialog);
        auto* button = new TBitBtn(dialog);
        backend().clearCalls();
        button->setKind(c.kind);
        EXPECT_EQ(button->kind(), c.kind);
        EXPECT_EQ(backend().calls, c.calls) << c.kind;
        EXPECT_EQ(button->modalResult(), c.result) << c.kind;
        EXPECT_EQ(dialog->cancelButton() == button, c.cancel) << c.kind;
        delete dialog;
    }
}

TEST_F(ComponentsTest, PictureControlPassesTheMouseToItsHandlers) {
    auto* image = new TImage(form);
    ASSERT_EQ(backend().widgets.back().kind, "picture");
    std::vector<std::string> seen;
    image->OnMouseDown = [&](TObject* sender, TMouseButton button, int x, int y) {
        EXPECT_EQ(sender, image);
        seen.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    image->OnMouseMove = [&](TObject*, int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    image->OnClick = [&](TObject*) { seen.push_back("click"); };
    const TMouseHandlers& mouse = backend().widgets.back().mouse;
    mouse.pressed(mbRight, 12, 30);
    mouse.moved(-3, 500);
    mouse.clicked();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 12,30", "move -3,500", "click"}));
    // A handler's exception goes to the error box; the next event still arrives.
    image->OnMouseMove = [](TObject*, int, int) { throw Exception("坏棋步"); };
    mouse.moved(1, 1);
    mouse.clicked();
    EXPECT_EQ(seen.back(), "click");
    EXPECT_EQ(backend().calls.back(), "error |坏棋步");
}

// A picture of 3 × 2 pixels at scale 1 from rows of pixels.
TPicture Picture(const std::vector<std::uint32_t>& pixels, int width, int height) {
    TPicture picture(width, height);
    picture.native()->pixels = pixels;
    return picture;
}

TEST_F(ComponentsTest, ImageListCopiesOnlyTheImagesPixelsThatHoldAnything) {
    constexpr std::uint32_t kBoard = 0xFF102030;
    constexpr std::uint32_t kRed = 0xFFC00000;
    constexpr std::uint32_t kSoft = 0x40300000;  // a soft edge, premultiplied
    TImageList list(nullptr, 2, 2);
    list.Add(Picture({kRed, 0, kSoft, kRed}, 2, 2));
    auto* board = new TImage(form);
    board->setPicture(Picture(std::vector<std::uint32_t>(12, kBoard), 4, 3));

    list.Draw(board, 1, 1, 0);
    const std::vector<std::uint32_t> once = {kBoard, kBoard, kBoard, kBoard,  //
                                             kBoard, kRed,   kBoard, kBoard,  //
                                             kBoard, kSoft,  kRed,   kBoard};
    EXPECT_EQ(board->picture().native()->pixels, once);
    // Again: the soft edge is replaced, not blended over itself.
    list.Draw(board, 1, 1, 0);
    EXPECT_EQ(board->picture().native()->pixels, once);
    // Partly outside the picture: the part inside is drawn; an index outside the list
    // and a missing target draw nothing.
    list.Draw(board, 3, -1, 0);
    list.Draw(board, 0, 0, 1);
    list.Draw(board, 0, 0, -1);
    list.Draw(nullptr, 0, 0, 0);
    std::vector<std::uint32_t> clipped = once;
    clipped[3] = kSoft;  // the image's bottom left pixel, at (3, 0)
    EXPECT_EQ(board->picture().native()->pixels, clipped);
}

TEST_F(ComponentsTest, ImageListScalesToItsSizeAndToTheTargetsRatio) {
    TImageList list(nullptr, 2, 2);
    list.Add(Picture(std::vector<std::uint32_t>(4, 0xFF00FF00), 2, 2));  // its size: kept
    list.Add(Picture(std::vector<std::uint32_t>(16, 0xFF0000FF), 4, 4));
    EXPECT_EQ(backend().calls, std::vector<std::string>{"scaled 2x2 at 1"});
    EXPECT_EQ(list.image(1).width(), 2);
    EXPECT_THROW(list.image(2), EListError);

    // A target at twice the density gets the image made again at its ratio, 4 × 4
    // device pixels at (2, 2).
    backend().clearCalls();
    auto* board = new TImage(form);
    board->setPicture(TPicture(3, 3, 2));
    list.Draw(board, 1, 1, 0);
    EXPECT_EQ(backend().calls, std::vector<std::string>{"scaled 2x2 at 2"});
    const std::vector<std::uint32_t>& pixels = board->picture().native()->pixels;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && y >= 2;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 6 + x)], inside ? 0xFF00FF00 : 0u)
                << x << "," << y;
        }
    }
}

TEST_F(ComponentsTest, EmptyPictureControlDrawsIntoAPictureOfItsOwnSize) {
    TImageList list(nullptr, 1, 1);
    list.Add(Picture({0xFF123456}, 1, 1));
    auto* sprite = new TImage(form);
    sprite->setBounds(0, 0, 2, 1);
    list.Draw(sprite, 1, 0, 0);
    EXPECT_EQ(sprite->picture().width(), 2);
    EXPECT_EQ(sprite->picture().native()->pixels, (std::vector<std::uint32_t>{0, 0xFF123456}));
}

}  // namespace
