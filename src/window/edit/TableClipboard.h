#pragma once

class TForm1;

// Ctrl+C, Ctrl+V and Delete on the channel table run GridCopy, GridPaste and GridDelete.
void WatchTableKeys(TForm1 &form);
