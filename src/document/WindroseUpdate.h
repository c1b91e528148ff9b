// What every windrose of a map is drawn against: the document's border,
// the display toggle of the drawn border and the map settings. Windroses
// keep copies of them (they are not stored), so the view hands them on
// after a map is loaded, a windrose is placed, an undo or redo has made
// items anew, and the map settings, the map's size or the border change.
#pragma once

class CAtlavantDoc;

// Every windrose among the map's items, and the windrose tool's working
// item, takes the document's border, its shown flag and the map settings.
void UpdateWindroses(CAtlavantDoc& doc);
