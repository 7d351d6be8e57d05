#include "link/RadioImage.h"

#include "codec/ChannelCodec.h"

RadioImageRead ReadRadioImage(LinkPort &port, const std::function<void()> &pump,
                              const std::function<void(int done)> &progress) {
    RadioImageRead out;
    MemoryImage raw;
    raw.records.fill(kEmptyRecord);
    ReadHooks hooks;
    hooks.pump = pump;
    hooks.progress = progress;
    hooks.identified = [&](int model) { raw.ident = IdentBlockText(model); };
    // Taken as they come: whatever passed the frame checks is the radio's contents, decoded (and
    // kept) below and never blamed on the link.
    hooks.channel = [&](int n, const QString &record) { raw.records[n - 1] = record; };
    hooks.block = [&](int m, const QString &block) { raw.blocks[m - 1] = block; };
    out.result = ReadRadio(port, hooks);
    if (!out.result.ok()) return out;
    if (!DecodeImage(raw, out.contents, &out.contentsError)) {
        if (out.contentsError.isEmpty()) out.contentsError = QStringLiteral("the image cannot be decoded");
        return out;
    }
    out.image = EncodeImage(out.contents);
    return out;
}
