// Fonts as the forms name them, and the one place that maps those names to the faces
// installed here.
#pragma once

#include <QFont>
#include <QString>

struct TFont {
    QString name = QStringLiteral("MS Sans Serif");
    int height = 11;  // pixels
    bool bold = false;
};

QFont ToQFont(const TFont& font);

// Maps the forms' face names to installed faces: "楷体_GB2312" to AR PL UKai CN and
// every other face the forms use to WenQuanYi Micro Hei, each with further fallbacks so
// that the program still runs where these fonts are missing.
void InstallFontSubstitutions();
