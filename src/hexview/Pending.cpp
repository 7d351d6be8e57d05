// Placeholder until the hex view lands; delete with it.
#include "app/Unit1.h"
void TForm1::nSeeDataClick() {}
void TForm1::BindHexViewEvents() {}
