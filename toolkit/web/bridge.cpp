// SPDX-License-Identifier: GPL-3.0-or-later
// The page calls of bridge.h, each a few lines of JavaScript over page.js's XQ object.
#include "bridge.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(int, xq_screen_scale, (), { return XQ.screenScale(); });
// Milliseconds with a fraction, counted from the start of the page and never running backwards:
// good for intervals, not for the time of day.
EM_JS(double, xq_now, (), { return performance.now(); });

EM_JS(int, xq_new_picture, (int width, int height), { return XQ.newPicture(width, height); });
// The scale is a property set on the picture object beside its pixels, so it is carried over by
// hand; a picture that never got one counts as 1.
EM_JS(int, xq_copy_picture, (int id), {
  const copy = XQ.copyPicture(id);
  XQ.get(copy).xqScale = XQ.get(id).xqScale || 1;
  return copy;
});
EM_JS(int, xq_art_picture, (const char* name), { return XQ.artPicture(UTF8ToString(name)); });
EM_JS(void, xq_free, (int id), { XQ.free(id); });
EM_JS(int, xq_picture_width, (int id), { return XQ.get(id).width; });
EM_JS(int, xq_picture_height, (int id), { return XQ.get(id).height; });
// Only notes the scale; the pixels are not resampled. Copying and resizing a picture carry this
// number along.
EM_JS(void, xq_set_picture_scale, (int id, int scale), { XQ.get(id).xqScale = scale; });
// The scale is read before the resize and written back through a fresh lookup of the handle, so it
// survives even if the resize puts another object behind that handle.
EM_JS(void, xq_resize_picture, (int id, int width, int height), {
  const scale = XQ.get(id).xqScale || 1;
  XQ.resizePicture(id, width, height);
  XQ.get(id).xqScale = scale;
});

