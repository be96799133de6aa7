// SPDX-License-Identifier: GPL-3.0-or-later
// The calls from the web back-end into the page (page.js, the XQ object). Handles are
// numbers of XQ.objs; texts go as UTF-8; a returned text is malloc'ed and freed by
// TakeText.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
int xq_screen_scale();
double xq_now();

// Pictures.
int xq_new_picture(int width, int height);
int xq_copy_picture(int id);
int xq_art_picture(const char* name);
void xq_free(int id);
int xq_picture_width(int id);
int xq_picture_height(int id);
void xq_set_picture_scale(int id, int scale);
void xq_resize_picture(int id, int width, int height);
// A picture's pixels as premultiplied 0xAARRGGBB, rows from the top, and back.
void xq_read_pixels(int id, std::uint32_t* pixels);
void xq_write_pixels(int id, const std::uint32_t* pixels);

// Painting on a surface, in logical pixels at scale; clip w < 0: none.
void xq_paint_fill(int id, int scale, int r, int g, int b, int a);
void xq_paint_rect(int id, int scale, int cx, int cy, int cw, int ch, double x, double y, double w,
                   double h, const char* fill, const char* stroke, double penWidth, int aa);
void xq_paint_line(int id, int scale, int cx, int cy, int cw, int ch, int x0, int y0, int x1,
                   int y1, const char* stroke, double penWidth, int aa);
void xq_paint_ellipse(int id, int scale, int cx, int cy, int cw, int ch, double x, double y,
                      double w, double h, const char* fill, const char* stroke, double penWidth,
                      int aa);
void xq_paint_ring(int id, int scale, int cx, int cy, int cw, int ch, double x, double y,
                   double inner, double outer, const char* fill);
void xq_paint_text(int id, int scale, int cx, int cy, int cw, int ch, int x, int y, int w, int h,
                   const char* text, const char* font, const char* colour);
void xq_paint_picture(int id, int scale, int cx, int cy, int cw, int ch, int x, int y, int picture,
                      int pictureScale);
void xq_clear_canvas(int id, int x, int y, int w, int h);

// Controls.
int xq_create(const char* kind, int parent);
void xq_adopt(int parent, int id);
void xq_set_bounds(int id, int left, int top, int width, int height);
void xq_set_visible(int id, int visible);
void xq_bring_to_front(int id);
void xq_stack_under(int id, int sibling);
void xq_set_text(int id, const char* text);
void xq_set_font(int id, const char* family, int height, int bold);
void xq_set_class(int id, const char* name, int on);
void xq_size_canvas(int id, int width, int height, int scale);
void xq_show_picture(int id, int picture, int opaque, int scale);
char* xq_memo_text(int id);
void xq_set_memo(int id, const char* text);
void xq_set_read_only(int id, int readOnly);
void xq_set_colour(int id, const char* colour);
int xq_radio_checked(int id);
void xq_set_radio_checked(int id, int checked);

// Forms, menus, boxes, files, help.
int xq_new_form(int dialog);
void xq_set_main_form(int id);
void xq_set_caption(int id, const char* text);
void xq_set_client_size(int id, int width, int height);
void xq_show_form(int id, int shown);
void xq_set_icon(int id, int picture);
int xq_new_menu_item();
int xq_new_menu_bar();
void xq_set_menu_caption(int id, const char* text);
void xq_set_menu_checked(int id, int checked);
void xq_menu_add(int parent, int child, int toBar);
void xq_set_menu_bar(int form, int bar);
int xq_open_box(const char* caption, const char* text, int yesNo, int error);
void xq_answer_box(int id, int yes);
int xq_box_answer(int id);
int xq_ask_name(const char* title, const char* offered);
char* xq_name_answer();
void xq_choose_file(int limit);
// -1 while the chooser is open, 0 when cancelled, 1 when the file is in `path`.
int xq_file_chosen(const char* folder);
char* xq_chosen_path();
void xq_download(const char* name, const char* bytes, int size);
void xq_open_help(const char* title, const char* html);
void xq_close_help();
int xq_help_open();
char* xq_help_text();
void xq_page_ended(const char* text);

// The next queued event into out[0..5] (kind, target, then its numbers); 0 if none.
int xq_next_event(int* out);
}

namespace web {

// A text the page handed over, freed here.
std::string TakeText(char* text);

}  // namespace web
