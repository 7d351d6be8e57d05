#include "codec/SettingsCodec.h"

#include "codec/HexText.h"
#include "lang/ItemLists.h"

#include <vector>

using hextext::isDecimal;
using hextext::twoDigits;

namespace {

const QString kFF = QStringLiteral("FF");
const QString kNoSelection = QStringLiteral("00");

// "0" and a one-digit item text (squelch level, VOX gain).
QString digitItem(const SettingsPanel &p, int n) {
    const QString t = p.selectedText(n);
    return t.size() == 1 && isDecimal(t) ? QLatin1Char('0') + t : kNoSelection;
}

// A time item "d.d<suffix>" gives its two digits; index 0 of a list with an off item gives FF.
QString timeItem(const SettingsPanel &p, int n, bool hasOffItem) {
    if (hasOffItem && p.index[n] == 0) return kFF;
    const QString t = p.selectedText(n);
    if (t.size() < 3 || !hextext::isDecimalChar(t[0]) || !hextext::isDecimalChar(t[2])) return kNoSelection;
    return QString(t[0]) + t[2];
}

// A DTMF time in ms as tens of ms; text that is no 0..999 number counts as fallbackMs.
QString dtmfTime(const QString &text, int fallbackMs) {
    const int ms = isDecimal(text) && text.size() <= 3 ? text.toInt() : fallbackMs;
    return twoDigits(ms / 10);
}

// The code's characters are hex nibbles: digits as typed, and the letters a radio programmed
// elsewhere may hold (read back from it, they are written back unchanged).
QString encodeDtmfCode(const QString &code) {
    QString digits;
    for (QChar c : code.toUpper())
        if (hextext::isDecimalChar(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))) digits += c;
    const QString s = QString(10, QLatin1Char('F')) + digits;
    const int len = s.size();
    // The six right-most digits, least significant byte first.
    return s.mid(len - 2, 2) + s.mid(len - 4, 2) + s.mid(len - 6, 2);
}

// Index of the item with this text, or -1.
int itemWithText(const SettingsPanel &p, int n, const QString &text) { return p.items[n].indexOf(text); }

// An index only if the list holds that item.
int existingIndex(const SettingsPanel &p, int n, int i) { return i >= 0 && i < p.items[n].size() ? i : -1; }

int timeIndex(const SettingsPanel &p, int n, const QString &two, bool hasOffItem) {
    if (hasOffItem && two == kFF) return existingIndex(p, n, 0);
    return itemWithText(p, n, QString(two[0]) + QLatin1Char('.') + two[1] + p.timeSuffix);
}

bool fail(QString *error, const QString &why) {
    if (error) *error = why;
    return false;
}

}  // namespace

SettingsPanel DefaultSettingsPanel(bool english) {
    SettingsPanel p;
    p.timeSuffix = TimeSuffix(!english);
    for (int n = 2; n <= 12; ++n) p.items[n] = SettingsListItems(n, !english);

    p.index[2] = 1;
    p.index[3] = 2;
    p.index[4] = 2;
    p.index[5] = 2;
    p.checked[1] = true;
    p.checked[2] = false;
    p.index[6] = 0;
    p.index[7] = 0;
    p.index[8] = 0;
    p.index[9] = 23;
    p.index[10] = 5;
    p.checked[3] = false;
    p.index[11] = 3;
    p.index[12] = 3;
    p.checked[4] = false;
    p.edit[1] = QStringLiteral("12345");
    p.edit[2] = QStringLiteral("50");
    p.edit[3] = QStringLiteral("50");
    p.edit[4] = QStringLiteral("300");
    return p;
}

