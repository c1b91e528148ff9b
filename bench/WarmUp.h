// A process that has worked a while: a cost measured right after the start
// of a benchmark program finds a fresh heap, one met after hours in the
// program finds one that other work has cut up. WarmUp does a fixed amount
// of such work in the process, the same in every run: a few maps of
// landmasses and children made, saved into memory, read back, changed and
// let go, and many blocks of mixed sizes allocated, of which every third is
// kept for the rest of the process (the others are freed, leaving holes
// between them). A benchmark that measures a case fresh and after it takes
// the warm-up as an argument ("warm", 0 or 1); the warm case runs after the
// fresh ones of its benchmark, and whatever runs later in the same process
// runs after it too. The kept blocks hold about 50 MB.
#pragma once

#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "items/landmass/LandmassItem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace qlmbench {

namespace warm_up {

// A small fixed generator: the same sizes in every run.
inline uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// A map of landmasses, each with a few children, as a program's session
// makes them; its binary form written and read back.
inline void OpenAndCloseAMap(int landmasses, uint32_t& seed)
{
    Gdiplus::EnsureStartup();
    CAtlavantDoc doc(7);
    doc.OnNewDocument();
    auto& items = doc.GetDocVars().GetItems();
    for (int i = 0; i < landmasses; ++i) {
        auto land = std::make_unique<CLandmassItem>();
        const float x = float(Next(seed) % 7000), y = float(Next(seed) % 5000), r = float(20 + Next(seed) % 60);
        land->GetPath()->AddEllipse(x, y, 2 * r, r);
        land->GetBasePath()->AddEllipse(x, y, 2 * r, r);
        land->SetId(CItem::NextId());
        for (int k = 0; k < 4; ++k) {
            const ItemType type = k % 2 ? ItemType::Region : ItemType::Road;
            CItem* child = CParentItem::NewChild(type, nullptr, nullptr);
            const Gdiplus::PointF points[] = {{x + float(k) * 5, y + r / 2}, {x + r, y + r / 3 + float(k)},
                                              {x + r + 12, y + r / 2 + 4}};
            if (type == ItemType::Region)
                child->GetPath()->AddPolygon(points, 3);
            else
                child->GetPath()->AddLines(points, 3);
            child->SetId(CItem::NextId());
            if (std::vector<CItem*>* list = land->GetChildrenOfType(int(type)))
                list->push_back(child);
            else
                delete child;
        }
        items.push_back(std::move(land));
    }
    std::string bytes;
    if (doc.EncodeBinaryFile(bytes))
        benchmark::DoNotOptimize(bytes.data());
    // Every item measured and moved once, as edits do.
    Gdiplus::Matrix shift;
    shift.Translate(3, 2);
    for (size_t i = 1; i < items.size(); ++i) {
        benchmark::DoNotOptimize(items[i]->GetBounds(false));
        items[i]->ApplyTransform(shift, false, true, false);
    }
}

// The blocks kept for the rest of the process.
inline std::vector<void*>& Kept()
{
    static std::vector<void*> kept;
    return kept;
}

}  // namespace warm_up

// The fixed work (see above); done once in a process, later calls do
// nothing.
inline void WarmUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    uint32_t seed = 20270101u;
    std::vector<void*> blocks;
    for (int round = 0; round < 4; ++round) {
        warm_up::OpenAndCloseAMap(1500, seed);
        // Blocks of 16 bytes to 2 KB (a few of 64 KB), every third kept.
        blocks.reserve(40000);
        for (int i = 0; i < 40000; ++i) {
            const uint32_t pick = warm_up::Next(seed);
            size_t size = 16 + pick % 2048;
            if (pick % 397 == 0)
                size = 65536;
            void* block = std::malloc(size);
            if (block)
                static_cast<unsigned char*>(block)[0] = 1;
            blocks.push_back(block);
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (i % 3 == 0)
                warm_up::Kept().push_back(blocks[i]);
            else
                std::free(blocks[i]);
        }
        blocks.clear();
    }
}

// The argument "warm" of a benchmark that measures fresh and after the
// warm-up: the warm-up is done for 1.
inline void WarmUpWhenAsked(const benchmark::State& state, int argument)
{
    if (state.range(argument) != 0)
        WarmUp();
}

}  // namespace qlmbench
