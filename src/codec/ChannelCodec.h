#pragma once

#include "codec/MemoryImage.h"

#include <QString>

// Conversion between a channel row (the nine cell texts of the channel table) and its 16-byte
// channel record as 32 hex digits.
//
// Record layout, byte by byte:
//   0-3   receive frequency, eight BCD digits in units of 10 Hz, least significant byte first
//   4-7   transmit frequency, the same; FF FF FF FF when transmission is inhibited
//   8-9   receive signalling word, low byte first: FFFF none, 0ddd/1ddd/2ddd CTCSS in 0.1 Hz,
//         8ooo DCS normal, Cooo DCS inverted (ooo: three octal digits)
//   10-11 transmit signalling word, the same; FFFF when transmission is inhibited
//   12    flags: 0x01 busy lock-out off, 0x02 beat shift off, 0x04 wide, 0x08 high power,
//         0x10 not in the scan list, 0x20 always set, 0x40 transmit inhibited, 0x80 not used
//   13-15 FF FF FF, never read

// The record of an unused channel: sixteen 0xFF bytes.
extern const QString kEmptyRecord;

// Encodes a row. An empty column 1 gives kEmptyRecord. The result is always 32 upper-case hex
// digits: a field whose text cannot be read (never the case for rows written by the channel
// editor or by DecodeChannelRecord) is written as all "F" (a frequency as FFFFFFFF, a
// signalling text as FFFF, i.e. "No").
QString EncodeChannelRow(const ChannelRow &row);

enum class DecodeStatus {
    Ok,        // row holds the decoded texts
    Unused,    // flags bit 7 set: the channel is not used, row left as it was
    Malformed  // not a record this tool can show and write again: row left as it was
};

// Decodes a record into row. Lower-case hex digits are accepted. The record is read as text,
// digit for digit: a frequency shows its eight digits whatever they are, and the first digit
// of a signalling word alone names its kind (8 DTS+, C DTS-, F No, anything else CTS), the
// other three shown as they are, so a radio's DTS+:999 or CTS:0A7.0 is shown as such and
// encodes back to the same word. Only a record that is not 32 hex digits is malformed;
// *error then gets a short English reason. Decoded tones always carry three integer digits
// (CTS:067.0); both that form and CTS:67.0 encode alike.
DecodeStatus DecodeChannelRecord(const QString &record, ChannelRow &row, QString *error = nullptr);

// True when row is either empty (all nine texts empty) or a used row whose every text the
// encoder can read: frequency texts ddd.ddddd, signalling "No", "CTS:" + tone with at most
// one decimal, "DTS+:"/"DTS-:" + three digits, and the fixed texts of columns 5 to 9. Digits
// may be hex digits where the decoder shows them (frequencies, codes, the hhh.h tone form).
bool IsEncodableRow(const ChannelRow &row, QString *why = nullptr);

// The row the window shows after loading this record: empty for a record beginning with FF
// (every load skips those as unused channels), for one marked not used (flags bit 7) and for
// one that is not 32 hex digits; otherwise the decoded row.
ChannelRow ChannelRowOfRecord(const QString &record);

// Encodes row over kept, the record it was loaded from (read from a radio or a file), so that
// bytes the table cannot show survive: each field (receive and transmit frequency, receive and
// transmit signalling word, and each shown bit of the flags byte) is written anew only when
// the row's encoding of it differs from that of ChannelRowOfRecord(kept); everything else --
// untouched fields, flags bit 5, the tail bytes -- is kept as loaded. An empty row over a
// record that showed nothing keeps that record; an empty row over a used channel is
// kEmptyRecord; a row over a record that showed nothing is encoded afresh. Without a kept
// record (not 32 hex digits, e.g. empty) this is EncodeChannelRow.
QString EncodeChannelRowOver(const ChannelRow &row, const QString &kept);
