#pragma once
// One column of a table as SHOW COLUMNS describes it.

#include <string>

struct STableColumn {
    std::string name;
    std::string type; // the type text, such as "float(7,4) unsigned"
    bool nullable = true;
    std::string defaultValue; // empty when the default is NULL
    std::string extra;        // such as "auto_increment", "VIRTUAL GENERATED", "STORED GENERATED, INVISIBLE"

    // A generated (VIRTUAL, STORED or PERSISTENT) column: it takes no value in an INSERT.
    bool IsGenerated() const;
    // An INVISIBLE column: SELECT * leaves it out.
    bool IsInvisible() const;
    // A single-precision FLOAT, whose text from the server has only six significant digits.
    bool IsFloat() const;
};
