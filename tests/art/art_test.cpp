// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the window shows are committed files; these tests hold them to
// the geometry the window relies on: sprites placed on a 43-pixel grid must sit
// on the board's lines, and a piece must never hide the board outside its disc.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <string>

namespace {

QString artPath(const QString& name) {
    return QStringLiteral(XQ_ART_DIR "/") + name;
}

QImage load(const QString& name) {
    QImage image(artPath(name));
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    return image;
}

bool isInk(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
}

// Ink in picture pixel (x, y) of a board drawn at `scale`: every image pixel of
// its block must be ink.
bool inkAt(const QImage& board, int scale, int x, int y) {
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            if (!isInk(board, x * scale + dx, y * scale + dy)) return false;
        }
    }
    return true;
}

bool woodAt(const QImage& board, int scale, int x, int y) {
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            const QRgb c = board.pixel(x * scale + dx, y * scale + dy);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) < 90) return false;
        }
    }
    return true;
}

constexpr int kLine0 = 26;
constexpr int kStep = 43;

class BoardTest : public ::testing::TestWithParam<int> {
  protected:
    int scale() const { return GetParam(); }
    QImage board() const {
        return load(scale() == 1 ? QStringLiteral("board.png") : QStringLiteral("board@2x.png"));
    }
};

TEST_P(BoardTest, HasItsSizeAndNoAlpha) {
    const QImage b = board();
    EXPECT_EQ(b.size(), QSize(574 * scale(), 440 * scale()));
    EXPECT_FALSE(b.hasAlphaChannel());
}

TEST_P(BoardTest, LinesAreOnePixelOnTheGrid) {
    const QImage b = board();
    // Every pixel of every line is ink; midway between two crossings the
    // pixels beside an inner line are wood.
    for (int k = 0; k < 10; ++k) {
        const int y = kLine0 + kStep * k;
        for (int x = kLine0; x <= kLine0 + 8 * kStep; ++x) {
            EXPECT_TRUE(inkAt(b, scale(), x, y)) << "rank " << k << " x " << x;
        }
        for (int c = 0; c < 8 && k != 0 && k != 9; ++c) {
            const int x = kLine0 + kStep * c + 21;
            EXPECT_TRUE(woodAt(b, scale(), x, y - 1)) << "above rank " << k;
            EXPECT_TRUE(woodAt(b, scale(), x, y + 1)) << "below rank " << k;
        }
    }
    for (int k = 0; k < 9; ++k) {
        const int x = kLine0 + kStep * k;
        for (int y = kLine0; y <= kLine0 + 9 * kStep; ++y) {
            const bool river = y > kLine0 + 4 * kStep && y < kLine0 + 5 * kStep;
            if (river && k != 0 && k != 8) continue;
            EXPECT_TRUE(inkAt(b, scale(), x, y)) << "file " << k << " y " << y;
        }
        if (k == 0 || k == 8) continue;
        for (int r : {0, 1, 2, 3, 5, 6, 7, 8}) {
            const int y = kLine0 + kStep * r + 21;
            EXPECT_TRUE(woodAt(b, scale(), x - 1, y)) << "left of file " << k;
            EXPECT_TRUE(woodAt(b, scale(), x + 1, y)) << "right of file " << k;
        }
    }
}

TEST_P(BoardTest, FrameIsDoubled) {
    const QImage b = board();
    for (int t = 25; t <= 414; t += 7) {
        EXPECT_TRUE(inkAt(b, scale(), 25, t) && inkAt(b, scale(), 26, t)) << "left, y " << t;
        EXPECT_TRUE(inkAt(b, scale(), 370, t) && inkAt(b, scale(), 371, t)) << "right, y " << t;
        EXPECT_TRUE(woodAt(b, scale(), 24, t) && woodAt(b, scale(), 372, t)) << "outside, y " << t;
    }
    for (int t = 25; t <= 371; t += 7) {
        EXPECT_TRUE(inkAt(b, scale(), t, 25) && inkAt(b, scale(), t, 26)) << "top, x " << t;
        EXPECT_TRUE(inkAt(b, scale(), t, 413) && inkAt(b, scale(), t, 414)) << "bottom, x " << t;
        EXPECT_TRUE(woodAt(b, scale(), t, 24) && woodAt(b, scale(), t, 415)) << "outside, x " << t;
    }
}

