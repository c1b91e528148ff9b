// The properties record of a windrose: the radii of its inner and outer
// circles, how far its direction lines reach (0 the map edge, 1 the inside
// of the map border, 2 a custom length), that length, the deepest direction
// level drawn (0 cardinal to 3 tertiary), the sweep of the rose in whole
// degrees, and the pens of the four levels and of the two circles (a
// circle's pen shown says that the circle is drawn).
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The own bits:
// InnerCircle 0x01, OuterCircle 0x02, LineReach 0x04, CustomLineLength
// 0x08, Level 0x10, SweepAngle 0x20. The six pens keep their own masks.
#pragma once

#include "records/ItemPropertiesOf.h"

#include <cstdint>
#include <limits>
#include <tuple>

class CMapArchive;
class CStyleRecord;

// Neither equality nor the rename test compares the own mask; files before
// format 0.27 hold the name and LightBlocking only.
inline constexpr ItemRecordRules kWindroseRecordRules{
    .equalityComparesMask = false, .renameComparesMask = false, .fullRecordSince = 27};

class CWindroseProperties : public TItemPropertiesOf<CWindroseProperties, kWindroseRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Windrose;
    static constexpr uint64_t kInnerCircle = 0x01;
    static constexpr uint64_t kOuterCircle = 0x02;
    static constexpr uint64_t kLineReach = 0x04;
    static constexpr uint64_t kCustomLineLength = 0x08;
    static constexpr uint64_t kLevel = 0x10;
    static constexpr uint64_t kSweepAngle = 0x20;
    static constexpr int kLevelCount = 4;
    // Line reaches.
    static constexpr int kReachMapEdge = 0;
    static constexpr int kReachBorder = 1;
    static constexpr int kReachCustom = 2;
    // The format from which the record holds its values; older files hold
    // the name and LightBlocking only.
    static constexpr int kFullRecordSince = kWindroseRecordRules.fullRecordSince;

    // Item type Windrose with the style record's windrose values, all valid.
    CWindroseProperties();
    CWindroseProperties(const CWindroseProperties& other) = default;
    // Masked: the source's whole mask, the scalars under their bits, the
    // pens by their own masks, the name by its mask.
    CWindroseProperties& operator=(const CWindroseProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // "WindroseProp": the base, then from format 0.27 on InnerCircle,
    // OuterCircle, LineReach, CustomLineLength, Level and SweepAngle and the
    // six "OutlineProp" records (the four levels, the inner circle, the
    // outer circle). A negative radius or length read keeps the value the
    // record had. Equality takes the name (text and mask), the six values
    // (a NaN equals nothing) and the six pens; the own mask and
    // LightBlocking take no part. A rename is a new, non-empty name over
    // the same rose.
    static constexpr auto Fields()
    {
        using R = CWindroseProperties;
        using P = PropertyKey;
        constexpr double kFar = std::numeric_limits<double>::infinity();
        return std::tuple{
            Field(&R::m_innerCircle, kInnerCircle, P::WindroseInnerCircle).RangeOrKeep(0, kFar),
            Field(&R::m_outerCircle, kOuterCircle, P::WindroseOuterCircle).RangeOrKeep(0, kFar),
            Field(&R::m_lineReach, kLineReach, P::WindroseLineReach),
            Field(&R::m_customLineLength, kCustomLineLength, P::WindroseCustomLineLength).RangeOrKeep(0, kFar),
            Field(&R::m_level, kLevel, P::Level),
            Field(&R::m_sweepAngle, kSweepAngle, P::SweepAngle),
            Embedded(&R::m_levelLine0),
            Embedded(&R::m_levelLine1),
            Embedded(&R::m_levelLine2),
            Embedded(&R::m_levelLine3),
            Embedded(&R::m_innerCircleOutline),
            Embedded(&R::m_outerCircleOutline),
        };
    }

    // The windrose values of the style record; no mask changes.
    void LoadDefaults(const CStyleRecord& style);

    double GetInnerCircle() const { return m_innerCircle; }
    void SetInnerCircle(double radius) { StoreValid(m_innerCircle, radius, kInnerCircle); }
    double GetOuterCircle() const { return m_outerCircle; }
    void SetOuterCircle(double radius) { StoreValid(m_outerCircle, radius, kOuterCircle); }
    int32_t GetLineReach() const { return m_lineReach; }
    void SetLineReach(int32_t reach) { StoreValid(m_lineReach, reach, kLineReach); }
    double GetCustomLineLength() const { return m_customLineLength; }
    void SetCustomLineLength(double length) { StoreValid(m_customLineLength, length, kCustomLineLength); }
    int32_t GetLevel() const { return m_level; }
    void SetLevel(int32_t level) { StoreValid(m_level, level, kLevel); }
    // The deepest level drawn, within 0 to 3 whatever the record holds.
    int GetDrawnLevel() const;
    int32_t GetSweepAngle() const { return m_sweepAngle; }
    void SetSweepAngle(int32_t degrees) { StoreValid(m_sweepAngle, degrees, kSweepAngle); }

    // The pen of a level; a level outside 0 to 3 is taken as the nearest
    // one.
    COutlineProp GetLevelLine(int level) const { return this->*LevelLine(level); }
    void SetLevelLine(int level, const COutlineProp& line) { this->*LevelLine(level) = line; }
    COutlineProp GetInnerCircleOutline() const { return m_innerCircleOutline; }
    void SetInnerCircleOutline(const COutlineProp& line) { m_innerCircleOutline = line; }
    COutlineProp GetOuterCircleOutline() const { return m_outerCircleOutline; }
    void SetOuterCircleOutline(const COutlineProp& line) { m_outerCircleOutline = line; }

private:
    static int ClampLevel(int level);
    // The pen of a level within 0 to 3.
    static COutlineProp CWindroseProperties::*LevelLine(int level);

    double m_innerCircle = 50.0;
    double m_outerCircle = 250.0;
    int32_t m_lineReach = kReachMapEdge;
    double m_customLineLength = 1000.0;
    int32_t m_level = 3;
    int32_t m_sweepAngle = 360;
    COutlineProp m_levelLine0;
    COutlineProp m_levelLine1;
    COutlineProp m_levelLine2;
    COutlineProp m_levelLine3;
    COutlineProp m_innerCircleOutline;
    COutlineProp m_outerCircleOutline;
};
