// What the items' selection calls keep from one call to the next: whether
// the item of the latest call that passed the selection filter was selected
// already (a click on an item that stayed selected since the click before
// picks one of its figures). One memory for items selected whole, one for
// those selected by branch, shared by all items.
#pragma once

// Both memories as a call on an item that was not selected leaves them.
void ForgetSelectedBeforeCall();
