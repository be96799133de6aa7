// SPDX-License-Identifier: GPL-3.0-or-later
// Forms and the application object: the main window and modal dialogs, the message
// boxes owned by the main window, the default error box, the help command.
#pragma once

#include <memory>
#include <vector>

#include "controls.h"
#include "graphics.h"

// Results of modal forms and message boxes, and the message box button sets.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int MB_OK = 0x0;
constexpr int MB_YESNO = 0x4;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Help commands: close the help window; open the help file's topics.
constexpr int HELP_QUIT = 2;
constexpr int HELP_FINDER = 11;

enum TBorderStyle { bsSizeable, bsDialog };

class TButton;
class TMainMenu;

// A top-level window with a client area of fixed size in which the controls are
// placed. A bsDialog form can be shown modally; its close box and Esc give mrCancel.
// The first form created is the application's main window; closing it ends the loop.
class TForm : public TWinControl {
  public:
    explicit TForm(TBorderStyle style = bsSizeable);
    ~TForm() override;

    TNativeWidget* clientWidget() const override;

    String caption() const;
    void setCaption(const String& caption);
    int clientWidth() const;
    int clientHeight() const;
    void setClientSize(int width, int height);
    TMainMenu* menu() const { return menu_; }
    void setMenu(TMainMenu* menu);
    // The window's icon, from pictures of several sizes; empty ones are left out.
    void setIcon(const std::vector<TPicture>& pictures);

    // Shows a bsDialog form modally and returns its modal result (mrCancel when it was
    // closed by its close box or Esc). A DialogResponder answers instead, when one is
    // active. (Shared.)
    int ShowModal();
    int modalResult() const { return modalResult_; }
    // Inside ShowModal, a result other than mrNone closes the form with it. (Shared.)
    void setModalResult(int result);
    // Inside ShowModal: closes the form with mrCancel; else hides the form, and the main
    // form's close ends the message loop. (Shared.)
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    // A form class calls DoCreate at the end of its constructor, once its components
    // exist.
    void DoCreate() { FireEvent(OnCreate, this); }
    // Runs the show handler; the frame does this whenever the form appears.
    void DoShow() { FireEvent(OnShow, this); }

    void setCancelButton(TButton* button) { cancelButton_ = button; }
    TButton* cancelButton() const { return cancelButton_; }

  private:
    // Back-end: runs the modal loop of a bsDialog form until EndModalNative ends it or
    // the person closes the form (then mrCancel); raises Exception for another form.
    int ShowModalNative();
    void EndModalNative(int result);
    // Closes the window outside a modal loop, as its close box would.
    void CloseNative();

    TMainMenu* menu_ = nullptr;
    TButton* cancelButton_ = nullptr;
    int modalResult_ = mrNone;
    bool inModalLoop_ = false;
};

// The form that holds control, or nullptr.
TForm* ParentForm(TControl* control);

class HelpViewer;

// A message box that TApplication::MessageBox has open. The back-end sets handle (its
// own box) once the box is on screen, and reads it back to close it.
struct TOpenMessageBox {
    bool yesNo = false;
    void* handle = nullptr;
};

// Shared: terminated(), title, help file, Terminate, HelpCommand, MessageBox,
// ShowException, the form list. The rest is the back-end's.
class TApplication {
  public:
    struct Native;  // the back-end's application object

    // Creates the widget set's application; there is one TApplication per process.
    TApplication(int& argc, char** argv);
    ~TApplication();

    // Font substitutions and the widget set's own texts in Chinese.
    void Initialize();
    // Creates a form; the first form created becomes the main window.
    template <class Form>
    void CreateForm(Form*& reference) {
        reference = new Form();
    }
    // Shows the main window and runs the message loop until it ends.
    void Run();
    // Ends the message loop (all nested loops included) as soon as control returns to it.
    // While a DialogResponder is active it only records the request.
    void Terminate();
    bool terminated() const { return terminated_; }

    String title() const { return title_; }
    void setTitle(const String& title) { title_ = title; }
    String helpFile() const { return helpFile_; }
    void setHelpFile(const String& helpFile) { helpFile_ = helpFile; }
    // HELP_FINDER (and any other command but HELP_QUIT) opens the help file in the help
    // window; a missing file is reported there.
    bool HelpCommand(int command, int data);
    HelpViewer* helpViewer() const { return helpViewer_.get(); }

    // A modal message box owned by the main window, without icon: MB_OK gives IDOK,
    // MB_YESNO gives IDYES or IDNO.
    int MessageBox(const String& text, const String& caption, int flags);
    // Closes the box MessageBox opened last, if one is open, as if its No button (OK in
    // an OK box) had been pressed: for a question that events have made pointless. A box
    // not yet on screen and the error box are left alone. (Shared; the back-end closes
    // the box.)
    void WithdrawMessageBox();
    // The default error box: the message, caption = the application title, OK.
    void ShowException(const String& message);

    // The program's own full file path.
    String exeName() const;
    TForm* mainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    TNativeWidget* mainWindow() const;

    void addForm(TForm* form) { forms_.push_back(form); }
    void removeForm(TForm* form);

    Native* native() const { return native_.get(); }

  private:
    // Back-end: ends the message loop (all nested loops included).
    void QuitNative();
    // A modal message box owned by the main window, without icon, its buttons "是" and
    // "否" (Yes the default) or "确定" alone: true for Yes. Sets box.handle once the box
    // is on screen, for CloseMessageBoxNative.
    bool MessageBoxNative(const String& text, const String& caption, TOpenMessageBox& box);
    // Closes box, if it is still open, as a press of its button (IDNO or IDOK) would.
    void CloseMessageBoxNative(const TOpenMessageBox& box, int button);
    // The error box: the message with an error icon and OK, caption = title().
    void ErrorBoxNative(const String& message);

    std::unique_ptr<Native> native_;
    std::unique_ptr<HelpViewer> helpViewer_;
    std::vector<TForm*> forms_;
    // The message boxes MessageBox has open, the latest last.
    std::vector<TOpenMessageBox*> openBoxes_;
    String title_;
    String helpFile_;
    bool terminated_ = false;
};

extern TApplication* Application;
