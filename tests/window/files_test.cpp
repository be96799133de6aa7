// SPDX-License-Identifier: GPL-3.0-or-later
// Game files through the window: save and open round trips, what the file holds, what
// the reader ignores, a replay that ends in a decided game, and every kind of file that
// is refused with the game in progress left exactly as it was.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Unit1_marks.h"
#include "play_helpers.h"
#include "window_fixture.h"

namespace {

class FilesTest : public WindowTest {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QString write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray read(const QString& fileName) {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }

    void save(const QString& fileName) {
        responder->answerFile(fileName);
        Form1->N3->Click();
    }

    void open(const QString& fileName) {
        responder->answerFile(fileName);
        Form1->N4->Click();
    }

    QTemporaryDir dir;
};

// The human plays side 0: 1022 answered by the computer, then 7062 answered again.
// The file holds the four plies whatever the computer chose.
QByteArray expectedFile(int humanSide) {
    QByteArray bytes =
        QByteArray::number(humanSide) + "\r\n" + QByteArray::number(Form1->MoveCount) + "\r\n";
    for (int i = 1; i <= Form1->MoveCount; ++i) {
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>('0' + Form1->GameRecord[i][k]);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

TEST_F(FilesTest, SaveThenOpenGivesTheGameBackForEitherSide) {
    for (int humanSide : {0, 1}) {
        SCOPED_TRACE(humanSide);
        chooseFirstMover(*responder, humanSide);
        if (humanSide == 0) {
            humanMove(1, 0, 2, 2);
            humanMoveOneOf({{7, 0, 6, 2}, {0, 3, 0, 4}, {8, 3, 8, 4}});
        } else {
            humanMove(0, 6, 0, 5);
            humanMoveOneOf({{8, 6, 8, 5}, {2, 6, 2, 5}, {6, 6, 6, 5}});
        }
        const Snapshot played = snapshot();
        const QString file = path(humanSide == 0 ? "red.txt" : "black.txt");
        save(file);
        EXPECT_EQ(read(file), expectedFile(humanSide));
        EXPECT_EQ(snapshot(), played);  // saving changes nothing

        // Another game in between, with the other side first.
        chooseFirstMover(*responder, 1 - humanSide);
        if (humanSide == 0) {
            humanMove(0, 6, 0, 5);
        } else {
            humanMove(1, 0, 2, 2);
        }

        responder->clearShown();
        open(file);
        EXPECT_EQ(snapshot(), played);
        EXPECT_EQ(Form1->Turn, Form1->HumanSide);  // the player's move
        EXPECT_TRUE(Form1->AnimateMoves);
        EXPECT_FALSE(Form1->Timer1->enabled());  // nothing glided
        ASSERT_EQ(responder->shown().size(), 1u);
        EXPECT_EQ(responder->shown()[0].kind, QStringLiteral("open"));
    }
}

TEST_F(FilesTest, EmptyGameSavesAsTwoLinesAndReplacesAnOldFile) {
    const QString file = write("old.txt", QByteArray(500, 'x'));
    save(file);
    EXPECT_EQ(read(file), QByteArray("0\r\n0\r\n"));
    // No question was asked before replacing the file.
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->shown()[0].kind, QStringLiteral("save"));
}

TEST_F(FilesTest, CancelledDialogsChangeNothing) {
    humanMove(1, 0, 2, 2);
    const Snapshot played = snapshot();
    save(QString());
    open(QString());
    EXPECT_EQ(snapshot(), played);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FilesTest, ExtraLinesAndCharactersAreIgnored) {
    open(write("extra.txt", "0\r\n2\r\n1022 horse\r\n7967xyz\r\nnot a ply\n\r\n"));
    EXPECT_EQ(Form1->MoveCount, 2);
    EXPECT_EQ(Form1->Turn, 0);
    EXPECT_EQ(getboardbylocation(2, 2), 2);   // side 0's horse
    EXPECT_EQ(getboardbylocation(6, 7), 23);  // side 1's horse
    EXPECT_EQ(Form1->Memo2->Lines->strings(0), QStringLiteral("人方: 1022"));
    EXPECT_EQ(Form1->Memo2->Lines->strings(1), QStringLiteral("机方: 7062"));
    const int record[2][4] = {{1, 0, 2, 2}, {7, 9, 6, 7}};
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Form1->GameRecord[i + 1][k], record[i][k]);
    }
    // A lone LF ends a line as well.
    open(write("lf.txt", "0\n2\n7242\n7967\n"));
    EXPECT_EQ(Form1->MoveCount, 2);
    EXPECT_EQ(getboardbylocation(4, 2), 5);
}

