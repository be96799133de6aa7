// SPDX-License-Identifier: GPL-3.0-or-later
// Forms, modal dialogs, message boxes, the default error box, menus, file dialogs,
// timers, help and the dialog responder.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "help_viewer.h"
#include "qt_native.h"
#include "responder.h"
#include "toolkit.h"

namespace {

// A dialog like the settings dialog: a group of two radio buttons, OK and Cancel.
class Dialog : public TForm {
  public:
    // Controls inside the group are placed relative to the group, not to the dialog. The kinds
    // given to the two buttons decide what ShowModal returns: mrOk for bkOK and mrCancel for
    // bkCancel.
    Dialog() : TForm(bsDialog) {
        setCaption(QStringLiteral("设置"));
        setClientSize(255, 135);
        group = new TGroupBox(this);
        group->setBounds(16, 16, 217, 57);
        first = new TRadioButton(group);
        first->setBounds(16, 16, 65, 17);
        second = new TRadioButton(group);
        second->setBounds(104, 16, 89, 17);
        ok = new TBitBtn(this);
        ok->setBounds(24, 96, 75, 25);
        ok->setKind(bkOK);
        cancel = new TBitBtn(this);
        cancel->setBounds(152, 96, 75, 25);
        cancel->setKind(bkCancel);
        OnShow = [this](TObject*) { ++shows; };
    }
    TGroupBox* group;
    TRadioButton* first;
    TRadioButton* second;
    TBitBtn* ok;
    TBitBtn* cancel;
    // Raised by OnShow, so it counts showings and not dialogs: a second ShowModal on the same
    // object brings it to 2.
    int shows = 0;
};

// Runs action once the next modal loop is running.
void whenModal(std::function<void(QWidget*)> action) {
    // The timer fires when an event loop next runs, which is the one inside the blocking call that
    // follows. So whenModal has to come before ShowModal, MessageBox or Execute, and the action
    // has to close the window or that call will not return. The action is copied into the timer
    // because whenModal itself has returned by then; what a caller captures by reference lives on
    // while it waits in the blocking call.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This form is made before any other in the test, which is what makes it the main form. It
        // is left hidden here; tests that need it on the screen show it themselves.
        main = new TForm;
        main->setCaption(QStringLiteral("Qivora"));
        main->setClientSize(575, 442);
    }
    void TearDown() override { delete main; }
    TForm* main = nullptr;
};

}  // namespace

TEST_F(FormsTest, FirstFormIsTheMainWindowAndClientAreaHasExactSize) {
    // Being created is enough to become the main form; nothing has been shown yet.
    EXPECT_EQ(Application->mainForm(), main);
    auto* menu = new TMainMenu(main);
    auto* top = new TMenuItem(main);
    top->setCaption(QStringLiteral(" 游  戏 "));
    menu->Add(top);
    main->setMenu(menu);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    EXPECT_EQ(main->clientWidth(), 575);
    EXPECT_EQ(main->clientHeight(), 442);
    EXPECT_EQ(main->clientWidget()->size(), QSize(575, 442));
    const int menuHeight = MenuBarOf(menu)->height();
    EXPECT_GT(menuHeight, 0);
    // The menu bar's height is added to the window and not taken from the client area: a bar 22
    // high would give a window of 575 by 464, with the client area starting at 22.
    EXPECT_EQ(main->widget()->size(), QSize(575, 442 + menuHeight));
    EXPECT_EQ(main->clientWidget()->y(), menuHeight);
}

