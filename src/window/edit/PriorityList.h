#pragma once

#include <QString>

class QComboBox;

// The priority channel list (ComboBox7): item 0 is the none entry, the other items are channel
// numbers kept sorted as text ("12" before "5"), as the scan list of the channel table.

// Position of the channel number among items 1.., or -1.
int FindPriorityChannel(const QComboBox *list, const QString &channel);
// Inserts the number at its place in text order (items 1..); the none entry stays first.
void AddPriorityChannel(QComboBox *list, const QString &channel);
