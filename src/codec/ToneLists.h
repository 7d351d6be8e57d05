#pragma once

#include <QStringList>

// The CTCSS tones and DCS codes offered by the channel editor's boxes, in the radio's order.
const QStringList &CtcssToneList(); // 53 tones, "67.0" .. "64.7"
const QStringList &DcsCodeList();   // 104 codes, "023" .. "526"
