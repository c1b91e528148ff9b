// The GUI benchmarks' main: the usual run, but one in which a benchmark
// asked a question that nobody answered (a dialog, or an error or a warning
// logged, which the program shows in a message box) fails, naming the
// benchmark and the question.
#include "GuiBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// How many of the unanswered questions have been named.
size_t g_named = 0;

// Names the questions left unanswered since the last call as asked by what.
void NameUnanswered(const std::string& what)
{
    const std::vector<std::string>& questions = qlmbench::UnansweredQuestions();
    for (; g_named < questions.size(); ++g_named)
        std::fprintf(stderr, "%s asked %s\n", what.c_str(), questions[g_named].c_str());
    std::fflush(stderr);
}

// The display reporter the flags ask for, with the questions each benchmark
// asked named as its runs are reported.
class NameQuestionsReporter : public benchmark::BenchmarkReporter {
public:
    NameQuestionsReporter() : m_shown(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        NameUnanswered(runs.empty() ? std::string("a benchmark") : runs.front().benchmark_name());
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_shown;
};

// A question asked once the run was judged, by a clean-up at exit, fails
// the process as well.
void FailOnLateQuestions()
{
    if (g_named == qlmbench::UnansweredQuestions().size())
        return;
    NameUnanswered("the clean-up at exit");
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Registered first, so that it runs after every benchmark's own clean-up.
    std::atexit(&FailOnLateQuestions);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    NameQuestionsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    NameUnanswered("the end of the run");
    const size_t unanswered = qlmbench::UnansweredQuestions().size();
    if (unanswered) {
        std::fprintf(stderr, "questions that nobody answered: %zu\n", unanswered);
        return 1;
    }
    std::fprintf(stderr, "no question was asked that nobody answered\n");
    return 0;
}
