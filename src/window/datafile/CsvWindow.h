#pragma once

#include "codec/MemoryImage.h"

#include <QString>
#include <QStringList>

#include <array>

class TForm1;

// Shared by the CSV file commands and the channel table's clipboard keys.

extern const QString kCsvFilter;  // "*.csv" for the file dialogs

// The nine cell texts of every row of the channel table, channel 1 first.
std::array<ChannelRow, kChannelCount> ChannelRowsOfWindow(const TForm1 &form);

// A refusal message: the held introduction, then the problems one to a line.
QString CsvRefusalText(const QString &intro, const QStringList &problems);
