#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvara::store {

// A single-byte code page: bytes 0x00-0x7F are ASCII, the upper half comes from a table.
class CodePage {
public:
    // The code page a table file's mark (header byte 29) names, or nullptr when it is unknown.
    // Mark 0x00 (none) is read as Windows-1252.
    static const CodePage* forMark(std::uint8_t mark);
    static const CodePage& windows1252();

    const char* name() const { return name_; }
    QString decode(QByteArrayView bytes) const;
    // A byte's UTF-8 sequence: up to three bytes and their count. Four bytes in all, so that a
    // writer with room to spare can copy the whole entry and move on by its length.
    struct Utf8 {
        char bytes[3];
        std::uint8_t length;
    };

    // Appends the bytes as UTF-8, through a table of each upper byte's UTF-8 sequence.
    void appendUtf8(QByteArrayView bytes, std::string& out) const;
    // The UTF-8 sequence of every byte, ASCII included.
    const Utf8& utf8(unsigned char byte) const { return utf8_[byte]; }
    // The bytes for the text, or nothing when a character has no byte in this code page.
    std::optional<QByteArray> encode(const QString& text) const;

    CodePage(const char* name, const std::array<char16_t, 128>& upper);

private:
    const char* name_;
    std::array<char16_t, 128> upper_;
    std::array<Utf8, 256> utf8_;
};

} // namespace kelvara::store
