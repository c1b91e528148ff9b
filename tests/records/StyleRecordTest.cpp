/*
 * Checks that a default-built CStyleRecord holds its factory values, that records compare and copy
 * by value, and that the shared record from Factory follows the current translation. The catalog
 * builder and the loader exist for the translation test alone: the builder makes a gettext catalog
 * in memory, the loader hands it to wxTranslations, and Factory is then asked again under the new
 * language. The installed translations are global to the process, so that test must take them down
 * before it ends. The other tests build their own records and share no state.
 */
#include "records/StyleRecord.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A message catalog in the compiled form, of the entries given (the header
// entry first, which names the character set).
std::string CompiledCatalog(std::vector<std::pair<std::string, std::string>> entries)
{
    // The empty original text is the header entry of a gettext catalog. The format wants originals
    // in sorted order, and the empty string sorts before any other, so it goes to the front;
    // callers pass their own entries already sorted.
    entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
    const uint32_t n = uint32_t(entries.size());
    // The file header is 7 words, 28 bytes, and each table takes 8 bytes per entry: a length and
    // an offset. With one caller entry n is 2, so the originals table starts at 28, the
    // translations table at 44 and the texts at 60.
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    // In order: the magic number, the format revision, the entry count, the offsets of both
    // tables, then the size and offset of the hash table. A hash size of 0 means there is none, so
    // its offset may equal the start of the texts. The words are written in the machine's byte
    // order, which a reader recognises from the magic number.
    std::vector<uint32_t> words = {0x950412de, 0, n, originals, translations, 0, at};
    std::string texts;
    // All originals are written before all translations, which puts both tables straight after the
    // header in the order their offsets promise. The tables and the texts grow together, so each
    // offset is known when its row is pushed.
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : entries) {
            const std::string& text = side == 0 ? entry.first : entry.second;
            // The length leaves out the terminating zero, though the zero is stored. For "New
            // Note" the row is 8 and 61: the empty header original takes just its zero at 60. The
            // translations' texts then begin at 70.
            words.push_back(uint32_t(text.size()));
            words.push_back(at + uint32_t(texts.size()));
            texts += text;
            texts += '\0';
        }
    // Sized from the finished word list, 15 words or 60 bytes for two entries, which must equal
    // the text start computed above or the offsets would point to the wrong place.
    std::string bytes(words.size() * 4, '\0');
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes + texts;
}

// Gives every domain the one catalog.
class OneCatalogLoader : public wxTranslationsLoader {
public:
    explicit OneCatalogLoader(std::string catalog) : m_catalog(std::move(catalog)) {}
    // The language is ignored as well as the domain, so the answer is the same for any request.
    // The domain is only passed on to the catalog made from the data.
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        // The buffer takes ownership and releases its memory with free, so the copy must come from
        // malloc, not new. The size goes along explicitly because the catalog is full of zero
        // bytes and cannot be measured as a C string.
        char* copy = static_cast<char*>(std::malloc(m_catalog.size()));
        std::memcpy(copy, m_catalog.data(), m_catalog.size());
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateOwned(copy, m_catalog.size()), domain);
    }
    // wxTranslations picks a language from this list before it loads anything, so "de" must be
    // here for the SetLanguage call in the test to lead to LoadCatalog.
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.Add(wxS("de"));
        return languages;
    }

private:
    std::string m_catalog;
};

// Follows one shared record through a language change and back. Two calls under the same language
// must give the same object, not merely an equal one, hence the comparison of pointers.
TEST(StyleRecord, TheSharedFactoryRecordIsBuiltOnceAndAgainForANewLanguage)
{
    const auto shared = CStyleRecord::Factory();
    EXPECT_TRUE(*shared == CStyleRecord());
    EXPECT_EQ(CStyleRecord::Factory().get(), shared.get());

    // Both objects are made with new because ownership passes on: the translations own their
    // loader, and wxTranslations::Set takes over the translations.
    auto* translations = new wxTranslations;
    translations->SetLoader(new OneCatalogLoader(CompiledCatalog({{"New Note", "Neue Notiz"}})));
    translations->SetLanguage(wxS("de"));
    wxTranslations::Set(translations);
    // Loads the catalog through the loader. This is an ASSERT since the German checks below mean
    // nothing if no catalog was loaded.
    ASSERT_TRUE(translations->AddCatalog(wxS("QLM")));
    const auto german = CStyleRecord::Factory();
    EXPECT_EQ(german->Note.Title, wxS("Neue Notiz"));
    // The record on the right is built while German is active, so its title is translated too.
    // Equality here shows that the shared record was rebuilt in full.
    EXPECT_TRUE(*german == CStyleRecord());
    // What was handed out before stays as it was.
    EXPECT_EQ(shared->Note.Title, wxS("New Note"));

    // Deletes the translations together with the loader and returns to the untranslated texts.
    // Left in place, they would turn the "New Note" title expected by HoldsTheFactoryValues into
    // German in the same run.
    wxTranslations::Set(nullptr);
    EXPECT_EQ(CStyleRecord::Factory()->Note.Title, wxS("New Note"));
}

