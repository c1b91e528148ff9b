// The one place where the program's document manager is made.
#pragma once

class wxDocManager;

// A new document manager, which becomes the toolkit's process-wide one, with
// the two map templates registered ("Quillmere Map" *.qlm first, then
// "Quillmere Map (XML)" *.qlmx). Owned by the caller.
wxDocManager* CreateDocManager();
