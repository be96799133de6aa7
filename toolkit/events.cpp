// SPDX-License-Identifier: GPL-3.0-or-later
// The default error box behind every event dispatch.
#include "controls.h"
#include "forms.h"

void ShowCurrentException() {
    String message;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = String::fromUtf8(e.what());
    } catch (...) {
        message = "未知错误";
    }
    if (Application) Application->ShowException(message);
}
