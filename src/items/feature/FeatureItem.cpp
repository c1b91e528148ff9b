#include "items/feature/FeatureItem.h"

void CFeatureItem::SetType(int type)
{
    m_featureType = type;
    m_hasShapeControlPoints = false;
    if (type == FEATURE_ALONG_PATH || type == FEATURE_FILL_PATH) {
        m_geometryKind = type == FEATURE_ALONG_PATH ? GEOMETRY_OPEN : GEOMETRY_CLOSED;
        m_selectionBox.CornersOnly = false;
    } else {
        m_geometryKind = GEOMETRY_POINT;
        m_selectionBox.CornersOnly = true;
    }
}
