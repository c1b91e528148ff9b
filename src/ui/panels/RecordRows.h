// Rows that tie a panel's controls to the values of its record, one line of
// a table each: a row names its control's window id and the functions that
// read the value, tell whether it is valid (the selected items share it) and
// write it (setting its valid bit, and only that one). Colour buttons,
// choices and three-state boxes take such rows; number fields take
// TNumberFieldRow (NumberFieldRows.h).
//
// Most values live inside a value record of the record (a texture, a roof)
// or inside one nested deeper (an edge's texture). An access type names the
// way there (TSubAccess, TNestedAccess): a write takes a copy, changes it
// and puts it back along the same way (Edit), as EditSubRecord does for one
// level named at run time.
#pragma once

#include "records/PropertyValues.h"
#include "ui/panels/NumberFieldRows.h"

#include <wx/defs.h>

#include <cstdint>

// A value record inside a record, edited: a copy taken with the record's
// getter, changed, and put back with its setter (so that the change sets
// the edited value's valid bit, and only that one).
template <class R, class C, class Sub, class F>
void EditSubRecord(R& record, Sub (C::*get)() const, void (C::*set)(const Sub&), F change)
{
    Sub sub = (record.*get)();
    change(sub);
    (record.*set)(sub);
}

// A value record of the record R, by its getter and setter (members of R or
// of a base of it; the getter may give a reference).
template <class R, class Sub, auto Get, auto Set>
struct TSubAccess {
    using Record = R;
    using Value = Sub;
    static Sub Read(const R& r) { return (r.*Get)(); }
    static void Write(R& r, const Sub& sub) { (r.*Set)(sub); }
    template <class F>
    static void Edit(R& r, F change)
    {
        Sub sub = Read(r);
        change(sub);
        Write(r, sub);
    }
};

// A value record inside the value record that Outer reaches.
template <class Outer, class Sub, auto Get, auto Set>
struct TNestedAccess {
    using Record = typename Outer::Record;
    using Value = Sub;
    static Sub Read(const Record& r) { return (Outer::Read(r).*Get)(); }
    static void Write(Record& r, const Sub& sub)
    {
        Outer::Edit(r, [&sub](typename Outer::Value& outer) { (outer.*Set)(sub); });
    }
    template <class F>
    static void Edit(Record& r, F change)
    {
        Outer::Edit(r, [&change](typename Outer::Value& outer) {
            Sub sub = (outer.*Get)();
            change(sub);
            (outer.*Set)(sub);
        });
    }
};

// A control's value in the record: a colour (V uint32_t), a choice's entry
// (int) or a box's state (bool).
template <class R, class V>
struct TValueRow {
    wxWindowID id;
    V (*get)(const R&);
    bool (*valid)(const R&);
    void (*set)(R&, V);
};

// The row of the value of the value record A reaches, read by Get, written
// by Set, valid under Bit.
template <class A, class V, auto Get, auto Set, auto Bit>
TValueRow<typename A::Record, V> SubValueRow(wxWindowID id)
{
    using R = typename A::Record;
    return {id, [](const R& r) { return V((A::Read(r).*Get)()); }, [](const R& r) { return A::Read(r).IsValid(Bit); },
            [](R& r, V v) { A::Edit(r, [v](typename A::Value& sub) { (sub.*Set)(v); }); }};
}

// The row of the colour of the value record A reaches (each value record
// keeps its Color under its kColor bit).
template <class A>
TValueRow<typename A::Record, uint32_t> ColourRowOf(wxWindowID id = wxID_ANY)
{
    using S = typename A::Value;
    return SubValueRow<A, uint32_t, &S::GetColor, &S::SetColor, S::kColor>(id);
}

// A row's value and whether the selection shares it (false for no row),
// and a value written through a row (nothing for no row).
template <class R, class V>
bool ReadRow(const TValueRow<R, V>& row, const R& r, V& value)
{
    if (!row.get)
        return false;
    value = row.get(r);
    return row.valid(r);
}
template <class R, class V>
void WriteRow(const TValueRow<R, V>& row, R& r, V value)
{
    if (row.set)
        row.set(r, value);
}

// The same for a number field, with its range and format (a stroke's
// Spread, a texture's Scale).
template <class A, auto Get, auto Set, auto Bit>
TNumberFieldRow<typename A::Record> SubNumberRow(wxWindowID id, int min, int max, const wchar_t* format,
                                                 const wchar_t* suffix)
{
    using R = typename A::Record;
    return {id,
            min,
            max,
            format,
            suffix,
            [](const R& r) { return int((A::Read(r).*Get)()); },
            [](const R& r) { return A::Read(r).IsValid(Bit); },
            [](R& r, int v) { A::Edit(r, [v](typename A::Value& sub) { (sub.*Set)(v); }); }};
}

// The texture a sample shows and its picker picks.
template <class R>
struct TTextureRow {
    wxWindowID sample;
    CTextureProp (*get)(const R&);
    void (*set)(R&, const CTextureProp&);
};

template <class A>
TTextureRow<typename A::Record> TextureRowOf(wxWindowID sample)
{
    return {sample, &A::Read, &A::Write};
}
