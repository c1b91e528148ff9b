// The record the properties pane shows for a selection.
#pragma once

#include <memory>
#include <vector>

class CItem;
class CItemProperties;

// A copy of the first item's record when all the items are of one type,
// merged with every other item's by the type's own merge (a value on which
// they differ is not valid), a bare record of type Mixed when their types differ (or of the
// items' type when it has no record), null for no items; with the items'
// ids in order and whether any of them has locked properties.
std::unique_ptr<CItemProperties> MakeSelectionRecord(const std::vector<CItem*>& selected, std::vector<int>& ids,
                                                     bool& locked);
