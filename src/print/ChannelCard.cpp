/*
 * Turns an interface language table and an image's decoded contents into a CardDocument made only
 * of words. CardTextsFromLanguage looks up each caption by its language key through Words and
 * strips trailing colons from the panel's captions; BuildChannelCard then takes every word it
 * prints from that CardTexts. It gathers the used channel rows, the header lines and five settings
 * groups, whose list values are named in the card's language by listText. A CardTexts must
 * therefore be built first, with the same `chinese` flag the card is meant to carry.
 */
#include "print/ChannelCard.h"

#include "codec/Describe.h"
#include "lang/ItemLists.h"
#include "lang/LanguageKeys.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// Resolves a language key to its text: a key unknown to the key table is a programming error and
// throws, while a text list shorter than the key table falls back to that key's default text.
class Words {
public:
    explicit Words(const QStringList &texts) : texts_(texts) {}
    QString operator()(const char *key) const {
        const int i = LanguageKeyIndex(key);
        if (i < 0) throw std::logic_error(std::string("no language key ") + key);
        return i < texts_.size() ? texts_[i] : LanguageDefault(i);
    }

private:
    // A reference, so a Words must not outlive the list it was given; here it lives only within
    // CardTextsFromLanguage.
    const QStringList &texts_;
};

// Captions of the panel end in a colon or a unit in brackets on some languages' labels; the card
// adds its own colon, so a trailing one is dropped.
QString caption(QString text) {
    text = text.trimmed();
    // Both the ASCII colon and the fullwidth colon are stripped, as many as there are, and the
    // text is trimmed again so a space before the colon goes too: " Squelch : " becomes "Squelch".
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

}  // namespace

CardTexts CardTextsFromLanguage(const QStringList &languageTexts, bool chinese) {
    const Words w(languageTexts);
    CardTexts t;
    t.chinese = chinese;
    t.title = w("IDS_CARD_TITLE");
    t.model = w("IDS_CARD_MODEL");
    t.file = w("IDS_CARD_FILE");
    t.date = w("IDS_CARD_DATE");
    t.noFile = w("IDS_CARD_NO_FILE");
    t.used = w("IDS_CARD_USED");
    t.noChannels = w("IDS_CARD_NO_CHANNELS");
    t.on = w("IDS_CARD_ON");
    t.off = w("IDS_CARD_OFF");
    t.page = w("IDS_CARD_PAGE");
    t.channel = w("IDS_CARD_CHANNEL");
    // The same key order ApplyLanguage uses for the grid's header cells 1 to 9, so columns[k]
    // heads the window's column k + 1 and the card's table matches the window.
    for (const char *key : {"IDDGRID_1", "IDDGRID_3", "IDDGRID_2", "IDDGRID_4", "IDDGRID_9", "IDDGRID_8", "IDDGRID_7",
                            "IDDGRID_5", "IDDGRID_6"})
        t.columns << caption(w(key));
    t.keysGroup = caption(w("IDD140_1047"));
    t.monitorKey = caption(w("IDD140_1048"));
    t.optionsGroup = caption(w("IDD140_1049"));
    t.timeOut = caption(w("IDD140_1050"));
    t.squelch = caption(w("IDD140_1051"));
    t.bandwidth = caption(w("IDD140_1052"));
    t.beep = caption(w("IDD140_1009"));
    t.batterySave = caption(w("IDD140_1010"));
    t.scanGroup = caption(w("IDD140_1053"));
    t.scanMode = caption(w("IDD140_1054"));
    t.priority = caption(w("IDD140_1055"));
    t.reply = caption(w("IDD140_1056"));
    t.cycleTime = caption(w("IDD140_1057"));
    t.dwellTime = caption(w("IDD140_1058"));
    // The VOX caption serves twice, as the group's title and as the label of its on/off line.
    t.voxGroup = caption(w("IDS_QOR01"));
    t.voxGain = caption(w("IDS_QOR03"));
    t.voxDelay = caption(w("IDS_QOR04"));
    t.dtmfCode = caption(w("DTMF_2"));
    t.dtmfDuration = caption(w("DTMF_3"));
    t.dtmfPause = caption(w("DTMF_4"));
    t.dtmfLeadIn = caption(w("DTMF_5"));
    return t;
}

