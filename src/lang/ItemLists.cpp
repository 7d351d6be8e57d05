/*
 * Builds the texts of the settings drop-down lists in English or Chinese. LanguageItems holds the
 * lists whose texts depend on the language. SettingsListItems maps a settings control number to
 * its full list, adding plain number ranges where needed. Time items are counted in whole tenths
 * of a second and written through TimeItem with the language's suffix.
 */
#include "lang/ItemLists.h"

namespace {

// Decodes each literal as UTF-8, which is how the Chinese texts below are stored.
QStringList utf8List(std::initializer_list<const char *> items) {
    QStringList out;
    for (const char *s : items) out << QString::fromUtf8(s);
    return out;
}

QString offItem(bool chinese) { return chinese ? QString::fromUtf8("关") : QStringLiteral("Off"); }

// Counting in tenths keeps the values exact: no 4.9999 and no missing last item.
QStringList timeItems(int fromTenths, int toTenths, int stepTenths, bool chinese) {
    QStringList out;
    const QString suffix = TimeSuffix(chinese);
    for (int t = fromTenths; t <= toTenths; t += stepTenths) out << TimeItem(t, suffix);
    return out;
}

}  // namespace

QString TimeSuffix(bool chinese) { return chinese ? QString::fromUtf8(" 秒") : QStringLiteral(" s"); }

QString TimeItem(int tenths, const QString &suffix) {
    // Splits tenths into whole and decimal digits: 35 -> "3.5 s", 50 -> "5.0 s".
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + suffix;
}

// True only for the two lists that hold a single item, TimeOutOff and PriorityNone.
bool ReplacesItemZeroOnly(ItemList list) { return list == ItemList::TimeOutOff || list == ItemList::PriorityNone; }

QStringList LanguageItems(ItemList list, bool chinese) {
    switch (list) {
    case ItemList::MonitorKey:
        return chinese ? utf8List({"关", "瞬时监听", "触发监听", "静噪关闭"})
                       : QStringList{"Off", "Monitor Momentary", "Monitor Lock", "SQ Off"};
    case ItemList::TimeOutOff:
        return {offItem(chinese)};
    case ItemList::Bandwidth:
        return chinese ? utf8List({"全部宽带", "全部窄带", "可任选"})
                       : QStringList{"All Wide", "All Narrow", "Optional"};
    case ItemList::ScanFunction:
        return chinese ? utf8List({"关", "载波控制", "时间控制"})
                       : QStringList{"Off", "Carrier Operate", "Time Operate"};
    case ItemList::PriorityNone:
        return {chinese ? QString::fromUtf8("0 -- 无") : QStringLiteral("0 -- Off")};
    case ItemList::ScanReply:
        return chinese ? utf8List({"第一扫描信道", "最近接收呼叫", "最后一次使用", "优先信道"})
                       : QStringList{"First Scan Channal", "Recent Receive Call", "Last TX Used", "Priority Channal"};
    case ItemList::ScanCycleTime:
        // Off, then 0.3 to 5.0 s in steps of 0.1: 49 items.
        return QStringList{offItem(chinese)} + timeItems(3, 50, 1, chinese);
    case ItemList::ScanDwellTime:
        // Off, then 0.5 to 5.0 s in steps of 0.5: 11 items.
        return QStringList{offItem(chinese)} + timeItems(5, 50, 5, chinese);
    case ItemList::VoxDelay:
        // 0.5 to 9.0 s in steps of 0.5 with no Off item: 18 items.
        return timeItems(5, 90, 5, chinese);
    }
    // Reached only for a value outside the enumerators, which gets an empty list.
    return {};
}

QStringList SettingsListItems(int n, bool chinese) {
    auto numbers = [](int from, int to, int step) {
        QStringList out;
        for (int v = from; v <= to; v += step) out << QString::number(v);
        return out;
    };
    switch (n) {
    case 2: return LanguageItems(ItemList::MonitorKey, chinese);
    // Off, then 30 to 300 in steps of 30: 11 items.
    case 3: return LanguageItems(ItemList::TimeOutOff, chinese) + numbers(30, 300, 30);
    case 4: return numbers(0, 9, 1);
    case 5: return LanguageItems(ItemList::Bandwidth, chinese);
    case 6: return LanguageItems(ItemList::ScanFunction, chinese);
    case 7: return LanguageItems(ItemList::PriorityNone, chinese);
    case 8: return LanguageItems(ItemList::ScanReply, chinese);
    case 9: return LanguageItems(ItemList::ScanCycleTime, chinese);
    case 10: return LanguageItems(ItemList::ScanDwellTime, chinese);
    case 11: return numbers(1, 9, 1);
    case 12: return LanguageItems(ItemList::VoxDelay, chinese);
    // Any other number, 1 included, gets an empty list.
    default: return {};
    }
}
