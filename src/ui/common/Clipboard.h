#pragma once

#include "output/HtmlClipboard.h"

namespace timetable {

// Puts a copied table on the clipboard: as "HTML Format" on Windows and as HTML elsewhere, so
// that word processors and spreadsheets paste a table, and as tab-separated text beside it.
void putOnClipboard(const CopiedTable &table);

}  // namespace timetable