QString EncodeSettingsBlockText(int block, const SettingsPanel &p) {
    const QString ff6 = QString(12, QLatin1Char('F'));
    switch (block) {
    case 1: {
        static const char *const monitor[] = {"03", "00", "01", "02"};
        const int m = p.index[2];
        const QString key = m >= 0 && m < 4 ? QString::fromLatin1(monitor[m]) : kFF;
        return key + digitItem(p, 4) + ff6;
    }
    case 2: {
        QString timeout = kNoSelection;
        if (p.index[3] == 0) {
            timeout = kFF;
        } else {
            const QString t = p.selectedText(3);
            if (isDecimal(t) && t.size() <= 3) timeout = twoDigits(t.toInt() / 10);
        }
        return timeout + QString(14, QLatin1Char('F'));
    }
    case 3:
        return QString(p.checked[1] ? kFF : QStringLiteral("00")) + (p.checked[2] ? QStringLiteral("00") : kFF) + ff6;
    case 4: {
        QString priority = QStringLiteral("FFFF");
        if (p.index[7] >= 1) {
            const QString t = p.selectedText(7);
            const int channel = isDecimal(t) && t.size() <= 3 ? t.toInt() : 0;
            if (channel >= 1 && channel <= 128) priority = hextext::byteHex(channel) + QStringLiteral("00");
        }
        static const char *const scan[] = {"FF", "01", "02"};
        const int s = p.index[6];
        const QString function = s >= 0 && s < 3 ? QString::fromLatin1(scan[s]) : kNoSelection;
        const int r = p.index[8];
        const QString reply = r >= 0 && r < 4 ? twoDigits(r + 1) : kNoSelection;
        return priority + function + reply + timeItem(p, 9, true) + timeItem(p, 10, true) + QStringLiteral("FFFF");
    }
    case 5:
        return QString(p.checked[3] ? QStringLiteral("00") : kFF) + digitItem(p, 11) + timeItem(p, 12, false) +
               QString(10, QLatin1Char('F'));
    case 6:
        return QString(p.checked[4] ? QStringLiteral("00") : kFF) + encodeDtmfCode(p.edit[1]) +
               dtmfTime(p.edit[4], 300) + dtmfTime(p.edit[2], 50) + dtmfTime(p.edit[3], 50) + kFF;
    default:
        return QString();
    }
}

bool DecodeSettingsBlockText(int block, const QString &hex, SettingsPanel &panel, QString *error) {
    if (block < 1 || block > 6) return fail(error, QStringLiteral("no settings block %1").arg(block));
    if (hex.size() != 16 || !hextext::isHex(hex)) return fail(error, QStringLiteral("block is not 16 hex digits"));
    const QString b = hex.toUpper();
    // Characters counted from 1, as in the block layout.
    auto chars = [&b](int from, int count) { return b.mid(from - 1, count); };
    SettingsPanel p = panel;

    switch (block) {
    case 1: {
        static const QStringList monitor{QStringLiteral("03"), QStringLiteral("00"), QStringLiteral("01"),
                                         QStringLiteral("02")};
        p.index[2] = existingIndex(p, 2, monitor.indexOf(chars(1, 2)));
        p.index[4] = isDecimal(chars(4, 1)) ? existingIndex(p, 4, chars(4, 1).toInt()) : -1;
        break;
    }
    case 2:
        if (chars(1, 2) == kFF) {
            p.index[3] = existingIndex(p, 3, 0);
        } else {
            p.index[3] = isDecimal(chars(1, 2)) ? itemWithText(p, 3, QString::number(chars(1, 2).toInt() * 10)) : -1;
        }
        break;
    case 3:
        p.checked[1] = chars(1, 2) == kFF;
        p.checked[2] = chars(3, 2) == QStringLiteral("00");
        break;
    case 4: {
        static const QStringList function{kFF, QStringLiteral("01"), QStringLiteral("02")};
        p.index[6] = existingIndex(p, 6, function.indexOf(chars(5, 2)));
        if (chars(1, 1) == QStringLiteral("F"))
            p.index[7] = existingIndex(p, 7, 0);
        else
            p.index[7] = itemWithText(p, 7, QString::number(chars(1, 2).toInt(nullptr, 16)));
        static const QStringList reply{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                       QStringLiteral("04")};
        p.index[8] = existingIndex(p, 8, reply.indexOf(chars(7, 2)));
        p.index[9] = timeIndex(p, 9, chars(9, 2), true);
        p.index[10] = timeIndex(p, 10, chars(11, 2), true);
        break;
    }
    case 5:
        p.checked[3] = chars(1, 2) == QStringLiteral("00");
        p.index[11] = isDecimal(chars(4, 1)) ? existingIndex(p, 11, chars(4, 1).toInt() - 1) : -1;
        p.index[12] = timeIndex(p, 12, chars(5, 2), false);
        break;
    case 6: {
        QString code = chars(7, 2) + chars(5, 2) + chars(3, 2);
        int skip = 0;
        while (skip < code.size() && code[skip] == QLatin1Char('F'))
            ++skip;
        // The code is what follows the filler, all six digits when there is none.
        code = code.mid(skip);
        // A time byte that holds no decimal number (an erased radio's FF) shows as an empty field.
        auto time = [](const QString &two) { return isDecimal(two) ? QString::number(two.toInt() * 10) : QString(); };
        p.checked[4] = chars(1, 2) == QStringLiteral("00");
        p.edit[1] = code;
        p.edit[4] = time(chars(9, 2));
        p.edit[2] = time(chars(11, 2));
        p.edit[3] = time(chars(13, 2));
        break;
    }
    }
    panel = p;
    return true;
}