// The changes touch a nested property, a string and a vector, so a copy that shared any of these
// with its source would show up in the first record.
TEST(StyleRecord, RecordsBuiltInTurnAreEqualAndCopiesAreIndependent)
{
    const CStyleRecord first;
    const CStyleRecord second;
    EXPECT_TRUE(first == second);

    CStyleRecord copy = first;
    copy.Landmass.SolidFill.SetColor(0xFF000001);
    copy.Feature.FeatureList = wxS("Other");
    copy.ContourRegion.FillColors.push_back(1);
    EXPECT_FALSE(copy == first);
    EXPECT_EQ(first.Landmass.SolidFill.GetColor(), 0xFFC6A26Fu);
    EXPECT_EQ(first.Feature.FeatureList, wxS("MyFeatures"));
    EXPECT_EQ(first.ContourRegion.FillColors.size(), 1u);

    // Resetting has to replace the lists, not add to them: the copy's fill colours hold two
    // entries by now and the first record's hold one, so appending the default would leave the two
    // unequal.
    copy.SetDefaults();
    EXPECT_TRUE(copy == first);
}

// One row per value: its place in the record and its factory value.
struct Row {
    const char* what;
    // Double serves for flags, integers, reals and colours in one table. It holds each 32-bit
    // value exactly, for example 0xFF000000 as 4278190080, so comparing with == loses nothing.
    double actual;
    double expected;
};

