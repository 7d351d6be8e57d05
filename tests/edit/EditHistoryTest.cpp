/*
 * Checks the undo history of the editor's document state. EditHistory starts from one
 * DocumentState, and record adds a step only when the new state's contents differ. Undo and redo
 * return whole earlier or later states, including the image, the kept pieces and the file name.
 * Helpers build states the way the window would, from default settings blocks and empty records.
 * Further tests cover dropping redo steps, the thousand-step limit, the incomplete-read flag
 * carried by steps, and the modified flag measured against the last clean point.
 */
#include "edit/EditHistory.h"

#include "codec/ChannelCodec.h"
#include "codec/SettingsCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Columns 0 and 2 hold the same frequency and column 6 the scan flag, which storeChannel reads to
// keep priorityChannels in step.
ChannelRow usedRow(const QString &freq, bool scan = false) {
    return {freq,
            QStringLiteral("CTS:67.0"),
            freq,
            QStringLiteral("No"),
            QStringLiteral("High"),
            QStringLiteral("Wide"),
            scan ? QStringLiteral("Yes") : QStringLiteral("No"),
            QStringLiteral("No"),
            QStringLiteral("No")};
}

// A window freshly started: model 0, default settings, every channel empty.
DocumentState startState() {
    // Settings blocks are numbered from 1 but stored from index 0, and each is encoded from the
    // default panel.
    DocumentState s;
    s.image.ident = IdentBlockText(0);
    const SettingsPanel panel = DefaultSettingsPanel();
    for (int m = 1; m <= kSettingsBlockCount; ++m)
        s.image.blocks[m - 1] = EncodeSettingsBlockText(m, panel);
    s.image.records.fill(kEmptyRecord);
    return s;
}

void storeChannel(DocumentState &s, int n, const ChannelRow &row) {
    s.image.records[n - 1] = EncodeChannelRow(row);
    // A scan channel is appended to priorityChannels as its number in text.
    if (row[6] == QLatin1String("Yes")) s.priorityChannels << QString::number(n);
}

void selectModel(DocumentState &s, int model) {
    // Starting from a fresh image drops every channel and setting, so only the ident then names
    // the new model.
    s.image = startState().image;
    s.image.ident = IdentBlockText(model);
    s.modelIndex = s.rememberedModel = model;
    // Band limits are indexed by model, so model must be 0, 1 or 2 to stay inside the table.
    static const int limits[3][2] = {{400, 470}, {350, 390}, {136, 174}};
    s.bandLow = limits[model][0];
    s.bandHigh = limits[model][1];
    s.priorityChannels.clear();
    s.prioritySelection = 0;
    s.scanEnabled.fill(false);
    s.fileName.clear();
}

// One change of each kind the window records, applied to a state as the window would leave it.
struct KindCase {
    const char *name;
    ChangeLabel label;
    std::function<void(DocumentState &)> change;
};

std::vector<KindCase> kindCases() {
    return {
        {"store",
         {ChangeKind::StoreChannel, 5},
         [](DocumentState &s) {
             storeChannel(s, 5, usedRow(QStringLiteral("446.12500"), true));
             // rowTexts is set as well, so the typed row belongs to the step alongside the encoded
             // record.
             s.rowTexts[5] = usedRow(QStringLiteral("446.12500"), true);  // typed tone 67.0
         }},
        {"clear", {ChangeKind::ClearChannel, 1}, [](DocumentState &s) { s.image.records[0] = kEmptyRecord; }},
        {"paste",
         {ChangeKind::Paste, 3},
         [](DocumentState &s) {
             for (int n = 10; n <= 12; ++n)
                 storeChannel(s, n, usedRow(QStringLiteral("435.%1").arg(n * 1000, 5, 10, QLatin1Char('0')), true));
             s.scanEnabled[0] = true;
         }},
        {"delete",
         {ChangeKind::Delete, 2},
         [](DocumentState &s) {
             s.image.records[0] = kEmptyRecord;
             s.image.records[1] = kEmptyRecord;
         }},
        {"import",
         {ChangeKind::ImportCsv, 128},
         [](DocumentState &s) {
             for (int n = 1; n <= kChannelCount; ++n)
                 storeChannel(s, n, usedRow(QStringLiteral("440.00000")));
         }},
        {"clear all", {ChangeKind::ClearAll}, [](DocumentState &s) { selectModel(s, 0); }},
        {"model", {ChangeKind::ModelChange}, [](DocumentState &s) { selectModel(s, 2); }},
        {"settings",
         {ChangeKind::SettingsChange},
         [](DocumentState &s) {
             SettingsPanel panel = DefaultSettingsPanel();
             panel.edit[1] = QStringLiteral("98765");  // DTMF code
             // Settings block 6 sits at index 5, and only that block changes.
             s.image.blocks[5] = EncodeSettingsBlockText(6, panel);
         }},
        {"priority", {ChangeKind::SettingsChange}, [](DocumentState &s) { s.prioritySelection = 1; }},
        {"bandwidth policy", {ChangeKind::SettingsChange}, [](DocumentState &s) { s.bandwidthPolicy = 0; }},
        {"read",
         {ChangeKind::ReadRadio},
         [](DocumentState &s) {
             selectModel(s, 1);
             storeChannel(s, 1, usedRow(QStringLiteral("360.00000")));
         }},
        {"open",
         {ChangeKind::OpenFile},
         [](DocumentState &s) {
             selectModel(s, 0);
             s.fileName = QStringLiteral("/tmp/plan.KT128");
             storeChannel(s, 7, usedRow(QStringLiteral("450.00000")));
         }},
        {"recover",
         {ChangeKind::RecoverWork},
         [](DocumentState &s) { storeChannel(s, 9, usedRow(QStringLiteral("451.00000"))); }},
        {"history copy",
         {ChangeKind::OpenHistoryCopy},
         [](DocumentState &s) {
             // A radio programmed elsewhere: the loaded pieces carry bytes no control shows.
             selectModel(s, 0);
             s.image.records[1] = QStringLiteral("002561A400256144FFFF08C009123456");
             // Setting kept to the image makes it differ from the base, which never sets kept.
             s.kept = s.image;
         }},
    };
}

