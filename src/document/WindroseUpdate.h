// What every windrose of a map is drawn against: the document's border,
// the display toggle of the drawn border and the map settings. Windroses
// keep copies of them (they are not stored), so the view hands them on
// after a map is loaded, a windrose is placed, an undo or redo has made
// items anew, and the map settings, the map's size or the border change.
#pragma once

#include <vector>

class CAtlavantDoc;
class CLandmassItem;

// Every windrose among the map's items, and the windrose tool's working
// item, takes the document's border, its shown flag and the map settings.
void UpdateWindroses(CAtlavantDoc& doc);
// The same for the windroses of the given top-level items alone (and the
// working item): after a step that read those items and kept the rest of
// the map, and its settings, as they were.
void UpdateWindroses(CAtlavantDoc& doc, const std::vector<CLandmassItem*>& items);
