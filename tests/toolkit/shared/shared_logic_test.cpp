// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's shared logic on a stand-in back-end: what every widget set gets the same,
// the test responder first and the native call only without it, the modal results, the
// default error box behind every event, the dialogs' start folder, the text boxes'
// lines with their files, and the text side of paths.
#include <gtest/gtest.h>

#include <stdexcept>

#include "help_viewer.h"
#include "responder.h"
#include "stand_in_backend.h"

using standin::backend;

namespace {

class SharedLogicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::Reset();
        // Static, so the count taken by reference and the name pointers outlive every application
        // made from them.
        static int argc = 1;
        static char name[] = "shared_logic_tests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<TApplication>(argc, argv);
        // The title is part of what tests expect: it heads each error record and the help window's
        // title.
        Application->setTitle("中国象棋");
    }
    // Destroying the application also deletes the forms still registered with it, which is why
    // tests create forms with new and never delete them.
    void TearDown() override { application.reset(); }

    static const std::vector<std::string>& calls() { return backend().calls; }

    std::unique_ptr<TApplication> application;
};

// Events.

TEST_F(SharedLogicTest, AnExceptionFromAHandlerGoesToTheDefaultErrorBoxAndEventsGoOn) {
    // One case for each way a thrown value can give its text: a toolkit exception, a standard
    // exception with what(), and a value that is neither, for which a fixed text is shown.
    const struct {
        std::function<void()> raise;
        std::string shown;
    } cases[] = {
        {[] { throw EConvertError("“x”不是有效的整数值"); }, "“x”不是有效的整数值"},
        {[] { throw std::runtime_error("engine failed"); }, "engine failed"},
        {[] { throw 42; }, "未知错误"},
    };
    for (const auto& c : cases) {
        backend().clearCalls();
        int later = 0;
        TNotifyEvent failing = [&](TObject*) { c.raise(); };
        TNotifyEvent next = [&](TObject*) { ++later; };
        // The exception must not leave FireEvent: the second event would then not run and later
        // would stay 0.
        FireEvent(failing, nullptr);
        FireEvent(next, nullptr);
        EXPECT_EQ(calls(), std::vector<std::string>{"error 中国象棋|" + c.shown});
        EXPECT_EQ(later, 1);
    }
    FireEvent(TNotifyEvent(), nullptr);  // no handler: nothing happens
    // Still the one error of the last case, so the empty handler added none of its own.
    EXPECT_EQ(calls().size(), 1u);
}

// Merely having the responder in scope redirects the error. Its record holds the application's
// title as caption and the exception's message as text, and the empty call list shows that
// ErrorBoxNative was not reached.
TEST_F(SharedLogicTest, WithAResponderErrorsAreRecordedAndNoBoxIsShown) {
    DialogResponder responder;
    TNotifyEvent failing = [](TObject*) { throw Exception("坏数字"); };
    FireEvent(failing, nullptr);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().kind, String("error"));
    EXPECT_EQ(responder.last().caption, String("中国象棋"));
    EXPECT_EQ(responder.last().text, String("坏数字"));
    EXPECT_TRUE(calls().empty());
}

// Message boxes and termination.

TEST_F(SharedLogicTest, MessageBoxAsksTheBackEndAndMapsItsAnswer) {
    backend().answerYes = true;
    EXPECT_EQ(Application->MessageBox("重新开始游戏?", "信息", MB_YESNO), IDYES);
    backend().answerYes = false;
    EXPECT_EQ(Application->MessageBox("重新开始游戏?", "信息", MB_YESNO), IDNO);
    // An OK box gives IDOK whatever the back-end reports.
    EXPECT_EQ(Application->MessageBox("对不起,您不能这么走.", "信息", MB_OK), IDOK);
    // The last field of each record comes from the box's type, so it tells that the question was
    // put as yes/no and the notice as a plain OK box.
    EXPECT_EQ(calls(), (std::vector<std::string>{"message 信息|重新开始游戏?|yes/no",
                                                 "message 信息|重新开始游戏?|yes/no",
                                                 "message 信息|对不起,您不能这么走.|ok"}));
}

TEST_F(SharedLogicTest, WithAResponderBoxesAndTerminateAreAnsweredAndRecordedOnly) {
    DialogResponder responder;
    // Answers are used up one per box. With a single answer scripted, the first question gives
    // IDYES and the second falls back to IDNO and counts as unanswered.
    responder.answerMessage(IDYES);
    EXPECT_EQ(Application->MessageBox("重新开始游戏?", "信息", MB_YESNO), IDYES);
    EXPECT_EQ(Application->MessageBox("再来?", "信息", MB_YESNO), IDNO);  // no answer left
    EXPECT_EQ(responder.unanswered(), 1);
    Application->Terminate();
    // Terminate is only noted here, so a test can run code that ends the program and still go on
    // using the application.
    EXPECT_FALSE(Application->terminated());
    EXPECT_EQ(responder.last().kind, String("terminate"));
    EXPECT_TRUE(calls().empty());
}

