// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs in the page: 打开 is the browser's file chooser, whose file is put
// into the page's file system to be read as any file; 另存为 asks for a name in a small
// dialog of the page, and the file written under it is downloaded.
#include "dialogs.h"

#include <sys/stat.h>

#include "files.h"
#include "web_files.h"
#include "web_native.h"

bool TOpenDialog::ExecuteNative(String* chosen) {
    if (!saving_) {
        xq_choose_file(web::kChosenBytes);
        int got = -1;
        web::RunUntil([&got] { return (got = xq_file_chosen(web::kChosenFolder)) >= 0; });
        if (got != 1) return false;
        *chosen = String::fromStdString(web::TakeText(xq_chosen_path()));
        return true;
    }
    const String title = title_.isEmpty() ? String("另存为") : title_;
    String offered = ExtractFileName(fileName());
    if (offered.isEmpty()) offered = "棋局.txt";
    const int box = xq_ask_name(title.c_str(), offered.c_str());
    web::RunUntil([box] { return xq_box_answer(box) >= 0; });
    const bool confirmed = xq_box_answer(box) == 1;
    const std::string name = web::TakeText(xq_name_answer());
    xq_free(box);
    if (!confirmed || name.empty()) return false;
    // A name is a name, not a path: separators would name folders the page does not have.
    std::string plain;
    for (const char c : name) plain += (c == '/' || c == '\\') ? '_' : c;
    ::mkdir(web::kDownloadFolder, 0777);
    *chosen = JoinPath(web::kDownloadFolder, String::fromStdString(plain));
    return true;
}
