#pragma once
// Reads an element table (ElementTable.h) from a pugixml node. An element that is present sets its
// field: bytes take the low 8 bits of as_uint(0), 16-bit values the low 16 bits, int32 as_int(0),
// uint32 as_uint(0), uint64 as_ullong(0), texts their bytes. A missing element leaves the field
// unchanged. Items start from the record's defaults and are appended in document order; a
// container or item list that is present replaces the array, one that is missing leaves it.
//
// A reader given a budget (ElementBudget) charges it what the writer twin (ElementWriter.h) writes
// back of what is read: one element for every value, flag text, group and container, whether the
// file holds it or not, and each item and text with all of its own. So a record that the file names
// with a few bytes ("<TASK_ITEM/>") costs what its save costs. Every text kept is charged too, by
// the bytes its save writes (escaped: a text of '&' writes five times its length). Items stop being
// read once the budget is spent.

#include "model/ElementBudget.h"
#include "model/ElementTable.h"
#include "model/ReadStop.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ElementReader {
public:
    explicit ElementReader(pugi::xml_node node, ElementBudget* budget = nullptr)
        : m_node(node), m_budget(budget) {}

    void Value(const char* name, std::uint8_t& value) {
        if (pugi::xml_node e = Find(name))
            value = static_cast<std::uint8_t>(e.text().as_uint(0));
    }
    void Value(const char* name, std::uint16_t& value) {
        if (pugi::xml_node e = Find(name))
            value = static_cast<std::uint16_t>(e.text().as_uint(0));
    }
    void Value(const char* name, std::int32_t& value) {
        if (pugi::xml_node e = Find(name))
            value = e.text().as_int(0);
    }
    void Value(const char* name, std::uint32_t& value) {
        if (pugi::xml_node e = Find(name))
            value = e.text().as_uint(0);
    }
    void Value(const char* name, std::uint64_t& value) {
        if (pugi::xml_node e = Find(name))
            value = e.text().as_ullong(0);
    }
    void Value(const char* name, std::string& value) {
        if (pugi::xml_node e = Find(name))
            value = e.text().get();
        ChargeText(name, value);
    }

    // Character i of the text sets flag i: "0" to 0, "1" to 1; any other character, and flags past
    // the end of a shorter text, stay as they were.
    template <std::size_t N> void Flags(const char* name, std::array<std::uint8_t, N>& flags) {
        pugi::xml_node e = Find(name);
        if (!e)
            return;
        const char* text = e.text().get();
        for (std::size_t i = 0; i < N && text[i] != '\0'; ++i) {
            if (text[i] == '0' || text[i] == '1')
                flags[i] = static_cast<std::uint8_t>(text[i] - '0');
        }
    }

    // A group the file leaves out is still charged: the save writes it whole. Its table then finds
    // no element and changes nothing.
    template <class R> void Group(const char* name, R& record) {
        ElementReader child(Find(name), m_budget);
        DescribeElements(child, record);
    }

    // The items directly inside this element, each read into a record with its defaults. Each is
    // read in its place in the array, never copied (a task's copy would not keep TASK_PERCENTAGE).
    template <class R> void Items(const char* item, std::vector<R>& records) {
        std::size_t count = 0;
        for (pugi::xml_node e = m_node.child(item); e; e = e.next_sibling(item))
            ++count;
        records.clear();
        // Every item costs one element at least: more items than the budget has left are refused
        // before any is made.
        if (m_budget && static_cast<std::int64_t>(count) > m_budget->Left()) {
            m_budget->Take(static_cast<std::int64_t>(count));
            return;
        }
        records.reserve(count);
        for (pugi::xml_node e = m_node.child(item); e && !Spent() && !ReadStopAsked();
             e = e.next_sibling(item)) {
            Charge();
            ElementReader child(e, m_budget);
            DescribeElements(child, records.emplace_back());
        }
    }

    template <class R> void Array(const char* container, const char* item, std::vector<R>& records) {
        if (pugi::xml_node e = Find(container))
            ElementReader(e, m_budget).Items(item, records);
    }

    void Strings(const char* container, const char* item, std::vector<std::string>& texts,
                 bool skipEmpty = false) {
        pugi::xml_node e = Find(container);
        if (!e)
            return;
        texts.clear();
        for (pugi::xml_node i = e.child(item); i && !Spent(); i = i.next_sibling(item)) {
            std::string text = i.text().get();
            if (!(skipEmpty && text.empty())) {
                Charge();
                ChargeText(item, text);
                texts.push_back(std::move(text));
            }
        }
    }

private:
    // The element of the name, charged as one element written back.
    pugi::xml_node Find(const char* name) {
        Charge();
        return m_node.child(name);
    }
    void Charge() {
        if (m_budget)
            m_budget->Take(1);
    }
    // A text kept, charged by the bytes its save writes.
    void ChargeText(const char* element, const std::string& text) {
        if (m_budget)
            m_budget->TakeText(text, element);
    }
    bool Spent() const { return m_budget && m_budget->Spent(); }

    pugi::xml_node m_node;
    ElementBudget* m_budget;
};
