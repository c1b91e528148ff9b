// The item behind the Measure tool. It is never part of the map: the
// document owns one for its whole life, and the view feeds it clicks and
// pointer positions while the tool is active. Measuring and drawing come
// with the measure tool.
#pragma once

#include "items/base/Item.h"

class CMeasureToolItem : public CItem {
public:
    CMeasureToolItem();
};
