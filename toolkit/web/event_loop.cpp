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

#include "buttons.h"
#include "std_controls.h"
#include "web_native.h"

namespace web {
namespace {

std::map<int, TControl*>& Controls() {
    static std::map<int, TControl*> controls;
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
struct PendingPaint {
    TPaintBox* box;
    TRect rect;
};
std::vector<PendingPaint>& Paints() {
    static std::vector<PendingPaint> paints;
    return paints;
}
std::vector<TForm*>& Modals() {
    static std::vector<TForm*> modals;
    return modals;
}

// The control that holds the pointer while a button is held; its press began there.
TImage* pressed = nullptr;

TMouseButton ButtonOf(int code) {
    return code == 1 ? mbRight : code == 2 ? mbMiddle : mbLeft;
}

enum EventKind {
    kDown = 1,
    kMove = 2,
    kUp = 3,
    kClick = 4,
    kMenu = 5,
    kKey = 7,
    kCloseBox = 8,
    kRadio = 10,
    kText = 11
};

void Deliver(const int* event) {
    const int target = event[1];
    switch (event[0]) {
        case kDown:
            if (auto* image = dynamic_cast<TImage*>(ControlOf(target))) {
                pressed = image;
                FireEvent(image->OnMouseDown, image, ButtonOf(event[2]), event[3], event[4]);
            }
            break;
        case kMove:
            if (auto* image = dynamic_cast<TImage*>(ControlOf(target))) {
                if (pressed == nullptr || pressed == image)
                    FireEvent(image->OnMouseMove, image, event[3], event[4]);
            }
            break;
        case kUp:
            if (auto* image = dynamic_cast<TImage*>(ControlOf(target))) {
                const bool click = pressed == image && event[2] == 0 && event[5] != 0;
                pressed = nullptr;
                if (click) FireEvent(image->OnClick, image);
            }
            break;
        case kClick: {
            TControl* control = ControlOf(target);
            if (auto* button = dynamic_cast<TButton*>(control)) {
                button->Click();
            } else if (auto* speed = dynamic_cast<TSpeedButton*>(control)) {
                FireEvent(speed->OnClick, speed);
            }
            break;
        }
        case kMenu: {
            const auto found = Items().find(target);
            if (found != Items().end()) found->second->Click();
            break;
        }
        case kKey: {
            if (Modals().empty()) break;
            TForm* form = Modals().back();
            if (target == 27) {
                if (TButton* cancel = form->cancelButton())
                    cancel->Click();
                else
                    form->setModalResult(mrCancel);
            } else {
                // Enter clicks the form's default button.
                for (const auto& [id, control] : Controls()) {
                    auto* button = dynamic_cast<TButton*>(control);
                    if (button && button->isDefault() && button->visible() &&
                        ParentForm(button) == form) {
                        button->Click();
                        break;
                    }
                }
            }
            break;
        }
        case kCloseBox:
            for (TForm* form : Modals()) {
                if (form->widget() && form->widget()->id == target) form->setModalResult(mrCancel);
            }
            break;
        case kText:
            if (auto* memo = dynamic_cast<TMemo*>(ControlOf(target))) {
                const String text = String::fromStdString(TakeText(xq_memo_text(target)));
                static_cast<TMemoLines*>(memo->Lines)->takeFromBox(SplitLines(text));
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
    std::vector<PendingPaint> paints;
    paints.swap(Paints());
    for (const PendingPaint& paint : paints) PaintNow(paint.box);
}

}  // namespace

void Register(int id, TControl* control) {
    Controls()[id] = control;
}
void Unregister(int id) {
    const auto found = Controls().find(id);
    if (found != Controls().end()) {
        TControl* control = found->second;
        auto& paints = Paints();
        paints.erase(std::remove_if(paints.begin(), paints.end(),
                                    [control](const PendingPaint& p) {
                                        return static_cast<TControl*>(p.box) == control;
                                    }),
                     paints.end());
        Controls().erase(found);
    }
    if (pressed != nullptr && pressed->widget() && pressed->widget()->id == id) pressed = nullptr;
}
TControl* ControlOf(int id) {
    const auto found = Controls().find(id);
    return found == Controls().end() ? nullptr : found->second;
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
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [timer](const RunningTimer& t) { return t.timer == timer; }),
                 timers.end());
}

void SchedulePaint(TPaintBox* box, const TRect& rect) {
    for (const PendingPaint& paint : Paints()) {
        if (paint.box == box) return;  // the whole box is painted again anyway
    }
    Paints().push_back({box, rect});
}
void ForgetPaint(TPaintBox* box) {
    auto& paints = Paints();
    paints.erase(std::remove_if(paints.begin(), paints.end(),
                                [box](const PendingPaint& p) { return p.box == box; }),
                 paints.end());
}

void PushModal(TForm* form) {
    Modals().push_back(form);
}
void PopModal(TForm* form) {
    Modals().erase(std::remove(Modals().begin(), Modals().end(), form), Modals().end());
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
    // Two turns of the browser's loop around a frame: the drawing of the canvases shows.
    emscripten_sleep(20);
}

}  // namespace web
