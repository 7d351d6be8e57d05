#pragma once

#include "codec/ImageContents.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Memory images in plain English words: the command line's show, diff and verify, and the
// window's comparison with the radio.

QString ModelName(int modelIndex);  // "KT610U (400-470 MHz)"

// The header of the channel table and one used channel as a line of it.
QString ChannelHeaderLine();
QString ChannelLine(int channel, const ChannelRow &row);

// The radio-wide settings as (label, value) pairs in a fixed order.
std::vector<std::pair<QString, QString>> SettingsLines(const SettingsPanel &panel);

// The whole description: model, used channels, settings.
QString DescribeContents(const ImageContents &contents);

// The differences between two images in the same words; empty when they show alike.
// nameA and nameB label the two sides.
QStringList DifferenceLines(const ImageContents &a, const ImageContents &b, const QString &nameA, const QString &nameB);
