// The shape item's constructors and destructor, made here once.
#include "items/shape/ShapeItem.h"

CShapeItem::CShapeItem() = default;
CShapeItem::CShapeItem(const CShapeItem& other) = default;
CShapeItem& CShapeItem::operator=(const CShapeItem& other) = default;
CShapeItem::~CShapeItem() = default;
