// The library's start, begun early. Most of what it costs is loading
// fontconfig's configuration: begun before the toolkit opens its display,
// that runs on a thread of its own while the toolkit starts, and
// EnsureStartup (GdiPlus.h) waits for it before it starts the library on the
// calling thread. The library's own start stays there: it opens a display
// connection of its own (to read Xft.dpi, then closes it), and two threads
// opening display connections at once can wait on each other for ever.
#pragma once

namespace Gdiplus {

// Begins loading fontconfig's configuration on a thread of its own, once per
// process; a later call does nothing.
void BeginStartup();

}  // namespace Gdiplus
