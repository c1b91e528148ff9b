// The looks of the overland sample map, shared by the tools that make what
// ships with that look: the sample map itself (make_sample_map.cpp) and the
// "Cartography" theme (ShippedThemes.h), whose presets give a new map the
// same land, ink and lettering; the other themes and the samples share the
// ink, the water and the face.
#pragma once

#include "items/landmass/LandmassProperties.h"
#include "items/river/RiverProperties.h"
#include "items/water/LakeProperties.h"
#include "records/PropertyValues.h"

#include <cstdint>

namespace sample {

// The ink of coasts, lettering and symbols.
constexpr uint32_t kInk = 0xFF2B2118;
// The sea of the sample map (the canvas's factory colour).
constexpr uint32_t kWater = 0xFF54707B;
// The lettering of water.
constexpr uint32_t kSeaInk = 0xFF1F3F5A;
// The face of every label.
constexpr const wchar_t* kLabelFace = L"DejaVu Serif";

// Parchment land: the land texture of the "Cartography" set over the fill,
// an inked coast and a shade along it.
inline void LandLook(CLandmassProperties& look)
{
    CTextureProp ground = look.GetTexture();
    ground.Set(true, 100, 100, wxS("Land.png"), wxS("Cartography"), 0.0, 0xFF000000, false, TEXTURE_BLEND_ADDITIVE);
    look.SetTexture(ground);
    COutlineProp coast = look.GetOutline();
    coast.SetShow(true);
    coast.SetSize(3);
    coast.SetColor(kInk);
    coast.SetOpacity(100);
    look.SetOutline(coast);
    CShadowProp shade = look.GetShadow();
    shade.SetShow(true);
    look.SetShadow(shade);
}

// Open water in the given colour, no texture, its shore drawn.
inline void LakeLook(CLakeProperties& look, uint32_t water)
{
    CSolidFillProp fill = look.GetSolidFill();
    fill.Set(true, 100, water, fill.GetStyle());
    look.SetSolidFill(fill);
    CTextureProp ripples = look.GetTexture();
    ripples.SetShow(false);
    look.SetTexture(ripples);
    CShoreEdgeProp shore = look.GetShoreEdge();
    shore.SetShow(true);
    look.SetShoreEdge(shore);
}

// Water that runs from a narrow source to a broad mouth, in the given
// colour, between banks in the ink of water.
inline void RiverLook(CRiverProperties& look, uint32_t water, int source = 8, int mouth = 20)
{
    look.SetSize(source);
    look.SetEndSize(mouth);
    CSolidFillProp fill = look.GetSolidFill();
    fill.Set(true, 100, water, fill.GetStyle());
    look.SetSolidFill(fill);
    COutlineProp banks = look.GetOutline();
    banks.SetSize(2);
    banks.SetColor(kSeaInk);
    look.SetOutline(banks);
}

}  // namespace sample