// The pointer is a byte address, so it is shifted by 2 to index 32-bit words. The size comes from
// the canvas, not the caller: a 10 by 4 picture writes 40 words, and the buffer must hold them
// all. The subarray is a view, so storing into it fills the program's own memory.
EM_JS(void, xq_read_pixels, (int id, std::uint32_t* pixels), {
  const canvas = XQ.get(id);
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const out = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + canvas.width * canvas.height);
  for (let i = 0, j = 0; i < out.length; ++i, j += 4) {
    const a = data[j + 3];
    // The canvas hands out colours not multiplied by alpha, so it is done here: a red of 200 at
    // alpha 128 becomes round(200 * 128 / 255) = 100.
    const r = Math.round(data[j] * a / 255), g = Math.round(data[j + 1] * a / 255);
    const b = Math.round(data[j + 2] * a / 255);
    // Shifting an alpha of 128 or more into the top byte gives a negative number in JavaScript;
    // >>> 0 makes it unsigned again.
    out[i] = ((a << 24) | (r << 16) | (g << 8) | b) >>> 0;
  }
});
// The reverse of xq_read_pixels, with the same rule that the buffer holds width times height words
// of the canvas as it is now. putImageData replaces the pixels outright, alpha included, with no
// blending, clip or transform.
EM_JS(void, xq_write_pixels, (int id, const std::uint32_t* pixels), {
  const canvas = XQ.get(id);
  const context = canvas.getContext("2d");
  const image = context.createImageData(canvas.width, canvas.height);
  const from = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + canvas.width * canvas.height);
  for (let i = 0, j = 0; i < from.length; ++i, j += 4) {
    const v = from[i], a = v >>> 24;
    // Divides alpha out again: 100 at alpha 128 gives 199, so a round trip may be off by a little.
    // Alpha 0 would divide by zero and yields 0; the cap covers a colour larger than its alpha.
    const un = (c) => (a === 0 ? 0 : Math.min(255, Math.round(c * 255 / a)));
    image.data[j] = un((v >>> 16) & 255);
    image.data[j + 1] = un((v >>> 8) & 255);
    image.data[j + 2] = un(v & 255);
    image.data[j + 3] = a;
  }
  context.putImageData(image, 0, 0);
});
// The id may name something with a canvas of its own or a picture that is itself the canvas. The
// transform is reset so that the fill covers every real pixel whatever scale was set before, and
// clearing first makes a translucent colour replace the old content instead of blending with it.
EM_JS(void, xq_paint_fill, (int id, int scale, int r, int g, int b, int a), {
  const canvas = XQ.canvasOf(id) || XQ.get(id);
  const context = canvas.getContext("2d");
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = "rgba(" + r + "," + g + "," + b + "," + a / 255 + ")";
  context.fillRect(0, 0, canvas.width, canvas.height);
});
// The clip pattern shared by the painting calls below: a negative cw passes null, and restore()
// runs only when a clip was passed. XQ.context must therefore save the state in just that case, or
// saves and restores get out of step. An empty fill or stroke text leaves that part out.
EM_JS(void, xq_paint_rect, (int id, int scale, int cx, int cy, int cw, int ch, double x, double y,
                            double w, double h, const char* fill, const char* stroke,
                            double penWidth, int aa), {
  const context = XQ.context(id, scale, cw >= 0 ? [cx, cy, cw, ch] : null);
  const fillStyle = UTF8ToString(fill), strokeStyle = UTF8ToString(stroke);
  if (fillStyle) {
    context.fillStyle = fillStyle;
    context.fillRect(x, y, w, h);
  }
  if (strokeStyle) {
    context.strokeStyle = strokeStyle;
    context.lineWidth = penWidth;
    // A stroke is centred on its path, so at scale 1 a pen of width 1 at x = 10 would cover half
    // of two pixel columns. The shift by 0.5 makes it cover 10 to 11 exactly; with aa the
    // coordinates are used as given.
    const offset = aa ? 0 : 0.5;
    context.strokeRect(x + offset, y + offset, w, h);
  }
  if (cw >= 0) context.restore();
});
// The square cap lengthens the line by half the pen at both ends, so the end pixel is painted too:
// from 2 to 5 with pen 1 and no aa, the line covers pixels 2, 3, 4 and 5.
EM_JS(void, xq_paint_line, (int id, int scale, int cx, int cy, int cw, int ch, int x0, int y0,
                            int x1, int y1, const char* stroke, double penWidth, int aa), {
  const context = XQ.context(id, scale, cw >= 0 ? [cx, cy, cw, ch] : null);
  const offset = aa ? 0 : 0.5;
  context.strokeStyle = UTF8ToString(stroke);
  context.lineWidth = penWidth;
  context.lineCap = "square";
  context.beginPath();
  context.moveTo(x0 + offset, y0 + offset);
  context.lineTo(x1 + offset, y1 + offset);
  context.stroke();
  if (cw >= 0) context.restore();
});
// Turns the box into a centre and radii: x 10, y 20, w 30, h 10 gives centre (25, 25) and radii 15
// and 5. The radii are held at 0 or more because the canvas throws on a negative one.
EM_JS(void, xq_paint_ellipse, (int id, int scale, int cx, int cy, int cw, int ch, double x,
                               double y, double w, double h, const char* fill, const char* stroke,
                               double penWidth, int aa), {
  const context = XQ.context(id, scale, cw >= 0 ? [cx, cy, cw, ch] : null);
  const fillStyle = UTF8ToString(fill), strokeStyle = UTF8ToString(stroke);
  context.beginPath();
  context.ellipse(x + w / 2, y + h / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, 2 * Math.PI);
  if (fillStyle) {
    context.fillStyle = fillStyle;
    context.fill();
  }
  if (strokeStyle) {
    context.strokeStyle = strokeStyle;
    context.lineWidth = penWidth;
    context.stroke();
  }
  if (cw >= 0) context.restore();
});
// Here x and y are the centre. The moveTo starts the inner circle as a path of its own, without a
// line joining it to the outer one, and the even-odd rule leaves it as a hole. With inner at 0 or
// below a full disc is painted.
EM_JS(void, xq_paint_ring, (int id, int scale, int cx, int cy, int cw, int ch, double x, double y,
                            double inner, double outer, const char* fill), {
  const context = XQ.context(id, scale, cw >= 0 ? [cx, cy, cw, ch] : null);
  context.beginPath();
  context.arc(x, y, outer, 0, 2 * Math.PI, false);
  if (inner > 0) {
    context.moveTo(x + inner, y);
    context.arc(x, y, inner, 0, 2 * Math.PI, true);
  }
  context.fillStyle = UTF8ToString(fill);
  context.fill("evenodd");
  if (cw >= 0) context.restore();
});
// The text is centred on the middle of the box: x 10 and w 40 anchor it at 30. The box neither
// wraps nor cuts it, so a long text runs out on both sides unless a clip is given.
EM_JS(void, xq_paint_text, (int id, int scale, int cx, int cy, int cw, int ch, int x, int y, int w,
                            int h, const char* text, const char* font, const char* colour), {
  const context = XQ.context(id, scale, cw >= 0 ? [cx, cy, cw, ch] : null);
  context.font = UTF8ToString(font);
  context.fillStyle = UTF8ToString(colour);
  context.textAlign = "center";
  context.textBaseline = "middle";
  context.fillText(UTF8ToString(text), x + w / 2, y + h / 2);
  if (cw >= 0) context.restore();
});
// The size test is needed because drawImage throws on a canvas without width or height.
EM_JS(void, xq_paint_picture, (int id, int scale, int cx, int cy, int cw, int ch, int x, int y,
                               int picture, int pictureScale), {
  const context = XQ.context(id, scale, cw >= 0 ? [cx, cy, cw, ch] : null);
  const from = XQ.get(picture);
  if (from.width > 0 && from.height > 0) {
    // With equal scales one picture pixel falls on one surface pixel, and smoothing could only
    // blur it. A picture 200 pixels wide at scale 2 takes 100 logical pixels, which are 200 again
    // on a surface of scale 2.
    context.imageSmoothingEnabled = pictureScale !== scale;
    context.drawImage(from, x, y, from.width / pictureScale, from.height / pictureScale);
  }
  if (cw >= 0) context.restore();
});
EM_JS(void, xq_clear_canvas, (int id, int x, int y, int w, int h), {
  XQ.clearCanvas(id, w >= 0 ? [x, y, w, h] : null);
});

