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

// What can be wrong with a CSV text; each has a text of its own in both interface languages.
enum class CsvProblemKind {
    NoHeader,           // (none)
    NoFrequencyColumn,  // (none)
    BadLocation,        // %1 the location
    NoChannelLeft,      // (none)
    NoLocation,         // (none)
    ListedTwice,        // %1 the channel
    BadFrequency,       // %1 the frequency, %2 %3 the band limits
    BadOffset,          // %1 the offset
    BadDuplex,          // %1 the duplex
    BadTxFrequency,     // %1 the transmit frequency, %2 %3 the band limits
    BadTone,            // %1 the column, %2 the tone
    BadCode,            // %1 the column, %2 the code
    BadPolarity,        // %1 the polarity
    BadCrossMode,       // %1 the cross mode
    BadToneMode,        // %1 the tone mode
    BadPower,           // %1 the power
    BadMode,            // %1 the mode
    NoChannels,         // (none): the header only
};
constexpr int kCsvProblemKindCount = 18;

struct CsvProblem {
    int line = 0;
    CsvProblemKind kind = CsvProblemKind::NoHeader;
    QStringList args;
};

// The texts of CSV problems and of the power note, with %1... for their arguments.
struct CsvProblemTexts {
    QString line;  // %1 line number, %2 the problem
    std::array<QString, kCsvProblemKindCount> kinds;
    QString more;          // %1 how many more problems
    QString powerMapped;   // %1 the High wattage, %2 the Low ones
    QString powerAllHigh;  // %1 the only wattage
};

// The language keys of these texts in the order above: line, the kinds, more, powerMapped,
// powerAllHigh.
constexpr int kCsvProblemTextCount = kCsvProblemKindCount + 4;
const std::array<const char *, kCsvProblemTextCount> &CsvProblemTextKeys();

// The English texts (the command line's, and the English language file's).
const CsvProblemTexts &EnglishCsvProblemTexts();

// Texts in key order (as CsvProblemTextKeys) into the structure.
CsvProblemTexts CsvProblemTextsFrom(const QStringList &inKeyOrder);

struct CsvImport {
    QList<std::pair<int, ChannelRow>> channels;  // location, row, in file order
    QList<CsvProblem> found;                     // the first problems, each once per line
    int moreProblems = 0;                        // those beyond found
    QStringList problems;                        // found in English: "line 3: ..."
    // Power given in watts: the highest wattage of the file became High, the lower ones Low
    // ("4 W", highest first); empty when no line gives watts.
    QString highWatts;
    QStringList lowWatts;
    bool ok() const { return problems.isEmpty() && found.isEmpty(); }
};

// Adds a problem (found and its English line) and drops the channels.
void AddCsvProblem(CsvImport &import, const CsvProblem &problem);

// The problem lines of an import in the given texts, the "more" line last if any.
QStringList CsvProblemLines(const CsvImport &import, const CsvProblemTexts &texts);

// How power was mapped when the file gave watts; empty otherwise.
QString CsvPowerNote(const CsvImport &import, const CsvProblemTexts &texts);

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
// locations 1-128 and each at most once. Power is High, Low (any case, empty is High) or a
// wattage such as "4.0W", "1 W": the file's highest wattage is High, lower ones Low. Any
// problem refuses the whole text: channels is then empty and problems names the first few by
// line, each problem of a line once.
CsvImport ChannelsFromCsv(const QString &text, int lowMHz, int highMHz, int firstChannel = 0,
                          CsvLocations locations = CsvLocations::FromFile);

// The order to store imported rows in: those in the scan list first, the others after (each
// group in file order). Storing one by one turns the scan function off whenever fewer than two
// channels are left in the scan list; with additions first, that happens only when the list
// ends up that short, not on the way.
QList<std::pair<int, ChannelRow>> ScanListFirst(const QList<std::pair<int, ChannelRow>> &channels);
