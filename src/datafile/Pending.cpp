// Placeholder until the data file lands; delete with it.
#include "app/Unit1.h"
void TForm1::nOpenClick() {}
void TForm1::nSaveClick() {}
void TForm1::nSaveAsClick() {}
void TForm1::BindFileEvents() {}
