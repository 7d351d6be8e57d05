#pragma once

#include <QString>

// Where the user's own files live, as Linux puts them: each folder is
// $XDG_<KIND>_HOME/xkt610 when that variable holds an absolute path, else the XDG default
// under $HOME. Nothing is created here; SaveFileWhole needs the folder, so writers call
// MakeUserFolder first.
QString UserConfigFolder();  // $XDG_CONFIG_HOME/xkt610, ~/.config/xkt610
QString UserStateFolder();   // $XDG_STATE_HOME/xkt610,  ~/.local/state/xkt610
QString UserDataFolder();    // $XDG_DATA_HOME/xkt610,   ~/.local/share/xkt610

// Creates the folder with its parents (mode 0700 for the parts it makes). Returns the reason
// when it could not, an empty text when the folder is there.
QString MakeUserFolder(const QString &folder);
