// The number field row of a whole-number value inside a value record of
// the panel's record (a stroke's Spread, a texture's Scale): read through
// the record's getter and the value record's, its valid bit the value
// record's Bit, and written back as a copy changed and put back with the
// record's setter (so only that value's bit is set).
#pragma once

#include "ui/panels/NumberFieldRows.h"

#include <type_traits>
#include <utility>

template <class R, auto Get, auto Set, auto Value, auto Store, auto Bit>
TNumberFieldRow<R> SubRecordRow(wxWindowID id, int min, int max, const wchar_t* format, const wchar_t* suffix)
{
    using Sub = std::decay_t<decltype((std::declval<const R&>().*Get)())>;
    return TNumberFieldRow<R>{id,
                              min,
                              max,
                              format,
                              suffix,
                              [](const R& r) { return int(((r.*Get)().*Value)()); },
                              [](const R& r) { return (r.*Get)().IsValid(Bit); },
                              [](R& r, int v) {
                                  Sub sub = (r.*Get)();
                                  (sub.*Store)(v);
                                  (r.*Set)(sub);
                              }};
}
