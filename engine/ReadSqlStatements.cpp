#include "engine/ReadSqlStatements.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

namespace {

enum class LineEnd {
    Nothing,   // empty text, comment or delimiter change
    Statement, // the text ended with the delimiter
    GoesOn,    // the statement goes on over the next line
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool IsDelimiterLine(const std::string& text) {
    static constexpr char kKeyword[] = "DELIMITER ";
    if (text.size() < 10)
        return false;
    for (std::size_t i = 0; i < 10; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != kKeyword[i])
            return false;
    }
    return true;
}

// Appends the text without its delimiter and surrounding white space to the batch, unless nothing
// is left of it.
void ListStatement(const std::string& text, std::size_t length, std::vector<std::string>& batch) {
    std::size_t first = 0;
    while (first < length && IsSpace(text[first]))
        ++first;
    while (length > first && IsSpace(text[length - 1]))
        --length;
    if (length > first)
        batch.emplace_back(text, first, length - first);
}

// What a line end makes of the current text; the text is emptied unless the statement goes on.
LineEnd EndLine(std::string& text, std::string& delimiter, std::vector<std::string>& batch) {
    if (text.empty())
        return LineEnd::Nothing;
    if (text.starts_with("--")) {
        text.clear();
        return LineEnd::Nothing;
    }
    if (IsDelimiterLine(text)) {
        delimiter = text.substr(10);
        text.clear();
        return LineEnd::Nothing;
    }
    if (text.size() > delimiter.size() && text.ends_with(delimiter)) {
        ListStatement(text, text.size() - delimiter.size(), batch);
        text.clear();
        return LineEnd::Statement;
    }
    return LineEnd::GoesOn;
}

// The size of a batch's statements, counted as they are listed.
struct BatchBytes {
    std::size_t counted = 0; // statements counted
    std::size_t bytes = 0;

    std::size_t Update(const std::vector<std::string>& batch) {
        for (; counted < batch.size(); ++counted)
            bytes += batch[counted].size();
        return bytes;
    }
};

bool IsBatchFull(const SBufferOptions& options, const std::vector<std::string>& batch,
                 BatchBytes& batchBytes) {
    if (batchBytes.Update(batch) >= kMaxSqlBatchBytes)
        return true;
    switch (options.BUFFER_MODE) {
    case 1:
        return static_cast<std::int64_t>(batch.size()) >= options.BUFFER_SIZE;
    case 2:
        return false;
    default:
        return true;
    }
}

// A text left at the end of the file that holds more than white space and stray delimiters.
bool IsUnfinishedStatement(const std::string& text, const std::string& delimiter) {
    auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpace).base();
    return first < last && std::string(first, last) != delimiter;
}

} // namespace

bool ReadSqlStatements(platform::ExclusiveFile& file, std::int64_t fileLength,
                       std::vector<std::string>& batch, std::string& delimiter,
                       const SBufferOptions& bufferOptions, std::int32_t readBufferKB, bool* unfinished) {
    if (unfinished)
        *unfinished = false;
    if (readBufferKB <= 0)
        return false;
    const std::size_t blockSize = static_cast<std::size_t>(readBufferKB) * 1024;
    std::unique_ptr<char[]> block(new (std::nothrow) char[blockSize]);
    std::int64_t position = file.Position();
    if (!block || position < 0)
        return false;

    std::string text;
    BatchBytes batchBytes;
    bool full = false;
    std::size_t count = 0; // bytes in the block
    std::size_t used = 0;  // bytes of the block taken
    while (!full && position < fileLength) {
        auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(blockSize, fileLength - position));
        std::int64_t read = file.Read(block.get(), wanted);
        if (read <= 0)
            return false; // a read error, or the file is shorter than its length
        position += read;
        count = static_cast<std::size_t>(read);
        used = 0;
        while (used < count && !full) {
            const char* start = block.get() + used;
            const char* end = block.get() + count;
            const char* lineBreak = std::find_if(start, end, IsLineBreak);
            text.append(start, lineBreak);
            used = static_cast<std::size_t>(lineBreak - block.get());
            if (lineBreak == end)
                break;
            ++used;
            switch (EndLine(text, delimiter, batch)) {
            case LineEnd::GoesOn:
                text.push_back(*lineBreak);
                break;
            case LineEnd::Statement:
                full = IsBatchFull(bufferOptions, batch, batchBytes);
                break;
            case LineEnd::Nothing:
                break;
            }
        }
    }
    if (!full && EndLine(text, delimiter, batch) == LineEnd::GoesOn && unfinished)
        *unfinished = IsUnfinishedStatement(text, delimiter);

    std::size_t unused = count - used;
    return unused == 0 || file.Seek(position - static_cast<std::int64_t>(unused));
}
