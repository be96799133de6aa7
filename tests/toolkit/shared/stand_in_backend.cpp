// SPDX-License-Identifier: GPL-3.0-or-later
// The back-end's side of the toolkit, as far as the shared logic reaches it, over the
// stand-in. No widget is ever made: a control's native widget is nullptr, and what the
// shared code asked to make is kept in the stand-in.
#include "stand_in_backend.h"

#include "help_viewer.h"
#include "texts.h"

namespace standin {

// Holds the single state through which tests and toolkit meet. Tests put files, folders, answers
// and hooks into it; the native functions below read them and append a line to its calls for
// requests worth checking. Control runs from a shared method such as MessageBox to its Native
// counterpart here, which may call back into the test through a hook before it returns. The same
// object lives for the whole run, so state passes from test to test unless Reset is called first.
Backend& backend() {
    static Backend instance;
    return instance;
}

void Reset() {
    // Assigns into the same object, so references to it stay good. Toolkit statics such as the
    // global Application or manual stepping are not touched.
    backend() = Backend();
}

namespace {

std::string Utf8(const String& text) {
    return text.toStdString();
}

void Record(const std::string& call) {
    backend().calls.push_back(call);
}

// Gives a system colour its role, so that expected strokes read as light or shadow. The first
// match wins, and any other colour is written as its four channels, for example 16,32,48,255.
std::string ColourName(TColor colour) {
    if (colour == kButtonFace) return "face";
    if (colour == kButtonText) return "text";
    if (colour == kButtonLight) return "light";
    if (colour == kButtonShadow) return "shadow";
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
           std::to_string(colour.b) + "," + std::to_string(colour.a);
}

// Position first, then size: left 0, top 19, width 60 and height 1 give 0,19 60x1.
std::string Place(const TRect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

TNativeWidget* Make(const std::string& kind, TWidgetPainter paint, TMouseHandlers mouse) {
    // Keeps the callbacks in order of creation, so a test finds the latest widget at the back and
    // can paint it or send it mouse events by hand.
    backend().widgets.push_back({kind, std::move(paint), std::move(mouse)});
    return nullptr;
}

}  // namespace
}  // namespace standin

using standin::backend;
using standin::ColourName;
using standin::Place;
using standin::Record;
using standin::Utf8;

// Files.

bool PathExists(const String& path) {
    return IsRegularFile(path) || IsFolder(path);
}
bool IsRegularFile(const String& path) {
    return backend().files.count(Utf8(path)) > 0;
}
// Folders are listed on their own: a file /games/a.txt does not make /games a folder.
bool IsFolder(const String& path) {
    return backend().folders.count(Utf8(path)) > 0;
}
long long FileSize(const String& path) {
    const auto file = backend().files.find(Utf8(path));
    // -1 tells a missing file from an empty one, whose size is 0.
    return file == backend().files.end() ? -1 : static_cast<long long>(file->second.size());
}
std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    // Looked up before the file itself, so a scripted failure also hits a file that exists.
    const auto failure = backend().failing.find(Utf8(path));
    if (failure != backend().failing.end()) {
        throw EFOpenError(String::fromStdString(failure->second));
    }
    const auto file = backend().files.find(Utf8(path));
    if (file == backend().files.end()) throw EFOpenError("no such file");
    // Gives at most maxBytes from the start, and a shorter file whole.
    return file->second.substr(0, maxBytes);
}
void WriteFileBytes(const String& path, const std::string& bytes) {
    // Checked before anything is stored, so a failed write leaves the old contents in place.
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

// Controls, with no widget: the geometry and the flags are kept here.

struct TControl::Native {
    // Changes to bounds and visibility are neither recorded nor counted as repaints, so tests can
    // place controls without disturbing the call list.
    TRect bounds;
    bool visible = true;
};

TControl::TControl(TWinControl* parent, TNativeWidget*)
    : TComponent(parent), native_(std::make_unique<Native>()), parent_(parent) {}
TControl::~TControl() = default;
TNativeWidget* TControl::widget() const {
    return nullptr;
}
int TControl::left() const {
    return native_->bounds.left;
}
int TControl::top() const {
    return native_->bounds.top;
}
int TControl::width() const {
    return native_->bounds.width;
}
int TControl::height() const {
    return native_->bounds.height;
}
void TControl::setLeft(int left) {
    native_->bounds.left = left;
}
void TControl::setTop(int top) {
    native_->bounds.top = top;
}
void TControl::setWidth(int width) {
    native_->bounds.width = width;
}
void TControl::setHeight(int height) {
    native_->bounds.height = height;
}
void TControl::setBounds(int left, int top, int width, int height) {
    native_->bounds = {left, top, width, height};
}
bool TControl::visible() const {
    return native_->visible;
}
void TControl::setVisible(bool visible) {
    native_->visible = visible;
}
void TControl::setFont(const TFont& font) {
    font_ = font;
}

// A push button keeps only whether it is the default one.
TButton::TButton(TWinControl* parent) : TControl(parent, nullptr) {}
void TButton::setDefault(bool isDefault) {
    // Recorded at each call, even when the value stays the same.
    Record(std::string("default ") + (isDefault ? "on" : "off"));
}

// The native things of the shared components.

namespace widgetset {

TColor SystemColour(TSystemColour colour) {
    // Without a default label, compilers can warn when a new enumerator is not handled. The return
    // below covers values outside the enumeration.
    switch (colour) {
        case TSystemColour::ButtonFace:
            return standin::kButtonFace;
        case TSystemColour::ButtonText:
            return standin::kButtonText;
        case TSystemColour::ButtonLight:
            return standin::kButtonLight;
        case TSystemColour::ButtonShadow:
            return standin::kButtonShadow;
    }
    return clBlack;
}
TNativeWidget* NewPaintedWidget(TWidgetPainter paint, TMouseHandlers mouse) {
    return standin::Make("painted", std::move(paint), std::move(mouse));
}
TNativeWidget* NewPictureWidget(const TImage*, TMouseHandlers mouse) {
    return standin::Make("picture", nullptr, std::move(mouse));
}
TNativeWidget* NewContainerWidget(TWidgetPainter paintFrame) {
    // A container gets a painter for its frame but no mouse handlers.
    return standin::Make("container", std::move(paintFrame), {});
}
void InvalidateWidget(TNativeWidget*) {
    // Only the number of requests is kept, whole or partial alike, so a test compares the count
    // before and after a change.
    ++backend().invalidated;
}
void InvalidateWidgetRect(TNativeWidget*, const TRect&) {
    ++backend().invalidated;
}
void SetButtonGlyph(TNativeWidget*, TBitBtnKind kind) {
    // The number is the kind's enumerator value, as in glyph 1 for bkOK.
    Record("glyph " + std::to_string(kind));
}

}  // namespace widgetset

// Forms and the application.

TForm::TForm(TBorderStyle) : TWinControl(nullptr, nullptr) {
    // Registration is what lets the application delete forms nobody else has deleted. With no
    // application, the form belongs to its creator alone.
    if (Application) Application->addForm(this);
}
TForm::~TForm() {
    // Takes the form off the list however it is deleted, so the application does not delete it a
    // second time.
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
    // Without a scripted loop the form acts as if cancelled at once.
    const int returned = backend().modalLoop ? backend().modalLoop(*this) : mrCancel;
    // A result already set wins, so the form has to enter with mrNone for the loop's return value
    // to count.
    return modalResult() != mrNone ? modalResult() : returned;
}
void TForm::EndModalNative(int result) {
    // Only notes the request. The test's loop function is not interrupted and runs to its own
    // return.
    Record("end-modal " + std::to_string(result));
}
void TForm::CloseNative() {
    Record("close");
}

struct TApplication::Native {};

TApplication::TApplication(int&, char**) : native_(std::make_unique<Native>()) {
    // There is one global pointer, and the destructor clears it, so one application must be gone
    // before the next is made.
    Application = this;
}
// Forms go first, the last one first, while Application is still set: each form's destructor uses
// it to leave forms_. Were the pointer cleared earlier, the list would never shrink and the loop
// would delete the same form again.
TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();
    helpViewer_.reset();
    Application = nullptr;
}
void TApplication::QuitNative() {
    Record("quit");
}
// A box's handle is its caption, and what closed it.
namespace {
struct StandInBox {
    std::string caption;
    // 0 means nobody closed the box; otherwise it holds the button it was closed with.
    int closedBy = 0;
};
}  // namespace

