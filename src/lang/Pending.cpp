// Placeholder until the language module lands; delete with it.
#include "app/Unit1.h"
void TForm1::ApplyLanguage() {}
void TForm1::nLanguClick() {}
void TForm1::BindLanguageEvents() {}