TEST(EditHistory, UndoAndRedoOfEveryKindOfChangeRestoreTheWholeState) {
    // A base with something in every part, so each change has something to take away.
    DocumentState base = startState();
    storeChannel(base, 1, usedRow(QStringLiteral("446.00000"), true));
    storeChannel(base, 2, usedRow(QStringLiteral("446.50000"), true));
    base.scanEnabled[0] = true;
    // A file name in the base lets the test check that undo restores it.
    base.fileName = QStringLiteral("/tmp/base.KT128");

    for (const KindCase &c : kindCases()) {
        SCOPED_TRACE(c.name);
        EditHistory history(base);
        DocumentState after = base;
        c.change(after);
        ASSERT_TRUE(history.record(after, c.label));
        EXPECT_EQ(history.undoLabel().kind, c.label.kind);
        EXPECT_EQ(history.undoLabel().count, c.label.count);

        // undo returns the restored state and leaves exactly one redo step.
        const DocumentState undone = history.undo();
        EXPECT_TRUE(undone.sameContents(base));
        EXPECT_EQ(undone.image, base.image);  // byte for byte
        EXPECT_EQ(undone.kept, base.kept);
        EXPECT_EQ(undone.fileName, base.fileName);
        EXPECT_FALSE(history.canUndo());
        EXPECT_EQ(history.redoLabel().kind, c.label.kind);

        const DocumentState redone = history.redo();
        EXPECT_TRUE(redone.sameContents(after));
        EXPECT_EQ(redone.image, after.image);
        EXPECT_EQ(redone.kept, after.kept);
        EXPECT_EQ(redone.fileName, after.fileName);
        EXPECT_FALSE(history.canRedo());
    }
}

// Two steps are undone, then a different change is recorded from the start. Both redo steps are
// discarded, and only the new step can be undone.
TEST(EditHistory, ANewChangeAfterUndoDropsTheRedoSteps) {
    EditHistory history(startState());
    DocumentState a = startState(), b = startState(), c = startState();
    storeChannel(a, 1, usedRow(QStringLiteral("446.00000")));
    b = a;
    storeChannel(b, 2, usedRow(QStringLiteral("447.00000")));
    ASSERT_TRUE(history.record(a, {ChangeKind::StoreChannel, 1}));
    ASSERT_TRUE(history.record(b, {ChangeKind::StoreChannel, 2}));
    history.undo();
    history.undo();
    EXPECT_EQ(history.redoSteps(), 2);

    c = startState();
    storeChannel(c, 3, usedRow(QStringLiteral("448.00000")));
    ASSERT_TRUE(history.record(c, {ChangeKind::Paste, 1}));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoSteps(), 1);
    EXPECT_EQ(history.redo().image, c.image) << "redo without a step stays put";
    EXPECT_EQ(history.undo().image, startState().image);
}

TEST(EditHistory, AChangeThatChangesNothingIsNoStep) {
    EditHistory history(startState());
    // A state equal to the current one makes no step, so record returns false.
    EXPECT_FALSE(history.record(startState(), {ChangeKind::SettingsChange}));
    EXPECT_FALSE(history.canUndo());
    // A failed read that left the window as it was is no step either, and no incomplete image.
    EXPECT_FALSE(history.record(startState(), {ChangeKind::IncompleteRead}));
    EXPECT_FALSE(history.current().incompleteRead);
    // A new file name alone is kept, but there is nothing to undo.
    DocumentState named = startState();
    named.fileName = QStringLiteral("/tmp/a.KT128");
    EXPECT_FALSE(history.record(named, {ChangeKind::OpenFile}));
    EXPECT_EQ(history.current().fileName, named.fileName);
    EXPECT_FALSE(history.canUndo());
    // Other pieces kept from a load are a change even where the image looks the same: the next
    // edit of a field is encoded over them.
    DocumentState loaded = named;
    loaded.kept = loaded.image;
    loaded.kept.records[0] = QStringLiteral("FF25614400256144700654C729FFFFFF");
    // kept differs in its first record only, so this is a step even though image is unchanged.
    EXPECT_TRUE(history.record(loaded, {ChangeKind::OpenHistoryCopy}));
    EXPECT_EQ(history.undo().kept, named.kept);
}