TEST_F(SharedLogicTest, WithdrawingABoxGoesToTheResponderFirst) {
    DialogResponder responder;
    responder.answerMessage(IDYES);
    // The withdrawal happens while the box counts as open and overrides the scripted IDYES. The
    // answer is used up all the same, hence no pending answers below.
    responder.whileOpen = [](const ShownDialog&) { Application->WithdrawMessageBox(); };
    EXPECT_EQ(Application->MessageBox("重新开始游戏?", "信息", MB_YESNO), IDNO);
    EXPECT_EQ(responder.withdrawn(), 1);
    EXPECT_EQ(responder.pendingAnswers(), 0);
    EXPECT_TRUE(calls().empty());
}

// A box opened over a question (by a handler that ran while the question waited) is the
// one withdrawn first; the question beneath is withdrawn as No once it is the latest.
TEST_F(SharedLogicTest, WithdrawingClosesTheLatestOpenBoxAsNoOrOk) {
    // With yes as the standing answer, the IDNO expected below can come only from the withdrawal.
    backend().answerYes = true;
    int inner = 0;
    backend().whileBoxOpen = [&](const std::string& caption) {
        // The hook runs again for the box it opens itself, and the caption tells the two apart.
        // The outer 问 opens 信息, whose own run of the hook withdraws it as IDOK; back in the outer
        // run, the second withdrawal finds 问 as the latest box and closes it as IDNO.
        if (caption == "问") {
            inner = Application->MessageBox("和棋", "信息", MB_OK);
            Application->WithdrawMessageBox();
        } else {
            Application->WithdrawMessageBox();
        }
    };
    EXPECT_EQ(Application->MessageBox("重新开始游戏?", "问", MB_YESNO), IDNO);
    EXPECT_EQ(inner, IDOK);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"message 问|重新开始游戏?|yes/no", "message 信息|和棋|ok",
                                        "close-box 信息|IDOK", "close-box 问|IDNO"}));
}

TEST_F(SharedLogicTest, WithdrawingWithNoBoxOnScreenDoesNothing) {
    Application->WithdrawMessageBox();  // none open
    backend().answerYes = true;
    backend().boxOnScreen = false;
    backend().whileBoxOpen = [](const std::string&) { Application->WithdrawMessageBox(); };
    EXPECT_EQ(Application->MessageBox("重新开始游戏?", "问", MB_YESNO), IDYES);
    // A box whose back-end failed is no longer open either.
    backend().boxOnScreen = true;
    backend().whileBoxOpen = [](const std::string&) { throw Exception("窗口创建失败"); };
    EXPECT_THROW(Application->MessageBox("重新开始游戏?", "问", MB_YESNO), Exception);
    backend().whileBoxOpen = nullptr;
    Application->WithdrawMessageBox();
    EXPECT_EQ(calls(), (std::vector<std::string>{"message 问|重新开始游戏?|yes/no",
                                                 "message 问|重新开始游戏?|yes/no"}));
}

TEST_F(SharedLogicTest, TerminateEndsTheLoopOnce) {
    Application->Terminate();
    EXPECT_TRUE(Application->terminated());
    EXPECT_EQ(calls(), std::vector<std::string>{"quit"});
}

TEST_F(SharedLogicTest, HelpCommandOpensTheHelpFileAndHelpQuitClosesIt) {
    Application->setHelpFile("/opt/xqboard/xqcore.hlp");
    // HELP_QUIT succeeds without creating a viewer, so it leaves no help-close record either. Only
    // HELP_FINDER creates one, and closing hides it but keeps the object.
    EXPECT_TRUE(Application->HelpCommand(HELP_QUIT, 0));  // nothing open: nothing to do
    EXPECT_EQ(Application->helpViewer(), nullptr);
    EXPECT_TRUE(Application->HelpCommand(HELP_FINDER, 0));
    ASSERT_NE(Application->helpViewer(), nullptr);
    EXPECT_TRUE(Application->helpViewer()->visible());
    EXPECT_TRUE(Application->HelpCommand(HELP_QUIT, 0));
    EXPECT_FALSE(Application->helpViewer()->visible());
    // The window is titled after the program, or plainly when it has no title.
    Application->setTitle("");
    EXPECT_TRUE(Application->HelpCommand(HELP_FINDER, 0));
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"help-open /opt/xqboard/xqcore.hlp|中国象棋 - 帮助",
                                        "help-close", "help-open /opt/xqboard/xqcore.hlp|帮助"}));
}

// Modal forms.

