#pragma once
// Writes an element table (ElementTable.h) into a pugixml node, in table order. Every value goes
// through xml_text::set: bytes and 16-bit values as unsigned int, int32 as int, uint32 as unsigned
// int, uint64 as unsigned long long, texts as their bytes (pugixml escapes &, <, > and control
// characters).

#include "model/ElementTable.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ElementWriter {
public:
    explicit ElementWriter(pugi::xml_node node) : m_node(node) {}

    void Value(const char* name, std::uint8_t value) {
        Append(name).text().set(static_cast<unsigned int>(value));
    }
    void Value(const char* name, std::uint16_t value) {
        Append(name).text().set(static_cast<unsigned int>(value));
    }
    void Value(const char* name, std::int32_t value) { Append(name).text().set(static_cast<int>(value)); }
    void Value(const char* name, std::uint32_t value) {
        Append(name).text().set(static_cast<unsigned int>(value));
    }
    void Value(const char* name, std::uint64_t value) {
        Append(name).text().set(static_cast<unsigned long long>(value));
    }
    void Value(const char* name, const std::string& value) { Append(name).text().set(value.c_str()); }

    // Each flag written with "%d", joined: seven 0/1 flags give seven digits.
    template <std::size_t N> void Flags(const char* name, const std::array<std::uint8_t, N>& flags) {
        std::string text;
        for (std::uint8_t flag : flags)
            text += std::to_string(static_cast<int>(flag));
        Append(name).text().set(text.c_str());
    }

    template <class R> void Group(const char* name, const R& record) {
        ElementWriter child(Append(name));
        DescribeElements(child, record);
    }

    template <class R> void Items(const char* item, const std::vector<R>& records) {
        for (const R& record : records)
            Group(item, record);
    }

    template <class R> void Array(const char* container, const char* item, const std::vector<R>& records) {
        ElementWriter(Append(container)).Items(item, records);
    }

    void Strings(const char* container, const char* item, const std::vector<std::string>& texts,
                 bool = false) {
        ElementWriter child(Append(container));
        for (const std::string& text : texts)
            child.Value(item, text);
    }

private:
    pugi::xml_node Append(const char* name) { return m_node.append_child(name); }

    pugi::xml_node m_node;
};
