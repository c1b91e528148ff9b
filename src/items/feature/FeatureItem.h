// A feature: a symbol picture placed on the map.
// The item: its type and geometry kind, its own path and record, copying,
// its record in the archive, the bounds of its path and committing a drawing
// (see items/base/ChildItem.h), and its arrangement (Type). It draws nothing
// yet.
#pragma once

#include "items/base/ChildItem.h"

class CFeatureProperties : public TChildProperties<CFeatureProperties, ItemType::Feature> {
public:
    // The size of a stamped picture, 1 for its own size: the record's one
    // field beside the shared part. It is not in the archive yet (the
    // record's element holds the shared part only).
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    // The bit that guards the feature's picture reference.
    static constexpr uint64_t kPicture = 0x800;
    // A copy that is pasted onto other features leaves their symbols alone.
    void ExcludePicture() { ClearValid(kPicture); }

private:
    double m_scale = 1.0;
};

class CFeatureItem : public TChildItem<CItem, CFeatureItem, CFeatureProperties, ItemType::Feature, GEOMETRY_POINT> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(Gdiplus::Bitmap** cacheSlot)
    {
        CompleteDrawnItem(nullptr, nullptr, cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    }
    // The arrangements of a feature (its Type).
    enum FeatureType : int {
        FEATURE_SINGLE = 0,        // one picture
        FEATURE_ALONG_PATH = 1,    // pictures along a drawn path
        FEATURE_FILL_PATH = 2,     // pictures filling a closed path
        FEATURE_INSTANCE_SET = 3,  // a colligated set of independent pictures
    };
    static constexpr int kFeatureTypeCount = 4;

    // The symbol library the feature's pictures come from; not owned.
    void SetPictureLibrary(CPictureLibrary* symbols) { m_symbolLibrary = symbols; }

    // The arrangement. Note that this hides the item type code of the base:
    // through a CFeatureItem ask CItem::GetType for that (it is always 33).
    int GetType() const { return m_featureType; }
    // Sets the arrangement: along a path the feature is an open path item,
    // filling a path a closed one (both with every box handle); any other
    // value makes it a point item with the corner handles only.
    void SetType(int type);

private:
    int32_t m_featureType = FEATURE_SINGLE;
};
