// SPDX-License-Identifier: GPL-3.0-or-later
// Game files: save the game in progress (N3Click) and set a game up again from a file
// (N4Click). Both pass the lines through the hidden text box Memo1; game_file.h reads,
// checks and formats them.
#include <string>
#include <vector>

#include "Unit1.h"
#include "engine/xqcore.h"
#include "game_file.h"

namespace {

// Sets AnimateMoves back to true however the replay ends.
class ReplayScope {
  public:
    explicit ReplayScope(bool& animateMoves) : animateMoves_(animateMoves) {
        animateMoves_ = false;
    }
    ~ReplayScope() { animateMoves_ = true; }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;

  private:
    bool& animateMoves_;
};

// Plays plies in the engine from a new game, side 0 first, and stops at the first one
// it refuses: its index, or -1 when it played them all.
int PlayInEngine(const std::vector<gamefile::Ply>& plies) {
    restart();
    for (std::size_t i = 0; i < plies.size(); ++i) {
        const gamefile::Ply& ply = plies[i];
        if (movechessbylocation(
                static_cast<unsigned char>(i % 2), static_cast<unsigned char>(ply[0]),
                static_cast<unsigned char>(ply[1]), static_cast<unsigned char>(ply[2]),
                static_cast<unsigned char>(ply[3])) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ShowRefusal(TForm1& form, const String& fileName, const String& problem) {
    form.Tell(String("无法打开棋局文件“%1”:\n%2\n当前棋局没有改变。").arg(fileName, problem));
}

// Why a file could not be read, as the refusal says it.
String ReadProblemText(const FileReadResult& read) {
    switch (read.problem) {
        case FileReadProblem::Missing:
            return FileErrorText({FileFault::NotFound, {}}, FileAccess::Read) + String("。");
        case FileReadProblem::NotAFile:
            return FileErrorText({FileFault::NotAFile, {}}, FileAccess::Read) + String("。");
        case FileReadProblem::TooLarge:
            return String("文件超过 %1 字节,不是棋局文件。")
                .arg(static_cast<long long>(gamefile::kMaxFileBytes));
        case FileReadProblem::Unreadable:
            return read.detail.isEmpty() ? String("无法读取文件。")
                                         : String("无法读取文件(%1)。").arg(read.detail);
        case FileReadProblem::None:
            break;
    }
    return {};
}

}  // namespace

gamefile::Game TForm1::CurrentGame() const {
    gamefile::Game game;
    game.humanSide = HumanSide;
    for (int i = 1; i <= MoveCount && i <= MaxPlies; ++i) {
        game.plies.push_back(
            {GameRecord[i][0], GameRecord[i][1], GameRecord[i][2], GameRecord[i][3]});
    }
    return game;
}

// Writes HumanSide, MoveCount and one four-digit line per ply, each line ending in
// CR LF. The save dialog replaces an existing file without asking. A file that cannot
// be written raises the toolkit's error, which its error box shows; the game is not
// touched either way.
//
// The game is taken before the dialog opens: a glide may end the game while the dialog
// is open, and the person asked to save the game that was shown.
void TForm1::N3Click(TObject*) {
    const gamefile::Game game = CurrentGame();
    if (!PersonsBox([this] { return SaveDialog1->Execute() ? 1 : 0; })) return;
    Memo1->Lines->Clear();
    for (const std::string& line : gamefile::FormatGameFile(game)) {
        Memo1->Lines->Add(String::fromStdString(line));
    }
    Memo1->Lines->SaveToFile(SaveDialog1->fileName());
}

// Replaces the game by the one in a file, replaying its plies through SubmitMove
// without glides. The whole file is read and checked first: a file that cannot be read
// (missing, not a regular file, too large, or one whose read would wait), that is not a
// valid game file, or that holds a ply the engine refuses is refused with a message
// naming the problem; in every case the game in progress stays exactly as it was.
//
// A loaded game that leaves the computer to move goes on as after the person's ply:
// the computer makes its move at once, with its glide.
void TForm1::N4Click(TObject*) {
    if (!PersonsBox([this] { return OpenDialog1->Execute() ? 1 : 0; })) return;
    const String fileName = OpenDialog1->fileName();
    const String shownName = ExtractFileName(fileName);

    // Read without waiting and never more than a game file can hold, whatever the name
    // names: a device, a pipe or a procfs file must not stall the window.
    const FileReadResult read =
        ReadFileAtMost(fileName, static_cast<long long>(gamefile::kMaxFileBytes));
    if (read.problem != FileReadProblem::None) {
        ShowRefusal(*this, shownName, ReadProblemText(read));
        return;
    }
    Memo1->Lines->setText(String::fromStdString(read.bytes));

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(Memo1->Lines->count()));
    for (int i = 0; i < Memo1->Lines->count(); ++i) {
        lines.push_back(Memo1->Lines->strings(i).toStdString());
    }
    const gamefile::ParseResult file = gamefile::ParseGameFile(lines);
    if (!file.ok) {
        ShowRefusal(*this, shownName, String::fromStdString(file.error.message));
        return;
    }

    // The engine judges the plies before anything of the window changes. It holds one
    // game only, so they are tried from a new game in the engine, and on a refusal the
    // game in progress is played again from its record (the plies the engine played
    // for it) before the message is shown: a glide's ticks while the box is open read
    // the engine.
    const int refused = PlayInEngine(file.game.plies);
    if (refused >= 0) {
        PlayInEngine(CurrentGame().plies);
        ShowRefusal(*this, shownName,
                    String::fromStdString(gamefile::RefusedPlyMessage(
                        refused + 1, file.game.plies[static_cast<std::size_t>(refused)])));
        return;
    }

    {
        ReplayScope replay(AnimateMoves);
        HumanSide = file.game.humanSide;
        MoveCount = 0;
        NewGame();
        for (const gamefile::Ply& ply : file.game.plies) {
            SubmitMove(ply[0], ply[1], ply[2], ply[3]);
            RecordPly(ply[0], ply[1], ply[2], ply[3]);
        }
    }
    // A file whose last ply took a king is reported here and followed by a new game,
    // which opens with the computer's ply when the computer moves first.
    const GameInProgress game(*this);
    SyncView();
    if (!game.GoesOn()) return;
    // A file that fills the whole record leaves no room for another ply: it is declared
    // at once, as in play.
    if (DrawIfRecordFull()) return;
    if (Turn != HumanSide) ComputerReply();
}
