#pragma once

#include "edit/EditHistory.h"

class TForm1;

// The window's whole document as one value, for undo and unsaved work. Every snapshot is taken
// by DocumentStateOfWindow and put back by ApplyDocumentState, so anything the window comes to
// hold about its image is kept by adding it here.

// What the window holds now: its image as a write would send it, and the state around it.
DocumentState DocumentStateOfWindow(const TForm1 &form);

// Puts a state back exactly: the image through the codec's decoders (every record and block,
// empty ones included), then the pieces kept from the last load, the model, band limits, priority
// list, scan controls, row texts and file name as they were. The progress counter is left alone.
void ApplyDocumentState(TForm1 &form, const DocumentState &state);

// Loads a whole image as Open does: settings to defaults, every row emptied, the model of its
// identification block, the records, then the blocks; no file name. Returns false, with the
// window unchanged, when the identification names no model or a piece cannot be decoded.
bool LoadImageIntoWindow(TForm1 &form, const MemoryImage &image);
