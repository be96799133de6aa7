// SPDX-License-Identifier: GPL-3.0-or-later
// xqart: draws the game's pictures into a folder.
//
//   xqart OUTPUT_FOLDER [--preview PREVIEW_FOLDER]
//
// Writes board.png, piece00.png ... piece13.png, check-ring.png and move-dot.png (each
// also at 2x as name@2x.png), icon-16.png ... icon-256.png and art.qrc, the resource file
// that lists them under the prefix "/art". With --preview it also writes
// preview.png and preview@2x.png, the board with the pieces at their starting
// points, to look at.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

#include "board.h"
#include "hints.h"
#include "piece.h"

namespace {

using namespace xqart;

// Runs as a command line tool: main checks the arguments and the font, draws each picture and
// saves it in the output folder. Each saved file name goes into one shared list, and art.qrc is
// written from that list at the end, so it must come after all the pictures. A single flag carries
// success through the steps, and the first failure skips the rest. The optional preview is put
// together from the same board and piece drawings and stays out of the list.
const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

QString pieceName(int index, int scale) {
    return QStringLiteral("piece%1%2.png")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(scale == 2 ? QStringLiteral("@2x") : QString());
}

bool save(const QImage& image, const QDir& dir, const QString& name, QStringList& written) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "xqart: cannot write %s\n", qPrintable(path));
        return false;
    }
    // Added only after the file is written, and without the folder, because art.qrc lies in the
    // same folder and lists names relative to itself.
    written << name;
    return true;
}

bool writeResourceFile(const QDir& dir, const QStringList& files) {
    QFile file(dir.filePath(QStringLiteral("art.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "xqart: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/art\">\n";
    // Names go in without XML escaping, so they must not contain characters such as & or <.
    for (const QString& name : files) out << "    <file>" << name << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return true;
}

// The starting position as seen with red at the bottom: image index per
// screen column and row, -1 where the point is empty.
int startPiece(int column, int row) {
    // Each entry is a red image index; adding 7 gives the black piece of the same kind, so column
    // 4 holds 5 at the bottom and 12 at the top.
    static const int kBackRank[9] = {0, 1, 3, 4, 5, 4, 3, 1, 0};
    const int blackOffset = 7;
    if (row == 0) return kBackRank[column] + blackOffset;
    if (row == 9) return kBackRank[column];
    // Cannons: 9 is the red cannon's 2 plus 7.
    if ((column == 1 || column == 7) && (row == 2 || row == 7)) return row == 2 ? 9 : 2;
    // Soldiers stand on the even columns, black (13) on row 3 and red (6) on row 6.
    if (column % 2 == 0 && (row == 3 || row == 6)) return row == 3 ? 13 : 6;
    return -1;
}

QImage composePreview(int scale) {
    QImage preview = drawBoard(scale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage pieces[kPieceImages];
    // Drawn once per image, since most are placed several times below.
    for (int i = 0; i < kPieceImages; ++i) pieces[i] = drawPiece(i, scale);
    QPainter p(&preview);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            const int index = startPiece(column, row);
            if (index >= 0) p.drawImage(43 * column * scale, 43 * row * scale, pieces[index]);
        }
    }
    return preview;
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, which picks its platform then. Offscreen needs
    // no display, and a value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() == 2 || args.size() > 3 ||
        (args.size() == 3 && args[1] != QLatin1String("--preview"))) {
        std::fprintf(stderr, "usage: xqart OUTPUT_FOLDER [--preview PREVIEW_FOLDER]\n");
        return 2;
    }
    // Qt replaces a missing font family without an error, so this has to be checked before
    // drawing.
    if (!QFontDatabase::families().contains(QStringLiteral("AR PL UKai CN"))) {
        std::fprintf(stderr,
                     "xqart: the font \"AR PL UKai CN\" (Debian fonts-arphic-ukai) is missing\n");
        return 1;
    }
    QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "xqart: cannot create %s\n", qPrintable(args[0]));
        return 1;
    }

    QStringList written;
    bool ok = true;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 2 ? QStringLiteral("@2x") : QString();
        ok = ok && save(drawBoard(scale), out, QStringLiteral("board%1.png").arg(suffix), written);
    }
    for (int scale : {1, 2}) {
        for (int i = 0; i < kPieceImages && ok; ++i) {
            ok = save(drawPiece(i, scale), out, pieceName(i, scale), written);
        }
    }
    for (int scale : {1, 2}) {
        const QString suffix = scale == 2 ? QStringLiteral("@2x") : QString();
        ok = ok && save(drawCheckRing(scale), out, QStringLiteral("check-ring%1.png").arg(suffix),
                        written);
        ok = ok &&
             save(drawMoveDot(scale), out, QStringLiteral("move-dot%1.png").arg(suffix), written);
    }
    for (int size : kIconSizes) {
        ok = ok && save(drawIcon(size), out, QStringLiteral("icon-%1.png").arg(size), written);
    }
    ok = ok && writeResourceFile(out, written);

    // Reached only once art.qrc is complete. The preview names go into a list that is thrown away.
    if (ok && args.size() == 3) {
        QDir preview(args[2]);
        preview.mkpath(QStringLiteral("."));
        QStringList ignored;
        ok = save(composePreview(1), preview, QStringLiteral("preview.png"), ignored) &&
             save(composePreview(2), preview, QStringLiteral("preview@2x.png"), ignored);
    }
    return ok ? 0 : 1;
}