// A count of 0 or less replays nothing: the board is the starting one, for the person
// to move. (With HumanSide 1 the computer then opens: ComputerToMoveTest.)
TEST_F(FilesTest, CountOfZeroOrLessReplaysNothing) {
    for (const char* count : {"0", "-1", "-250"}) {
        SCOPED_TRACE(count);
        humanMove(1, 0, 2, 2);
        responder->clearShown();
        open(write("zero.txt", "0\r\n" + QByteArray(count) + "\r\n1022\r\n"));
        EXPECT_EQ(responder->shown().size(), 1u);
        EXPECT_EQ(Form1->HumanSide, 0);
        EXPECT_EQ(Form1->MoveCount, 0);
        EXPECT_EQ(Form1->Turn, 0);
        EXPECT_EQ(Form1->Memo2->Lines->count(), 0);
        EXPECT_EQ(getboardbylocation(1, 0), 2);
        EXPECT_FALSE(Form1->Timer1->enabled());
        EXPECT_EQ(Form1->PieceSprites[4]->top(), 1);  // side 1's chariot at the top
    }
}

namespace {

struct ComputerToMove {
    const char* name;
    const char* bytes;
    int humanSide;
    int plies;  // in the file
};

class ComputerToMoveTest : public FilesTest,
                           public ::testing::WithParamInterface<ComputerToMove> {};

}  // namespace