bool TApplication::MessageBoxNative(const String& text, const String& caption,
                                    TOpenMessageBox& open) {
    Record("message " + Utf8(caption) + "|" + Utf8(text) + "|" + (open.yesNo ? "yes/no" : "ok"));
    StandInBox box{Utf8(caption)};
    // Must be set before the hook runs, so that a withdrawal from inside the hook finds the box.
    // It points to a local and is valid only until this method returns.
    if (backend().boxOnScreen) open.handle = &box;
    if (backend().whileBoxOpen) backend().whileBoxOpen(box.caption);
    // A withdrawal beats the standing answer. Both IDNO and IDOK come back as false, and the
    // shared code turns that into IDOK for an OK box.
    if (box.closedBy != 0) return box.closedBy == IDYES;
    return backend().answerYes;
}
void TApplication::CloseMessageBoxNative(const TOpenMessageBox& open, int button) {
    // The handle is used unchecked, so callers must pass only a box whose handle has been set and
    // whose MessageBoxNative is still running.
    auto* box = static_cast<StandInBox*>(open.handle);
    box->closedBy = button;
    Record("close-box " + box->caption + "|" + (button == IDNO ? "IDNO" : "IDOK"));
}
void TApplication::ErrorBoxNative(const String& message) {
    Record("error " + Utf8(title_) + "|" + Utf8(message));
}

