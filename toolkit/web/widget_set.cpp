// SPDX-License-Identifier: GPL-3.0-or-later
// The native things the shared components make in the page (widget_set.h): canvases
// painted by a component, the picture control's canvas, the panel's container, the
// colours of the page's buttons (those of site.css).
#include "widget_set.h"

#include "web_native.h"

namespace {

// The widget's canvas element at its size and the screen's scale, painted afresh.
void PaintCanvas(WebWidget* widget, const TWidgetPainter& paint) {
    const int scale = xq_screen_scale();
    xq_size_canvas(widget->id, widget->width, widget->height, scale);
    xq_clear_canvas(widget->id, 0, 0, -1, -1);
    TCanvas::Native native;
    native.surface = widget->id;
    native.scale = scale;
    TCanvas canvas(&native);
    paint(canvas, widget->pointer);
}

// A handler the component left empty does nothing.
void Guarded(TMouseHandlers& mouse) {
    if (!mouse.pressed) mouse.pressed = [](TMouseButton, int, int) {};
    if (!mouse.moved) mouse.moved = [](int, int) {};
    if (!mouse.clicked) mouse.clicked = [] {};
}

}  // namespace

namespace widgetset {

TColor SystemColour(TSystemColour colour) {
    switch (colour) {
        case TSystemColour::ButtonFace:
            return TColor(239, 239, 239);
        case TSystemColour::ButtonText:
            return clBlack;
        case TSystemColour::ButtonLight:
            return clWhite;
        case TSystemColour::ButtonShadow:
            return TColor(160, 160, 160);
    }
    return clBlack;
}

WebWidget* NewPaintedWidget(TWidgetPainter paint, TMouseHandlers mouse) {
    auto* widget = new WebWidget("painted");
    Guarded(mouse);
    widget->mouse = std::move(mouse);
    widget->showsPointer = true;
    widget->repaint = [widget, paint = std::move(paint)] { PaintCanvas(widget, paint); };
    return widget;
}

// The picture at its logical size, over white unless the control is transparent.
WebWidget* NewPictureWidget(const TImage* image, TMouseHandlers mouse) {
    auto* widget = new WebWidget("image");
    Guarded(mouse);
    widget->mouse = std::move(mouse);
    widget->repaint = [widget, image] {
        const int scale = xq_screen_scale();
        xq_size_canvas(widget->id, widget->width, widget->height, scale);
        const TPicture& picture = image->picture();
        xq_show_picture(widget->id, picture.native()->id,
                        !image->transparent() && !picture.isEmpty(), scale);
    };
    return widget;
}

WebWidget* NewContainerWidget(TWidgetPainter paintFrame) {
    auto* widget = new WebWidget("panel");
    widget->repaint = [widget, paint = std::move(paintFrame)] { PaintCanvas(widget, paint); };
    return widget;
}

void InvalidateWidget(WebWidget* widget) {
    web::SchedulePaint(widget);
}

void InvalidateWidgetRect(WebWidget* widget, const TRect& rect) {
    (void)rect;  // a canvas is painted whole: it keeps no record of what lay under a part
    web::SchedulePaint(widget);
}

// The page's style sheet draws the glyph before the caption, so that the button's own
// text stays its caption.
void SetButtonGlyph(WebWidget* button, TBitBtnKind kind) {
    xq_set_class(button->id, "xq-ok", kind == bkOK);
    xq_set_class(button->id, "xq-cancel", kind == bkCancel);
}

}  // namespace widgetset