TEST_P(BoardTest, RiverHasNoInnerFileLines) {
    const QImage b = board();
    for (int k = 1; k < 8; ++k) {
        const int x = kLine0 + kStep * k;
        for (int y = 199; y <= 240; ++y) {
            EXPECT_FALSE(inkAt(b, scale(), x, y)) << "file " << k << " y " << y;
        }
    }
    // The frame runs on along the river.
    EXPECT_TRUE(inkAt(b, scale(), 26, 220) && inkAt(b, scale(), 370, 220));
}

TEST_P(BoardTest, PalacesHaveTheirDiagonals) {
    const QImage b = board();
    // Along the middle of each diagonal, image pixel by image pixel.
    const int s = scale();
    for (int top : {26, 327}) {
        for (int i = 0; i < 87 * s; ++i) {
            EXPECT_TRUE(isInk(b, 155 * s + i, top * s + i)) << "top " << top << " step " << i;
            EXPECT_TRUE(isInk(b, 241 * s + s - 1 - i, top * s + i))
                << "top " << top << " step " << i;
        }
    }
    // No diagonal outside the palaces: the middle of the neighbouring squares is wood.
    EXPECT_TRUE(woodAt(b, scale(), 155 + 21, 112 + 21));
    EXPECT_TRUE(woodAt(b, scale(), 155 + 21, 284 + 21));
}

TEST_P(BoardTest, ButtonPlatesAreNotInk) {
    const QImage b = board();
    for (int px : {409, 482}) {
        for (int py : {33, 79}) {
            EXPECT_TRUE(woodAt(b, scale(), px + 30, py + 10)) << px << "," << py;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& testInfo) {
                             return "Scale" + std::to_string(testInfo.param);
                         });

struct PieceCase {
    int index;
    int scale;
};

QString pieceName(int index, int scale) {
    return QStringLiteral("piece%1%2.png")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(scale == 2 ? QStringLiteral("@2x") : QString());
}

class PieceTest : public ::testing::TestWithParam<int> {};

TEST_P(PieceTest, IsADiscAndTransparentOutsideIt) {
    for (int scale : {1, 2}) {
        const QImage piece = load(pieceName(GetParam(), scale));
        ASSERT_EQ(piece.size(), QSize(50 * scale, 50 * scale));
        ASSERT_TRUE(piece.hasAlphaChannel());
        const double middle = 24.5 * scale + (scale - 1) * 0.5;
        for (int y = 0; y < piece.height(); ++y) {
            for (int x = 0; x < piece.width(); ++x) {
                const double d = std::hypot(x - middle, y - middle);
                const int alpha = qAlpha(piece.pixel(x, y));
                if (d > 20.5 * scale) {
                    EXPECT_EQ(alpha, 0) << "scale " << scale << " at " << x << "," << y;
                } else if (d < 19.0 * scale) {
                    EXPECT_EQ(alpha, 255) << "scale " << scale << " at " << x << "," << y;
                }
            }
        }
    }
}

// The character on the face is red on red pieces and black on black ones.
TEST_P(PieceTest, InkHasTheSidesColour) {
    const int index = GetParam();
    const QImage piece = load(pieceName(index, 1));
    int red = 0, dark = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            if (std::hypot(x - 24.5, y - 24.5) > 14.0) continue;
            const QRgb c = piece.pixel(x, y);
            if (qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60) ++red;
            if (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60) ++dark;
        }
    }
    if (index < 7) {
        EXPECT_GT(red, 20);
        EXPECT_EQ(dark, 0);
    } else {
        EXPECT_GT(dark, 20);
        EXPECT_EQ(red, 0);
    }
}

