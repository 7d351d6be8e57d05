// Placeholder until the editing rules land; delete with them.
#include "app/Unit1.h"
void TForm1::GridDblClick() {}
void TForm1::lblTitleMouseDown(Qt::MouseButton) {}
void TForm1::RadioButtonClick(int) {}
void TForm1::sbtOkClick() {}
void TForm1::sbtCancelClick() {}
void TForm1::CheckBox5Click() {}
void TForm1::CheckBox6Click() {}
void TForm1::toolClearClick() {}
void TForm1::ComboBox1Change() {}
void TForm1::ComboBox5Change() {}
void TForm1::ComboBox6Change() {}
void TForm1::BindEditEvents() {}