struct HelpViewer::Native {
    bool visible = false;
};

HelpViewer::HelpViewer() : native_(std::make_unique<Native>()) {}
HelpViewer::~HelpViewer() = default;
void HelpViewer::OpenNative(const String& fileName, const String& windowTitle) {
    native_->visible = true;
    Record("help-open " + Utf8(fileName) + "|" + Utf8(windowTitle));
}
void HelpViewer::Close() {
    native_->visible = false;
    // Recorded whether or not the window was visible.
    Record("help-close");
}
bool HelpViewer::visible() const {
    return native_->visible;
}

// Dialogs.

bool TOpenDialog::ExecuteNative(String* chosen) {
    // Recorded before an answer is taken, so cancelled dialogs appear in the list as well.
    Record("file-dialog " + Utf8(StartFolder()) + "|" + Utf8(ExtractFileName(fileName())));
    auto& answers = backend().fileAnswers;
    if (answers.empty()) return false;
    // Copied, because pop_front destroys the element a reference would point to.
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    // An answer of nullopt is a scripted cancel, and chosen is left as it was.
    if (!answer) return false;
    *chosen = String::fromStdString(*answer);
    return true;
}

// Pictures, canvases, image controls, text boxes and timers, as far as the shared code
// uses them.

TPicture::TPicture() : native_(std::make_unique<Native>()) {}
TPicture::TPicture(int width, int height, int scale) : TPicture() {
    native_->width = width;
    native_->height = height;
    native_->ratio = scale;
    // Zero is fully transparent. The count is in device pixels: 3 by 3 at scale 2 gives 6 by 6, so
    // 36.
    native_->pixels.assign(static_cast<std::size_t>(width * scale) * (height * scale), 0);
}
// Copies the pixels too, so drawing into one picture never shows in another.
TPicture::TPicture(const TPicture& other) : native_(std::make_unique<Native>(*other.native_)) {}
// Copies instead of taking native_, as the other methods use that pointer unchecked and the source
// must stay usable. The move assignment swaps for the same reason.
TPicture::TPicture(TPicture&& other) noexcept : TPicture(static_cast<const TPicture&>(other)) {}
TPicture& TPicture::operator=(const TPicture& other) {
    *native_ = *other.native_;
    return *this;
}
TPicture& TPicture::operator=(TPicture&& other) noexcept {
    std::swap(native_, other.native_);
    return *this;
}
TPicture::~TPicture() = default;
bool TPicture::isEmpty() const {
    return native_->pixels.empty();
}
int TPicture::width() const {
    return native_->width;
}
int TPicture::height() const {
    return native_->height;
}
int TPicture::scale() const {
    // Rounds to the nearest whole scale: 1.5 gives 2, 1.25 gives 1.
    return static_cast<int>(native_->ratio + 0.5);
}
double TPicture::pixelRatio() const {
    return native_->ratio;
}
void TPicture::setScale(int scale) {
    native_->width = native_->deviceWidth() / scale;
    native_->height = native_->deviceHeight() / scale;
    // Set last, since the device size read in the two lines above depends on the old ratio. The
    // pixels stay: 6 device pixels at scale 2 become a width of 3.
    native_->ratio = scale;
}
// Nearest pixel: the shared code only needs the size right.
TPicture TPicture::Scaled(int width, int height, double pixelRatio) const {
    // The ratio is cut to a whole number in the record, so 1.5 would show as 1.
    Record("scaled " + std::to_string(width) + "x" + std::to_string(height) + " at " +
           std::to_string(static_cast<int>(pixelRatio)));
    TPicture scaled;
    Native& to = *scaled.native_;
    to.width = width;
    to.height = height;
    to.ratio = pixelRatio;
    for (int y = 0; y < to.deviceHeight(); ++y) {
        for (int x = 0; x < to.deviceWidth(); ++x) {
            // Multiplies before dividing to keep the integer result exact: from 4 pixels to 2, x =
            // 1 reads column 1 * 4 / 2 = 2. As x stays below the new width, the column stays
            // inside the source.
            const int fromX = x * native_->deviceWidth() / to.deviceWidth();
            const int fromY = y * native_->deviceHeight() / to.deviceHeight();
            to.pixels.push_back(
                native_->pixels[static_cast<std::size_t>(fromY) * native_->deviceWidth() + fromX]);
        }
    }
    return scaled;
}

