// SPDX-License-Identifier: GPL-3.0-or-later
// The help command: the program's own help file opens in the help window at its
// contents, and a missing file is reported there.
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "help_viewer.h"
#include "window_fixture.h"

namespace {

class HelpTest : public WindowTest {
  protected:
    void TearDown() override {
        Application->HelpCommand(HELP_QUIT, 0);
        WindowTest::TearDown();
    }

    static QTextBrowser* helpWindow() {
        return Application->helpViewer() ? Application->helpViewer()->native()->browser : nullptr;
    }

    static QByteArray bytes(const QString& fileName) {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }
};

const QString kBesideTheProgram = QStringLiteral(XQ_BOARD_DIR "/xqcore.hlp");

}  // namespace

// The build puts the help file beside xqboard, where the program looks for it.
TEST_F(HelpTest, BuildPutsTheHelpFileBesideTheProgram) {
    EXPECT_EQ(bytes(kBesideTheProgram), bytes(QStringLiteral(XQ_HELP_SOURCE)));
}

TEST_F(HelpTest, OpensTheHelpFileAtItsContents) {
    Application->setHelpFile(kBesideTheProgram);
    Form1->N13->Click();
    ASSERT_EQ(responder->shown().size(), 1u);
    EXPECT_EQ(responder->shown()[0].kind, QStringLiteral("help"));
    EXPECT_EQ(responder->shown()[0].caption, kBesideTheProgram);

    ASSERT_NE(Application->helpViewer(), nullptr);
    EXPECT_TRUE(Application->helpViewer()->visible());
    const QString text = Application->helpViewer()->shownText();
    for (const char* part :
         {"中国象棋 帮助", "目录", "怎样走棋", "右键", "本程序执行的规则", "吃掉对方的将",
          "不判断“将军”", "防止重复", "按钮与菜单命令", "重新开始游戏?", "三种难度", "初级", "中级",
          "高级", "棋局文件", "回车换行"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    // The strengths are told by how far the computer looks ahead (the engine's full-width
    // depth: 3, 5 and 6 plies), not by a time that depends on the machine.
    for (const char* depth : {"初级</b>:程序启动时的难度,往后算 3 步", "中级</b>:往后算 5 步",
                              "高级</b>:往后算 6 步"}) {
        EXPECT_TRUE(QString::fromUtf8(bytes(kBesideTheProgram)).contains(QString::fromUtf8(depth)))
            << depth;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("秒")));

    // After the reader has followed a link down the page, the help command opens it at
    // the contents again.
    QTextBrowser* browser = helpWindow();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    browser->setSource(QUrl(QStringLiteral("#files")));
    ASSERT_GT(browser->verticalScrollBar()->value(), 0);
    Form1->N13->Click();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
}

TEST_F(HelpTest, MissingHelpFileIsReportedInTheHelpWindow) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("xqcore.hlp"));
    Application->setHelpFile(missing);
    Form1->N13->Click();
    ASSERT_NE(Application->helpViewer(), nullptr);
    EXPECT_TRUE(Application->helpViewer()->visible());
    const QString text = Application->helpViewer()->shownText();
    EXPECT_TRUE(text.contains(QStringLiteral("找不到帮助文件"))) << text.toStdString();
    EXPECT_TRUE(text.contains(missing));

    // Once the file is there, the same command shows it; and when it goes missing again,
    // that is said again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(QFile::copy(kBesideTheProgram, missing));
        Form1->N13->Click();
        EXPECT_TRUE(Application->helpViewer()->shownText().contains(QStringLiteral("怎样走棋")));
        ASSERT_TRUE(QFile::remove(missing));
        Form1->N13->Click();
        EXPECT_TRUE(
            Application->helpViewer()->shownText().contains(QStringLiteral("找不到帮助文件")));
    }
}

// The help says what the program does where a player could be misled: a right press
// puts a carried piece back (the carried piece is always under the pointer); a file
// with an illegal ply is refused as a whole; a load that leaves the computer to move
// lets it move; every list is closed where it ends, so no section is indented whole.
TEST_F(HelpTest, SaysWhatTheProgramDoes) {
    const QString html = QString::fromUtf8(bytes(QStringLiteral(XQ_HELP_SOURCE)));
    for (const char* wrong : {"在棋盘的空处按右键,会把拿着的棋子落在那里", "这一步照样写进记录",
                              "打开棋局不会让电脑自动走棋"}) {
        EXPECT_FALSE(html.contains(QString::fromUtf8(wrong))) << wrong;
    }
    for (const char* right : {"右键</b>:拿着的棋子总在鼠标下面", "整个文件都不会打开",
                              "电脑马上走下一步", "先让它滑到目标位置", "自动撤回",
                              "拿在手里的棋子会放下", "打开对话框只接受已经存在的文件"}) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(right))) << right;
    }
    // Lists open and close in pairs, each closed before the next heading.
    for (const QString& section : html.split(QStringLiteral("<h2"))) {
        EXPECT_EQ(section.count(QStringLiteral("<ul>")), section.count(QStringLiteral("</ul>")))
            << section.left(80).toStdString();
        EXPECT_EQ(section.count(QStringLiteral("<ol>")), section.count(QStringLiteral("</ol>")))
            << section.left(80).toStdString();
    }
}
