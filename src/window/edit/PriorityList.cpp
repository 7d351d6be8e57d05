/*
 * The search starts at item 1 to skip the none entry, and insertion stops at the first item
 * comparing greater, so an equal text goes after its match.
 */
#include "window/edit/PriorityList.h"

#include <QComboBox>

int FindPriorityChannel(const QComboBox *list, const QString &channel) {
    for (int i = 1; i < list->count(); ++i)
        if (list->itemText(i) == channel) return i;
    return -1;
}

void AddPriorityChannel(QComboBox *list, const QString &channel) {
    int at = 1;
    while (at < list->count() && QString::compare(list->itemText(at), channel) <= 0)
        ++at;
    list->insertItem(at, channel);
}
