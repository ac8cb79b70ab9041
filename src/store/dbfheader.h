#pragma once

#include "store/field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace kelvara::store {

// A field as laid out in the record: its public definition, its type byte as stored and its
// position. Hidden columns (the system null-flags field) take room but are not offered as fields.
struct Column {
    FieldDef def;
    char type = 'C';
    int offset = 1;
    int length = 1;
    bool hidden = false;
    // Memo pointers are 4-byte binary numbers in the 0x30 family and 10-digit texts elsewhere.
    bool binaryMemoPointer() const { return length == 4; }
};

enum class MemoKind { None, Fpt, Dbt };

// The header of a .dbf file: the 32 fixed bytes and the field descriptors.
struct DbfHeader {
    static constexpr int fixedLength = 32;
    static constexpr int descriptorLength = 32;

    // Tables this program creates are FoxPro 2 tables: 10-digit memo pointers into an .fpt file,
    // which other programs (spreadsheets among them) read with their memo text.
    static constexpr std::uint8_t writtenVersion = 0xF5;

    std::uint8_t version = writtenVersion;
    QDate lastUpdate;
    std::uint32_t recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    std::uint8_t tableFlags = 0;
    std::uint8_t codePageMark = 0x03;
    QList<Column> columns;
    // The header as read from a file; a rewrite keeps it (field flags, backlink) byte for byte.
    QByteArray original;

    // The header length the first 32 bytes announce, after checking that they belong to a table
    // file this program can read.
    static int announcedLength(QByteArrayView first, const QString& file);
    // Parses and validates a whole header (announcedLength() bytes).
    static DbfHeader parse(QByteArrayView bytes, const QString& file);
    // The header of a new, empty table (version 0xF5, code page 1252).
    static DbfHeader forNewTable(const FieldList& fields);
    // For a table of the 0x30 family whose fields a new table can hold: the header a rewrite
    // gives it instead (version 0xF5, the same fields and code page). Nothing for other tables,
    // which keep their layout.
    std::optional<DbfHeader> rewrittenAsNew() const;

    QByteArray encode() const;
    // Bytes 1-7: the last update date and the record count, rewritten after each change.
    QByteArray encodeDateAndCount() const;

    bool hasBacklink() const { return version == 0x30 || version == 0x31 || version == 0x32; }
    bool hasMemoFields() const;
    MemoKind memoKind() const;
    QString versionName() const;
};

} // namespace kelvara::store
