// Converting an RTF document into the rich-text control's XML: a 10 KB note
// and a 1 MB document. The time must grow in proportion to the input.
#include "notes/rtf/RTFToWxXML.h"

#include "RtfSample.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ConvertRtfToRichTextXml(benchmark::State& state)
{
    const std::string rtf = qlmbench::RtfSample(size_t(state.range(0)));
    for (auto _ : state) {
        const std::string xml = ConvertRtfToRichTextXml(rtf);
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
    state.SetComplexityN(int64_t(rtf.size()));
}
BENCHMARK(BM_ConvertRtfToRichTextXml)
    ->Arg(10 << 10)
    ->Arg(1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
