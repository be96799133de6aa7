// SPDX-License-Identifier: GPL-3.0-or-later
// Forms and the application in the page: the main form fills the page's window (its
// client area is the element #xqboard, under the menu bar); a dialog form and a message
// box lie over it, modal, each running a nested loop of the program that yields to the
// browser, with the timers still ticking.
#include "forms.h"

#include <cstdint>

#include "files.h"
#include "help_viewer.h"
#include "menus.h"
#include "std_controls.h"
#include "texts.h"
#include "web_native.h"

TForm::TForm(TBorderStyle style)
    : TWinControl(nullptr, new WebWidget(xq_new_form(style == bsDialog))) {
    native()->dialog = style == bsDialog;
    native()->visible = false;
    const bool first = Application && Application->mainForm() == nullptr;
    if (first && !native()->dialog) xq_set_main_form(widget()->id);
    setFont(TFont{});
    if (Application) Application->addForm(this);
}

TForm::~TForm() {
    web::PopModal(this);
    if (Application) Application->removeForm(this);
}

WebWidget* TForm::clientWidget() const {
    return widget();  // page.js puts children into the frame's client element
}

String TForm::caption() const {
    return native()->text;
}
void TForm::setCaption(const String& caption) {
    native()->text = caption;
    xq_set_caption(widget()->id, caption.c_str());
}
int TForm::clientWidth() const {
    return native()->clientWidth;
}
int TForm::clientHeight() const {
    return native()->clientHeight;
}
void TForm::setClientSize(int width, int height) {
    native()->clientWidth = width;
    native()->clientHeight = height;
    xq_set_client_size(widget()->id, width, height);
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    if (menu) xq_set_menu_bar(widget()->id, menu->native()->id);
}

// The page's icon: the 32-pixel picture, else the first there is.
void TForm::setIcon(const std::vector<TPicture>& pictures) {
    const TPicture* chosen = nullptr;
    for (const TPicture& picture : pictures) {
        if (picture.isEmpty()) continue;
        if (chosen == nullptr || picture.width() == 32) chosen = &picture;
    }
    if (chosen != nullptr) xq_set_icon(widget()->id, chosen->native()->id);
}

int TForm::ShowModalNative() {
    if (!native()->dialog) {
        throw Exception(String(texts::kNotModal).arg(caption()));
    }
    native()->modalEnded = false;
    native()->modalResult = mrCancel;
    web::PushModal(this);
    Show();
    web::RunUntil([this] { return native()->modalEnded; });
    web::PopModal(this);
    Hide();
    return native()->modalEnded ? native()->modalResult : mrCancel;
}

void TForm::EndModalNative(int result) {
    native()->modalEnded = true;
    native()->modalResult = result;
}

void TForm::CloseNative() {
    if (Application && Application->mainForm() == this) {
        Application->Terminate();
        return;
    }
    Hide();
}

TApplication::TApplication(int& argc, char** argv) : native_(std::make_unique<Native>()) {
    (void)argc;
    (void)argv;
    Application = this;
}

TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();
    helpViewer_.reset();
    Application = nullptr;
}

// The page has loaded the fonts and speaks Chinese by itself (index.html).
void TApplication::Initialize() {}

void TApplication::Run() {
    if (terminated_) return;
    if (TForm* form = mainForm()) form->Show();
    web::RunUntil([] { return false; });
    xq_page_ended("游戏已结束。重新载入本页即可再玩。");
}

void TApplication::QuitNative() {
    // Every loop of the program checks terminated() at each turn.
}

String TApplication::exeName() const {
    return JoinPath(ProgramFolder(), "xqboard");
}

bool TApplication::MessageBoxNative(const String& text, const String& caption,
                                    TOpenMessageBox& box) {
    const int id = xq_open_box(caption.c_str(), text.c_str(), box.yesNo, 0);
    box.handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
    web::RunUntil([id] { return xq_box_answer(id) >= 0; });
    const int answer = xq_box_answer(id);
    if (answer < 0) xq_answer_box(id, 0);  // the program is ending
    box.handle = nullptr;
    xq_free(id);
    return answer == 1;
}

void TApplication::CloseMessageBoxNative(const TOpenMessageBox& box, int button) {
    if (box.handle == nullptr) return;
    const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(box.handle));
    xq_answer_box(id, button == IDYES ? 1 : 0);
}

void TApplication::ErrorBoxNative(const String& message) {
    const int box = xq_open_box(title_.c_str(), message.c_str(), 0, 1);
    web::RunUntil([box] { return xq_box_answer(box) >= 0; });
    xq_free(box);
}