EM_JS(int, xq_create, (const char* kind, int parent), { return XQ.create(UTF8ToString(kind), parent); });
EM_JS(void, xq_adopt, (int parent, int id), { XQ.adopt(parent, id); });
EM_JS(void, xq_set_bounds, (int id, int left, int top, int width, int height), {
  XQ.setBounds(id, left, top, width, height);
});
EM_JS(void, xq_set_visible, (int id, int visible), { XQ.setVisible(id, visible); });
EM_JS(void, xq_bring_to_front, (int id), { XQ.bringToFront(id); });
EM_JS(void, xq_stack_under, (int id, int sibling), { XQ.stackUnder(id, sibling); });
EM_JS(void, xq_set_text, (int id, const char* text), { XQ.setText(id, UTF8ToString(text)); });
EM_JS(void, xq_set_font, (int id, const char* family, int height, int bold), {
  XQ.setFont(id, UTF8ToString(family), height, bold);
});
EM_JS(void, xq_set_class, (int id, const char* name, int on), {
  XQ.get(id).classList.toggle(UTF8ToString(name), !!on);
});
EM_JS(void, xq_size_canvas, (int id, int width, int height, int scale), {
  XQ.sizeCanvas(id, width, height, scale);
});
EM_JS(void, xq_show_picture, (int id, int picture, int opaque, int scale), {
  XQ.showPicture(id, picture, opaque, scale);
});
EM_JS(char*, xq_memo_text, (int id), { return allocateUTF8(XQ.get(id).value); });
EM_JS(void, xq_set_memo, (int id, const char* text), { XQ.setMemo(id, UTF8ToString(text)); });
EM_JS(void, xq_set_read_only, (int id, int readOnly), { XQ.get(id).readOnly = !!readOnly; });
EM_JS(void, xq_set_colour, (int id, const char* colour), {
  XQ.get(id).style.backgroundColor = UTF8ToString(colour);
});
EM_JS(int, xq_radio_checked, (int id), { return XQ.radioChecked(id) ? 1 : 0; });
EM_JS(void, xq_set_radio_checked, (int id, int checked), { XQ.setRadioChecked(id, !!checked); });