// A file that leaves the computer to move: the computer makes its move at once, with
// its glide, as after the person's ply; then the person is to move and can play.
TEST_P(ComputerToMoveTest, ComputerMovesAfterTheLoad) {
    const ComputerToMove& c = GetParam();
    open(write("computer.txt", c.bytes));
    ASSERT_EQ(responder->shown().size(), 1u) << "the file was refused";
    EXPECT_EQ(Form1->HumanSide, c.humanSide);
    ASSERT_EQ(Form1->MoveCount, c.plies + 1);
    EXPECT_EQ(Form1->Turn, c.humanSide);
    EXPECT_EQ(Form1->Memo2->Lines->count(), c.plies + 1);
    EXPECT_TRUE(Form1->Timer1->enabled()) << "the computer's ply does not glide";
    EXPECT_EQ(Form1->GlideSprite,
              Form1->PieceSprites[Form1->SpriteOfPiece[getboardbylocation(
                  static_cast<unsigned char>(Form1->GameRecord[c.plies + 1][2]),
                  static_cast<unsigned char>(Form1->GameRecord[c.plies + 1][3]))]]);
    finishGlide();
    EXPECT_EQ(Form1->Turn, c.humanSide);
    if (c.humanSide == 0) {
        humanMoveOneOf({{7, 2, 4, 2}, {0, 3, 0, 4}});
    } else {
        humanMoveOneOf({{0, 6, 0, 5}, {8, 6, 8, 5}});
    }
    EXPECT_EQ(Form1->MoveCount, c.plies + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ComputerToMoveTest,
    ::testing::Values(ComputerToMove{"ComputerFirstNoPlies", "1\r\n0\r\n", 1, 0},
                      ComputerToMove{"PersonFirstOnePly", "0\r\n1\r\n1022\r\n", 0, 1},
                      ComputerToMove{"ComputerFirstTwoPlies", "1\r\n2\r\n7242\r\n7967\r\n", 1, 2}),
    [](const ::testing::TestParamInfo<ComputerToMove>& testInfo) { return testInfo.param.name; });

// A file that leaves the person to move: nothing more is played.
TEST_F(FilesTest, LoadedGameWithThePersonToMoveWaitsForThePerson) {
    open(write("person.txt", "1\r\n1\r\n7242\r\n"));
    EXPECT_EQ(Form1->MoveCount, 1);
    EXPECT_EQ(Form1->Turn, 1);
    EXPECT_FALSE(Form1->Timer1->enabled());
    EXPECT_EQ(Form1->Memo2->Lines->count(), 1);
}

namespace {

struct RefusedPly {
    const char* name;
    int humanSide;
    const char* bytes;
    const char* problem;
};

class RefusedPlyTest : public FilesTest, public ::testing::WithParamInterface<RefusedPly> {};

}  // namespace

// A ply the engine refuses refuses the whole file, named by its line and number. The
// game in progress stays exactly as it was, the engine's history too: a take-back
// afterwards returns to the position before the last pair of plies.
TEST_P(RefusedPlyTest, RefusesTheFileAndKeepsTheGame) {
    const RefusedPly& c = GetParam();
    chooseFirstMover(*responder, c.humanSide);
    if (c.humanSide == 0) {
        humanMove(1, 0, 2, 2);
    } else {
        humanMove(0, 6, 0, 5);
    }
    const Snapshot first = snapshot();
    humanMoveOneOf({{7, 2, 4, 2}, {1, 2, 4, 2}, {7, 7, 4, 7}, {1, 7, 4, 7}});
    const Snapshot played = snapshot();
    const auto marked = Form1->LastMoveMarks->MarkedPly();
    const int games = Form1->GameNumber;

    responder->clearShown();
    open(write("refused.txt", c.bytes));
    ASSERT_EQ(responder->shown().size(), 2u);
    EXPECT_EQ(responder->shown()[1].text,
              QStringLiteral("无法打开棋局文件“refused.txt”:\n%1\n当前棋局没有改变。")
                  .arg(QString::fromUtf8(c.problem)));
    EXPECT_EQ(snapshot(), played);
    EXPECT_EQ(Form1->LastMoveMarks->MarkedPly(), marked);
    EXPECT_EQ(Form1->GameNumber, games);
    EXPECT_TRUE(Form1->AnimateMoves);
    EXPECT_FALSE(Form1->Timer1->enabled());

    Form1->SpeedButton1Click(nullptr);
    EXPECT_EQ(snapshot(), first);
    if (c.humanSide == 0) {
        humanMoveOneOf({{7, 0, 6, 2}, {7, 0, 8, 2}, {0, 3, 0, 4}});
    } else {
        humanMoveOneOf({{7, 9, 8, 7}, {7, 9, 6, 7}, {8, 6, 8, 5}});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPlyTest,
    ::testing::Values(RefusedPly{"FromAnEmptySquare", 0, "0\r\n2\r\n0000\r\n1111\r\n",
                                 "第 3 行的第 1 步“0000”不合规则,无法走这一步。"},
                      RefusedPly{"SecondPly", 1, "1\r\n3\r\n1022\r\n1022\r\n7967\r\n",
                                 "第 4 行的第 2 步“1022”不合规则,无法走这一步。"},
                      // The horses out and back twice; the ninth ply would go on with the cycle,
                      // which the repetition guard bars.
                      RefusedPly{
                          "BarredByTheRepetitionGuard", 0,
                          "0\r\n9\r\n1022\r\n1927\r\n2210\r\n2719\r\n1022\r\n1927\r\n2210\r\n"
                          "2719\r\n1022\r\n",
                          "第 11 行的第 9 步“1022”不合规则,无法走这一步。"}),
    [](const ::testing::TestParamInfo<RefusedPly>& testInfo) { return testInfo.param.name; });

TEST_F(FilesTest, LastPlyCapturesAKing) {
    // Side 0's cannon takes the centre soldier, then the king over the advisor.
    const QByteArray plies = "5\r\n7242\r\n0908\r\n4246\r\n3948\r\n4649\r\n";
    open(write("red-wins.txt", "0\r\n" + plies));
    ASSERT_EQ(responder->shown().size(), 2u);
    EXPECT_EQ(responder->shown()[1].caption, QStringLiteral("信息"));
    EXPECT_EQ(responder->shown()[1].text, QStringLiteral("恭喜您,您胜利了."));
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(getwinner(), 255);
    EXPECT_EQ(getboardbylocation(4, 9), 30);

    // With the human on side 1 it is a loss, and the new game opens with the
    // computer's move.
    responder->clearShown();
    open(write("black-loses.txt", "1\r\n" + plies));
    ASSERT_EQ(responder->shown().size(), 2u);
    EXPECT_EQ(responder->shown()[1].text, QStringLiteral("非常遗憾,您输了,请继续努力."));
    EXPECT_EQ(Form1->HumanSide, 1);
    EXPECT_EQ(Form1->MoveCount, 1);
    EXPECT_EQ(Form1->Turn, 1);
    EXPECT_TRUE(Form1->AnimateMoves);
}

// A file that fills the whole record: all 200 plies are replayed, then the full record
// ends the game as in play. Each side moves its two horses out and back in turn, a
// cycle the repetition guard allows.
TEST_F(FilesTest, FullRecordEndsTheGame) {
    const char* cycle[] = {"1022", "1927", "7062", "7967", "2210", "2719", "6270", "6779"};
    const auto file = [&](int plies) {
        QByteArray bytes = "0\r\n" + QByteArray::number(plies) + "\r\n";
        for (int i = 0; i < plies; ++i) bytes += QByteArray(cycle[i % 8]) + "\r\n";
        return bytes;
    };
    open(write("full.txt", file(TForm1::MaxPlies)));
    ASSERT_EQ(responder->shown().size(), 2u);
    EXPECT_EQ(responder->shown()[1].caption, QStringLiteral("信息"));
    EXPECT_EQ(responder->shown()[1].text, QStringLiteral("已走满200步,本局和棋."));
    EXPECT_EQ(Form1->MoveCount, 0);
    EXPECT_EQ(Form1->Memo2->Lines->count(), 0);

    // One ply less is loaded and the computer plays the last ply the record has room
    // for; its glide's end declares the draw.
    responder->clearShown();
    open(write("almost.txt", file(TForm1::MaxPlies - 1)));
    EXPECT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(Form1->MoveCount, TForm1::MaxPlies);
    EXPECT_EQ(Form1->Memo2->Lines->count(), TForm1::MaxPlies);
    EXPECT_TRUE(
        Form1->Memo2->Lines->strings(TForm1::MaxPlies - 1).startsWith(QStringLiteral("机方: ")));
    finishGlide();
    ASSERT_EQ(responder->shown().size(), 2u);
    EXPECT_EQ(responder->shown()[1].text, QStringLiteral("已走满200步,本局和棋."));
    EXPECT_EQ(Form1->MoveCount, 0);
}

TEST_F(FilesTest, OpeningKeepsTheStrength) {
    Form1->N17->Click();
    open(write("strength.txt", "0\r\n2\r\n1022\r\n7967\r\n"));
    EXPECT_TRUE(Form1->N17->checked());
    EXPECT_FALSE(Form1->N7->checked());
}

namespace {

struct BadFile {
    const char* name;
    const char* bytes;
    const char* problem;
};

}  // namespace

class BadFileTest : public FilesTest, public ::testing::WithParamInterface<BadFile> {};

// Each refused with one message naming the problem and its line; the game in progress,
// the strength and the replay switch stay as they were.
TEST_P(BadFileTest, IsRefusedAndTheGameStaysAsItWas) {
    const BadFile& bad = GetParam();
    humanMove(1, 0, 2, 2);
    Form1->N16->Click();
    const Snapshot played = snapshot();
    const QString file = write("bad.txt", bad.bytes);
    responder->clearShown();
    open(file);

    ASSERT_EQ(responder->shown().size(), 2u);
    const ShownDialog& box = responder->shown()[1];
    EXPECT_EQ(box.kind, QStringLiteral("message"));
    EXPECT_EQ(box.caption, QStringLiteral("信息"));
    EXPECT_EQ(box.buttons, (std::vector<String>{"OK"}));
    EXPECT_EQ(box.text, QStringLiteral("无法打开棋局文件“bad.txt”:\n%1\n当前棋局没有改变。")
                            .arg(QString::fromUtf8(bad.problem)));
    EXPECT_EQ(snapshot(), played);
    EXPECT_TRUE(Form1->AnimateMoves);
    EXPECT_TRUE(Form1->N16->checked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        BadFile{"Empty", "", "文件是空的,第 1 行缺少先走方(应为 0 或 1)。"},
        BadFile{"SideNotANumber", "red\r\n0\r\n", "第 1 行“red”不是整数,应为先走方 0 或 1。"},
        BadFile{"SideTwo", "2\r\n0\r\n", "第 1 行的先走方“2”不是 0 或 1。"},
        BadFile{"CountMissing", "1\r\n", "第 2 行缺少步数(应为 0 到 200 的整数)。"},
        BadFile{"CountNotANumber", "1\r\nten\r\n", "第 2 行“ten”不是整数,应为步数(0 到 200)。"},
        BadFile{"CountAbove200", "0\r\n201\r\n", "第 2 行的步数“201”不在 0 到 200 之间。"},
        BadFile{"PlyMissing", "0\r\n3\r\n1022\r\n7962\r\n",
                "第 5 行缺少第 3 步:步数是 3,文件却只有 4 行。"},
        BadFile{"PlyShort", "0\r\n2\r\n1022\r\n796\r\n", "第 4 行的第 2 步“796”不足四位数字。"},
        BadFile{"PlyNotDigits", "0\r\n2\r\n1022\r\n7 62\r\n",
                "第 4 行的第 2 步“7 62”应为四位数字,第 2 个字符不是数字。"}),
    [](const ::testing::TestParamInfo<BadFile>& testInfo) { return testInfo.param.name; });

// A large file, a folder, a device, a named pipe without a writer (whose plain open
// would wait for one) and a name that does not exist are refused, all in the same
// information box, and at once.
TEST_F(FilesTest, NoGameFileAtAllIsRefused) {
    humanMove(1, 0, 2, 2);
    const Snapshot played = snapshot();
    const QString fifo = path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString fileName;
        QString problem;
    } cases[] = {
        {write("large.txt", "0\r\n0\r\n" + QByteArray(2 * 1024 * 1024, '\n')),
         QStringLiteral("文件超过 1048576 字节,不是棋局文件。")},
        {dir.path(), QStringLiteral("它不是一个普通文件。")},
        {QStringLiteral("/dev/zero"), QStringLiteral("它不是一个普通文件。")},
        {fifo, QStringLiteral("它不是一个普通文件。")},
        {path("missing.txt"), QStringLiteral("文件不存在。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        responder->clearShown();
        open(c.fileName);
        ASSERT_EQ(responder->shown().size(), 2u);
        EXPECT_EQ(responder->shown()[1].caption, QStringLiteral("信息"));
        EXPECT_EQ(responder->shown()[1].text,
                  QStringLiteral("无法打开棋局文件“%1”:\n%2\n当前棋局没有改变。")
                      .arg(QFileInfo(c.fileName).fileName(), c.problem));
        EXPECT_EQ(snapshot(), played);
    }
}

// A file that cannot be written is reported by the toolkit's error box, in Chinese; an
// old file, a pipe and a folder under the name are left as they were, the game is not
// touched and goes on.
TEST_F(FilesTest, FileThatCannotBeWritten) {
    humanMove(1, 0, 2, 2);
    const Snapshot played = snapshot();
    const QString fifo = path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        QString fileName;
        QString text;
    } cases[] = {
        {path("no-such-folder/game.txt"),
         QStringLiteral("无法保存文件“%1”:\n它所在的文件夹不存在。")
             .arg(path("no-such-folder/game.txt"))},
        {fifo, QStringLiteral("无法保存文件“%1”:\n它不是一个普通文件。").arg(fifo)},
        {path("folder"),
         QStringLiteral("无法保存文件“%1”:\n已有同名的文件夹。").arg(path("folder"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        responder->clearShown();
        save(c.fileName);
        ASSERT_EQ(responder->shown().size(), 2u);
        const ShownDialog& box = responder->shown()[1];
        EXPECT_EQ(box.kind, QStringLiteral("error"));
        EXPECT_EQ(box.caption, QStringLiteral("中国象棋"));
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(snapshot(), played);
        EXPECT_TRUE(Form1->AnimateMoves);
    }
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("folder"), QStringLiteral("pipe")}));
    humanMoveOneOf({{7, 0, 6, 2}, {0, 3, 0, 4}, {8, 3, 8, 4}});
    EXPECT_EQ(Form1->MoveCount, 4);
}
