/*
 * Builds the pool record from the style record, exchanges its layers with a map archive and offers
 * them as a look to other item types. The constructor runs LoadDefaults on the factory style.
 * ExchangeLayers serves reading and writing with one sequence of calls, so that sequence is the
 * stored layout and must not be reordered.
 */
#include "items/pool/PoolProperties.h"

#include "records/StyleRecord.h"

CPoolProperties::CPoolProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CPoolProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::PoolBlock& block = style.Pool;
    m_name.Set(block.Name);
    // The pool block supplies just the width of the band; its other values come from the style as
    // a whole.
    m_edge.LoadDefaultsWithSize(block.Walls.Size, style);
    const CShoreEdgeProp& shore = block.Shore;
    // The shore's outline is shown in the shore colour.
    m_shoreEdge.Set(shore.GetShow(), 0, 3, shore.GetSize(), 100, 0xFF000000, false, false, wxString(), wxString(), 2,
                    0, 100);
    const CTextureProp& texture = block.FillTexture;
    // The angle is taken from the canvas texture, not from the pool's block, and the blend mode is
    // fixed here.
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
    m_softEdge.Set(block.Edge.GetShow(), block.Edge.GetSize());
}

void CPoolProperties::ExchangeLayers(CMapArchive& archive)
{
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    m_shoreEdge.Serialize(archive, major, minor);
    m_solidFill.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    m_edge.Serialize(archive, major, minor);
    // Storing always writes the soft edge. A file of format 0.18 has none to read, so the member
    // keeps the value it had.
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kSoftEdgeSince))
        m_softEdge.Serialize(archive, major, minor);
    // Only a successful read is corrected: a level of 25 becomes 10, and 10 itself stays.
    if (!archive.IsStoring() && archive.IsOk()) {
        // A damaged or foreign file must not ask for endless layers.
        const int level = m_shoreEdge.GetLevel();
        if (level > kMaxShoreLevel)
            m_shoreEdge.SetLevel(kMaxShoreLevel);
    }
}

CRecordLook CPoolProperties::Look() const
{
    COutlineProp line;
    line.SetColor(m_edge.GetSolidFill().GetColor());
    line.SetOpacity(m_edge.GetSolidFill().GetOpacity());
    line.SetSize(m_edge.GetSize());
    line.SetTexture(m_edge.GetTexture());
    // The band is given in several forms, so a receiver can take its outline, the band as a plain
    // line or the band whole.
    return {.fill = m_solidFill,
            .texture = m_texture,
            .outline = m_edge.GetOutline(),
            .softEdge = m_softEdge,
            .edgeLine = line,
            .walls = m_edge};
}
