// Writing and reading 100,000 mixed values through the archive, in both
// forms: saving and opening map files (with the atomic save's flush to the
// disk) and undo snapshots in memory. Rates are file bytes per second.
#include "document/MapArchive.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>


namespace {

constexpr int kValues = 100000;

void Exchange(CMapArchive& ar)
{
    const bool storing = ar.IsStoring();
    int32_t i32 = 0;
    uint32_t u32 = 0;
    double real = 0;
    bool flag = false;
    uint64_t u64 = 0;
    wxString text;
    Gdiplus::PointF point;
    const wxString name = wxS("Landmass of the north");
    for (int i = 0; i < kValues; ++i) {
        switch (i % 8) {
        case 0:
            storing ? ar.WriteInt(PropertyKey::Size, i) : (void)ar.ReadInt(PropertyKey::Size, i32);
            break;
        case 1:
            storing ? ar.WriteUInt(PropertyKey::Color, 0xFF102030u + i) : (void)ar.ReadUInt(PropertyKey::Color, u32);
            break;
        case 2:
            storing ? ar.WriteDouble(PropertyKey::Angle, i * 0.125) : (void)ar.ReadDouble(PropertyKey::Angle, real);
            break;
        case 3:
            storing ? ar.WriteBool(PropertyKey::Show, i % 3 == 0) : (void)ar.ReadBool(PropertyKey::Show, flag);
            break;
        case 4:
            storing ? ar.WriteString(PropertyKey::Text, name, 0) : (void)ar.ReadString(PropertyKey::Text, text, 0);
            break;
        case 5:
            storing ? ar.WritePoint(PropertyKey::Position, Gdiplus::PointF(i * 0.5f, -i * 0.25f))
                    : (void)ar.ReadPoint(PropertyKey::Position, point);
            break;
        case 6:
            storing ? ar.WriteUInt64(PropertyKey::Pointer, 0x7F0000000000ull + i)
                    : (void)ar.ReadUInt64(PropertyKey::Pointer, u64);
            break;
        default:
            if (storing) {
                ar.BeginSubRecord(SUBRECORD_OUTLINE);
                ar.WriteInt(PropertyKey::Opacity, i % 101);
                ar.EndElement();
            } else {
                ar.BeginSubRecord(SUBRECORD_OUTLINE);
                (void)ar.ReadInt(PropertyKey::Opacity, i32);
                ar.EndElement();
            }
            break;
        }
    }
    benchmark::DoNotOptimize(i32 + u32 + real + flag + u64 + text.length() + point.X);
}

wxString FileFor(int form)
{
    return wxString::FromUTF8((qlmbench::Folder() / (form == 0 ? "bench.qlm" : "bench.qlmx")).string());
}

void BM_ArchiveSaveFile(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    const wxString path = FileFor(form);
    for (auto _ : state) {
        CMapArchive ar(path, 3, true);
        Exchange(ar);
        if (!ar.Close())
            state.SkipWithError("the save failed");
    }
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     std::string(path.utf8_str()))));
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ArchiveSaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ArchiveOpenFile(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    const wxString path = FileFor(form);
    {
        CMapArchive ar(path, 3, true);
        Exchange(ar);
        (void)ar.Close();
    }
    for (auto _ : state) {
        CMapArchive ar(path, form == 0 ? MAP_FILE_BINARY : MAP_FILE_XML, false);
        Exchange(ar);
        if (!ar.IsOk())
            state.SkipWithError("the file did not read back");
    }
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     std::string(path.utf8_str()))));
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ArchiveOpenFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undo snapshots: the binary form into and out of a memory buffer.
void BM_ArchiveSnapshot(benchmark::State& state)
{
    std::stringbuf buffer;
    for (auto _ : state) {
        {
            CMapArchive ar(buffer, true);
            Exchange(ar);
        }
        CMapArchive ar(buffer, false);
        Exchange(ar);
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(buffer.str().size()));
    state.SetItemsProcessed(state.iterations() * 2 * kValues);
}
BENCHMARK(BM_ArchiveSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace
