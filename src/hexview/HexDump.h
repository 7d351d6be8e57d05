#pragma once

#include "codec/MemoryImage.h"

#include <QString>
#include <QStringList>

// The hex view's dump of a memory image: 140 lines.
//   1-2     header of the 8-byte section
//   3       the identification block, labelled 0x0000
//   4-9     settings blocks 1..6, labelled 0x0010..0x0060
//   10      empty
//   11-12   header of the 16-byte section
//   13-140  channel records 1..128, labelled 0x0010..0x0800 (the record's link address)
// Every byte is two upper-case hex digits, bytes are separated by one blank, no trailing blank.
QStringList HexDumpLines(const MemoryImage &image);

// The same lines joined by "\n".
QString HexDumpText(const MemoryImage &image);
