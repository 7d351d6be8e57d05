/*
 * Keeps an undo and redo history of document states, holding every state but the current one as a
 * compressed snapshot. record packs the current state into its slot, drops any redo states,
 * appends the new one and trims the oldest beyond the depth. undo and redo go through moveTo,
 * which packs the current state and unpacks the target. The slot at the current position is always
 * empty, since current_ holds that state unpacked.
 */
#include "edit/EditHistory.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// No element counts are written, so reading fills exactly the elements image.blocks and
// image.records already have; both operators must keep the same order.
QDataStream &operator<<(QDataStream &out, const MemoryImage &image) {
    out << image.ident;
    for (const QString &block : image.blocks)
        out << block;
    for (const QString &record : image.records)
        out << record;
    return out;
}

QDataStream &operator>>(QDataStream &in, MemoryImage &image) {
    in >> image.ident;
    for (QString &block : image.blocks)
        in >> block;
    for (QString &record : image.records)
        in >> record;
    return in;
}

}  // namespace

QByteArray PackDocumentState(const DocumentState &s) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is fixed on both sides so snapshots read back as written.
    out.setVersion(QDataStream::Qt_6_0);
    out << s.image << s.kept << qint32(s.modelIndex) << qint32(s.rememberedModel) << qint32(s.bandLow)
        << qint32(s.bandHigh) << qint32(s.bandwidthPolicy) << s.priorityChannels << qint32(s.prioritySelection);
    for (bool enabled : s.scanEnabled)
        out << enabled;
    // The map is written as a count, then each key and its cells; the cells carry no count, so
    // reading fills as many as a default ChannelRow has.
    out << s.fileName << qint32(s.rowTexts.size());
    for (auto it = s.rowTexts.cbegin(); it != s.rowTexts.cend(); ++it) {
        out << qint32(it.key());
        for (const QString &text : it.value())
            out << text;
    }
    out << s.incompleteRead;
    // The hex texts and the repeated cell texts compress to a fraction; speed matters more than
    // the last few bytes. qCompress leaves room for the worst case: give it back.
    QByteArray packed = qCompress(bytes, 1);
    packed.squeeze();
    return packed;
}

DocumentState UnpackDocumentState(const QByteArray &packed) {
    // qUncompress returns an empty array for damaged input; every read then fails and the fields
    // keep what DocumentState starts with.
    const QByteArray bytes = qUncompress(packed);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    DocumentState s;
    qint32 modelIndex = 0, rememberedModel = 0, bandLow = 0, bandHigh = 0, policy = 0, selection = 0, rows = 0;
    in >> s.image >> s.kept >> modelIndex >> rememberedModel >> bandLow >> bandHigh >> policy >> s.priorityChannels >>
        selection;
    for (bool &enabled : s.scanEnabled)
        in >> enabled;
    in >> s.fileName >> rows;
    // The loop stops at a stream error, so a damaged count cannot drive many empty inserts.
    for (qint32 i = 0; i < rows && in.status() == QDataStream::Ok; ++i) {
        qint32 key = 0;
        ChannelRow row;
        in >> key;
        for (QString &text : row)
            in >> text;
        s.rowTexts.insert(key, row);
    }
    in >> s.incompleteRead;
    s.modelIndex = modelIndex;
    s.rememberedModel = rememberedModel;
    s.bandLow = bandLow;
    s.bandHigh = bandHigh;
    s.bandwidthPolicy = policy;
    s.prioritySelection = selection;
    return s;
}

// fileName and incompleteRead are left out: a new name alone is no step, and record derives
// incompleteRead itself.
bool DocumentState::sameContents(const DocumentState &o) const {
    return image == o.image && kept == o.kept && modelIndex == o.modelIndex && rememberedModel == o.rememberedModel &&
           bandLow == o.bandLow && bandHigh == o.bandHigh && bandwidthPolicy == o.bandwidthPolicy &&
           priorityChannels == o.priorityChannels && prioritySelection == o.prioritySelection &&
           scanEnabled == o.scanEnabled && rowTexts == o.rowTexts;
}

bool ReplacesWholeImage(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::ClearAll:
    case ChangeKind::ModelChange:
    case ChangeKind::ReadRadio:
    case ChangeKind::IncompleteRead:
    case ChangeKind::OpenFile:
    case ChangeKind::RecoverWork:
    case ChangeKind::OpenHistoryCopy:
        return true;
    default:
        return false;
    }
}

// The history starts with one empty slot for the current state and a blank label; a depth below 1
// is raised to 1. clean_ holds the starting image.
EditHistory::EditHistory(const DocumentState &start, int depth) : depth_(depth < 1 ? 1 : std::size_t(depth)) {
    packed_.emplace_back();
    labels_.push_back(ChangeLabel{});
    current_ = start;
    clean_ = start.image;
}

bool EditHistory::record(DocumentState after, ChangeLabel label) {
    const DocumentState &now = current();
    if (after.sameContents(now)) {
        // A new file name alone (a save, an open of the same contents) is no step to undo.
        if (after.fileName != now.fileName) amend(std::move(after));
        return false;
    }
    // Set by an incomplete read, cleared by any step that replaces the whole image, otherwise
    // carried over from the current state.
    if (label.kind == ChangeKind::IncompleteRead)
        after.incompleteRead = true;
    else if (ReplacesWholeImage(label.kind))
        after.incompleteRead = false;
    else
        after.incompleteRead = now.incompleteRead;

    // The current state is packed into its own slot before moving on; slots after it are redo
    // states, dropped together with their labels.
    packed_[position_] = PackDocumentState(current_);
    packed_.erase(packed_.begin() + std::ptrdiff_t(position_ + 1), packed_.end());
    labels_.erase(labels_.begin() + std::ptrdiff_t(position_ + 1), labels_.end());
    packed_.emplace_back();
    labels_.push_back(label);
    current_ = std::move(after);
    ++position_;
    // Depth 3 keeps four slots, the current one and three undos; a fifth step drops the oldest,
    // and position_ shifts back with it.
    while (packed_.size() > depth_ + 1) {
        packed_.pop_front();
        labels_.pop_front();
        --position_;
    }
    return true;
}

// Replaces the current state in place without a new step, keeping the incompleteRead of the state
// it replaces.
void EditHistory::amend(DocumentState state) {
    state.incompleteRead = current_.incompleteRead;
    current_ = std::move(state);
}

// labels_[position_] names the step that led to the current state; redo reports the label of the
// slot after it.
ChangeLabel EditHistory::undoLabel() const { return canUndo() ? labels_[position_] : ChangeLabel{}; }

ChangeLabel EditHistory::redoLabel() const { return canRedo() ? labels_[position_ + 1] : ChangeLabel{}; }

// Packs the current state, unpacks the target and clears its slot, so the slot at the current
// position is again empty.
void EditHistory::moveTo(std::size_t position) {
    packed_[position_] = PackDocumentState(current_);
    position_ = position;
    current_ = UnpackDocumentState(packed_[position_]);
    packed_[position_].clear();
}

const DocumentState &EditHistory::undo() {
    if (canUndo()) moveTo(position_ - 1);
    return current();
}

const DocumentState &EditHistory::redo() {
    if (canRedo()) moveTo(position_ + 1);
    return current();
}
