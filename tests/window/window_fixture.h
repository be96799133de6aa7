// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the window tests: the program's three forms, created as main() creates
// them, with a dialog responder that answers and records every box, and helpers to
// drive the engine and read the board view.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "engine/xqcore.h"
#include "qt_native.h"
#include "responder.h"

// Panel pixels of the corner of a sprite at rest on engine square (column, engineRow),
// in the window's orientation.
inline QPoint SquareCorner(int column, int engineRow) {
    const board::Corner corner = board::SpriteCorner(column, engineRow, Form1->HumanSide);
    return {corner.left, corner.top};
}
// Puts a sprite there, as the pointer carrying it would.
inline void PutSpriteOn(TImage* sprite, int column, int engineRow) {
    sprite->setLeft(SquareCorner(column, engineRow).x());
    sprite->setTop(SquareCorner(column, engineRow).y());
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        responder = std::make_unique<DialogResponder>();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
    }

    void TearDown() override {
        delete Form3;
        delete Form2;
        delete Form1;
        Form3 = nullptr;
        Form2 = nullptr;
        Form1 = nullptr;
        responder.reset();
    }

    // Shows the main window, for tests that send real mouse events.
    void showMainWindow() {
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->widget()));
    }

    static TImage* sprite(int n) { return Form1->PieceSprites[n]; }
    static QPoint place(int n) { return {sprite(n)->left(), sprite(n)->top()}; }

    // Plays a ply in the engine directly, as if the window had submitted it.
    static void play(int side, int fromColumn, int fromRow, int toColumn, int toRow) {
        ASSERT_EQ(movechessbylocation(
                      static_cast<unsigned char>(side), static_cast<unsigned char>(fromColumn),
                      static_cast<unsigned char>(fromRow), static_cast<unsigned char>(toColumn),
                      static_cast<unsigned char>(toRow)),
                  1)
            << "side " << side << " from (" << fromColumn << ", " << fromRow << ") to (" << toColumn
            << ", " << toRow << ")";
    }

    // The picture that image index of the piece list gives a fresh, empty sprite.
    static QImage pieceImage(int index) {
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QImage piece = PixmapOf(Form1->Qizilist->image(index))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                if (qAlpha(piece.pixel(x, y)) > 0) image.setPixel(x, y, piece.pixel(x, y));
            }
        }
        return image;
    }

    static QImage pictureOf(int n) {
        return PixmapOf(sprite(n)->picture())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    std::unique_ptr<DialogResponder> responder;
};
