#pragma once

#include "edit/EditHistory.h"

class TForm1;

// One command's change of the window as one undo step. Made at the start of a command that
// changes the window: edits still pending in a field become a step of their own first, so the
// command's step holds only what the command did. The step is recorded when this goes out of
// scope (also when an exception leaves the command half-way), and only if something changed.
class UndoableChange {
public:
    UndoableChange(TForm1 &form, ChangeKind kind, int count = 0);
    ~UndoableChange();
    UndoableChange(const UndoableChange &) = delete;
    UndoableChange &operator=(const UndoableChange &) = delete;

    void setKind(ChangeKind kind) { label_.kind = kind; }
    void setCount(int count) { label_.count = count; }
    // The window's image is now in its file or in the radio (a whole read, an open).
    void setKept() { kept_ = true; }
    // Records the step now, once; whether a step was recorded.
    bool commit();

private:
    TForm1 &form_;
    ChangeLabel label_;
    bool kept_ = false;
    bool committed_ = false;
    bool recorded_ = false;
};
