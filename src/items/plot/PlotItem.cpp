// The plot item's constructors and destructor, made here once.
#include "items/plot/PlotItem.h"

CPlotItem::CPlotItem()
{
    ApplyToolSettings(CPlotToolSettings());
}
CPlotItem::CPlotItem(const CPlotItem& other) = default;
CPlotItem& CPlotItem::operator=(const CPlotItem& other) = default;
CPlotItem::~CPlotItem() = default;
