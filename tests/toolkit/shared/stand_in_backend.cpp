// SPDX-License-Identifier: GPL-3.0-or-later
// The back-end's side of the toolkit, as far as the shared logic reaches it, over the
// stand-in. No widget is ever made: a control's native widget is nullptr.
#include "stand_in_backend.h"

#include "help_viewer.h"

namespace standin {

Backend& backend() {
    static Backend instance;
    return instance;
}

void Reset() {
    backend() = Backend();
}

namespace {

std::string Utf8(const String& text) {
    return text.toStdString();
}

void Record(const std::string& call) {
    backend().calls.push_back(call);
}

}  // namespace
}  // namespace standin

using standin::backend;
using standin::Record;
using standin::Utf8;

// Files.

bool PathExists(const String& path) {
    return IsRegularFile(path) || IsFolder(path);
}
bool IsRegularFile(const String& path) {
    return backend().files.count(Utf8(path)) > 0;
}
bool IsFolder(const String& path) {
    return backend().folders.count(Utf8(path)) > 0;
}
long long FileSize(const String& path) {
    const auto file = backend().files.find(Utf8(path));
    return file == backend().files.end() ? -1 : static_cast<long long>(file->second.size());
}
std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    const auto failure = backend().failing.find(Utf8(path));
    if (failure != backend().failing.end()) {
        throw EFOpenError(String::fromStdString(failure->second));
    }
    const auto file = backend().files.find(Utf8(path));
    if (file == backend().files.end()) throw EFOpenError("no such file");
    return file->second.substr(0, maxBytes);
}
void WriteFileBytes(const String& path, const std::string& bytes) {
    const auto failure = backend().failing.find(Utf8(path));
    if (failure != backend().failing.end()) {
        throw EFCreateError(String::fromStdString(failure->second));
    }
    backend().files[Utf8(path)] = bytes;
}
// The stand-in's paths are absolute already.
String AbsolutePath(const String& path) {
    return path;
}
String ProgramFolder() {
    return String::fromStdString(backend().program);
}
String HomeFolder() {
    return String::fromStdString(backend().home);
}
String DocumentsFolder() {
    return String::fromStdString(backend().documents);
}

// Controls, with no widget.

struct TControl::Native {};

TControl::TControl(TWinControl* parent, TNativeWidget*)
    : TComponent(parent), native_(std::make_unique<Native>()), parent_(parent) {}
TControl::~TControl() = default;
TNativeWidget* TControl::widget() const {
    return nullptr;
}
void TControl::setWidth(int) {}
void TControl::setHeight(int) {}

// Forms and the application.

TForm::TForm(TBorderStyle) : TWinControl(nullptr, nullptr) {
    if (Application) Application->addForm(this);
}
TForm::~TForm() {
    if (Application) Application->removeForm(this);
}
TNativeWidget* TForm::clientWidget() const {
    return nullptr;
}
String TForm::caption() const {
    return "form";
}

// The loop ends with the result the form was given while it ran, else with what the
// test's loop returns.
int TForm::ShowModalNative() {
    const int returned = backend().modalLoop ? backend().modalLoop(*this) : mrCancel;
    return modalResult() != mrNone ? modalResult() : returned;
}
void TForm::EndModalNative(int result) {
    Record("end-modal " + std::to_string(result));
}
void TForm::CloseNative() {
    Record("close");
}

struct TApplication::Native {};

TApplication::TApplication(int&, char**) : native_(std::make_unique<Native>()) {
    Application = this;
}
TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();
    helpViewer_.reset();
    Application = nullptr;
}
void TApplication::QuitNative() {
    Record("quit");
}
bool TApplication::MessageBoxNative(const String& text, const String& caption, bool yesNo) {
    Record("message " + Utf8(caption) + "|" + Utf8(text) + "|" + (yesNo ? "yes/no" : "ok"));
    return backend().answerYes;
}
void TApplication::WithdrawMessageBoxNative() {
    Record("withdraw");
}
void TApplication::ErrorBoxNative(const String& message) {
    Record("error " + Utf8(title_) + "|" + Utf8(message));
}

struct HelpViewer::Native {
    bool visible = false;
};

HelpViewer::HelpViewer() : native_(std::make_unique<Native>()) {}
HelpViewer::~HelpViewer() = default;
void HelpViewer::Open(const String& fileName, const String& title) {
    native_->visible = true;
    Record("help-open " + Utf8(fileName) + "|" + Utf8(title));
}
void HelpViewer::Close() {
    native_->visible = false;
    Record("help-close");
}
bool HelpViewer::visible() const {
    return native_->visible;
}

// Dialogs.

bool TOpenDialog::ExecuteNative(String* chosen) {
    Record("file-dialog " + Utf8(StartFolder()) + "|" + Utf8(ExtractFileName(fileName())));
    auto& answers = backend().fileAnswers;
    if (answers.empty()) return false;
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    *chosen = String::fromStdString(*answer);
    return true;
}

// Pictures, image controls, text boxes and timers, as far as the shared code uses them.

struct TPicture::Native {};

TPicture::TPicture() : native_(std::make_unique<Native>()) {}
TPicture::TPicture(const TPicture&) : TPicture() {}
TPicture::~TPicture() = default;
bool TPicture::isEmpty() const {
    return true;
}
int TPicture::width() const {
    return 0;
}
int TPicture::height() const {
    return 0;
}
TPicture& TPicture::operator=(const TPicture&) {
    return *this;
}
void TImage::Invalidate() {}
void TMemo::showLines() {}
// The destructor is TMemo's first out-of-line virtual: defining it emits the class's type
// information, which the shared code's sanitizer build (its vptr checks) refers to.
TMemo::~TMemo() = default;

struct TTimer::Native {};

TTimer::TTimer(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    restart();
}
TTimer::~TTimer() = default;
void TTimer::restart() {
    const bool running = enabled_ && interval_ > 0 && !manualStepping();
    Record(std::string("timer ") + (running ? "running" : "stopped"));
}
