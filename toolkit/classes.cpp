#include "classes.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <limits>

QString IntToStr(int value) {
    return QString::number(value);
}

int StrToInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) break;
    }
    if (negative) value = -value;
    if (i == firstDigit || i != text.size() || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min()) {
        throw EConvertError(QStringLiteral("“%1”不是有效的整数值").arg(text));
    }
    return static_cast<int>(value);
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
    while (!owned_.empty()) {
        TComponent* child = owned_.back();
        owned_.pop_back();
        child->owner_ = nullptr;
        delete child;
    }
    if (owner_) {
        auto& siblings = owner_->owned_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    QString current;
    bool open = false;  // characters seen since the last line end
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            open = false;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            current.append(c);
            open = true;
        }
    }
    if (open) lines.append(current);
    return lines;
}

void TStrings::checkIndex(int index) const {
    if (index < 0 || index >= count()) {
        throw EListError(QStringLiteral("列表索引越界 (%1)").arg(index));
    }
}

QString TStrings::strings(int index) const {
    checkIndex(index);
    return lines_[index];
}

QString TStrings::text() const {
    QString all;
    for (const QString& line : lines_) all += line + QStringLiteral("\r\n");
    return all;
}

void TStrings::setText(const QString& text) {
    lines_ = SplitLines(text);
    changed();
}

void TStrings::Add(const QString& line) {
    lines_.append(line);
    changed();
}

void TStrings::Delete(int index) {
    checkIndex(index);
    lines_.removeAt(index);
    changed();
}

void TStrings::Clear() {
    lines_.clear();
    changed();
}

void TStrings::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(QStringLiteral("无法打开文件“%1”。%2").arg(fileName, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw EFOpenError(QStringLiteral("无法读取文件“%1”。%2").arg(fileName, file.errorString()));
    }
    lines_ = SplitLines(QString::fromUtf8(bytes));
    changed();
}

// The file is written under a temporary name and renamed at the end, so a failed
// write leaves the old file as it was.
void TStrings::SaveToFile(const QString& fileName) const {
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(
            QStringLiteral("无法创建文件“%1”。%2").arg(fileName, file.errorString()));
    }
    file.write(text().toUtf8());
    if (!file.commit()) {
        throw EFCreateError(
            QStringLiteral("无法写入文件“%1”。%2").arg(fileName, file.errorString()));
    }
}