// Named after the image file, piece00 to piece13.
INSTANTIATE_TEST_SUITE_P(Images, PieceTest, ::testing::Range(0, 14),
                         [](const ::testing::TestParamInfo<int>& testInfo) {
                             return pieceName(testInfo.param, 1).chopped(4).toStdString();
                         });

// Each piece image shows its own character: no two of one side are alike.
TEST(PieceSet, ImagesOfOneSideDiffer) {
    for (int a = 0; a < 14; ++a) {
        for (int b = a + 1; b < 14; ++b) {
            EXPECT_NE(load(pieceName(a, 1)), load(pieceName(b, 1))) << a << " and " << b;
        }
    }
}

TEST(Icons, HaveTheirSizes) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = load(QStringLiteral("icon-%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

// The hints: the check ring lies under the pieces, so it must show only outside a
// piece's 20-pixel disc and still within the square (the next disc starts 23 pixels
// out); the move dot is small and translucent so that a piece under it stays readable.
class HintArtTest : public ::testing::TestWithParam<int> {
  protected:
    int scale() const { return GetParam(); }
    QImage load(const char* name) const {
        return ::load(QString::fromLatin1(name) + (scale() == 2 ? "@2x.png" : ".png"))
            .convertToFormat(QImage::Format_ARGB32);
    }
    // The pixel whose centre lies `distance` 1x pixels right of the image's centre.
    static QRgb outFromCentre(const QImage& image, int scale, double distance) {
        const int x = static_cast<int>(image.width() / 2.0 + distance * scale - 0.5);
        return image.pixel(x, image.height() / 2);
    }
};

TEST_P(HintArtTest, RingIsARedBandJustOutsideTheDisc) {
    const QImage ring = load("check-ring");
    ASSERT_EQ(ring.size(), QSize(48 * scale(), 48 * scale()));
    EXPECT_EQ(outFromCentre(ring, scale(), 22.0), qRgba(230, 24, 24, 255));
    EXPECT_EQ(qAlpha(outFromCentre(ring, scale(), 19.5)), 0);  // under the disc: nothing
    EXPECT_EQ(qAlpha(ring.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(ring.pixel(ring.width() / 2, ring.height() / 2)), 0);
    for (int y = 0; y < ring.height(); ++y) {
        for (int x = 0; x < ring.width(); ++x) {
            const double dx = (x + 0.5) / scale() - 24.0, dy = (y + 0.5) / scale() - 24.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            // A pixel reaches 0.71 of its width from its centre.
            const double reach = 0.71 / scale();
            if (d < 20.5 - reach || d > 23.5 + reach) {
                EXPECT_EQ(qAlpha(ring.pixel(x, y)), 0) << x << "," << y;
            }
        }
    }
}

TEST_P(HintArtTest, DotIsASmallTranslucentGreenDisc) {
    const QImage dot = load("move-dot");
    ASSERT_EQ(dot.size(), QSize(14 * scale(), 14 * scale()));
    const QRgb centre = dot.pixel(dot.width() / 2, dot.height() / 2);
    EXPECT_EQ(centre, qRgba(16, 160, 72, 192));
    EXPECT_EQ(qAlpha(dot.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(outFromCentre(dot, scale(), 6.8)), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, HintArtTest, ::testing::Values(1, 2));

// The resource file lists exactly the pictures in the folder, under "/art".
TEST(Resources, ListEveryPicture) {
    QFile qrc(artPath(QStringLiteral("art.qrc")));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(qrc.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("prefix=\"/art\"")));
    QStringList listed;
    const QRegularExpression entry(QStringLiteral("<file>([^<]+)</file>"));
    for (auto it = entry.globalMatch(text); it.hasNext();) listed << it.next().captured(1);
    listed.sort();
    QStringList present = QDir(QStringLiteral(XQ_ART_DIR))
                              .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    present.sort();
    EXPECT_EQ(listed, present);
    EXPECT_EQ(present.size(), 2 + 28 + 4 + 6);
}

}  // namespace
