// SPDX-License-Identifier: GPL-3.0-or-later
// Widening a message box for its title.
#include "box_width.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace win32 {

namespace {

// The caption's face and the caption button's width at the box's resolution (for a
// program aware of each monitor's scale, the system's metrics are those of 100 %).
struct CaptionMetrics {
    LOGFONTW font{};
    int buttonWidth = 0;
    int height = 0;
    int frameWidth = 0;
};

CaptionMetrics CaptionMetricsOf(HWND box) {
    CaptionMetrics result;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using GetDpi = UINT(WINAPI*)(HWND);
    using MetricsForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    using SystemMetricForDpi = int(WINAPI*)(int, UINT);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto getDpi =
        reinterpret_cast<GetDpi>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
    const auto forDpi = reinterpret_cast<MetricsForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user, "SystemParametersInfoForDpi")));
    const auto metricForDpi = reinterpret_cast<SystemMetricForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetSystemMetricsForDpi")));
    const UINT dpi = getDpi != nullptr ? getDpi(box) : 0;
    if (dpi != 0 && forDpi != nullptr && metricForDpi != nullptr &&
        forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        result.frameWidth =
            metricForDpi(SM_CXFIXEDFRAME, dpi) + metricForDpi(SM_CXPADDEDBORDER, dpi);
    } else {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        result.frameWidth = GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    }
    result.font = metrics.lfCaptionFont;
    result.buttonWidth = metrics.iCaptionWidth;
    result.height = metrics.iCaptionHeight;
    return result;
}

RECT PlaceIn(HWND parent, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool IsButton(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    return lstrcmpiW(className, L"Button") == 0;
}

}  // namespace

int TitleWidthNeeded(HWND box) {
    const int length = GetWindowTextLengthW(box);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(box, title.data(), length + 1);
    title.resize(static_cast<size_t>(length));
    const CaptionMetrics metrics = CaptionMetricsOf(box);
    HFONT font = CreateFontIndirectW(&metrics.font);
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    DeleteObject(font);
    // The frame on both sides, and beside the text room for the title bar as a window
    // manager may draw it even for a box: the window's icon and three buttons
    // (minimise, maximise, close; Windows 10 draws its close button wider than the
    // metric says), each about a caption's height, and a margin of as much on either
    // side of the text.
    const int square = std::max(metrics.buttonWidth, metrics.height);
    return 2 * metrics.frameWidth + size.cx + 6 * square;
}

void FitTitle(HWND box) {
    RECT outer{}, client{};
    GetWindowRect(box, &outer);
    GetClientRect(box, &client);
    const int width = outer.right - outer.left;
    const int grow = TitleWidthNeeded(box) - width;
    if (grow <= 0) return;

    // The row of buttons: centred in the client area (its margins alike) or at its right.
    std::vector<HWND> buttons;
    int left = INT_MAX, right = INT_MIN;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsButton(child)) continue;
        const RECT place = PlaceIn(box, child);
        left = std::min(left, static_cast<int>(place.left));
        right = std::max(right, static_cast<int>(place.right));
        buttons.push_back(child);
    }
    const int leftMargin = left, rightMargin = client.right - right;
    const int shift = rightMargin + 2 < leftMargin ? grow : grow / 2;
    for (HWND button : buttons) {
        const RECT place = PlaceIn(box, button);
        SetWindowPos(button, nullptr, place.left + shift, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(box, nullptr, outer.left - grow / 2, outer.top, width + grow,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32
