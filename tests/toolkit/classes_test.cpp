// SPDX-License-Identifier: GPL-3.0-or-later
// Integer/text conversion and the string lists behind text boxes, with their files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "toolkit.h"

namespace {

// A failed open is only recorded here, because ASSERT_TRUE needs a function returning void; the
// caller then compares against empty bytes.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// WriteOnly truncates whatever the file held. The QFile destructor closes the file on return, so
// the bytes are on hand for the next reader. A failed ASSERT_TRUE leaves only this helper, not the
// test that called it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList linesOf(const TStrings& strings) {
    QStringList lines;
    for (int i = 0; i < strings.count(); ++i) lines << strings.strings(i);
    return lines;
}

}  // namespace

TEST(Conversions, StrToIntAcceptsDecimalIntegers) {
    // Leading spaces, a sign and leading zeros are accepted, and "0012" is 12, not octal. The
    // smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"0", 0},
                 {"7", 7},
                 {"-7", -7},
                 {"+5", 5},
                 {"  12", 12},
                 {"0012", 12},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(Conversions, StrToIntRaisesConversionErrorOnAnythingElse) {
    // Spaces may lead but not trail, so "12 " is refused. The range ends exactly at the int
    // limits: 2147483648 and -2147483649 are each one step outside, and the twenty-digit number
    // overflows even 64 bits.
    for (const char* text : {"", " ", "-", "1a", "12 ", "1.5", "2147483648", "-2147483649",
                             "99999999999999999999", "一", "0x10"}) {
        EXPECT_THROW(StrToInt(QString::fromUtf8(text)), EConvertError) << text;
    }
    // EXPECT_THROW discards the exception, so the message is examined in a catch block: it must
    // quote the refused text.
    try {
        StrToInt(QStringLiteral("abc"));
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("abc"))) << e.message().toStdString();
    }
}

TEST(Conversions, IntToStrWritesDecimal) {
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(200), QStringLiteral("200"));
    EXPECT_EQ(IntToStr(-3), QStringLiteral("-3"));
}

TEST(Strings, AddDeleteClearAndIndexChecks) {
    TStrings lines;
    lines.Add(QStringLiteral("a"));
    lines.Add(QStringLiteral("b"));
    lines.Add(QStringLiteral("c"));
    lines.Delete(1);
    EXPECT_EQ(linesOf(lines), (QStringList{"a", "c"}));
    // After "b" went, "c" moved down to index 1, which is now count() - 1.
    lines.Delete(lines.count() - 1);
    EXPECT_EQ(linesOf(lines), (QStringList{"a"}));
    // Index 1 equals the count here, the first index past the end.
    EXPECT_THROW(lines.strings(1), EListError);
    EXPECT_THROW(lines.strings(-1), EListError);
    EXPECT_THROW(lines.Delete(5), EListError);
    lines.Clear();
    EXPECT_EQ(lines.count(), 0);
    EXPECT_THROW(lines.Delete(0), EListError);
}

TEST(Strings, SplitLinesAtEveryKindOfLineEnd) {
    // A line end closes a line rather than separating two, so "0\n2\n" gives two lines and "\n"
    // one empty line. CR LF counts as one end, but LF CR as two: "a\n\r" gives "a" and an empty
    // line.
    const struct {
        const char* text;
        std::vector<String> lines;
    } cases[] = {
        {"", {}},
        {"0", {"0"}},
        {"0\r\n2\r\n1242\r\n", {"0", "2", "1242"}},
        {"0\n2\n", {"0", "2"}},
        {"0\r2\r", {"0", "2"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\r", {"a", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
    }
}

TEST(Strings, SaveToFileEndsEveryLineWithCrLfAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game"));
    // The longer old content would leave a tail behind if saving overwrote the file without
    // truncating it.
    writeBytes(path, QByteArray("old content that is longer than the new one\r\n"));
    TStrings lines;
    lines.Add(QStringLiteral("0"));
    lines.Add(QStringLiteral("2"));
    lines.Add(QStringLiteral("1242"));
    lines.SaveToFile(path);
    EXPECT_EQ(readBytes(path), QByteArray("0\r\n2\r\n1242\r\n"));

    TStrings empty;
    empty.SaveToFile(path);
    EXPECT_EQ(readBytes(path), QByteArray());
}

TEST(Strings, LoadFromFileReadsWhatSaveWroteAndMixedLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.txt"));
    TStrings written;
    for (const char* line : {"1", "3", "7747", "", "中文"}) written.Add(QString::fromUtf8(line));
    written.SaveToFile(path);
    TStrings read;
    // This line must vanish: loading replaces the list instead of appending to it.
    read.Add(QStringLiteral("replaced"));
    read.LoadFromFile(path);
    EXPECT_EQ(linesOf(read), linesOf(written));

    // The last line has no line end and must still be read.
    writeBytes(path, QByteArray("0\n1\r2\r\n1022"));
    read.LoadFromFile(path);
    EXPECT_EQ(linesOf(read), (QStringList{"0", "1", "2", "1022"}));
}

TEST(Strings, FileErrorsRaiseAndLeaveTheLinesAlone) {
    QTemporaryDir dir;
    TStrings lines;
    lines.Add(QStringLiteral("kept"));
    EXPECT_THROW(lines.LoadFromFile(dir.filePath(QStringLiteral("missing"))), EFOpenError);
    EXPECT_THROW(lines.LoadFromFile(dir.path()), EFOpenError);  // a folder
    // Both failed loads must leave the earlier contents in place.
    EXPECT_EQ(linesOf(lines), (QStringList{"kept"}));
    EXPECT_THROW(lines.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/file"))),
                 EFCreateError);
    EXPECT_THROW(lines.SaveToFile(dir.path()), EFCreateError);
}

TEST(Components, OwnerDeletesWhatItOwnsAndForgetsWhatIsDeletedFirst) {
    struct Probe : TComponent {
        Probe(TComponent* owner, std::vector<int>* log, int id)
            : TComponent(owner), log_(log), id_(id) {}
        // Each destructor logs its id, so the log shows the order of destruction.
        ~Probe() override { log_->push_back(id_); }
        std::vector<int>* log_;
        int id_;
    };
    std::vector<int> log;
    auto* owner = new Probe(nullptr, &log, 0);
    new Probe(owner, &log, 1);
    auto* second = new Probe(owner, &log, 2);
    new Probe(owner, &log, 3);
    delete second;
    EXPECT_EQ(log, (std::vector<int>{2}));
    delete owner;
    // The owner logs 0 first, since its own destructor body runs before the TComponent base
    // deletes the children, newest first: 3, then 1. The 2 appears once because deleting it
    // earlier took it off the owner's list; otherwise it would be deleted twice.
    EXPECT_EQ(log, (std::vector<int>{2, 0, 3, 1}));
}
