#pragma once

#include "codec/MemoryImage.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>

// Undo and redo of the window's document: every change keeps a whole copy of what the window
// held, so undoing is putting a copy back, never reversing an operation. The copies of the steps
// not shown are kept packed (serialised and compressed, a few KB each); only the current one is
// held whole.

// Everything undo brings back. The image carries every record and block byte for byte; the rest
// is window state the bytes do not determine.
struct DocumentState {
    MemoryImage image;
    // The pieces as last loaded (from a file, the radio or a copy), which the encoders start
    // from: they carry the bytes no control shows. Empty pieces: nothing kept.
    MemoryImage kept;
    int modelIndex = 0;       // model selector
    int rememberedModel = 0;  // the selector's remembered model
    int bandLow = 400;
    int bandHigh = 470;
    int bandwidthPolicy = 2;            // kept by the window only, no block holds it
    QStringList priorityChannels;       // the priority list after its none entry, as listed
    int prioritySelection = 0;          // its selected item (0: none)
    std::array<bool, 5> scanEnabled{};  // the five scan controls, scan function first
    QString fileName;                   // the data file the window belongs to, "" for none
    // Rows whose texts differ from what decoding their record shows (a tone typed as 67.0
    // decodes as 067.0): their texts as they stood.
    QMap<int, ChannelRow> rowTexts;
    // The image is what a failed read left: the channels up to the failure, empty rows and
    // default settings after it.
    bool incompleteRead = false;

    // Same contents; the file name and whether the image is an incomplete read are not compared.
    bool sameContents(const DocumentState &o) const;
};

// What a step changed, named in the Edit menu's items.
enum class ChangeKind {
    Edit,          // pending edits of a field, recorded before the next command
    StoreChannel,  // count: the channel number
    ClearChannel,  // count: the channel number
    Paste,         // count: channels pasted
    Delete,        // count: channels cleared
    ImportCsv,     // count: channels imported
    ClearAll,
    ModelChange,
    SettingsChange,
    ReadRadio,
    IncompleteRead,  // a read that failed half-way
    OpenFile,
    RecoverWork,      // unsaved work of an earlier session
    OpenHistoryCopy,  // a dated copy of a radio image
    InsertChannel,    // count: the channel number
    RemoveChannels,   // count: channels removed
    MoveUp,           // count: channels moved
    MoveDown,         // count: channels moved
    SortChannels,     // count: channels sorted
    SetChannels,      // count: channels changed
};

struct ChangeLabel {
    ChangeKind kind = ChangeKind::Edit;
    int count = 0;
};

// Whether a change of this kind puts a whole new image into the window (as opposed to changing
// part of the one it holds).
bool ReplacesWholeImage(ChangeKind kind);

// A state as the history keeps it between undo and redo, and back: every field, compressed.
QByteArray PackDocumentState(const DocumentState &state);
DocumentState UnpackDocumentState(const QByteArray &packed);

class EditHistory {
public:
    static constexpr int kDefaultDepth = 1000;

    // `start`: what the window holds now, also taken as what its file or radio holds.
    explicit EditHistory(const DocumentState &start, int depth = kDefaultDepth);

    const DocumentState &current() const { return current_; }

    // The window after a change. Records a step and drops every redo step, unless the window
    // holds what current() holds (a new file name alone then replaces the old one in current());
    // returns whether a step was recorded. Whether the new image is
    // an incomplete read follows from the kind: an incomplete read makes it one, a whole new
    // image ends it, any other change keeps what current() had.
    bool record(DocumentState after, ChangeLabel label);

    // Replaces current() without a step, for changes outside the contents (a save names the file).
    void amend(DocumentState state);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < packed_.size(); }
    ChangeLabel undoLabel() const;  // the change undo takes back (when canUndo())
    ChangeLabel redoLabel() const;  // the change redo makes again (when canRedo())
    int undoSteps() const { return int(position_); }
    int redoSteps() const { return int(packed_.size() - position_ - 1); }

    // Step back or forward; the state the window is to show. Without a step, current().
    const DocumentState &undo();
    const DocumentState &redo();

    // What the window holds is now also in its file or in the radio.
    void markClean() { clean_ = current().image; }
    // The radio now holds the incomplete image: writing it again loses nothing more.
    void endIncompleteRead() { current_.incompleteRead = false; }
    // The window's image differs from the file last opened or saved, or the radio last read
    // or written.
    bool modified() const { return current().image != clean_; }

private:
    void moveTo(std::size_t position);

    // packed_[i] is the window after labels_[i], packed; packed_[position_] is out of date
    // while that state is current_, and is packed anew when the window leaves it.
    std::deque<QByteArray> packed_;
    std::deque<ChangeLabel> labels_;  // labels_[0] unused
    DocumentState current_;
    std::size_t position_ = 0;
    std::size_t depth_;
    MemoryImage clean_;
};
