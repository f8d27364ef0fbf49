#pragma once
// Reads an element table (ElementTable.h) from a pugixml node. An element that is present sets its
// field: bytes take the low 8 bits of as_uint(0), 16-bit values the low 16 bits, int32 as_int(0),
// uint32 as_uint(0), uint64 as_ullong(0), texts their bytes. A missing element leaves the field
// unchanged. Items start from the record's defaults and are appended in document order; a
// container or item list that is present replaces the array, one that is missing leaves it.

#include "model/ElementTable.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ElementReader {
public:
    explicit ElementReader(pugi::xml_node node) : m_node(node) {}

    void Value(const char* name, std::uint8_t& value) {
        if (pugi::xml_node e = m_node.child(name))
            value = static_cast<std::uint8_t>(e.text().as_uint(0));
    }
    void Value(const char* name, std::uint16_t& value) {
        if (pugi::xml_node e = m_node.child(name))
            value = static_cast<std::uint16_t>(e.text().as_uint(0));
    }
    void Value(const char* name, std::int32_t& value) {
        if (pugi::xml_node e = m_node.child(name))
            value = e.text().as_int(0);
    }
    void Value(const char* name, std::uint32_t& value) {
        if (pugi::xml_node e = m_node.child(name))
            value = e.text().as_uint(0);
    }
    void Value(const char* name, std::uint64_t& value) {
        if (pugi::xml_node e = m_node.child(name))
            value = e.text().as_ullong(0);
    }
    void Value(const char* name, std::string& value) {
        if (pugi::xml_node e = m_node.child(name))
            value = e.text().get();
    }

    // Character i of the text sets flag i: "0" to 0, "1" to 1; any other character, and flags past
    // the end of a shorter text, stay as they were.
    template <std::size_t N> void Flags(const char* name, std::array<std::uint8_t, N>& flags) {
        pugi::xml_node e = m_node.child(name);
        if (!e)
            return;
        const char* text = e.text().get();
        for (std::size_t i = 0; i < N && text[i] != '\0'; ++i) {
            if (text[i] == '0' || text[i] == '1')
                flags[i] = static_cast<std::uint8_t>(text[i] - '0');
        }
    }

    template <class R> void Group(const char* name, R& record) {
        if (pugi::xml_node e = m_node.child(name)) {
            ElementReader child(e);
            DescribeElements(child, record);
        }
    }

    // The items directly inside this element, each read into a record with its defaults. Each is
    // read in its place in the array, never copied (a task's copy would not keep TASK_PERCENTAGE).
    template <class R> void Items(const char* item, std::vector<R>& records) {
        std::size_t count = 0;
        for (pugi::xml_node e = m_node.child(item); e; e = e.next_sibling(item))
            ++count;
        records.clear();
        records.reserve(count);
        for (pugi::xml_node e = m_node.child(item); e; e = e.next_sibling(item)) {
            ElementReader child(e);
            DescribeElements(child, records.emplace_back());
        }
    }

    template <class R> void Array(const char* container, const char* item, std::vector<R>& records) {
        if (pugi::xml_node e = m_node.child(container))
            ElementReader(e).Items(item, records);
    }

    void Strings(const char* container, const char* item, std::vector<std::string>& texts,
                 bool skipEmpty = false) {
        pugi::xml_node e = m_node.child(container);
        if (!e)
            return;
        texts.clear();
        for (pugi::xml_node i = e.child(item); i; i = i.next_sibling(item)) {
            std::string text = i.text().get();
            if (!(skipEmpty && text.empty()))
                texts.push_back(std::move(text));
        }
    }

private:
    pugi::xml_node m_node;
};