TEST_F(SharedLogicTest, ModalResultSetInsideTheLoopEndsItWithThatResult) {
    auto* form = new TForm(bsDialog);
    // The loop's own return value differs on purpose from the result set inside it: mrOk must win
    // over mrCancel.
    backend().modalLoop = [](TForm& shown) {
        shown.setModalResult(mrOk);
        return mrCancel;
    };
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->modalResult(), mrOk);
    EXPECT_EQ(calls(), std::vector<std::string>{"end-modal 1"});

    // Outside the loop a result is only kept, and Close closes the window.
    backend().clearCalls();
    // The earlier loop is over, so this adds no end-modal record, and Close goes to the native
    // close instead of ending a loop.
    form->setModalResult(mrOk);
    form->Close();
    EXPECT_EQ(calls(), std::vector<std::string>{"close"});
}

TEST_F(SharedLogicTest, CloseInsideTheLoopGivesCancelAndANoneResultEndsNothing) {
    auto* form = new TForm(bsDialog);
    backend().modalLoop = [](TForm& shown) {
        // Setting mrNone records nothing, so the single end-modal 2 belongs to Close, which turns
        // into mrCancel while the loop runs. The mrOk returned afterwards is ignored.
        shown.setModalResult(mrNone);
        shown.Close();
        return mrOk;
    };
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(calls(), std::vector<std::string>{"end-modal 2"});
}

TEST_F(SharedLogicTest, AFailedModalLoopLeavesTheFormOutOfIt) {
    auto* form = new TForm(bsDialog);
    // The exception passes through ShowModal, which must still mark the form as no longer modal.
    // Otherwise the setModalResult below would record an end-modal for a loop that is gone.
    backend().modalLoop = [](TForm&) -> int { throw Exception("窗体不能以模式方式显示"); };
    EXPECT_THROW(form->ShowModal(), Exception);
    form->setModalResult(mrOk);  // no loop to end any more
    EXPECT_TRUE(calls().empty());
}

TEST_F(SharedLogicTest, WithAResponderAModalFormRunsItsShowHandlerAndTakesTheScriptedResult) {
    auto* form = new TForm(bsDialog);
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    DialogResponder responder;
    // The scripted action runs with the form shown and sets the result itself, and mrOk comes out
    // although the answer given beside it is mrNone. OnShow runs for the unanswered second showing
    // too, so shows reaches 2.
    responder.answerForm(mrNone, [](TForm& shown) { shown.setModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->ShowModal(), mrCancel);  // unanswered
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(responder.unanswered(), 1);
    EXPECT_TRUE(calls().empty());
}

// File dialogs.

TEST_F(SharedLogicTest, DialogsStartInTheLastFolderElseDocumentsElseHome) {
    // A start folder counts only if it is listed here, so /games must be present before a file
    // chosen in it can move the start folder.
    backend().folders = {"/home/player", "/home/player/Documents", "/games"};
    EXPECT_EQ(TOpenDialog::StartFolder(), String("/home/player"));  // no documents folder
    backend().documents = "/home/player/Documents";
    EXPECT_EQ(TOpenDialog::StartFolder(), String("/home/player/Documents"));

    TOpenDialog open(nullptr);
    TSaveDialog save(nullptr);
    // Taken in order: the save dialog gets the file, the open dialog gets nullopt, which cancels
    // it.
    backend().fileAnswers = {std::string("/games/first.txt"), std::nullopt};
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.fileName(), String("/games/first.txt"));
    EXPECT_EQ(TOpenDialog::StartFolder(), String("/games"));  // shared by both dialogs
    EXPECT_FALSE(open.Execute());                             // cancelled
    EXPECT_EQ(open.fileName(), String());
    // Each record holds the start folder as it was when that dialog opened. The name after the bar
    // is empty because neither dialog had a file yet.
    EXPECT_EQ(calls(), (std::vector<std::string>{"file-dialog /home/player/Documents|",
                                                 "file-dialog /games|"}));

    // A dialog offers its last name again; a last folder that is gone no longer counts.
    backend().clearCalls();
    // With /games gone the start folder falls back to Documents, while the name offered is still
    // first.txt, cut from the dialog's kept path. No answers are left, so the dialog counts as
    // cancelled and keeps that path.
    backend().folders.erase("/games");
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(calls(), std::vector<std::string>{"file-dialog /home/player/Documents|first.txt"});
    EXPECT_EQ(save.fileName(), String("/games/first.txt"));
}