TEST(StyleRecord, HoldsTheFactoryValues)
{
    const CStyleRecord r;
    // Flags appear as 0 or 1. The contour colours are read with at(0), which throws on an empty
    // list and so fails the test instead of reading past the end.
    const Row rows[] = {
        {"map width", double(r.MapSettings.Width), 10},
        {"map height", double(r.MapSettings.Height), 10},
        {"resolution", r.MapSettings.Resolution, 300.0},
        {"world unit value", r.MapSettings.WorldUnitValue, 1.0},
        {"map unit", r.MapSettings.MapUnit, 100.0},
        {"orientation", double(r.MapSettings.Orientation), 1},
        {"shoreline size", double(r.Shoreline.GetSize()), 45},
        {"shoreline colour", double(r.Shoreline.GetColor()), double(0xFFA9BCC4u)},
        {"shoreline outline opacity", double(r.Shoreline.GetOutline().GetOpacity()), 100},
        {"shoreline shown", double(r.Shoreline.GetShow()), 0},
        {"canvas fill", double(r.Canvas.SolidFill.GetColor()), double(0xFF54707Bu)},
        {"canvas picture scale", double(r.Canvas.Picture.GetScale()), 100},
        {"landmass fill", double(r.Landmass.SolidFill.GetColor()), double(0xFFC6A26Fu)},
        {"landmass outline shown", double(r.Landmass.LandOutline.GetShow()), 1},
        {"landmass outline size", double(r.Landmass.LandOutline.GetSize()), 4},
        {"landmass outline colour", double(r.Landmass.LandOutline.GetColor()), double(0xFF000000u)},
        {"landmass shadow shown", double(r.Landmass.LandShadow.GetShow()), 0},
        {"landmass shadow colour", double(r.Landmass.LandShadow.GetColor()), double(0xFF502800u)},
        {"region fill opacity", double(r.Region.SolidFill.GetOpacity()), 38},
        {"zone soft edge", double(r.Zone.Edge.GetSize()), 40},
        {"boundary outline opacity", double(r.Boundary.BoundaryOutline.GetOpacity()), 24},
        {"boundary shadow colour", double(r.Boundary.BoundaryShadow.GetColor()), double(0xFF960000u)},
        {"water shore size", double(r.Water.Shore.GetSize()), 30},
        {"water shore outline opacity", double(r.Water.Shore.GetOutline().GetOpacity()), 24},
        {"river end size", double(r.River.EndSize), 6},
        {"river shorelize size", double(r.River.ShorelizeSize), 1},
        {"stream second size", double(r.Stream.SecondSize), 50},
        {"stream outline colour", double(r.Stream.StreamOutline.GetColor()), double(0xFF805200u)},
        {"road fill style", double(r.Road.SolidFill.GetStyle()), 1},
        {"road second outline style", double(r.Road.SecondOutline.GetStyle()), 1},
        {"travel route style", double(r.TravelRoute.OutlineStyle), 1},
        {"travel route colour", double(r.TravelRoute.Color), double(0xFF002864u)},
        {"line cap size", double(r.Line.CapSize), 1},
        {"railroad tie space", double(r.Railroad.CrossTieSpace), 16},
        {"railroad auto space", double(r.Railroad.AutoSpace), 1},
        {"path fill opacity", double(r.Path.SolidFill.GetOpacity()), 80},
        {"contour spacing", double(r.ContourRegion.ContourSpacing), 2},
        {"contour shore type", double(r.ContourRegion.Shore.GetType()), 1},
        {"contour fill colour", double(r.ContourRegion.FillColors.at(0)), double(0xFF808080u)},
        {"contour line colour", double(r.ContourRegion.LineColors.at(0)), double(0xFF808080u)},
        {"contour soft edge", double(r.ContourRegion.SecondEdge.GetSize()), 40},
        {"corridor size", double(r.Corridor.Size), 80},
        {"corridor wall size", double(r.Corridor.Walls.Size), 15},
        {"closed area wall size", double(r.ClosedArea.Walls.Size), 15},
        {"corridor first shadow", double(r.Corridor.FirstShadow.GetOpacity()), 75},
        {"cave fill", double(r.Cave.SolidFill.GetColor()), double(0xFF803B00u)},
        {"pool wall size", double(r.Pool.Walls.Size), 10},
        {"pool fill", double(r.Pool.SolidFill.GetColor()), double(0xFF004BC0u)},
        {"pool shore size", double(r.Pool.Shore.GetSize()), 20},
        {"pool shore colour", double(r.Pool.Shore.GetColor()), double(0xFF000000u)},
        {"wall size", double(r.WallItem.Size), 12},
        {"wall notch size", double(r.WallItem.NotchSize), 8},
        {"wall texture scale", double(r.WallItem.WallTexture.GetScale()), 30},
        {"shape outline size", double(r.Shape.FigureOutline.GetSize()), 5},
        {"stairs tread width", double(r.Stairs.TreadWidth), 10},
        {"stairs stagger texture", double(r.Stairs.StaggerTexture), 1},
        {"stairs second fill", double(r.Stairs.SecondFill.GetColor()), double(0xFF000000u)},
        {"stairs third outline shown", double(r.Stairs.ThirdOutline.GetShow()), 0},
        {"door depth", double(r.DoorWindow.DoorDepth), 1},
        {"door fill", double(r.DoorWindow.SolidFill.GetColor()), double(0xFFFFFFFFu)},
        {"plot outline colour", double(r.Plot.FigureOutline.GetColor()), double(0xFF48521Bu)},
        {"building roof shown", double(r.Building.BuildingRoof.GetShow()), 1},
        {"building second texture scale", double(r.Building.SecondTexture.GetScale()), 20},
        {"city wall roof type", double(r.CityWall.WallRoof.GetType()), 2},
        {"city wall edge colour", double(r.CityWall.SecondEdge.GetColor()), double(0xFF828282u)},
        {"city wall edge texture scale", double(r.CityWall.FirstEdge.GetTexture().GetScale()), 30},
        {"bridge posts colour", double(r.Bridge.PostsColor), double(0xFF855829u)},
        {"bridge railing width", double(r.Bridge.RailingWidth), 4},
        {"light colour", double(r.LightSource.Color), double(0xFFFF9329u)},
        {"light radius", double(r.LightSource.Size), 250},
        {"light angle", r.LightSource.Angle, 360.0},
        {"windrose outer circle", double(r.Windrose.OuterCircle), 250},
        {"windrose custom line length", double(r.Windrose.CustomLineLength), 1000},
        {"windrose sweep", double(r.Windrose.SweepAngle), 360},
        {"label align v", double(r.Label.AlignV), 1},
        {"label background shape", double(r.Label.BackgroundShape), 2},
        {"label font size", double(r.Label.LabelFont.GetSize()), 30},
        {"label text outline colour", double(r.Label.TextOutline.GetColor()), double(0xFFFFFFFFu)},
        {"label background outline shown", double(r.Label.BackgroundOutline.GetShow()), 1},
        {"feature scale", r.Feature.Scale, 1.0},
        {"feature type", double(r.Feature.Type), 2},
        {"feature multi-image mode", double(r.Feature.MultiImageMode), 2},
        {"feature shadow colour", double(r.Feature.FeatureShadow.GetColor()), double(0x00FFFFFFu)},
        {"link type", double(r.Link.Type), 2},
        {"guideline outline size", double(r.Guideline.GuideOutline.GetSize()), 2},
        {"note font size", double(r.Note.NoteFont.GetSize()), 12},
        {"note font colour", double(r.Note.NoteFont.GetColor()), 0},
        {"note background", double(r.Note.BackgroundColor), double(0x00FFFFFFu)},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all wrong values, each with
    // its name from the table.
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;

    EXPECT_EQ(r.MapSettings.WorldUnit, wxS("mi"));
    EXPECT_EQ(r.Shoreline.GetTextureName(), wxS("Waves.png"));
    EXPECT_EQ(r.Shoreline.GetTextureFolder(), wxS("Cartography"));
    // The pool's shore starts with no texture name, unlike the map's shoreline, which names one
    // just above.
    EXPECT_TRUE(r.Pool.Shore.GetTextureName().empty());
    EXPECT_EQ(r.Note.Title, wxS("New Note"));
    EXPECT_EQ(r.Note.NoteFont.GetFace(), wxS("DejaVu Serif"));
    EXPECT_EQ(r.Label.LabelFont.GetFace(), wxS("DejaVu Serif"));
    EXPECT_EQ(r.Metadata, CStyleRecord::MetadataBlock{});
    EXPECT_TRUE(r.Link.Text0.empty() && r.Link.Text1.empty());
    EXPECT_TRUE(r.Landmass.Name.empty());
}

TEST(StyleRecord, TexturesAreHiddenDotsOfTheCartographySet)
{
    const CStyleRecord r;
    // The textures are copied out of different parts of the record, so that the same default is
    // checked for fills, walls, edges and the bridge.
    const CTextureProp textures[] = {
        r.Canvas.FillTexture,   r.Landmass.FillTexture, r.Region.FillTexture,   r.Water.FillTexture,
        r.WallItem.WallTexture, r.Stairs.SecondTexture, r.CityWall.WallTexture, r.CityWall.FirstEdge.GetTexture(),
        r.Bridge.FirstTexture,  r.DoorWindow.FillTexture};
    for (const CTextureProp& texture : textures) {
        const CTextureProp* t = &texture;
        EXPECT_FALSE(t->GetShow());
        EXPECT_EQ(t->GetName(), wxS("Dots.png"));
        EXPECT_EQ(t->GetFolder(), wxS("Cartography"));
        EXPECT_EQ(t->GetAngle(), 0.0);
        EXPECT_FALSE(t->GetTextureWrap());
        EXPECT_EQ(t->GetColorBlendMode(), 1);
    }
    EXPECT_EQ(r.Landmass.LandOutline.GetTexture().GetName(), wxS("Dots.png"));
}

TEST(StyleRecord, LabelStylesAndMapWideRecords)
{
    const CStyleRecord r;
    // One size per label style, in style order. The loop runs to kLabelStyleCount and indexes this
    // array unchecked, so a change in the number of styles needs a matching change here.
    const int sizes[] = {30, 20, 20, 18, 16, 18, 18, 18, 18};
    for (int i = 0; i < CStyleRecord::kLabelStyleCount; ++i) {
        const CStyleRecord::LabelStyle& style = r.LabelStyles[i];
        EXPECT_EQ(style.LabelFont.GetSize(), sizes[i]) << i;
        EXPECT_EQ(style.LabelFont.GetFace(), wxS("DejaVu Serif")) << i;
        EXPECT_EQ(style.LabelFont.GetColor(), 0xFF000000u) << i;
        EXPECT_FALSE(style.LabelFont.GetBold() || style.LabelFont.GetItalic() || style.LabelFont.GetUnderlined()) << i;
        EXPECT_EQ(style.Opacity, 100) << i;
        // Only index 0 is expected to be shown. The message counts from 1, so its style 2 is index
        // 1.
        EXPECT_EQ(style.Show, i == 0) << "styles 2 to 9 are not shown: " << i;
    }
}

}  // namespace
