// Streams for the tests: straight branches built as the drawing tool leaves
// them (one figure of the path and of the base path per branch), with a
// start and an end width each, and the stream as the map holds it (with its
// cache cell).
#pragma once

#include "items/river/StreamItem.h"
#include "items/road/RoadTestItems.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qlmtest {

struct StreamBranch {
    std::vector<Gdiplus::PointF> points;
    int start = 0;
    int end = 0;
};

// Lays the branches into the stream's path and base path, one figure each,
// with their widths.
inline void LayBranches(CStreamItem& stream, const std::vector<StreamBranch>& branches)
{
    Gdiplus::GraphicsPath* path = stream.GetPath();
    Gdiplus::GraphicsPath* base = stream.GetBasePath();
    path->Reset();
    base->Reset();
    std::vector<int> starts;
    std::vector<int> ends;
    for (const StreamBranch& b : branches) {
        path->StartFigure();
        path->AddLines(b.points.data(), int(b.points.size()));
        base->StartFigure();
        base->AddLines(b.points.data(), int(b.points.size()));
        starts.push_back(b.start);
        ends.push_back(b.end);
    }
    stream.SetBranchSizes(starts);
    stream.SetBranchEndSizes(ends);
}

inline std::unique_ptr<CStreamItem> MakeStream(const std::vector<StreamBranch>& branches)
{
    auto stream = std::make_unique<CStreamItem>();
    LayBranches(*stream, branches);
    stream->SetPosition(branches.front().points.front());
    return stream;
}

inline std::unique_ptr<CStreamItem> MakeStream(std::initializer_list<StreamBranch> branches)
{
    return MakeStream(std::vector<StreamBranch>(branches));
}

inline CStreamProperties& StreamRecord(CStreamItem& stream)
{
    return *static_cast<CStreamProperties*>(stream.GetProperties());
}

struct MapStream {
    explicit MapStream(std::unique_ptr<CStreamItem> item) : stream(std::move(item))
    {
        stream->AttachRenderCache(&cell);
    }
    ~MapStream()
    {
        stream.reset();
        delete cell;
    }
    CStreamItem* operator->() const { return stream.get(); }
    std::unique_ptr<CStreamItem> stream;
    Gdiplus::Bitmap* cell = nullptr;
};

}  // namespace qlmtest