struct TPixels::Native {};
TPixels::TPixels(TPicture& picture) : native_(std::make_unique<Native>()) {
    TPicture::Native& pixels = *picture.native();
    // A view, not a copy: writes go straight into the picture, and the pointer is good only while
    // its pixel storage is left in place.
    data_ = pixels.pixels.data();
    width_ = pixels.deviceWidth();
    height_ = pixels.deviceHeight();
    // Counted in pixels; rows follow each other with no padding.
    stride_ = width_;
}
TPixels::TPixels(const TPicture& picture) : TPixels(const_cast<TPicture&>(picture)) {}
TPixels::~TPixels() = default;

TCanvas::~TCanvas() = default;
// The width is ignored. The colour serves as the text colour in TextCentred, so it has to be set
// before the text is drawn.
void TCanvas::setPen(TColor colour, double) {
    native_->pen = colour;
}
void TCanvas::setFont(const TFont& font) {
    native_->font = font;
}
void TCanvas::FillRect(const TRect& rect, TColor colour) {
    native_->strokes.push_back("fill " + Place(rect) + " " + ColourName(colour));
}
void TCanvas::TextCentred(const TRect& rect, const String& text) {
    native_->strokes.push_back(
        "text " + Place(rect) + " " + Utf8(text) + " in " + Utf8(native_->font.name) + " " +
        std::to_string(native_->font.height) + " " + ColourName(native_->pen));
}

// An empty picture control's picture: its own size, fully transparent.
TPicture& TImage::canvas() {
    // Runs only while the picture has no pixels, so later calls return the same picture even if
    // the control has been resized since.
    if (picture_.isEmpty()) picture_ = TPicture(width(), height());
    return picture_;
}

void TMemo::showLines() {}
// The destructor is TMemo's first out-of-line virtual: defining it emits the class's type
// information, which the shared code's sanitizer build (its vptr checks) refers to.
TMemo::~TMemo() = default;

struct TTimer::Native {};

TTimer::TTimer(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    // Every timer thus adds one record on creation, before a test has touched it.
    restart();
}
TTimer::~TTimer() = default;
void TTimer::restart() {
    // All three conditions must hold. Nothing ticks here by itself; handlers run only when a test
    // calls Step.
    const bool running = enabled_ && interval_ > 0 && !manualStepping();
    Record(std::string("timer ") + (running ? "running" : "stopped"));
}
