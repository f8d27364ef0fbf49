#pragma once
// Element tables of the data files.
//
// Each record that a data file holds has one element table: a function template
//
//     template <class V, RecordOf<SRecord> R> void DescribeElements(V& v, R& record);
//
// that names the record's elements in the order they are written, with the kind of each value.
// The same table drives writing (V = ElementWriter, R = const SRecord) and reading
// (V = ElementReader, R = SRecord), so the writer and the reader of a kind cannot drift apart.
// The calls a table makes:
//
//     v.Value(name, field)            one element holding a number or a text; the field's C++ type
//                                     decides the encoding (byte, 16-bit, int32, uint32, uint64, text)
//     v.Flags(name, flags)            an array of 0/1 flags as one text of digits
//     v.Group(name, record)           one element holding the record's own table
//     v.Items(item, records)          one element per entry, directly inside the current element
//     v.Array(container, item, records)  a container element holding one item element per entry
//     v.Strings(container, item, texts, skipEmpty)  a container of text items
//
// Readers find elements by name: order does not matter, the first of a name counts, unknown
// elements are ignored, and a missing element leaves its field as it was.

#include <concepts>
#include <type_traits>

template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;
