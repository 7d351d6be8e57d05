#pragma once

#include "codec/ImageContents.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The printable channel card: what it says, in the words of one interface language. Painting it
// (CardPainter.h) needs Qt Gui; this part needs only the core.

// The card's words, taken from a language table (ReadLanguageTexts order) so that the card says
// what the window says: its column headers, the settings panel's captions and the card's own keys.
struct CardTexts {
    bool chinese = true;  // which language's item lists name the settings
    QString title, model, file, date, noFile, used, noChannels, on, off, page, channel;
    QStringList columns;  // the nine column headers of the channel table
    QString keysGroup, monitorKey;
    QString optionsGroup, timeOut, squelch, bandwidth, beep, batterySave;
    QString scanGroup, scanMode, priority, reply, cycleTime, dwellTime;
    QString voxGroup, voxGain, voxDelay;
    QString dtmfCode, dtmfDuration, dtmfPause, dtmfLeadIn;
};

CardTexts CardTextsFromLanguage(const QStringList &languageTexts, bool chinese);

// One group of the settings panel in words: its caption and (label, value) lines.
struct CardSettingsGroup {
    QString title;
    std::vector<std::pair<QString, QString>> lines;
};

// Everything the card shows, already in words.
struct CardDocument {
    bool chinese = true;  // picks a font that draws Chinese as Chinese
    QString title;
    std::vector<std::pair<QString, QString>> header;  // model and band, file, date, used channels
    std::vector<CardSettingsGroup> settings;
    QStringList columns;            // "Ch" and the window's nine columns
    std::vector<QStringList> rows;  // one per used channel: its number and its nine cell texts
    QString noChannels;             // said instead of an empty table
    QString pageText;               // "Page %1 of %2"
    QString footer;                 // beside the page number on every page
};

// The card of an image. `fileName` names the file the channels come from (empty: none).
CardDocument BuildChannelCard(const ImageContents &contents, const CardTexts &texts, const QString &fileName,
                              const QDateTime &date);
