// libFuzzer target: arbitrary file contents through the CSV import. Whatever it accepts must
// export and import again to the same channels; whatever it refuses must say why, by line.
#include "datafile/ChannelCsv.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting makes libFuzzer record the input with the broken property printed.
void check(bool ok, const char *what) {
    if (ok) return;
    std::fprintf(stderr, "CSV property broken: %s\n", what);
    std::abort();
}

void fuzzImport(const QString &text, int firstChannel) {
    // The same 400 and 470 limits are passed again on re-import.
    const CsvImport imported = ChannelsFromCsv(text, 400, 470, firstChannel);
    if (!imported.ok()) {
        check(imported.channels.isEmpty(), "a refused import keeps channels");
        // At most six lines: the first problems, then one line starting "...".
        check(imported.problems.size() <= 6, "more than the first problems listed");
        for (const QString &p : imported.problems)
            check(p.startsWith(QLatin1String("line ")) || p.startsWith(QLatin1String("...")), "problem without line");
        return;
    }
    // Only the listed locations are exported, so the default rows elsewhere do not matter.
    std::array<ChannelRow, kChannelCount> rows;
    QList<int> locations;
    for (const auto &[location, row] : imported.channels) {
        check(location >= 1 && location <= kChannelCount, "location outside 1-128");
        check(!locations.contains(location), "a location accepted twice");
        check(!row[0].isEmpty(), "an accepted channel without a frequency");
        rows[location - 1] = row;
        locations << location;
    }
    // Re-importing the export must give back exactly the same locations and rows.
    const CsvImport again = ChannelsFromCsv(ChannelsToCsv(rows, locations), 400, 470);
    check(again.ok(), "an exported import is refused");
    check(again.channels == imported.channels, "export and import change a channel");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Bytes that CsvTextOfBytes cannot turn into text are skipped.
    const std::optional<QString> text = CsvTextOfBytes(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!text) return 0;
    // Each text is imported with firstChannel 0 and then 1.
    fuzzImport(*text, 0);
    fuzzImport(*text, 1);
    return 0;
}
