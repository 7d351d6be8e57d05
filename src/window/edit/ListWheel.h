#pragma once

#include <initializer_list>

class QComboBox;

// The wheel changes a list only while the list has the focus: turning it over the panel on the
// way to somewhere else must not pick another item (over the bandwidth policy that would
// rewrite every channel). The wheel gives no focus either.
void WheelOnlyWithFocus(std::initializer_list<QComboBox *> lists);