EM_JS(int, xq_new_form, (int dialog), { return XQ.newForm(!!dialog); });
EM_JS(void, xq_set_main_form, (int id), { XQ.mainForm = id; });
EM_JS(void, xq_set_caption, (int id, const char* text), { XQ.setCaption(id, UTF8ToString(text)); });
EM_JS(void, xq_set_client_size, (int id, int width, int height), {
  XQ.setClientSize(id, width, height);
});
// The page is fitted only when the main form appears, so xq_set_main_form has to come before the
// main form is shown.
EM_JS(void, xq_show_form, (int id, int shown), {
  XQ.showForm(id, !!shown);
  if (shown && id === XQ.mainForm) XQ.fit();
});
EM_JS(void, xq_set_icon, (int id, int picture), { XQ.setIcon(id, picture); });
EM_JS(int, xq_new_menu_item, (), { return XQ.newMenuItem(); });
EM_JS(int, xq_new_menu_bar, (), { return XQ.newMenuBar(); });
EM_JS(void, xq_set_menu_caption, (int id, const char* text), {
  XQ.setMenuCaption(id, UTF8ToString(text));
});
EM_JS(void, xq_set_menu_checked, (int id, int checked), { XQ.setMenuChecked(id, !!checked); });
EM_JS(void, xq_menu_add, (int parent, int child, int toBar), { XQ.menuAdd(parent, child, !!toBar); });
EM_JS(void, xq_set_menu_bar, (int form, int bar), { XQ.setMenuBar(form, bar); });
// These captions repeat kYes, kNo and kOk of texts.h, so a change there has to be made here as
// well.
EM_JS(int, xq_open_box, (const char* caption, const char* text, int yesNo, int error), {
  return XQ.openBox(UTF8ToString(caption), UTF8ToString(text), yesNo ? ["是", "否"] : ["确定"], !!error);
});
EM_JS(void, xq_answer_box, (int id, int yes), { XQ.answerBox(id, yes); });
EM_JS(int, xq_box_answer, (int id), { return XQ.boxAnswer(id); });
EM_JS(int, xq_ask_name, (const char* title, const char* offered), {
  return XQ.askName(UTF8ToString(title), UTF8ToString(offered));
});
// Without a nameAnswer function this still returns an allocated empty text, so the caller can free
// the result in the same way.
EM_JS(char*, xq_name_answer, (), { return allocateUTF8(XQ.nameAnswer ? XQ.nameAnswer() : ""); });
EM_JS(void, xq_choose_file, (int limit), { XQ.chooseFile(limit); });
// Meant to be polled: a finished choice is cleared as it is read, so it is reported once and the
// next call gives -1 again. Slashes in the name become underscores ("a/b.txt" is stored as
// "a_b.txt"), which keeps the file directly in the folder. mkdir throws if the folder exists,
// which is ignored. The old file is unlinked first, since one left with mode 0 by an unreadable
// choice could not be written over.
EM_JS(int, xq_file_chosen, (const char* folder), {
  const chosen = XQ.fileChosen;
  if (!chosen) return -1;
  XQ.fileChosen = null;
  if (!chosen.file) return 0;
  // The chosen file goes into the page's own file system, where the program reads it as
  // it reads any file; a file the browser could not read is left unreadable there.
  const dir = UTF8ToString(folder);
  try { FS.mkdir(dir); } catch (e) {}
  const name = chosen.file.name.split("/").join("_") || "file";
  const path = dir + "/" + name;
  try { FS.unlink(path); } catch (e) {}
  FS.writeFile(path, chosen.bytes || new Uint8Array(0));
  if (!chosen.bytes) FS.chmod(path, 0);
  XQ.chosenPath = path;
  return 1;
});
// A cancelled choice leaves the former path in place, so read this only after xq_file_chosen has
// returned 1.
EM_JS(char*, xq_chosen_path, (), { return allocateUTF8(XQ.chosenPath || ""); });
// slice copies the bytes, so the program may free or reuse its buffer once the call returns. The
// explicit size lets the data contain zero bytes.
EM_JS(void, xq_download, (const char* name, const char* bytes, int size), {
  XQ.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, xq_open_help, (const char* title, const char* html), {
  XQ.openHelp(UTF8ToString(title), UTF8ToString(html));
});
EM_JS(void, xq_close_help, (), { XQ.closeHelp(); });
EM_JS(int, xq_help_open, (), { return XQ.helpOpen(); });
EM_JS(char*, xq_help_text, (), { return allocateUTF8(XQ.helpText()); });
// Replaces everything inside the xqapp element with the note and drops its inline transform, so
// the note is not scaled or moved by it. As textContent, any markup in the text is shown
// literally.
EM_JS(void, xq_page_ended, (const char* text), {
  const note = document.createElement("p");
  note.className = "xq-ended";
  note.textContent = UTF8ToString(text);
  document.getElementById("xqapp").replaceChildren(note);
  document.getElementById("xqapp").style.transform = "";
});

// Takes the event off the queue and fills all six ints, with 0 for missing numbers: ["down", 7,
// 30, 40] becomes 1, 7, 30, 40, 0, 0. A name not in the table gives kind 0 but still returns 1, so
// a loop draining the queue goes on past it. The kind numbers must match those the reader of out
// expects.
EM_JS(int, xq_next_event, (int* out), {
  const event = XQ.events.shift();
  if (!event) return 0;
  const kinds = { down: 1, move: 2, up: 3, click: 4, menu: 5, key: 7, closebox: 8, enter: 9, radio: 10, text: 11, leave: 12 };
  HEAP32[out >> 2] = kinds[event[0]] || 0;
  for (let i = 1; i < 6; ++i) HEAP32[(out >> 2) + i] = event[i] || 0;
  return 1;
});
// clang-format on

namespace web {

// Copies before freeing, so the pointer is dead afterwards and each returned text may be passed
// here only once. Null gives an empty string, and free does nothing with it.
std::string TakeText(char* text) {
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

}  // namespace web
