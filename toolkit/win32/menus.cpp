// SPDX-License-Identifier: GPL-3.0-or-later
// Menus on Win32 (menus.h): the form's menu bar and its drop-down menus. Every item has
// a command id of its own; the form hands the id of a chosen item back here.
#include "menus.h"

#include <map>

#include "forms.h"  // before windows.h, which makes macros of some of its names
#include "win32/menu_commands.h"
#include "win32/widget.h"

struct TMenuItem::Native {
    UINT id = 0;
    HMENU container = nullptr;  // the menu the item lies in, once added
    HMENU popup = nullptr;      // its own menu, once it has items
};

struct TMainMenu::Native {
    HMENU bar = nullptr;
};

namespace {

std::map<UINT, TMenuItem*>& Items() {
    static std::map<UINT, TMenuItem*> items;
    return items;
}

// "&" would underline the next character: shown as written.
std::wstring MenuText(const String& caption) {
    std::wstring text;
    for (const wchar_t c : caption.wide()) {
        text += c;
        if (c == L'&') text += L'&';
    }
    return text;
}

void RedrawMenuBar() {
    if (Application != nullptr && Application->mainWindow() != nullptr &&
        Application->mainWindow()->hwnd() != nullptr) {
        DrawMenuBar(Application->mainWindow()->hwnd());
    }
}

void Describe(TMenuItem* item, MENUITEMINFOW* info, std::wstring* text) {
    *text = MenuText(item->caption());
    info->cbSize = sizeof *info;
    info->fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU;
    info->fType = item->caption() == String("-") ? MFT_SEPARATOR : MFT_STRING;
    info->fState = item->checked() ? MFS_CHECKED : MFS_UNCHECKED;
    info->wID = item->native()->id;
    info->hSubMenu = item->native()->popup;
    info->dwTypeData = text->data();
}

void Insert(HMENU menu, TMenuItem* item) {
    MENUITEMINFOW info{};
    std::wstring text;
    Describe(item, &info, &text);
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    item->native()->container = menu;
    RedrawMenuBar();
}

void Update(TMenuItem* item) {
    HMENU container = item->native()->container;
    if (container == nullptr || !IsMenu(container)) return;
    MENUITEMINFOW info{};
    std::wstring text;
    Describe(item, &info, &text);
    info.fMask &= ~static_cast<UINT>(MIIM_ID);
    SetMenuItemInfoW(container, item->native()->id, FALSE, &info);
    RedrawMenuBar();
}

}  // namespace

bool ChooseMenuCommand(unsigned id) {
    const auto found = Items().find(id);
    if (found == Items().end()) return false;
    found->second->Click();
    return true;
}

HMENU MenuBarOf(TMainMenu* menu) {
    return menu->native()->bar;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    static UINT nextId = 40000;
    native_->id = nextId++;
    Items()[native_->id] = this;
}

TMenuItem::~TMenuItem() {
    Items().erase(native_->id);
    if (native_->container != nullptr && IsMenu(native_->container)) {
        RemoveMenu(native_->container, native_->id, MF_BYCOMMAND);
    }
    if (native_->popup != nullptr && IsMenu(native_->popup)) DestroyMenu(native_->popup);
}

void TMenuItem::setCaption(const String& caption) {
    caption_ = caption;
    Update(this);
}

void TMenuItem::setChecked(bool checked) {
    checked_ = checked;
    Update(this);
}

void TMenuItem::Add(TMenuItem* item) {
    items_.push_back(item);
    if (native_->popup == nullptr) {
        native_->popup = CreatePopupMenu();
        Update(this);
    }
    Insert(native_->popup, item);
}

void TMenuItem::Click() {
    FireEvent(OnClick, this);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    native_->bar = CreateMenu();
}

TMainMenu::~TMainMenu() {
    // Taken off the main window first, if it shows it, so the window holds no dead menu.
    if (native_->bar == nullptr || !IsMenu(native_->bar)) return;
    TForm* form = Application != nullptr ? Application->mainForm() : nullptr;
    HWND window = form != nullptr && form->widget() != nullptr ? form->widget()->hwnd() : nullptr;
    if (window != nullptr && GetMenu(window) == native_->bar) SetMenu(window, nullptr);
    DestroyMenu(native_->bar);
}

void TMainMenu::Add(TMenuItem* item) {
    items_.push_back(item);
    Insert(native_->bar, item);
}