TEST_F(FormsTest, ModalDialogClosesWithTheButtonsResult) {
    Dialog dialog;
    whenModal([&](QWidget* modal) {
        EXPECT_EQ(modal, dialog.widget());
        // This runs inside ShowModal, while the dialog is open. The choice made here must still be
        // readable after the dialog has closed, as the settings are read from its controls
        // afterwards.
        dialog.second->setChecked(true);
        QTest::mouseClick(dialog.ok->widget(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_TRUE(dialog.second->checked());
    EXPECT_FALSE(dialog.first->checked());
    EXPECT_FALSE(dialog.visible());

    // The same dialog object is shown again: closing hides it without destroying it, and the new
    // result must not be left over from the first run.
    whenModal([&](QWidget*) { QTest::mouseClick(dialog.cancel->widget(), Qt::LeftButton); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(dialog.shows, 2);
}

TEST_F(FormsTest, CloseBoxEscAndEnterOfAModalDialog) {
    Dialog dialog;
    // Closing the window goes through no button, yet must give the same result as Cancel. The two
    // keys below are sent to the dialog's window and not to a button, so the buttons' kinds have
    // to make Escape and Return work from there.
    whenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST_F(FormsTest, RadioButtonsExcludeEachOtherAndCanBothBeOff) {
    Dialog dialog;
    EXPECT_FALSE(dialog.first->checked());
    EXPECT_FALSE(dialog.second->checked());
    dialog.first->setChecked(true);
    dialog.second->setChecked(true);
    EXPECT_FALSE(dialog.first->checked());
    // Qt itself refuses to uncheck the checked button of an exclusive group, so reaching the state
    // with both off takes more than passing the call on to a QRadioButton.
    dialog.second->setChecked(false);
    EXPECT_FALSE(dialog.second->checked());
    EXPECT_FALSE(dialog.first->checked());
}

TEST_F(FormsTest, MessageBoxIsOwnedByTheMainWindowWithChineseButtons) {
    main->Show();
    QStringList seen;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), main->widget());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("信息"));
        EXPECT_EQ(box->text(), QStringLiteral("重新开始游戏?"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        // The order of the buttons in the box depends on the platform's style, so the labels are
        // collected here and sorted before they are compared. The sort goes by code point, which
        // puts U+5426 (No) before U+662F (Yes).
        for (QAbstractButton* button : box->buttons()) seen << button->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        Application->MessageBox(QStringLiteral("重新开始游戏?"), QStringLiteral("信息"), MB_YESNO),
        IDNO);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));

    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("确定"));
        box->buttons().front()->click();
    });
    EXPECT_EQ(Application->MessageBox(QStringLiteral("电脑拒绝了您的求和要求."),
                                      QStringLiteral("信息"), MB_OK),
              IDOK);
}

TEST_F(FormsTest, ExceptionEscapingAHandlerGoesToTheDefaultErrorBox) {
    auto* panel = new TPanel(main);
    auto* button = new TSpeedButton(panel);
    button->setBounds(0, 0, 60, 20);
    int after = 0;
    // "x1" is no number, so StrToInt throws out of the handler. The exception must be caught
    // before it reaches Qt's event code, and its message shown in a box.
    button->OnClick = [](TObject*) { StrToInt(QStringLiteral("x1")); };
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    QString caption, text;
    // Queued before the click, because the error box opens inside the mouseClick call below and
    // holds it until the box is closed.
    whenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->buttons().front()->click();
    });
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    EXPECT_EQ(caption, Application->title());
    EXPECT_TRUE(text.contains(QStringLiteral("x1"))) << text.toStdString();
    // The program goes on: the next event is handled as usual.
    button->OnClick = [&](TObject*) { ++after; };
    // The new handler must run exactly once, which shows that the earlier exception left the
    // button and the event handling in working order.
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    EXPECT_EQ(after, 1);
}

