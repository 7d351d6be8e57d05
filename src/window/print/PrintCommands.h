#pragma once

#include "print/ChannelCard.h"

#include <QPageSize>

class TForm1;

// The channel card of what the window holds now, in its current language.
CardDocument CardOfWindow(const TForm1 &form);

// The paper a card is made on: the default printer's when it is A4 or Letter, else the system's.
QPageSize WindowPaperSize();
