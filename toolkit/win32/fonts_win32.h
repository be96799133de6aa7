// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the forms name, mapped to faces installed here. Windows substitutes a
// missing face with one that may lack Chinese glyphs and then draws boxes, so the
// program picks each face itself from a fallback list, asking the system which faces
// exist (EnumFontFamiliesExW).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

bool FaceInstalled(const std::wstring& face);
// The first installed face of the list; the last one when none is (the system then
// substitutes as it can).
std::wstring FirstInstalledFace(const std::vector<std::wstring>& faces);
// The installed face to use for a face named by the forms: the Kai faces ("楷体_GB2312",
// "KaiTi") go to KaiTi, or AR PL UKai under wine, else to a sans-serif Chinese face;
// every other face to Microsoft YaHei or SimSun.
std::wstring ResolveFace(const std::wstring& requested);

// A font of the resolved face, height in pixels (cell height, as the forms give it).
// The caller deletes it with DeleteObject.
HFONT CreatePixelFont(const std::wstring& requested, int pixelHeight, bool bold);

}  // namespace win32
