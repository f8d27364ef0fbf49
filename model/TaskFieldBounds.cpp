/*
 * Holds each text of a task to a byte bound chosen by its element name, measured as SavedTextBytes
 * counts the saved text. Two visitors walk the element table of TaskElements.h. TextBoundCheck
 * records the name of the first text over its bound, for TaskTextOverBound. TextBoundCut shortens
 * every such text with TextCutToRoom and appends kCutTextLine, for TaskCutToBounds. Both pass over
 * non-text values and Flags arrays.
 */
#include "model/TaskFieldBounds.h"

#include "model/DataFolderUse.h"
#include "model/SavedTextBytes.h"
#include "model/ServiceLog.h"
#include "model/TaskElements.h"

#include <array>
#include <utility>

namespace {

// Walks a task's element table as its writer does and finds the first text over its bound.
class TextBoundCheck {
public:
    template <class T> void Value(const char*, const T&) {}
    // A std::string field picks this overload over the template, because a non-template function
    // wins an exact tie; every other type goes to the empty template.
    void Value(const char* name, const std::string& text) { Check(name, text); }
    template <std::size_t N> void Flags(const char*, const std::array<std::uint8_t, N>&) {}
    template <class R> void Group(const char*, const R& record) { DescribeElements(*this, record); }
    template <class R> void Items(const char*, const std::vector<R>& records) {
        for (const R& record : records)
            DescribeElements(*this, record);
    }
    template <class R> void Array(const char*, const char* item, const std::vector<R>& records) {
        Items(item, records);
    }
    // Each statement is checked under the item name, so it gets the statement bound; the trailing
    // bool is ignored.
    void Strings(const char*, const char* item, const std::vector<std::string>& texts, bool = false) {
        for (const std::string& text : texts)
            Check(item, text);
    }

    const std::string& Over() const { return m_over; }

private:
    void Check(const char* name, const std::string& text) {
        // Only the first name found is kept, though the walk still visits the rest.
        if (m_over.empty() && TextOverBound(name, text))
            m_over = name;
    }

    std::string m_over;
};

// Walks a task's element table and cuts every text over its bound (TaskCutToBounds).
class TextBoundCut {
public:
    template <class T> void Value(const char*, T&) {}
    void Value(const char* name, std::string& text) { Cut(name, text); }
    template <std::size_t N> void Flags(const char*, std::array<std::uint8_t, N>&) {}
    template <class R> void Group(const char*, R& record) { DescribeElements(*this, record); }
    template <class R> void Items(const char*, std::vector<R>& records) {
        for (R& record : records)
            DescribeElements(*this, record);
    }
    template <class R> void Array(const char*, const char* item, std::vector<R>& records) {
        Items(item, records);
    }
    void Strings(const char*, const char* item, std::vector<std::string>& texts, bool = false) {
        for (std::string& text : texts)
            Cut(item, text);
    }

private:
    // Up to the room the line leaves.
    static void Cut(const char* name, std::string& text) {
        if (!TextOverBound(name, text))
            return;
        // The room is the bound less the saved size of the line, so the text and the line together
        // stay within the bound. With the description bound of 65536 and a line that saves as L
        // bytes, the text keeps at most 65536 - L.
        text = TextCutToRoom(std::move(text), MostTaskTextBytes(name) - SavedTextBytes(kCutTextLine));
        text += kCutTextLine;
    }
};

} // namespace

bool TextOverBound(std::string_view element, std::string_view text) {
    return SavedTextBytes(text) > MostTaskTextBytes(element);
}

std::string TextCutToRoom(std::string text, std::int64_t room) {
    const std::string_view whole(text);
    std::int64_t bytes = 0;
    std::size_t end = 0;
    // Adds the saved size of one byte at a time and stops before the byte that would pass room.
    // With room 5, "a&b" keeps "a", since '&' counts five and 1 + 5 > 5. A room of zero or less
    // keeps nothing.
    while (end < whole.size() && bytes + SavedTextBytes(whole.substr(end, 1)) <= room)
        bytes += SavedTextBytes(whole.substr(end++, 1));
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls before a character's
    // first byte: a two-byte character split after its first byte is dropped whole.
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

CTaskItem TaskCutToBounds(CTaskItem task) {
    TextBoundCut cut;
    DescribeElements(cut, task);
    return task;
}

std::int64_t MostTaskTextBytes(std::string_view element) {
    if (element == "SQL_STATEMENT")
        return kMostTaskStatementBytes;
    if (element == "TASK_DESCRIPTION")
        return kMostTaskDescriptionBytes;
    return kMostTaskFieldBytes;
}

std::string TaskTextOverBound(const CTaskItem& task) {
    TextBoundCheck check;
    DescribeElements(check, task);
    return check.Over();
}

std::string TaskTextOverBound(const std::vector<CTaskItem>& tasks) {
    for (const CTaskItem& task : tasks)
        if (std::string over = TaskTextOverBound(task); !over.empty())
            return over;
    return {};
}

void SayTaskTextOverBound(const std::string& path, const std::string& element) {
    // Nothing is logged when the data folder path is empty or when path lies outside it, which is
    // checked as a plain prefix.
    if (!DataFolderPath().empty() && path.starts_with(DataFolderPath()))
        WriteServiceLog("Refused the data file " + path + ": a task's " + element + " writes more than " +
                        std::to_string(MostTaskTextBytes(element)) + " bytes.");
}