// ---- identification block ----

QString ModelCode(int modelIndex) {
    static const char *const codes[] = {"158VRJ", "258VRJ", "458VRJ"};
    return modelIndex >= 0 && modelIndex < 3 ? QString::fromLatin1(codes[modelIndex]) : QString();
}

int ModelIndexFromCodeChar(QChar first) {
    switch (first.unicode()) {
    case '1':
        return 0;
    case '2':
        return 1;
    case '4':
        return 2;
    default:
        return -1;
    }
}

int ModelIndexFromIdent(const QString &identHex) {
    if (identHex.size() != 16 || !hextext::isHex(identHex)) return -1;
    const int byte2 = identHex.mid(4, 2).toInt(nullptr, 16);
    return ModelIndexFromCodeChar(QChar(byte2));
}

QString IdentBlockText(int modelIndex) {
    const QString code = ModelCode(modelIndex);
    return code.isEmpty() ? QString() : QStringLiteral("0000") + QString::fromLatin1(code.toLatin1().toHex().toUpper());
}

bool IdentMatchesModel(const QString &identHex, int modelIndex) {
    const QString expected = IdentBlockText(modelIndex);
    return !expected.isEmpty() && identHex.size() == 16 && hextext::isHex(identHex) &&
           identHex.mid(4).toUpper() == expected.mid(4);
}

// ---- encoding over the block as loaded ----

namespace {

struct BlockField {
    int from, count;  // hex characters, counted from 1
    int list;         // the ComboBox that owns the field, 0 for none
};

// The fields each block's controls own; characters outside them belong to no control.
const std::vector<BlockField> &fieldsOf(int block) {
    static const std::vector<BlockField> fields[] = {
        {},
        {{1, 2, 2}, {3, 2, 4}},
        {{1, 2, 3}},
        {{1, 2, 0}, {3, 2, 0}},
        {{1, 4, 7}, {5, 2, 6}, {7, 2, 8}, {9, 2, 9}, {11, 2, 10}},
        {{1, 2, 0}, {3, 2, 11}, {5, 2, 12}},
        {{1, 2, 0}, {3, 6, 0}, {9, 2, 0}, {11, 2, 0}, {13, 2, 0}},
    };
    return fields[block];
}

}  // namespace

QString EncodeSettingsBlockOver(int block, const SettingsPanel &panel, const QString &kept) {
    const QString now = EncodeSettingsBlockText(block, panel);
    SettingsPanel shown = panel;
    if (now.isEmpty() || !DecodeSettingsBlockText(block, kept, shown)) return now;
    const QString before = EncodeSettingsBlockText(block, shown);
    QString out = kept.toUpper();
    for (const BlockField &f : fieldsOf(block)) {
        // A list without a selection was left so by a value that names none of its items; the
        // user cannot clear a selection, so that value is still the one to keep.
        if (f.list && panel.index[f.list] < 0) continue;
        // A list holding a selection where the kept value names none of its items was chosen
        // since (or its old choice left the list, as a priority channel that left the scan
        // list): the choice is written even where its encoding matches that of no selection.
        const bool chosenSince = f.list && panel.index[f.list] >= 0 && shown.index[f.list] < 0;
        const QString field = now.mid(f.from - 1, f.count);
        if (chosenSince || field != before.mid(f.from - 1, f.count)) out.replace(f.from - 1, f.count, field);
    }
    return out;
}
