// SPDX-License-Identifier: GPL-3.0-or-later
// The program's loop in the page. The browser runs its own loop and must get control
// back to draw and to take input, so the program's loop (and every nested loop of a
// modal form or box) yields to it with emscripten_sleep (Asyncify) between turns. The
// page only queues what the person does; the program takes the queue here, so that no
// handler of the program ever runs inside another.
#include <emscripten.h>

#include <algorithm>
#include <map>
#include <vector>

#include "std_controls.h"
#include "web_native.h"

namespace web {
namespace {

std::map<int, WebWidget*>& Widgets() {
    static std::map<int, WebWidget*> widgets;
    return widgets;
}
std::vector<TControl*>& Controls() {
    static std::vector<TControl*> controls;
    return controls;
}
std::map<int, TMenuItem*>& Items() {
    static std::map<int, TMenuItem*> items;
    return items;
}
struct RunningTimer {
    TTimer* timer;
    TTimer::Native* native;
};
std::vector<RunningTimer>& Timers() {
    static std::vector<RunningTimer> timers;
    return timers;
}
TTimer::Native* Running(TTimer* timer) {
    for (const RunningTimer& running : Timers()) {
        if (running.timer == timer) return running.native;
    }
    return nullptr;
}
std::vector<int>& Paints() {
    static std::vector<int> paints;  // element handles of widgets to paint again
    return paints;
}
std::vector<TForm*>& Modals() {
    static std::vector<TForm*> modals;
    return modals;
}

// The element the left (or another) button was pressed on, until its release.
int pressed = 0;

WebWidget* WidgetOf(int id) {
    const auto found = Widgets().find(id);
    return found == Widgets().end() ? nullptr : found->second;
}

TMouseButton ButtonOf(int code) {
    return code == 1 ? mbRight : code == 2 ? mbMiddle : mbLeft;
}

void PointerChanged(WebWidget* widget) {
    if (widget->showsPointer) SchedulePaint(widget);
}

enum EventKind {
    kDown = 1,
    kMove = 2,
    kUp = 3,
    kClick = 4,
    kMenu = 5,
    kKey = 7,
    kCloseBox = 8,
    kEnter = 9,
    kRadio = 10,
    kText = 11,
    kLeave = 12
};

void ModalKey(int key) {
    if (Modals().empty()) return;
    TForm* form = Modals().back();
    if (key == 27) {
        if (TButton* cancel = form->cancelButton())
            cancel->Click();
        else
            form->setModalResult(mrCancel);
        return;
    }
    // Enter clicks the form's default button.
    for (TControl* control : Controls()) {
        auto* button = dynamic_cast<TButton*>(control);
        if (button && button->isDefault() && button->visible() && ParentForm(button) == form) {
            button->Click();
            return;
        }
    }
}

void Deliver(const int* event) {
    const int target = event[1];
    WebWidget* widget = WidgetOf(target);
    switch (event[0]) {
        case kDown:
            if (widget == nullptr) break;
            pressed = target;
            if (event[2] == 0) widget->pointer.leftHeld = true;
            PointerChanged(widget);
            if (widget->mouse.pressed)
                widget->mouse.pressed(ButtonOf(event[2]), event[3], event[4]);
            break;
        case kMove:
            if (widget && (pressed == 0 || pressed == target) && widget->mouse.moved)
                widget->mouse.moved(event[3], event[4]);
            break;
        case kUp: {
            if (widget == nullptr) break;
            const bool click = pressed == target && event[2] == 0 && event[5] != 0;
            pressed = 0;
            widget->pointer.leftHeld = false;
            PointerChanged(widget);
            if (click && widget->mouse.clicked) widget->mouse.clicked();
            break;
        }
        case kEnter:
        case kLeave:
            if (widget == nullptr) break;
            widget->pointer.hovered = event[0] == kEnter;
            PointerChanged(widget);
            break;
        case kClick:
            for (TControl* control : Controls()) {
                auto* button = dynamic_cast<TButton*>(control);
                if (button && button->widget() && button->widget()->id == target) {
                    button->Click();
                    break;
                }
            }
            break;
        case kMenu: {
            const auto found = Items().find(target);
            if (found != Items().end()) found->second->Click();
            break;
        }
        case kKey:
            ModalKey(target);
            break;
        case kCloseBox:
            for (TForm* form : Modals()) {
                if (form->widget() && form->widget()->id == target) form->setModalResult(mrCancel);
            }
            break;
        case kText:
            for (TControl* control : Controls()) {
                auto* memo = dynamic_cast<TMemo*>(control);
                if (memo && memo->widget() && memo->widget()->id == target) {
                    const String text = String::fromStdString(TakeText(xq_memo_text(target)));
                    static_cast<TMemoLines*>(memo->Lines)->takeFromBox(SplitLines(text));
                }
            }
            break;
        default:
            break;
    }
}

void TickTimers() {
    const double now = xq_now();
    // A copy: a handler may start or stop timers, or delete them.
    const std::vector<RunningTimer> timers = Timers();
    for (const RunningTimer& entry : timers) {
        TTimer::Native* native = Running(entry.timer);
        if (native == nullptr || !native->running || native->ticking || now < native->due) continue;
        native->due = now + entry.timer->interval();
        native->ticking = true;
        FireEvent(entry.timer->OnTimer, entry.timer);
        // The timer may have been deleted by its own handler.
        if ((native = Running(entry.timer)) != nullptr) native->ticking = false;
    }
}

void PaintPending() {
    std::vector<int> paints;
    paints.swap(Paints());
    for (const int id : paints) {
        WebWidget* widget = WidgetOf(id);
        if (widget && widget->repaint) widget->repaint();
    }
}

}  // namespace

void Register(WebWidget* widget) {
    Widgets()[widget->id] = widget;
}
void Unregister(WebWidget* widget) {
    Widgets().erase(widget->id);
    if (pressed == widget->id) pressed = 0;
}
void RegisterControl(TControl* control) {
    Controls().push_back(control);
}
void UnregisterControl(TControl* control) {
    std::erase(Controls(), control);
}

void RegisterItem(int id, TMenuItem* item) {
    Items()[id] = item;
}
void UnregisterItem(int id) {
    Items().erase(id);
}

void AddTimer(TTimer* timer, TTimer::Native* native) {
    if (Running(timer) == nullptr) Timers().push_back({timer, native});
}
void RemoveTimer(TTimer* timer) {
    std::erase_if(Timers(), [timer](const RunningTimer& t) { return t.timer == timer; });
}

void SchedulePaint(WebWidget* widget) {
    if (widget == nullptr) return;
    if (std::find(Paints().begin(), Paints().end(), widget->id) == Paints().end())
        Paints().push_back(widget->id);
}

void PushModal(TForm* form) {
    Modals().push_back(form);
}
void PopModal(TForm* form) {
    std::erase(Modals(), form);
}

void ProcessEvents() {
    int event[6];
    while (xq_next_event(event) != 0) {
        Deliver(event);
        if (Application && Application->terminated()) return;
    }
    TickTimers();
    PaintPending();
}

void RunUntil(const std::function<bool()>& done) {
    while (!(Application && Application->terminated())) {
        ProcessEvents();
        if (done()) return;
        emscripten_sleep(4);
    }
}

void ShowFrame() {
    // A turn of the browser's loop long enough for a frame: the drawing shows.
    emscripten_sleep(20);
}

}  // namespace web
