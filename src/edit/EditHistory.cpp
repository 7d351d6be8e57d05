#include "edit/EditHistory.h"

namespace {

// Lets equal texts of neighbouring states share one copy, so a thousand steps of 135 pieces each
// hold only the pieces that changed.
void share(QString &text, const QString &previous) {
    if (text == previous) text = previous;
}

void shareImage(MemoryImage &image, const MemoryImage &previous) {
    share(image.ident, previous.ident);
    for (std::size_t i = 0; i < image.blocks.size(); ++i)
        share(image.blocks[i], previous.blocks[i]);
    for (std::size_t i = 0; i < image.records.size(); ++i)
        share(image.records[i], previous.records[i]);
}

void shareWith(DocumentState &state, const DocumentState &previous) {
    shareImage(state.image, previous.image);
    shareImage(state.kept, previous.kept);
    if (state.priorityChannels == previous.priorityChannels) state.priorityChannels = previous.priorityChannels;
    if (state.rowTexts == previous.rowTexts) state.rowTexts = previous.rowTexts;
    share(state.fileName, previous.fileName);
}

}  // namespace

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

EditHistory::EditHistory(const DocumentState &start, int depth) : depth_(depth < 1 ? 1 : std::size_t(depth)) {
    states_.push_back(start);
    labels_.push_back(ChangeLabel{});
    clean_ = start.image;
}

bool EditHistory::record(DocumentState after, ChangeLabel label) {
    const DocumentState &now = current();
    if (after.sameContents(now)) {
        // A new file name alone (a save, an open of the same contents) is no step to undo.
        if (after.fileName != now.fileName) amend(std::move(after));
        return false;
    }
    if (label.kind == ChangeKind::IncompleteRead)
        after.incompleteRead = true;
    else if (ReplacesWholeImage(label.kind))
        after.incompleteRead = false;
    else
        after.incompleteRead = now.incompleteRead;
    shareWith(after, now);

    states_.erase(states_.begin() + std::ptrdiff_t(position_ + 1), states_.end());
    labels_.erase(labels_.begin() + std::ptrdiff_t(position_ + 1), labels_.end());
    states_.push_back(std::move(after));
    labels_.push_back(label);
    ++position_;
    while (states_.size() > depth_ + 1) {
        states_.pop_front();
        labels_.pop_front();
        --position_;
    }
    return true;
}

void EditHistory::amend(DocumentState state) {
    state.incompleteRead = current().incompleteRead;
    shareWith(state, current());
    states_[position_] = std::move(state);
}

ChangeLabel EditHistory::undoLabel() const { return canUndo() ? labels_[position_] : ChangeLabel{}; }

ChangeLabel EditHistory::redoLabel() const { return canRedo() ? labels_[position_ + 1] : ChangeLabel{}; }

const DocumentState &EditHistory::undo() {
    if (canUndo()) --position_;
    return current();
}

const DocumentState &EditHistory::redo() {
    if (canRedo()) ++position_;
    return current();
}
