// Writing and reading the rows of a field table (ValueRecord.h): a plain
// field by its kind, range and format, an embedded value record by its own
// Serialize; and the Serialize of the properties records built on a table
// (ItemPropertiesOf.h), which each record's source instantiates.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/MapArchive.h"
#include "records/ValueRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace field_table {

// A counted list of colours, each under key. A list read whole replaces
// the field's; a count the data cannot hold, or a read that fails, leaves
// it as it was.
inline void ExchangeColorList(CMapArchive& ar, PropertyKey key, std::vector<uint32_t>& colors)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<int32_t>(colors.size()));
        for (uint32_t color : colors)
            ar.WriteUInt(key, color);
        return;
    }
    int32_t count = 0;
    if (!ar.ReadCount(count))
        return;
    std::vector<uint32_t> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && ar.IsOk(); ++i) {
        uint32_t color = 0xFF000000u;
        (void)ar.ReadUInt(key, color);
        read.push_back(color);
    }
    if (ar.IsOk())
        colors = std::move(read);
}

// Writes or reads one plain field of a table row.
template <typename Row>
void ExchangeField(CMapArchive& ar, typename Row::Value& value, const Row& f, int major, int minor)
{
    using T = typename Row::Value;
    const bool reading = !ar.IsStoring();
    const bool clamps = f.clamped && f.outside == OutOfRange::Clamp;
    // What a range that keeps the old value goes back to.
    T before{};
    if constexpr (std::is_arithmetic_v<T>)
        before = value;
    if (reading && !IsFormatAtLeast(major, minor, f.since)) {
        switch (f.older) {
        case OlderFormat::Keep:
            return;
        case OlderFormat::Reset:
            if constexpr (std::is_same_v<T, int32_t>)
                value = f.olderValue;
            return;
        case OlderFormat::WholeNumber:
            if constexpr (std::is_same_v<T, double>) {
                // Without a stored value the current one, cut to a whole
                // number, stands.
                int32_t whole = std::isfinite(value) ? static_cast<int32_t>(std::clamp(
                                                           value, 0.0, double(std::numeric_limits<int32_t>::max())))
                                                     : 0;
                (void)ar.ReadInt(f.key, whole);
                value = whole;
                break;
            }
            return;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        ar.ExchangeBool(f.key, value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (clamps)
            ar.ExchangeInt(f.key, value, static_cast<int32_t>(f.first), static_cast<int32_t>(f.last));
        else
            ar.ExchangeInt(f.key, value);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        ar.ExchangeUInt(f.key, value);
    } else if constexpr (std::is_same_v<T, double>) {
        ar.ExchangeDouble(f.key, value);
    } else if constexpr (std::is_same_v<T, std::vector<uint32_t>>) {
        ExchangeColorList(ar, f.key, value);
    } else {
        static_assert(std::is_same_v<T, wxString>, "a field kind the archive does not exchange");
        ar.ExchangeString(f.key, value, f.textIndex);
    }
    // Doubles are kept in range whether or not a value was there to read.
    if constexpr (std::is_same_v<T, double>) {
        if (reading && clamps) {
            if (!(value >= f.first))
                value = f.first;
            else if (value > f.last)
                value = f.last;
        }
    }
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, double>) {
        if (reading && f.clamped && !clamps && !(value >= f.first && value <= f.last)) {
            switch (f.outside) {
            case OutOfRange::Keep:
                value = before;
                break;
            case OutOfRange::Replace:
                value = static_cast<T>(f.outsideValue);
                break;
            default:
                value = value > f.last ? static_cast<T>(f.last) : static_cast<T>(f.first);
                break;
            }
        }
    }
}

// Every row of a table of self's fields in table order, with the format the
// archive holds. An embedded record a format older than its row's Since
// does not hold keeps its values.
template <typename Record, typename Table>
void ExchangeTableRows(CMapArchive& ar, Record& self, const Table& table, int major, int minor)
{
    std::apply(
        [&](const auto&... row) {
            const auto exchange = [&](const auto& f) {
                if constexpr (kEmbedded<decltype(f)>) {
                    if (ar.IsStoring() || IsFormatAtLeast(major, minor, f.since))
                        (self.*f.member).Serialize(ar, major, minor);
                } else
                    ExchangeField(ar, self.*f.member, f, major, minor);
            };
            (exchange(row), ...);
        },
        table);
}

// Every row of self's table (Fields()).
template <typename Record>
void ExchangeRows(CMapArchive& ar, Record& self, int major, int minor)
{
    ExchangeTableRows(ar, self, kFieldTable<Record>, major, minor);
}

}  // namespace field_table

template <class Record, ItemRecordRules Rules>
void TItemPropertiesOf<Record, Rules>::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(Record::kItemType);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, Rules.fullRecordSince))
        field_table::ExchangeRows(archive, Self(), major, minor);
    archive.EndElement();
}