TEST_F(FormsTest, ResponderAnswersAndRecordsEveryBox) {
    // While this object exists, boxes are answered from its script and recorded instead of being
    // shown, so no whenModal is needed.
    DialogResponder responder;
    responder.answerMessage(IDYES);
    EXPECT_EQ(
        Application->MessageBox(QStringLiteral("重新开始游戏?"), QStringLiteral("信息"), MB_YESNO),
        IDYES);
    EXPECT_EQ(Application->MessageBox(QStringLiteral("您已经认输了,请继续努力."),
                                      QStringLiteral("信息"), MB_OK),
              IDOK);
    // FireEvent is called directly, without any control, to show that catching the exception and
    // reporting it happen there. The box's text is the exception's own message.
    FireEvent(TNotifyEvent([](TObject*) { throw EConvertError(QStringLiteral("坏数字")); }),
              nullptr);
    ASSERT_EQ(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("message"));
    // The record holds the fixed names "Yes" and "No", not the Chinese labels that a real box
    // shows.
    EXPECT_EQ(responder.shown()[0].buttons, (std::vector<String>{"Yes", "No"}));
    EXPECT_EQ(responder.shown()[1].text, QStringLiteral("您已经认输了,请继续努力."));
    EXPECT_EQ(responder.shown()[1].buttons, (std::vector<String>{"OK"}));
    EXPECT_EQ(responder.shown()[2].kind, QStringLiteral("error"));
    EXPECT_EQ(responder.shown()[2].caption, Application->title());
    EXPECT_EQ(responder.shown()[2].text, QStringLiteral("坏数字"));
    // One answer was scripted for three boxes: the question used it, while the box with just an OK
    // button and the error box neither took an answer nor counted as unanswered.
    EXPECT_EQ(responder.unanswered(), 0);
    EXPECT_EQ(responder.pendingAnswers(), 0);

    // A question without a scripted answer is counted and answered No.
    EXPECT_EQ(Application->MessageBox(QStringLiteral("?"), QStringLiteral("信息"), MB_YESNO), IDNO);
    EXPECT_EQ(responder.unanswered(), 1);
}

TEST_F(FormsTest, ResponderShowsModalFormsAndLetsTheScriptAct) {
    Dialog dialog;
    DialogResponder responder;
    // With mrNone the answer itself does not close the form; the result comes from what the script
    // does, here mrOk through the click on the OK button. The cast holds because the one form
    // shown in this test is a Dialog.
    responder.answerForm(mrNone, [](TForm& form) {
        auto& d = static_cast<Dialog&>(form);
        d.first->setChecked(true);
        d.ok->Click();
    });
    // Answers are used in the order they were queued, so this one, which has no script, goes to
    // the second ShowModal and closes it with mrCancel.
    responder.answerForm(mrCancel);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(dialog.first->checked());
    // OnShow runs under the responder as well, so code that fills a form there is exercised too.
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(dialog.shows, 2);
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("form"));
    EXPECT_EQ(responder.shown()[0].caption, QStringLiteral("设置"));
    // A form where a message was scripted: counted, closed with mrCancel, script kept.
    responder.answerMessage(IDYES);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(responder.unanswered(), 1);
    EXPECT_EQ(responder.pendingAnswers(), 1);
}

TEST_F(FormsTest, FileDialogsThroughTheResponder) {
    DialogResponder responder;
    TOpenDialog open(main);
    TSaveDialog save(main);
    responder.answerFile(QStringLiteral("/tmp/game1"));
    // Stands for a dialog closed without a choice. The answers go by the order of Execute calls
    // and not by the kind of dialog: save runs first and takes the path, open gets this one and
    // returns false.
    responder.answerFile(QString());
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.fileName(), QStringLiteral("/tmp/game1"));
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.fileName(), QString());
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(responder.shown()[1].kind, QStringLiteral("open"));
}

TEST_F(FormsTest, RealFileDialogsAreQtsOwnAndSaveDoesNotAskBeforeReplacing) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old"));
    // Saving an empty list serves just to put a file on disk for the dialogs to find.
    TStrings().SaveToFile(existing);
    main->Show();
    TSaveDialog save(main);
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("另存为"));
        dialog->selectFile(existing);
        // QFileDialog declares accept as protected while QDialog has it public, hence the cast.
        // The call is virtual, so the file dialog's own checks still run.
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.fileName(), existing);

    // The open dialog does not take the name of a file that does not exist: it stays
    // open (Qt says so in a box of its own, closed here); it takes one that exists.
    TOpenDialog open(main);
    const QString missing = dir.filePath(QStringLiteral("missing"));
    bool stayedOpen = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打开"));
        dialog->selectFile(missing);
        // Qt's warning about the name is modal over the dialog: closed at once.
        QTimer::singleShot(0, [] {
            // Queued before accept, because the warning runs its own loop inside that call and
            // would hold it. The check for a QMessageBox matters: if no warning came up, the
            // active modal window would be the file dialog itself, which must not be rejected
            // here.
            if (QWidget* warning = QApplication::activeModalWidget()) {
                if (qobject_cast<QMessageBox*>(warning)) static_cast<QDialog*>(warning)->reject();
            }
        });
        static_cast<QDialog*>(dialog)->accept();
        // By now accept has returned with the missing name refused, so the dialog must still be
        // visible. The next accept, with an existing file, closes it.
        stayedOpen = dialog->isVisible();
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(open.Execute());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(open.fileName(), existing);

    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(open.Execute());
    // A cancelled dialog leaves the name from the last confirmed one in place.
    EXPECT_EQ(open.fileName(), existing);
}

