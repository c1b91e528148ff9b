// The places a file chooser's sidebar offers. The toolkit's chooser adds
// the program's working folder there whenever it lies outside the home
// folder: started from its own folder, the program offered the one place
// where a save is refused. Every chooser the program opens goes without it.
#pragma once

// From now on every file chooser shown modally goes without that entry
// (the user's bookmarks and the desktop's places stay): once, at the
// program's start.
void KeepWorkingFolderOutOfChoosers();
