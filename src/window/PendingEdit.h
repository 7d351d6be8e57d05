#pragma once

#include <functional>

class TForm1;

// A field still being typed in is checked as if it were left (tone and code refusals, the
// frequency copy rule, the DTMF time replacement). False when it refused its text; its
// message has then been shown.
bool CommitPendingEdit(TForm1 &form);

// Runs a command of a menu, the tool bar or the table's keys: the pending edit is committed
// first, so nothing reads the window while a field holds text its check would refuse or
// replace; a refusal ends the command. Exceptions are shown as RunHandler does.
void RunCommand(TForm1 &form, const std::function<void()> &handler);
