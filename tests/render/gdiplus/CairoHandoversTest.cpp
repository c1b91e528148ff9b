// cairo hands a context or a pattern given back on one thread to the next
// thread that makes one, and the thread that drops a surface's last
// reference frees what others drew from, through atomic operations of its
// own. Under ThreadSanitizer (qlm_tsan_tests, which runs against cairo
// built from its source with the sanitizer, tools/tsan-cairo.sh) what one
// thread did before it gave an object back comes before what the thread
// that gets it does: a plain write before the give-back and a read after
// the take on another thread, with nothing else ordering the two threads,
// report no race. Against the system's uninstrumented library each case
// reports one. Other builds have nothing to check here.
#if defined(__SANITIZE_THREAD__)
#define QLM_TEST_CAIRO_HANDOVERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QLM_TEST_CAIRO_HANDOVERS 1
#endif
#endif

#ifdef QLM_TEST_CAIRO_HANDOVERS

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cairo.h>
#include <dlfcn.h>
#include <functional>
#include <thread>

namespace {

#ifdef QLM_TSAN_CAIRO
// The program's build path gave it the instrumented library, not the
// system's (whose handovers the sanitizer cannot see).
TEST(CairoUnderThreadSanitizer, IsTheLibraryBuiltWithTheSanitizer)
{
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&cairo_version), &info), 0);
    char* loaded = realpath(info.dli_fname, nullptr);
    char* built = realpath(QLM_TSAN_CAIRO, nullptr);
    ASSERT_NE(built, nullptr) << QLM_TSAN_CAIRO;
    EXPECT_STREQ(loaded, built);
    free(loaded);
    free(built);
}
#endif

// What the two threads share: the object one gives back, and a value it
// writes before and the other reads after.
struct Shared {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    cairo_pattern_t* pattern = nullptr;
    void* given = nullptr;
    int written = 0;
};

struct Handover {
    const char* name;
    std::function<void(Shared&)> prepare;  // on the main thread, before either starts
    std::function<void(Shared&)> giveBack;
    std::function<void*(Shared&)> take;  // the object the taker got
};

const Handover kHandovers[] = {
    {"AContextDestroyedAndMadeAgain",
     [](Shared& s) {
         s.context = cairo_create(s.surface);
         cairo_rectangle(s.context, 1, 1, 4, 4);
         cairo_clip(s.context);
         s.given = s.context;
     },
     [](Shared& s) { cairo_destroy(s.context); },
     [](Shared& s) -> void* {
         cairo_t* context = cairo_create(s.surface);
         cairo_paint(context);
         cairo_destroy(context);
         return context;
     }},
    {"APatternDestroyedAndMadeAgain",
     [](Shared& s) {
         s.pattern = cairo_pattern_create_rgba(0.1, 0.2, 0.3, 0.5);
         s.given = s.pattern;
     },
     [](Shared& s) { cairo_pattern_destroy(s.pattern); },
     [](Shared&) -> void* {
         cairo_pattern_t* pattern = cairo_pattern_create_rgba(0.4, 0.5, 0.6, 1.0);
         cairo_pattern_destroy(pattern);
         return pattern;
     }},
    {"AColourSourceGivenBackWithItsContextAndMadeAsAPattern",
     [](Shared& s) {
         s.context = cairo_create(s.surface);
         cairo_set_source_rgba(s.context, 0.1, 0.2, 0.3, 0.5);
         s.given = cairo_get_source(s.context);
     },
     [](Shared& s) {
         cairo_paint(s.context);
         cairo_destroy(s.context);
     },
     [](Shared&) -> void* {
         cairo_pattern_t* pattern = cairo_pattern_create_rgb(0.4, 0.5, 0.6);
         cairo_pattern_destroy(pattern);
         return pattern;
     }},
    {"ASharedSurfacesLastReferenceDroppedOnTheOtherThread",
     [](Shared& s) {
         s.given = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
         cairo_surface_reference(static_cast<cairo_surface_t*>(s.given));
     },
     [](Shared& s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s.given)); },
     [](Shared& s) -> void* {
         auto* surface = static_cast<cairo_surface_t*>(s.given);
         cairo_surface_destroy(surface);
         return surface;
     }},
};

class CairoHandovers : public testing::TestWithParam<Handover> {};

TEST_P(CairoHandovers, OrderWhatTheGiverDidBeforeWhatTheTakerDoes)
{
    const Handover& handover = GetParam();
    Shared shared;
    shared.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    handover.prepare(shared);

    // Relaxed: the flag tells the taker when to start, and orders nothing.
    std::atomic<bool> givenBack{false};
    void* taken = nullptr;
    int read = 0;
    std::thread giver([&] {
        shared.written = 7;
        handover.giveBack(shared);
        givenBack.store(true, std::memory_order_relaxed);
    });
    std::thread taker([&] {
        while (!givenBack.load(std::memory_order_relaxed))
            std::this_thread::yield();
        taken = handover.take(shared);
        if (taken == shared.given)
            read = shared.written;
    });
    giver.join();
    taker.join();
    cairo_surface_destroy(shared.surface);

    // cairo handed the same object over (else the case shows nothing).
    ASSERT_EQ(taken, shared.given);
    EXPECT_EQ(read, 7);
}

INSTANTIATE_TEST_SUITE_P(Cairo, CairoHandovers, testing::ValuesIn(kHandovers),
                         [](const testing::TestParamInfo<Handover>& info) { return info.param.name; });

}  // namespace

#endif
