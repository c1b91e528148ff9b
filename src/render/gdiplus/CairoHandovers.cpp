// cairo's handovers of its objects between threads, shown to ThreadSanitizer.
//
// cairo keeps the contexts and patterns given back to it in stashes of its
// own and hands each to the next thread that makes one, and counts the
// references to a surface or a pattern; both through atomic operations in
// the library, which is not instrumented, so the sanitizer sees none of
// them: the next thread's cairo writing into a context or a pattern another
// thread used, or freeing a surface's pixels after another thread's last
// read, looks like a race. Here, in the sanitizer's program only, the calls
// by which an object goes back to cairo (a context or a pattern destroyed, a
// context's source replaced or restored, a surface's reference dropped) and
// those by which one comes out of a stash (a context or a pattern made,
// a source set by colour or surface) stand in for cairo's own functions and
// release or acquire on that object's address, as cairo's atomic operations
// do: what a thread did with an object comes before whatever the thread
// that gets the same object next does with it, and nothing else is ordered.
// The library's own calls (libgdiplus's Graphics, its text layout) come
// through here too; calls inside cairo do not, and neither do its clips
// (made and given back inside its drawing calls; tests/tsan.supp).
//
// Every other build compiles nothing of this file.

#if defined(__SANITIZE_THREAD__)
#define QLM_CAIRO_HANDOVERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QLM_CAIRO_HANDOVERS 1
#endif
#endif

#ifdef QLM_CAIRO_HANDOVERS

#include <cairo.h>
#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

namespace CairoHandovers {

// cairo's own function of that name (the next definition after this
// program's).
template <typename Function>
Function* CairoFunction(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// A reference count of 0 is cairo's static objects (the default black
// source, the nil objects of errors), shared by every thread and never given
// back: ordering on them would order every thread's drawing.
bool Counted(cairo_pattern_t* pattern)
{
    return pattern && cairo_pattern_get_reference_count(pattern) != 0;
}

bool Counted(cairo_surface_t* surface)
{
    return surface && cairo_surface_get_reference_count(surface) != 0;
}

// A reference dropped: cairo's decrement orders every earlier drop before
// it, and the last one frees the object (or gives it to a stash).
void Drop(void* object)
{
    __tsan_acquire(object);
    __tsan_release(object);
}

void DropSurface(cairo_surface_t* surface)
{
    if (Counted(surface))
        Drop(surface);
}

// A pattern's reference dropped, and with the pattern's last one the
// reference it holds on its surface.
void DropPattern(cairo_pattern_t* pattern)
{
    if (!Counted(pattern))
        return;
    Drop(pattern);
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_reference_count(pattern) == 1 &&
        cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS)
        DropSurface(surface);
}

// An object out of one of cairo's stashes (or new).
void Take(void* object)
{
    __tsan_acquire(object);
}

cairo_pattern_t* TakePattern(cairo_pattern_t* pattern)
{
    if (Counted(pattern))
        Take(pattern);
    return pattern;
}

}  // namespace CairoHandovers

using namespace CairoHandovers;

extern "C" {

cairo_t* cairo_create(cairo_surface_t* target)
{
    static const auto next = CairoFunction<cairo_t*(cairo_surface_t*)>("cairo_create");
    cairo_t* context = next(target);
    if (context && cairo_get_reference_count(context) != 0)
        Take(context);
    return context;
}

void cairo_destroy(cairo_t* context)
{
    static const auto next = CairoFunction<void(cairo_t*)>("cairo_destroy");
    if (context && cairo_get_reference_count(context) != 0) {
        if (cairo_get_reference_count(context) == 1)
            DropPattern(cairo_get_source(context));
        Drop(context);
    }
    next(context);
}

// The state given up may hold the last reference to its source.
void cairo_restore(cairo_t* context)
{
    static const auto next = CairoFunction<void(cairo_t*)>("cairo_restore");
    if (context)
        DropPattern(cairo_get_source(context));
    next(context);
}

void cairo_set_source(cairo_t* context, cairo_pattern_t* source)
{
    static const auto next = CairoFunction<void(cairo_t*, cairo_pattern_t*)>("cairo_set_source");
    if (context)
        DropPattern(cairo_get_source(context));
    next(context, source);
}

// cairo makes the pattern of these sources itself, out of its stash.
void cairo_set_source_rgb(cairo_t* context, double red, double green, double blue)
{
    static const auto next = CairoFunction<void(cairo_t*, double, double, double)>("cairo_set_source_rgb");
    if (context)
        DropPattern(cairo_get_source(context));
    next(context, red, green, blue);
    if (context)
        TakePattern(cairo_get_source(context));
}

void cairo_set_source_rgba(cairo_t* context, double red, double green, double blue, double alpha)
{
    static const auto next =
        CairoFunction<void(cairo_t*, double, double, double, double)>("cairo_set_source_rgba");
    if (context)
        DropPattern(cairo_get_source(context));
    next(context, red, green, blue, alpha);
    if (context)
        TakePattern(cairo_get_source(context));
}

void cairo_set_source_surface(cairo_t* context, cairo_surface_t* surface, double x, double y)
{
    static const auto next =
        CairoFunction<void(cairo_t*, cairo_surface_t*, double, double)>("cairo_set_source_surface");
    if (context)
        DropPattern(cairo_get_source(context));
    next(context, surface, x, y);
    if (context)
        TakePattern(cairo_get_source(context));
}

cairo_pattern_t* cairo_pattern_create_rgb(double red, double green, double blue)
{
    static const auto next = CairoFunction<cairo_pattern_t*(double, double, double)>("cairo_pattern_create_rgb");
    return TakePattern(next(red, green, blue));
}

cairo_pattern_t* cairo_pattern_create_rgba(double red, double green, double blue, double alpha)
{
    static const auto next =
        CairoFunction<cairo_pattern_t*(double, double, double, double)>("cairo_pattern_create_rgba");
    return TakePattern(next(red, green, blue, alpha));
}

cairo_pattern_t* cairo_pattern_create_for_surface(cairo_surface_t* surface)
{
    static const auto next =
        CairoFunction<cairo_pattern_t*(cairo_surface_t*)>("cairo_pattern_create_for_surface");
    return TakePattern(next(surface));
}

cairo_pattern_t* cairo_pattern_create_linear(double x0, double y0, double x1, double y1)
{
    static const auto next =
        CairoFunction<cairo_pattern_t*(double, double, double, double)>("cairo_pattern_create_linear");
    return TakePattern(next(x0, y0, x1, y1));
}

cairo_pattern_t* cairo_pattern_create_radial(double cx0, double cy0, double radius0, double cx1, double cy1,
                                             double radius1)
{
    static const auto next = CairoFunction<cairo_pattern_t*(double, double, double, double, double, double)>(
        "cairo_pattern_create_radial");
    return TakePattern(next(cx0, cy0, radius0, cx1, cy1, radius1));
}

cairo_pattern_t* cairo_pattern_create_mesh()
{
    static const auto next = CairoFunction<cairo_pattern_t*()>("cairo_pattern_create_mesh");
    return TakePattern(next());
}

void cairo_pattern_destroy(cairo_pattern_t* pattern)
{
    static const auto next = CairoFunction<void(cairo_pattern_t*)>("cairo_pattern_destroy");
    DropPattern(pattern);
    next(pattern);
}

void cairo_surface_destroy(cairo_surface_t* surface)
{
    static const auto next = CairoFunction<void(cairo_surface_t*)>("cairo_surface_destroy");
    DropSurface(surface);
    next(surface);
}

}  // extern "C"

#endif
