// The machinery every property value record (PropertyValues.h) is built on:
// the valid mask and the field table.
//
// A value record lists its fields once, in a static table of field
// descriptors (Fields(), in archive order). Each descriptor names the member,
// its mask bit, its archive key and text index, its place among the
// parameters of the record's all-values Set, how equality and merge compare
// it, the range reading keeps it in and the format version that introduced
// it. CValueRecord walks that table for masked assignment, full assignment,
// MergeWith, equality, Set and Serialize, so a record's own code is its
// table, its Set signature and its accessors.
#pragma once

#include "records/PropertyKey.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class CMapArchive;

// Red, green and blue of two ARGB colours agree (alpha is ignored).
constexpr bool ColorsMatchRgb(uint32_t a, uint32_t b)
{
    return (a & 0x00FFFFFFu) == (b & 0x00FFFFFFu);
}

// Two lists of ARGB colours of the same length that agree in red, green
// and blue pair by pair (two empty lists match).
inline bool ColorListsMatchRgb(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!ColorsMatchRgb(a[i], b[i]))
            return false;
    return true;
}

// The valid mask of a value record.
class CValueMask {
public:
    static constexpr int32_t kAllValid = 0xffff;

    // True when any of the given bits is set.
    bool IsValid(int32_t bits) const { return (m_valid & bits) != 0; }
    int32_t GetValidMask() const { return m_valid; }
    void SetAllValid() { m_valid = kAllValid; }

protected:
    CValueMask() = default;
    ~CValueMask() = default;
    CValueMask(const CValueMask&) = default;
    CValueMask& operator=(const CValueMask&) = default;

    void MarkValid(int32_t bits) { m_valid |= bits; }
    void ClearValid(int32_t bits) { m_valid &= ~bits; }
    // A field setter: stores the value and sets the field's bit.
    template <typename T>
    void Store(T& field, const T& value, int32_t bits)
    {
        field = value;
        MarkValid(bits);
    }

    int32_t m_valid = kAllValid;
};

// What reading a format older than the one that introduced a field does.
enum class OlderFormat : uint8_t {
    Keep,         // nothing is read; the field keeps its value
    Reset,        // nothing is read; the field takes the descriptor's olderValue
    WholeNumber,  // a double stored as a signed 32-bit whole number
};

// What reading does with a value outside a ranged field's range.
enum class OutOfRange : uint8_t {
    Clamp,        // the nearer end of the range
    ClampAlways,  // the nearer end, for a value kept unread too
    Keep,         // the value the field had before the read
    Replace,      // the descriptor's outsideValue (also for a value kept unread)
};

// One row of a record's field table. Built with CValueRecord::Field or
// CValueRecord::Embedded and refined with the modifiers below.
template <typename Record, typename T>
struct ValueField {
    using Value = T;
    // An embedded value record: assigned, merged, compared and exchanged by
    // its own operations, under its own mask (bit and key are not used).
    static constexpr bool kEmbedded = std::is_base_of_v<CValueMask, T>;

    T Record::*member;
    // 0: the field has no bit; masked assignment, merge and equality leave
    // it alone, copies and the archive carry it.
    int32_t bit = 0;
    PropertyKey key = PropertyKey::Show;
    int textIndex = 0;  // strings: the index in the XML element name ("Text1")
    int setArg = -1;    // position among Set's parameters; -1 when Set leaves it
    bool rgbOnly = false;      // colours and colour lists: equality and merge ignore alpha
    bool mergesEveryByte = false;  // colours: the merge compares alpha too
    bool neverMerges = false;  // MergeWith clears the bit whatever the values
    bool clamped = false;      // reading brings the value into first..last
    double first = 0.0;
    double last = 0.0;
    OutOfRange outside = OutOfRange::Clamp;
    double outsideValue = 0.0;
    int since = 0;  // format minor that introduced the field (0: every format)
    OlderFormat older = OlderFormat::Keep;
    int32_t olderValue = 0;

    // Whether two values of the field count as equal for equality and
    // merge: colours and colour lists (of one length) marked Rgb on red,
    // green and blue, everything else exactly.
    constexpr bool Matches(const T& a, const T& b) const
    {
        if constexpr (std::is_same_v<T, uint32_t>)
            return rgbOnly ? ColorsMatchRgb(a, b) : a == b;
        else if constexpr (std::is_same_v<T, std::vector<uint32_t>>)
            return rgbOnly ? ColorListsMatchRgb(a, b) : a == b;
        else
            return a == b;
    }
    // Whether the merge keeps the field's bit for the two values.
    constexpr bool MergeMatches(const T& a, const T& b) const { return mergesEveryByte ? a == b : Matches(a, b); }

