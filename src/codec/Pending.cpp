// Placeholder until the codec bindings land; delete with them.
#include "app/Unit1.h"
QString TForm1::EncodeChannel(int) const { return QString(); }
bool TForm1::DecodeChannel(int, const QString &) { return false; }
QString TForm1::EncodeSettingsBlock(int) const { return QString(); }
bool TForm1::DecodeSettingsBlock(int, const QString &) { return false; }
