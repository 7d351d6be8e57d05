#pragma once

#include "codec/MemoryImage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

// Channels as the generic CSV layout that common multi-radio programming tools read and write:
// one header line, then one line per used channel, comma separated, point decimals.
//
// Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,
// RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE

constexpr qint64 kCsvMaxBytes = 1 << 20;  // larger files are refused unread

// The text of a CSV file's bytes, the one rule for every import: UTF-8 (a byte-order mark
// before it is dropped); nothing when the bytes are not UTF-8, rather than a guess.
std::optional<QString> CsvTextOfBytes(const QByteArray &bytes);

QString CsvHeaderLine();

// One used channel (row column 1 set) as a CSV line, without line end.
QString ChannelCsvLine(int channel, const ChannelRow &row);

// The header and the given channels (used ones only), each line ended by CR LF.
QString ChannelsToCsv(const std::array<ChannelRow, kChannelCount> &rows, const QList<int> &channels);
QString ChannelsToCsv(const std::array<ChannelRow, kChannelCount> &rows);  // every used channel

struct CsvImport {
    QList<std::pair<int, ChannelRow>> channels;  // location, row, in file order
    QStringList problems;                        // "line 3: ...", the first ones only
    bool ok() const { return problems.isEmpty(); }
};

// Where the channels of CSV text go: to the channels their Location column names (an import),
// or, ignoring that column, one after the other from a first channel (a paste, which puts the
// copied rows where the user is, whatever channels they were copied from).
enum class CsvLocations { FromFile, Ignored };

// Reads channels from CSV text. The header names the columns (any order, unknown ones
// ignored); Frequency is required. Lines without a Location (or without that column), and
// every line when locations are ignored, take the channels from firstChannel on, in order;
// firstChannel 0 makes Location required. Every
// row is checked by the channel editor's rules: the receive and transmit frequencies within
// [lowMHz, highMHz], tones 60.7-254.1 Hz with one decimal, DCS codes of octal digits,
// locations 1-128 and each at most once. Any problem refuses the whole text: channels is then
// empty and problems names the first few by line.
CsvImport ChannelsFromCsv(const QString &text, int lowMHz, int highMHz, int firstChannel = 0,
                          CsvLocations locations = CsvLocations::FromFile);

// The order to store imported rows in: those in the scan list first, the others after (each
// group in file order). Storing one by one turns the scan function off whenever fewer than two
// channels are left in the scan list; with additions first, that happens only when the list
// ends up that short, not on the way.
QList<std::pair<int, ChannelRow>> ScanListFirst(const QList<std::pair<int, ChannelRow>> &channels);
