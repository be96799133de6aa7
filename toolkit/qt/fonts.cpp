// SPDX-License-Identifier: GPL-3.0-or-later
// The forms' face names mapped to installed faces on Qt, and TFont as a QFont.
#include "fonts.h"

#include <QStringList>

#include "qt_native.h"

// The height is taken as pixels, not points, so the screen's DPI does not change it; Qt refuses a
// pixel size of zero or less.
QFont ToQFont(const TFont& font) {
    QFont result(font.name);
    result.setPixelSize(font.height);
    result.setBold(font.bold);
    return result;
}

// Qt consults a substitution only when the asked face is not installed, then tries the list in
// order.
void InstallFontSubstitutions() {
    // The last three names are also in the sans list: they keep the text readable where none of
    // the earlier faces exists.
    const QStringList kai = {
        QStringLiteral("AR PL UKai CN"),       QStringLiteral("AR PL UKai TW"),
        QStringLiteral("AR PL KaitiM GB"),     QStringLiteral("KaiTi"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("DejaVu Sans")};
    const QStringList sans = {QStringLiteral("WenQuanYi Micro Hei"),
                              QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("Droid Sans Fallback"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), kai);
    for (const char* face : {"MS Sans Serif", "Times New Roman", "Arial", "Tahoma", "宋体",
                             "SimSun", "MS Shell Dlg", "MS Shell Dlg 2"}) {
        // fromUtf8, since one face name is not ASCII.
        QFont::insertSubstitutions(QString::fromUtf8(face), sans);
    }
}
