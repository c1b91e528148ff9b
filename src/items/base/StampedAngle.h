// An item's angle with a change stamp of its own (render/ChangeStamp.h):
// with the selection box's stamp it says when the box's rectangle at the
// angle may have changed, whichever way the angle was set.
#pragma once

#include "render/ChangeStamp.h"

#include <cstdint>

class CStampedAngle {
public:
    CStampedAngle() = default;
    CStampedAngle(double degrees) : m_degrees(degrees) {}
    CStampedAngle& operator=(const CStampedAngle& other) { return *this = other.m_degrees; }
    CStampedAngle& operator=(double degrees)
    {
        m_degrees = degrees;
        m_stamp.Touch();
        return *this;
    }
    CStampedAngle& operator+=(double degrees) { return *this = m_degrees + degrees; }
    CStampedAngle& operator-=(double degrees) { return *this = m_degrees - degrees; }
    operator double() const { return m_degrees; }
    uint32_t GetStampSlot() const { return m_stamp.GetSlot(); }

private:
    double m_degrees = 0.0;
    CChangeStamp m_stamp;
};
