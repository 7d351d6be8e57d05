#pragma once

#include "codec/MemoryImage.h"

#include <QByteArray>
#include <QString>

// The channel data file (*.KT128): 135 lines of upper-case hex text, each ended by CR LF.
//   line 1       identification block: "0000" + the six model-code characters as hex pairs
//   lines 2-7    settings blocks 1..6, 16 hex digits each
//   lines 8-135  channel records 1..128, 32 hex digits each (32 "F" for an empty channel)
// Pure text in and out; the window binding lives in FileCommands.cpp.

constexpr int kDataFileLines = 135;
// A file written by the tool has 4,478 bytes; anything beyond this is not a data file, and is
// refused before it is held in memory.
constexpr int kDataFileMaxBytes = 1 << 20;
extern const QString kDataFileExtension; // ".KT128"
extern const QString kDataFileFilter;    // "*.KT128" for the file dialogs

// The whole file: ident, blocks 1..6, records 1..128, each followed by CR LF. The pieces are
// written as they are; the caller produces them with the codec (line 1: IdentBlockText).
QString FormatDataFile(const MemoryImage &image);

// Appends ".KT128" unless the file-name part already ends in it (any letter case).
QString ApplyDataFileExtension(const QString &path);

enum class DataFileError {
    None,
    Empty,        // no bytes at all
    TooLarge,     // more than kDataFileMaxBytes
    MissingLine,  // the file ends before line `line`
    BadIdent,     // line 1 shorter than 6 characters, or characters 5-6 not hex
    UnknownModel, // characters 5-6 of line 1 are hex but name no model ('1', '2', '4')
    BadSettings,  // a settings line that is not 16 hex digits
    BadChannel,   // a channel line neither starting with "FF" nor 32 hex digits
};

struct DataFileParse {
    DataFileError error = DataFileError::None;
    int line = 0;        // 1-based number of the first bad line (0 for None, Empty and TooLarge)
    int modelIndex = -1; // model selector index named by line 1
    QString detail;      // the decoder's own reason for a refused line (English), may be empty
    // The pieces ready for the codec, upper-case. A channel line starting with "FF" is an empty
    // row whatever follows; it comes back as it is when it is 32 hex digits, else as 32 "F". ident is line 1 when it is 16 hex digits,
    // otherwise the standard line of the model.
    MemoryImage image;

    bool ok() const { return error == DataFileError::None; }
};

// Checks the whole file before anything is taken from it, with the same decoders the window
// uses, so a file that passes loads completely. Lines end at CR, LF or CR LF; lines after 135
// are ignored. Hex letters may be lower case (they are upper-cased).
DataFileParse ParseDataFile(const QByteArray &bytes);

// A message for a refused file, naming the first bad line, in Chinese or English. Not used for
// UnknownModel, which has its own held text in the window.
QString DataFileErrorText(const DataFileParse &parse, bool chinese);
