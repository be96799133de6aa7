// SPDX-License-Identifier: GPL-3.0-or-later
// The forms' face names mapped to faces installed on this Windows, and fonts made of them.
#include "fonts_win32.h"

#include <map>

namespace win32 {

namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one match is enough
}

const std::vector<std::wstring>& KaiFaces() {
    static const std::vector<std::wstring> faces = {
        L"楷体_GB2312",     L"KaiTi",    L"楷体",   L"AR PL UKai CN", L"AR PL UKai TW",
        L"Microsoft YaHei", L"微软雅黑", L"SimSun", L"宋体",          L"WenQuanYi Micro Hei"};
    return faces;
}

const std::vector<std::wstring>& SansFaces() {
    static const std::vector<std::wstring> faces = {
        L"Microsoft YaHei",     L"微软雅黑",         L"SimSun",        L"宋体",
        L"WenQuanYi Micro Hei", L"Noto Sans CJK SC", L"AR PL UKai CN", L"Tahoma"};
    return faces;
}

}  // namespace

bool FaceInstalled(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring FirstInstalledFace(const std::vector<std::wstring>& faces) {
    for (const std::wstring& face : faces) {
        if (FaceInstalled(face)) return face;
    }
    return faces.empty() ? std::wstring() : faces.back();
}

std::wstring ResolveFace(const std::wstring& requested) {
    // The enumeration is slow next to a lookup, and the forms ask for few faces.
    static std::map<std::wstring, std::wstring> resolved;
    const auto known = resolved.find(requested);
    if (known != resolved.end()) return known->second;
    const bool kai =
        requested.find(L"楷") != std::wstring::npos || requested.find(L"Kai") != std::wstring::npos;
    std::wstring face = FirstInstalledFace(kai ? KaiFaces() : SansFaces());
    resolved.emplace(requested, face);
    return face;
}

HFONT CreatePixelFont(const std::wstring& requested, int pixelHeight, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -pixelHeight;  // negative: the character height, as Qt's pixel size
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Smoothing turns the hairline strokes of a Kai face at button size into faint
    // grey: small text is drawn crisp, larger text with the system's own smoothing.
    font.lfQuality = pixelHeight <= 13 ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, ResolveFace(requested).c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

}  // namespace win32
