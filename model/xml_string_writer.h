#pragma once
// The in-memory sink every data-file document is saved into: it appends what pugixml writes.

#include <pugixml.hpp>

#include <string>

class xml_string_writer : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        result.append(static_cast<const char*>(data), size);
    }

    std::string result;
};
