#include "link/RadioImage.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"

RadioImageRead ReadRadioImage(LinkPort &port, const std::function<void()> &pump,
                              const std::function<void(int done)> &progress) {
    RadioImageRead out;
    MemoryImage raw;
    raw.records.fill(kEmptyRecord);
    ReadHooks hooks;
    hooks.pump = pump;
    hooks.progress = progress;
    hooks.identified = [&](int model) { raw.ident = IdentBlockText(model); };
    hooks.channel = [&](int n, const QString &record) {
        ChannelRow row;
        if (DecodeChannelRecord(record, row) == DecodeStatus::Malformed) return false;
        raw.records[n - 1] = record;
        return true;
    };
    SettingsPanel scratch = DefaultSettingsPanel(true);
    hooks.block = [&](int m, const QString &block) {
        if (!DecodeSettingsBlockText(m, block, scratch)) return false;
        raw.blocks[m - 1] = block;
        return true;
    };
    out.result = ReadRadio(port, hooks);
    if (!out.result.ok()) return out;
    if (!DecodeImage(raw, out.contents, &out.contentsError)) {
        if (out.contentsError.isEmpty()) out.contentsError = QStringLiteral("the image cannot be decoded");
        return out;
    }
    out.image = EncodeImage(out.contents);
    return out;
}