TEST_F(FormsTest, MenuItemsRunTheirHandlerAndKeepTheirCheckMark) {
    auto* menu = new TMainMenu(main);
    auto* options = new TMenuItem(main);
    options->setCaption(QStringLiteral("  选  项 "));
    auto* low = new TMenuItem(main);
    low->setCaption(QStringLiteral(" 初  级"));
    auto* line = new TMenuItem(main);
    // A caption of a single dash turns the item into a separator, as the check of the second
    // action below shows.
    line->setCaption(QStringLiteral("-"));
    auto* high = new TMenuItem(main);
    high->setCaption(QStringLiteral(" 高  级"));
    options->Add(low);
    options->Add(line);
    options->Add(high);
    menu->Add(options);
    main->setMenu(menu);
    low->setChecked(true);

    std::vector<TObject*> clicked;
    low->OnClick = [&](TObject* sender) { clicked.push_back(sender); };
    high->OnClick = [&](TObject* sender) { clicked.push_back(sender); };
    // Triggering a checkable QAction normally flips its mark, which would clear the first item and
    // set the other. Here both marks must stay as they were, so changing them is left to the
    // handlers.
    ActionOf(low)->trigger();
    ActionOf(high)->trigger();
    EXPECT_EQ(clicked, (std::vector<TObject*>{low, high}));
    EXPECT_TRUE(low->checked());
    EXPECT_TRUE(ActionOf(low)->isChecked());
    EXPECT_FALSE(high->checked());
    EXPECT_FALSE(ActionOf(high)->isChecked());

    ASSERT_NE(MenuOf(options), nullptr);
    const QList<QAction*> actions = MenuOf(options)->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral(" 初  级"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(MenuBarOf(menu)->actions().front()->text(), QStringLiteral("  选  项 "));
}

TEST(Timer, ManualSteppingDeliversTicksOnlyWhileEnabled) {
    // The switch is static and applies to timers in general, so it has to be turned off again at
    // the end, or the timers of later tests would not tick by themselves.
    TTimer::setManualStepping(true);
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.enabled());
    timer.setEnabled(false);
    timer.setInterval(50);
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    // Step returns whether a tick was delivered: false while the timer is disabled, true for the
    // two calls after it is enabled.
    EXPECT_FALSE(timer.Step());
    timer.setEnabled(true);
    EXPECT_TRUE(timer.Step());
    EXPECT_TRUE(timer.Step());
    // No tick arrives by itself while stepping is manual.
    QTest::qWait(120);
    // At an interval of 50 ms, the wait of 120 ms would have added two ticks if the timer ran by
    // itself, giving 4 instead of 2.
    EXPECT_EQ(ticks, 2);
    TTimer::setManualStepping(false);
}

TEST(Timer, RunningTimerTicksInTheMessageLoopUntilDisabled) {
    TTimer timer(nullptr);
    timer.setInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        // The timer is disabled from inside its own handler, and that has to take effect at once.
        // The 50 ms wait afterwards leaves room for about five more ticks, none of which may
        // arrive.
        if (++ticks == 3) timer.setEnabled(false);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(ticks, 3);
}