    constexpr ValueField Arg(int position) const
    {
        ValueField f = *this;
        f.setArg = position;
        return f;
    }
    constexpr ValueField Index(int index) const
    {
        static_assert(std::is_same_v<T, wxString>, "only texts have an index");
        ValueField f = *this;
        f.textIndex = index;
        return f;
    }
    constexpr ValueField Rgb() const
    {
        static_assert(std::is_same_v<T, uint32_t> || std::is_same_v<T, std::vector<uint32_t>>,
                      "only colours compare on red, green and blue");
        ValueField f = *this;
        f.rgbOnly = true;
        return f;
    }
    // A colour compared on red, green and blue, merged on all four bytes.
    constexpr ValueField RgbMergedWhole() const
    {
        ValueField f = Rgb();
        f.mergesEveryByte = true;
        return f;
    }
    constexpr ValueField NeverMerges() const
    {
        ValueField f = *this;
        f.neverMerges = true;
        return f;
    }
    constexpr ValueField Range(double lowest, double highest) const
    {
        static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, double>, "only numbers have a range");
        ValueField f = *this;
        f.clamped = true;
        f.first = lowest;
        f.last = highest;
        return f;
    }
    // A range whose outside values a read does not take: the field keeps
    // the value it had.
    constexpr ValueField RangeOrKeep(double lowest, double highest) const
    {
        ValueField f = Range(lowest, highest);
        f.outside = OutOfRange::Keep;
        return f;
    }
    // The range holds after every read, for a value kept unread too.
    constexpr ValueField Always() const
    {
        ValueField f = *this;
        f.outside = OutOfRange::ClampAlways;
        return f;
    }
    // A range a field read (or left unread) outside of takes value instead.
    constexpr ValueField RangeOrElse(double lowest, double highest, double value) const
    {
        ValueField f = Range(lowest, highest);
        f.outside = OutOfRange::Replace;
        f.outsideValue = value;
        return f;
    }
    // An opacity: 0 to 100.
    constexpr ValueField Percent() const { return Range(0, 100); }
    // A size, scale or count: 0 or more.
    constexpr ValueField Amount() const
    {
        if constexpr (std::is_same_v<T, double>)
            return Range(0, std::numeric_limits<double>::infinity());
        else
            return Range(0, std::numeric_limits<int32_t>::max());
    }
    // Stored from format 0.minor on; older formats do what older says.
    constexpr ValueField Since(int minor, OlderFormat olderForm = OlderFormat::Keep, int32_t valueOfOlder = 0) const
    {
        ValueField f = *this;
        f.since = minor;
        f.older = olderForm;
        f.olderValue = valueOfOlder;
        return f;
    }
};

// A record's field table as one compile-time value.
template <typename R>
inline constexpr auto kFieldTable = R::Fields();

// The builders of the rows of a table of Record's fields, for the records
// built on a field table (CValueRecord here, the properties records'
// TItemPropertiesOf).
template <typename Record>
struct FieldRows {
    template <typename T>
    static constexpr ValueField<Record, T> Field(T Record::*member, int32_t bit, PropertyKey key)
    {
        return ValueField<Record, T>{member, bit, key};
    }
    template <typename T>
        requires std::is_base_of_v<CValueMask, T>
    static constexpr ValueField<Record, T> Embedded(T Record::*member)
    {
        return ValueField<Record, T>{member};
    }
};

// What every record built on a field table does with it, row by row. A
// record's own mask is reached through the callables it hands in.
namespace field_table {

template <typename Row>
inline constexpr bool kEmbedded = std::remove_cvref_t<Row>::kEmbedded;

// Calls fn with every row of Record's table, in archive order.
template <typename Record, typename Fn>
constexpr void ForEachRow(Fn&& fn)
{
    std::apply([&](const auto&... field) { (fn(field), ...); }, kFieldTable<Record>);
}

// The rows of an assignment whose mask the target already took: whole, every
// field and every embedded record by its AssignAll; otherwise the fields
// whose bits isValid finds set and every embedded record by its masked
// assignment.
template <typename Record, typename IsValid>
void AssignRows(Record& self, const Record& source, bool whole, IsValid&& isValid)
{
    ForEachRow<Record>([&](const auto& f) {
        if constexpr (kEmbedded<decltype(f)>) {
            if (whole)
                (self.*f.member).AssignAll(source.*f.member);
            else
                self.*f.member = source.*f.member;
        } else if (whole || (f.bit != 0 && isValid(f.bit))) {
            self.*f.member = source.*f.member;
        }
    });
}

// Every field of a table of Record's fields with a bit equal by its rule,
// and every embedded record of it equal.
template <typename Record, typename Table>
bool TableRowsEqual(const Record& a, const Record& b, const Table& table)
{
    return std::apply(
        [&](const auto&... f) {
            const auto equal = [&](const auto& row) {
                if constexpr (kEmbedded<decltype(row)>)
                    return a.*row.member == b.*row.member;
                else
                    return row.bit == 0 || row.Matches(a.*row.member, b.*row.member);
            };
            return (equal(f) && ...);
        },
        table);
}

// The same over Record's whole table.
template <typename Record>
bool RowsEqual(const Record& a, const Record& b)
{
    return TableRowsEqual(a, b, kFieldTable<Record>);
}

// The rows of a merge: clear is handed the bit of every field that differs
// (or never merges), embedded records merge by their own MergeWith.
template <typename Record, typename Clear>
void MergeRows(Record& self, const Record& other, Clear&& clear)
{
    ForEachRow<Record>([&](const auto& f) {
        if constexpr (kEmbedded<decltype(f)>)
            (self.*f.member).MergeWith(other.*f.member);
        else if (f.bit != 0 && (f.neverMerges || !f.MergeMatches(self.*f.member, other.*f.member)))
            clear(f.bit);
    });
}

}  // namespace field_table

