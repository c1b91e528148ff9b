// The properties record of the plain line: its width, the size of its end
// caps in multiples of the width, its opacity, dash style, colour and the
// cap shapes at its two ends (the shapes of the travel route's caps). The
// values start from the line group of the factory style record and are
// copied whole by copies and assignments; they are not yet stored: the
// record's archive form is still the shared one of the child types (name
// and LightBlocking).
#pragma once

#include "items/base/ChildItem.h"
#include "records/StyleRecord.h"

#include <cstdint>
#include <memory>

class CLineProperties : public TChildProperties<CLineProperties, ItemType::Line> {
public:
    CLineProperties()
    {
        const std::shared_ptr<const CStyleRecord> style = CStyleRecord::Factory();
        const CStyleRecord::LineBlock& block = style->Line;
        m_size = block.Size;
        m_capSize = block.CapSize;
        m_opacity = block.Opacity;
        m_outlineStyle = block.OutlineStyle;
        m_color = block.Color;
        m_startCap = block.StartCap;
        m_endCap = block.EndCap;
    }
    CLineProperties(const CLineProperties& other) = default;
    CLineProperties& operator=(const CLineProperties& other)
    {
        TChildProperties::operator=(other);
        m_size = other.m_size;
        m_capSize = other.m_capSize;
        m_opacity = other.m_opacity;
        m_outlineStyle = other.m_outlineStyle;
        m_color = other.m_color;
        m_startCap = other.m_startCap;
        m_endCap = other.m_endCap;
        return *this;
    }

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { m_size = size; }
    int32_t GetCapSize() const { return m_capSize; }
    void SetCapSize(int32_t size) { m_capSize = size; }
    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { m_opacity = opacity; }
    int32_t GetOutlineStyle() const { return m_outlineStyle; }
    void SetOutlineStyle(int32_t style) { m_outlineStyle = style; }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { m_color = color; }
    int32_t GetStartCap() const { return m_startCap; }
    void SetStartCap(int32_t cap) { m_startCap = cap; }
    int32_t GetEndCap() const { return m_endCap; }
    void SetEndCap(int32_t cap) { m_endCap = cap; }

private:
    int32_t m_size = 4;
    int32_t m_capSize = 1;
    int32_t m_opacity = 100;
    int32_t m_outlineStyle = 0;
    uint32_t m_color = 0xFF002864;
    int32_t m_startCap = 0;
    int32_t m_endCap = 0;
};