TEST(Application, HelpCommandShowsTheHelpFileOrSaysItIsMissing) {
    QTemporaryDir dir;
    const QString help = dir.filePath(QStringLiteral("xqcore.hlp"));
    {
        // The inner block closes the file, which writes out its contents before HelpCommand reads
        // it. Despite the .hlp name the content is HTML, and the viewer's text is searched for a
        // word from its paragraph.
        QFile file(help);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("<html><body><h1>中国象棋 帮助</h1><p>走法</p></body></html>").toUtf8());
    }
    Application->setHelpFile(help);
    EXPECT_TRUE(Application->HelpCommand(HELP_FINDER, 0));
    ASSERT_NE(Application->helpViewer(), nullptr);
    EXPECT_TRUE(Application->helpViewer()->visible());
    EXPECT_TRUE(Application->helpViewer()->shownText().contains(QStringLiteral("走法")));

    Application->setHelpFile(dir.filePath(QStringLiteral("none.hlp")));
    {
        // The responder is limited to this block, so that it records just the one help request.
        // The record's caption is the path of the help file, even though that file does not exist.
        DialogResponder responder;
        Application->HelpCommand(HELP_FINDER, 0);
        ASSERT_EQ(responder.shown().size(), 1u);
        EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("help"));
        EXPECT_EQ(responder.shown()[0].caption, dir.filePath(QStringLiteral("none.hlp")));
    }
    // The same viewer object serves on: a missing file replaces its text with a message, and
    // HELP_QUIT hides the window without destroying the object, so it can still be asked whether
    // it is visible.
    EXPECT_TRUE(Application->helpViewer()->shownText().contains(QStringLiteral("找不到帮助文件")));
    Application->HelpCommand(HELP_QUIT, 0);
    EXPECT_FALSE(Application->helpViewer()->visible());
}

// The help window closes without a window manager's help: by its close button "关闭"
// and by the Escape key, wherever the focus is in it.
TEST(Application, HelpWindowClosesByItsButtonAndByEscape) {
    QTemporaryDir dir;
    // A missing file is enough here, as the test is about closing the window and not about its
    // text.
    Application->setHelpFile(dir.filePath(QStringLiteral("none.hlp")));
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "button" : "Escape");
        // On the second pass this also shows that a window closed by its button can be opened
        // again.
        Application->HelpCommand(HELP_FINDER, 0);
        HelpViewer* viewer = Application->helpViewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->native()->window.get()));
        ASSERT_TRUE(viewer->visible());
        EXPECT_EQ(viewer->native()->closeButton->text(), QStringLiteral("关闭"));
        if (way == 0) {
            QTest::mouseClick(viewer->native()->closeButton, Qt::LeftButton);
        } else {
            viewer->native()->window.get()->activateWindow();
            // The key goes to the text browser and not to the window, so Escape must work even
            // when a child that handles keys itself has the focus.
            QTest::keyClick(viewer->native()->browser, Qt::Key_Escape);
        }
        EXPECT_FALSE(viewer->visible());
    }
}

TEST(Application, TerminateEndsTheMessageLoopFromAHandler) {
    TTimer timer(nullptr);
    timer.setInterval(1);
    timer.OnTimer = [](TObject*) { Application->Terminate(); };
    QTimer guard;  // ends a loop that Terminate failed to end
    guard.setSingleShot(true);
    bool guardFired = false;
    // The guard ends the loop with code 1, so a failed Terminate shows up both in the value exec
    // returns and in the flag, instead of hanging the test run.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guardFired = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(guardFired);
    EXPECT_TRUE(Application->terminated());
}

// A form whose layout places it partly off the screen opens moved as little as needed
// to lie on the screen that holds that place; one that fits stays where it was put.
TEST_F(FormsTest, FormOpensOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // This place must fit as it is, which needs an available area reaching to at least 712 across
    // and 522 down: 137 + 575 and 80 + 442, plus any window frame.
    main->setLeft(137);
    main->setTop(80);
    Dialog dialog;
    // Leaves about 100 pixels for a dialog 255 wide and 50 for one 135 high. If the area's right
    // edge is 1919, the dialog is asked for at 1819 and would end at 2073, so without a frame it
    // has to move left by 154, to 1665.
    dialog.setLeft(area.right() - 100);
    dialog.setTop(area.bottom() - 50);
    main->Show();
    dialog.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.widget()));
    EXPECT_EQ(main->widget()->pos(), QPoint(137, 80));
    const QRect placed = dialog.widget()->frameGeometry();
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    // Lying inside the area is not enough: touching both edges exactly shows that the dialog was
    // moved no further than necessary. The frame is included, so the title bar and borders are on
    // the screen too.
    EXPECT_EQ(placed.right(), area.right());
    EXPECT_EQ(placed.bottom(), area.bottom());
    dialog.widget()->hide();
}