// The base of every value record Self (the curiously recurring pattern):
// Self has a public static constexpr Fields() that returns a tuple of
// ValueField rows in archive order, and a kSubRecord index. Each record
// declares its copy assignment as AssignValid and its Set through SetFields.
// The table is public so that generic code and tests can walk it; everything
// else changes fields through the record's setters.
template <typename Self>
class CValueRecord : public CValueMask, protected FieldRows<Self> {
public:
    // Masked assignment: takes the source's whole mask, copies the fields
    // whose bits are set in it, and assigns each embedded record by its own
    // masked assignment. Assigning a record to itself changes nothing.
    Self& AssignValid(const Self& source) { return Assign(source, false); }

    // What copy construction does, for a record that already exists: every
    // field and the mask, whatever the mask says, embedded records likewise.
    Self& AssignAll(const Self& source) { return Assign(source, true); }

    // A bit stays set only where both records hold equal values; embedded
    // records merge by their own MergeWith. No value changes.
    Self& MergeWith(const Self& other)
    {
        field_table::MergeRows(Me(), other, [&](int32_t bit) { ClearValid(bit); });
        return Me();
    }

    // Equal masks, and every field with a bit (and every embedded record)
    // equal by its comparison rule.
    friend bool operator==(const Self& a, const Self& b) { return a.EqualTo(b); }

    // The record as one sub-record element of the archive: the fields in
    // table order, embedded records by their own Serialize. Reading keeps
    // ranged fields within their range and reads a field only from formats
    // that hold it.
    void Serialize(CMapArchive& archive, int major, int minor);

    // Calls fn with every row of the table, in archive order.
    template <typename Fn>
    static constexpr void ForEachField(Fn&& fn)
    {
        field_table::ForEachRow<Self>(fn);
    }

protected:
    CValueRecord() = default;
    ~CValueRecord() = default;
    CValueRecord(const CValueRecord&) = default;
    CValueRecord& operator=(const CValueRecord&) = delete;

    // Table rows.
    using FieldRows<Self>::Field;
    using FieldRows<Self>::Embedded;

    // The all-values Set: the values in the order of the rows' Arg
    // positions. An embedded record given here is taken by its masked
    // assignment. The mask does not change.
    template <typename... Values>
    void SetFields(const Values&... values)
    {
        static_assert(SetArgsCover(sizeof...(Values)),
                      "every value needs exactly one row with that Arg position");
        const std::tuple<const Values&...> args(values...);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (StoreSetArg<I>(args), ...);
        }(std::make_index_sequence<std::tuple_size_v<decltype(kFieldTable<Self>)>>{});
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }

    Self& Assign(const Self& source, bool whole)
    {
        Self& self = Me();
        if (&self == &source)
            return self;
        m_valid = source.m_valid;
        field_table::AssignRows(self, source, whole, [&](int32_t bit) { return IsValid(bit); });
        return self;
    }

    bool EqualTo(const Self& other) const
    {
        return m_valid == other.m_valid && field_table::RowsEqual(Me(), other);
    }

    template <std::size_t I, typename Args>
    void StoreSetArg(const Args& args)
    {
        constexpr const auto& f = std::get<I>(kFieldTable<Self>);
        if constexpr (f.setArg >= 0)
            Me().*f.member = std::get<f.setArg>(args);
    }

    // Set's values and the rows' Arg positions match one to one.
    static consteval bool SetArgsCover(std::size_t count)
    {
        std::size_t rows = 0;
        bool inRange = true;
        ForEachField([&](const auto& f) {
            if (f.setArg >= 0) {
                ++rows;
                inRange = inRange && static_cast<std::size_t>(f.setArg) < count;
            }
        });
        if (rows != count || !inRange)
            return false;
        for (std::size_t position = 0; position < count; ++position) {
            std::size_t hits = 0;
            ForEachField([&](const auto& f) { hits += static_cast<std::size_t>(f.setArg) == position ? 1 : 0; });
            if (hits != 1)
                return false;
        }
        return true;
    }
};