namespace {

// Shown for any value that is missing: no selection, an index past its list, or an empty edit
// field.
const QString kNothing = QStringLiteral("—");

// A list's selection as the panel shows it in the card's language.
QString listText(const SettingsPanel &p, int n, bool chinese) {
    // An index of -1 means nothing is selected.
    const int i = p.index[n];
    if (i < 0) return kNothing;
    // The priority list holds the channel numbers after its none entry; only that entry has words.
    if (n == 7 && i > 0) return i < p.items[7].size() ? p.items[7][i] : kNothing;
    // Other lists are named from SettingsListItems in the card's language, not from the panel's
    // stored items; index 0 of list 7 also ends here, giving the language's none entry.
    const QStringList items = SettingsListItems(n, chinese);
    return i < items.size() ? items[i] : kNothing;
}

// "250" becomes "250 ms"; an empty field becomes the dash, never " ms" alone.
QString milliseconds(const QString &text) { return text.isEmpty() ? kNothing : text + QStringLiteral(" ms"); }

// Builds the five groups in the panel's order; the DTMF group uses the literal "DTMF" both as its
// title and as its on/off label, since no language text is taken for it.
std::vector<CardSettingsGroup> settingsGroups(const SettingsPanel &p, const CardTexts &t) {
    auto list = [&](int n) { return listText(p, n, t.chinese); };
    auto onOff = [&](bool on) { return on ? t.on : t.off; };
    const QString dtmf = QStringLiteral("DTMF");
    return {
        {t.keysGroup, {{t.monitorKey, list(2)}}},
        {t.optionsGroup,
         {{t.timeOut, list(3)},
          {t.squelch, list(4)},
          {t.bandwidth, list(5)},
          {t.beep, onOff(p.checked[1])},
          {t.batterySave, onOff(p.checked[2])}}},
        {t.scanGroup,
         {{t.scanMode, list(6)},
          {t.priority, list(7)},
          {t.reply, list(8)},
          {t.cycleTime, list(9)},
          {t.dwellTime, list(10)}}},
        {t.voxGroup, {{t.voxGroup, onOff(p.checked[3])}, {t.voxGain, list(11)}, {t.voxDelay, list(12)}}},
        {dtmf,
         {{dtmf, onOff(p.checked[4])},
          {t.dtmfCode, p.edit[1].isEmpty() ? kNothing : p.edit[1]},
          {t.dtmfDuration, milliseconds(p.edit[2])},
          {t.dtmfPause, milliseconds(p.edit[3])},
          {t.dtmfLeadIn, milliseconds(p.edit[4])}}},
    };
}

}  // namespace

// Channels are numbered from 1 and read from rows[n - 1]; a row whose first cell is empty counts
// as unused and is left out, though the others keep their own numbers.
CardDocument BuildChannelCard(const ImageContents &contents, const CardTexts &t, const QString &fileName,
                              const QDateTime &date) {
    CardDocument card;
    card.chinese = t.chinese;
    const QString model = ModelName(contents.modelIndex);
    // Only the model name's first word joins the title: a model "A B" gives "Title  A", while the
    // header and footer carry the whole name.
    card.title = QStringLiteral("%1  %2").arg(t.title, model.section(QLatin1Char(' '), 0, 0));
    // Only the file's name is shown, without its folder; an empty name shows the no-file text.
    const QString shownFile = fileName.isEmpty() ? t.noFile : QFileInfo(fileName).fileName();
    card.columns = QStringList{t.channel} + t.columns;
    for (int n = 1; n <= kChannelCount; ++n) {
        const ChannelRow &row = contents.rows[n - 1];
        if (row[0].isEmpty()) continue;
        // With channels 1 and 3 used, the table gets two rows whose first cells read "1" and "3".
        QStringList cells{QString::number(n)};
        for (const QString &cell : row)
            cells << cell;
        card.rows.push_back(cells);
    }
    // Built after the rows so the used count equals the number of rows just kept.
    card.header = {
        {t.model, model},
        {t.file, shownFile},
        {t.date, date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {t.used, QString::number(card.rows.size())},
    };
    card.settings = settingsGroups(contents.panel, t);
    card.noChannels = t.noChannels;
    card.pageText = t.page;
    card.footer = QStringLiteral("%1 · %2").arg(model, shownFile);
    return card;
}