TEST(EditHistory, KeepsAThousandStepsAndDropsTheOldest) {
    EditHistory history(startState());
    DocumentState s = startState();
    // Each pass writes a new frequency (440.00001 for i = 1, and so on) into record i mod 128, so
    // every state differs and every record call makes a step.
    for (int i = 1; i <= 1005; ++i) {
        s.image.records[i % kChannelCount] =
            EncodeChannelRow(usedRow(QStringLiteral("440.%1").arg(i, 5, 10, QLatin1Char('0'))));
        ASSERT_TRUE(history.record(s, {ChangeKind::StoreChannel, i}));
    }
    // Past 1000 steps the oldest go first.
    EXPECT_EQ(history.undoSteps(), 1000);
    int undone = 0;
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    // After everything is undone, the next redo is the step recorded with i = 6, the oldest one
    // left.
    EXPECT_EQ(history.redoLabel().count, 6) << "the five oldest steps are gone";
}

TEST(EditHistory, AnIncompleteReadLastsUntilAWholeImageReplacesIt) {
    EditHistory history(startState());
    DocumentState partial = startState();
    storeChannel(partial, 1, usedRow(QStringLiteral("446.00000")));
    // The step carries incompleteRead, so current() reports it.
    ASSERT_TRUE(history.record(partial, {ChangeKind::IncompleteRead}));
    EXPECT_TRUE(history.current().incompleteRead);

    // Editing part of it keeps it incomplete.
    DocumentState edited = partial;
    storeChannel(edited, 2, usedRow(QStringLiteral("447.00000")));
    ASSERT_TRUE(history.record(edited, {ChangeKind::StoreChannel, 2}));
    EXPECT_TRUE(history.current().incompleteRead);

    // Undo goes back to an image that was whole; redo brings the incomplete one back.
    history.undo();
    EXPECT_TRUE(history.current().incompleteRead);
    // Two undos reach the start state, which was whole; redo restores the partial state together
    // with its flag.
    history.undo();
    EXPECT_FALSE(history.current().incompleteRead);
    history.redo();
    EXPECT_TRUE(history.current().incompleteRead);
    // Once written to the radio, writing it again loses nothing more; the step before keeps its own.
    history.redo();
    // endIncompleteRead clears the flag on the current step only. The step before still has it, as
    // the next undo shows.
    history.endIncompleteRead();
    EXPECT_FALSE(history.current().incompleteRead);
    history.undo();
    EXPECT_TRUE(history.current().incompleteRead);

    // A whole new image ends it, whatever the kind.
    for (ChangeKind whole : {ChangeKind::OpenFile, ChangeKind::ReadRadio, ChangeKind::ClearAll, ChangeKind::ModelChange,
                             ChangeKind::RecoverWork, ChangeKind::OpenHistoryCopy}) {
        // Each whole-image kind gets its own history and follows an incomplete read.
        EditHistory h(startState());
        ASSERT_TRUE(h.record(partial, {ChangeKind::IncompleteRead}));
        DocumentState next = partial;
        storeChannel(next, 3, usedRow(QStringLiteral("448.00000")));
        ASSERT_TRUE(h.record(next, {whole}));
        EXPECT_FALSE(h.current().incompleteRead) << int(whole);
    }
}

TEST(EditHistory, ModifiedComparesTheImageWithTheLastFileOrRadio) {
    // modified compares the current image with the one marked clean: first the start state, then
    // whatever markClean marks.
    EditHistory history(startState());
    EXPECT_FALSE(history.modified());
    DocumentState a = startState();
    storeChannel(a, 1, usedRow(QStringLiteral("446.00000")));
    history.record(a, {ChangeKind::StoreChannel, 1});
    EXPECT_TRUE(history.modified());
    history.undo();
    EXPECT_FALSE(history.modified()) << "undone back to what the file holds";
    history.redo();
    history.markClean();  // saved
    EXPECT_FALSE(history.modified());
    history.undo();
    EXPECT_TRUE(history.modified());

    // A save that names another file changes no step.
    history.redo();
    DocumentState named = history.current();
    named.fileName = QStringLiteral("/tmp/other.KT128");
    // amend replaces the current state in place, so the file name changes without adding a step.
    history.amend(named);
    EXPECT_EQ(history.current().fileName, named.fileName);
    EXPECT_EQ(history.undoSteps(), 1);
}

}  // namespace
