// libFuzzer target: arbitrary file contents through the data file parser. Whatever it accepts
// must be well-formed and read back the same after being written again.
#include "datafile/DataFileText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const DataFileParse p = ParseDataFile(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!p.ok()) {
        if (DataFileErrorText(p, false).isEmpty()) std::abort();
        return 0;
    }
    if (p.modelIndex < 0 || p.image.ident.size() != 16) std::abort();
    const DataFileParse again = ParseDataFile(FormatDataFile(p.image).toLatin1());
    if (!again.ok() || again.image != p.image || again.modelIndex != p.modelIndex) std::abort();
    return 0;
}
