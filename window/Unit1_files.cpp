// Game files: save the game in progress (N3Click) and set a game up again from a file
// (N4Click). Both pass the lines through the hidden text box Memo1; game_file.h reads,
// checks and formats them.
#include <QFileInfo>
#include <string>
#include <vector>

#include "Unit1.h"
#include "game_file.h"

namespace {

const QString kInformation = QStringLiteral("信息");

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

}  // namespace

// Writes HumanSide, MoveCount and one four-digit line per ply, each line ending in
// CR LF. The save dialog replaces an existing file without asking. A file that cannot
// be written raises the toolkit's error, which its error box shows; the game is not
// touched either way.
void TForm1::N3Click(TObject*) {
    if (!SaveDialog1->Execute()) return;
    gamefile::Game game;
    game.humanSide = HumanSide;
    for (int i = 1; i <= MoveCount && i <= gamefile::kMaxPlies; ++i) {
        game.plies.push_back(
            {GameRecord[i][0], GameRecord[i][1], GameRecord[i][2], GameRecord[i][3]});
    }
    Memo1->Lines->Clear();
    for (const std::string& line : gamefile::FormatGameFile(game)) {
        Memo1->Lines->Add(QString::fromStdString(line));
    }
    Memo1->Lines->SaveToFile(SaveDialog1->fileName());
}

// Replaces the game by the one in a file, replaying its plies through SubmitMove
// without glides. The whole file is read and checked first: a file that cannot be read
// raises the toolkit's error (its error box shows it), and a file that is not a valid
// game file is refused with a message naming the problem and the line; in both cases
// the game in progress stays exactly as it was. A ply the engine refuses is still
// logged, counted and recorded, and the turn passes, as during play of such a file.
// The load never asks the computer to move: a file that leaves the computer to move
// waits for the player.
void TForm1::N4Click(TObject*) {
    if (!OpenDialog1->Execute()) return;
    const QString fileName = OpenDialog1->fileName();

    // A folder, a device or a pipe is no game file, and reading a device such as
    // /dev/zero would never end; a file that does not exist is left to the toolkit's
    // error for a file that cannot be opened.
    const QFileInfo info(fileName);
    QString refusal;
    if (info.exists() && !info.isFile()) {
        refusal = QStringLiteral("它不是一个普通文件。");
    } else if (static_cast<unsigned long long>(info.size()) > gamefile::kMaxFileBytes) {
        refusal = QStringLiteral("文件太大(%1 字节),不是棋局文件。").arg(info.size());
    }
    if (!refusal.isEmpty()) {
        Application->MessageBox(QStringLiteral("无法打开棋局文件“%1”:\n%2\n当前棋局没有改变。")
                                    .arg(info.fileName(), refusal),
                                kInformation, MB_OK);
        return;
    }
    Memo1->Lines->LoadFromFile(fileName);

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(Memo1->Lines->count()));
    for (int i = 0; i < Memo1->Lines->count(); ++i) {
        lines.push_back(Memo1->Lines->strings(i).toStdString());
    }
    const gamefile::ParseResult file = gamefile::ParseGameFile(lines);
    if (!file.ok) {
        Application->MessageBox(
            QStringLiteral("无法打开棋局文件“%1”:\n%2\n当前棋局没有改变。")
                .arg(info.fileName(), QString::fromStdString(file.error.message)),
            kInformation, MB_OK);
        return;
    }

    {
        ReplayScope replay(AnimateMoves);
        HumanSide = file.game.humanSide;
        MoveCount = 0;
        NewGame();
        for (const gamefile::Ply& ply : file.game.plies) {
            SubmitMove(ply[0], ply[1], ply[2], ply[3]);
            ++MoveCount;
            for (int k = 0; k < 4; ++k) GameRecord[MoveCount][k] = ply[static_cast<std::size_t>(k)];
        }
    }
    SyncView();
    // A file that fills the whole record leaves no room for another ply: it is declared
    // at once, as in play.
    DrawIfRecordFull();
}
