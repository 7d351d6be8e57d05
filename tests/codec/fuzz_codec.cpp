// libFuzzer target: arbitrary text into the record, block and identification decoders.
// Whatever decodes must encode to well-formed hex that decodes to the same values again.
#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborts with the broken property and the offending input printed, so the fuzzer stops on the
// first input that breaks a property.
void check(bool ok, const char *what, const QString &input) {
    if (ok) return;
    std::fprintf(stderr, "codec property broken: %s, input \"%s\"\n", what, input.toUtf8().constData());
    std::abort();
}

// True only when s has exactly size characters, each 0-9 or upper-case A-F; lower-case hex fails.
bool isUpperHex(const QString &s, int size) {
    if (s.size() != size) return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

// On a successful decode it requires a fixed point: the row is encodable, encodes to 32 upper-case
// hex digits, and those decode back to an equal row.
void fuzzRecord(const QString &text) {
    ChannelRow row;
    // A marked row shows whether a failed decode wrote into its output: afterwards row must still
    // equal before.
    row[0] = QStringLiteral("sentinel");
    const ChannelRow before = row;
    QString error;
    const DecodeStatus status = DecodeChannelRecord(text, row, &error);
    if (status != DecodeStatus::Ok) {
        check(row == before, "failed decode changed the row", text);
        // Only the Unused status may come back without an error message; every other failure must
        // give a reason.
        check(status == DecodeStatus::Unused || !error.isEmpty(), "malformed without a reason", text);
        return;
    }
    check(IsEncodableRow(row), "decoded row not encodable", text);
    const QString again = EncodeChannelRow(row);
    check(isUpperHex(again, 32), "record not 32 hex digits", text);
    ChannelRow second;
    check(DecodeChannelRecord(again, second) == DecodeStatus::Ok, "re-encoded record does not decode", text);
    check(second == row, "re-encoded record decodes differently", text);
}

SettingsPanel withChannels(SettingsPanel p) {
    // Appends four entries to items[7], so every block decode starts from a panel where that list
    // is filled.
    p.items[7] << QStringLiteral("1") << QStringLiteral("100") << QStringLiteral("12") << QStringLiteral("128");
    return p;
}

void fuzzBlocks(const QString &text, bool english) {
    // Built once, on the first call: index 0 from DefaultSettingsPanel(false) and 1 from
    // DefaultSettingsPanel(true), with the bool english as the index.
    static const SettingsPanel panels[2] = {withChannels(DefaultSettingsPanel(false)),
                                            withChannels(DefaultSettingsPanel(true))};
    const SettingsPanel &panel = panels[english];
    // Tries the same text as each block number 0 to 7, each time on a fresh copy of the panel.
    for (int block = 0; block <= 7; ++block) {
        SettingsPanel p = panel;
        QString error;
        if (!DecodeSettingsBlockText(block, text, p, &error)) {
            check(p == panel, "failed decode changed the panel", text);
            check(!error.isEmpty(), "malformed without a reason", text);
            continue;
        }
        const QString hex = EncodeSettingsBlockText(block, p);
        check(isUpperHex(hex, 16), "block not 16 hex digits", text);
        // Decoding the hex into a copy of p, which already holds those values, and encoding again
        // must give the same 16 digits: encoding is stable after one round trip.
        SettingsPanel q = p;
        check(DecodeSettingsBlockText(block, hex, q), "re-encoded block does not decode", text);
        check(EncodeSettingsBlockText(block, q) == hex, "block not stable", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // QByteArray takes an int length, hence the cast; QString::fromUtf8 replaces invalid sequences
    // instead of failing, so every input reaches the decoders as some text.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = QString::fromUtf8(bytes);
    fuzzRecord(text);
    // Odd-sized inputs decode the blocks against the second panel, even-sized ones against the
    // first.
    fuzzBlocks(text, size % 2);
    // Any ident text must map to -1 or to a model index 0 to 2, and a text that IdentMatchesModel
    // accepts for model 0 must also be reported as model 0.
    const int model = ModelIndexFromIdent(text);
    check(model >= -1 && model <= 2, "model index out of range", text);
    if (IdentMatchesModel(text, 0)) check(model == 0, "ident matches a model it does not name", text);

    // Raw bytes as hex reach past the well-formedness checks.
    if (size >= 16) fuzzRecord(QString::fromLatin1(bytes.left(16).toHex().toUpper()));
    // Eight bytes give 16 lower-case digits, as toHex writes them; size % 3 == 0 picks the panel
    // built with DefaultSettingsPanel(true).
    if (size >= 8) fuzzBlocks(QString::fromLatin1(bytes.left(8).toHex()), size % 3 == 0);
    return 0;
}