TEST_F(SharedLogicTest, WithAResponderFileDialogsAreAnsweredAndMoveTheStartFolder) {
    backend().folders = {"/home/player", "/saved"};
    DialogResponder responder;
    responder.answerFile("/saved/game.txt");
    responder.answerFile("");  // cancels
    TSaveDialog save(nullptr);
    save.setTitle("保存棋局");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.fileName(), String("/saved/game.txt"));
    EXPECT_EQ(TOpenDialog::StartFolder(), String("/saved"));
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.fileName(), String("/saved/game.txt"));
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[0].kind, String("save"));
    EXPECT_EQ(responder.shown()[0].caption, String("保存棋局"));
    EXPECT_TRUE(calls().empty());
}

// Lines and files.

TEST_F(SharedLogicTest, LinesAreWrittenWithCrLfAndReadAtEveryLineEnd) {
    TStrings lines;
    for (const char* line : {"0", "2", "", "中文"}) lines.Add(String::fromUtf8(line));
    lines.SaveToFile("/games/a.txt");
    // Every line gets its own line end, the last one too, and the empty third line shows as two in
    // a row.
    EXPECT_EQ(backend().files["/games/a.txt"], "0\r\n2\r\n\r\n中文\r\n");

    // Mixes LF, CR and CR LF. CR LF counts as one end, so the LF after it makes an empty line, and
    // the last line counts without an end: 1, 2, 3, empty, 1022 are five lines, replacing the four
    // above.
    backend().files["/games/b.txt"] = "1\n2\r3\r\n\n1022";
    lines.LoadFromFile("/games/b.txt");
    ASSERT_EQ(lines.count(), 5);
    EXPECT_EQ(lines.text(), String("1\r\n2\r\n3\r\n\r\n1022\r\n"));
}

TEST_F(SharedLogicTest, FileErrorsRaiseAndLeaveLinesAndFilesAsTheyWere) {
    TStrings lines;
    lines.Add("kept");
    backend().files["/games/locked.txt"] = "old";
    // The file exists, but an entry here makes both reading and writing it fail with this text.
    backend().failing["/games/locked.txt"] = "权限不够";
    EXPECT_THROW(lines.LoadFromFile("/games/locked.txt"), EFOpenError);
    EXPECT_THROW(lines.LoadFromFile("/games/missing.txt"), EFOpenError);
    EXPECT_EQ(lines.text(), String("kept\r\n"));
    EXPECT_THROW(lines.SaveToFile("/games/locked.txt"), EFCreateError);
    EXPECT_EQ(backend().files["/games/locked.txt"], "old");
}

// Timers.

TEST_F(SharedLogicTest, TimersRunOnlyWhileEnabledAndStepOnlyThen) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.setEnabled(false);
    // A disabled timer refuses the step and leaves OnTimer alone.
    EXPECT_FALSE(timer.Step());
    timer.setInterval(50);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.Step());
    EXPECT_EQ(ticks, 1);
    // The setting is shared by all timers and is not part of what Reset clears, so it is put back
    // before the test ends.
    TTimer::setManualStepping(true);
    timer.setInterval(40);
    TTimer::setManualStepping(false);
    // In order: construction, disabling, the interval set while disabled, enabling, and the
    // interval set under manual stepping. Step itself adds no record.
    EXPECT_EQ(calls(), (std::vector<std::string>{"timer running", "timer stopped", "timer stopped",
                                                 "timer running", "timer stopped"}));
}

}  // namespace

// The text side of paths needs no back-end at all.
TEST(Paths, FileNameFolderAndJoinOnThePlatformsSeparators) {
    // A file directly under the root keeps the separator in its folder, as the bare rest would not
    // name the root: /a.txt gives /. A path ending in a separator has an empty name.
    const struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/games/a.txt", "a.txt", "/games"},
        {"/a.txt", "a.txt", "/"},
        {"a.txt", "a.txt", ""},
        {"/games/", "", "/games"},
        {"/游戏/棋局.txt", "棋局.txt", "/游戏"},
#ifdef _WIN32
        {"c:\\games\\a.txt", "a.txt", "c:\\games"},
        {"c:\\a.txt", "a.txt", "c:\\"},
        {"c:/games/a.txt", "a.txt", "c:/games"},
#else
        {"/games/a\\b.txt", "a\\b.txt", "/games"},  // a backslash is part of a name here
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(String::fromUtf8(c.path)), String::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(ExtractFileDir(String::fromUtf8(c.path)), String::fromUtf8(c.folder)) << c.path;
    }
    const String separator = PathSeparator();
    EXPECT_EQ(JoinPath("/opt/xqboard", "xqcore.hlp"), "/opt/xqboard" + separator + "xqcore.hlp");
    // The root already ends in a separator, so none is added, and an empty folder leaves the name
    // alone rather than turning it into a path from the root.
    EXPECT_EQ(JoinPath("/", "xqcore.hlp"), String("/xqcore.hlp"));
    EXPECT_EQ(JoinPath("", "xqcore.hlp"), String("xqcore.hlp"));
}
