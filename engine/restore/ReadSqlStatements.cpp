#include "engine/restore/ReadSqlStatements.h"

#include "engine/restore/CSqlSplitter.h"
#include "model/TaskCodes.h"
#include "mysql/SqlModeStatements.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    case BufferMode::Batches:
        return static_cast<std::int64_t>(batch.size()) >= options.BUFFER_SIZE;
    case BufferMode::WholeTable:
        return false;
    default:
        return true;
    }
}

} // namespace

bool ReadSqlStatements(platform::ExclusiveFile& file, std::int64_t fileLength,
                       std::vector<std::string>& batch, std::string& delimiter,
                       const SBufferOptions& bufferOptions, std::int32_t readBufferKB, SSqlReadStop* stop,
                       std::uint64_t maxStatementBytes, bool backslashEscapes,
                       const platform::StopCheck& stopCheck) {
    SSqlReadStop ignored;
    SSqlReadStop& why = stop ? *stop : ignored;
    why = {};
    if (readBufferKB <= 0)
        return false;
    const std::size_t blockSize = static_cast<std::size_t>(readBufferKB) * 1024;
    std::unique_ptr<char[]> block(new (std::nothrow) char[blockSize]);
    const std::int64_t start = file.Position();
    if (!block || start < 0)
        return false;

    CSqlSplitter splitter(delimiter, maxStatementBytes, backslashEscapes);
    BatchBytes batchBytes;
    std::int64_t position = start;
    std::size_t count = 0;       // bytes in the block
    std::size_t used = 0;        // bytes of the block taken
    std::int64_t origin = start; // where the splitter's first byte lies in the file
    // Keeps the bytes not used yet at the front of the block and reads the next ones after them.
    auto readOn = [&] {
        count -= used;
        std::memmove(block.get(), block.get() + used, count);
        used = 0;
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(blockSize - count), fileLength - position));
        const std::int64_t read = file.Read(block.get() + count, wanted);
        if (read <= 0)
            return false; // a read error, or the file is shorter than its length
        position += read;
        count += static_cast<std::size_t>(read);
        return true;
    };
    // Asked before every block; a stop that comes after the batch ended keeps the batch's reason.
    auto stopped = [&] {
        if (!stopCheck || !stopCheck())
            return false;
        if (why.reason == SSqlReadStop::kNone)
            why = {SSqlReadStop::kStopped, 0, 0};
        return true;
    };
    // The first statement starts after the file's byte-order mark.
    if (start == 0 && fileLength > 0) {
        if (stopped())
            return true;
        if (!readOn())
            return false;
        if (count >= kByteOrderMark.size() &&
            std::string_view(block.get(), kByteOrderMark.size()) == kByteOrderMark)
            used = kByteOrderMark.size();
        origin = static_cast<std::int64_t>(used);
    }
    bool ended = false; // the call ends after a statement
    for (bool done = false; !done;) {
        const bool last = position >= fileLength;
        switch (splitter.Split(block.get(), count, used, last)) {
        case CSqlSplitter::EStep::NeedMore:
            if (!last) {
                if (stopped())
                    done = true;
                else if (!readOn())
                    return false;
            } else {
                if (splitter.InStatement())
                    why = {SSqlReadStop::kUnfinished,
                           origin + static_cast<std::int64_t>(splitter.StatementStart()), 0};
                done = true;
            }
            break;
        case CSqlSplitter::EStep::Statement:
            batch.push_back(splitter.TakeStatement());
            if (MaySetSqlMode(batch.back(), SSqlQuoting{false, backslashEscapes})) {
                why.reason = SSqlReadStop::kSqlModeSet;
                done = ended = true;
            } else {
                done = ended = IsBatchFull(bufferOptions, batch, batchBytes);
            }
            break;
        case CSqlSplitter::EStep::TooLong:
            why = {SSqlReadStop::kTooLong, origin + static_cast<std::int64_t>(splitter.StatementStart()),
                   splitter.StatementBytes()};
            done = ended = true;
            break;
        case CSqlSplitter::EStep::NotSql:
            why = {SSqlReadStop::kNotSql, origin + static_cast<std::int64_t>(splitter.StatementStart()), 0};
            done = true;
            break;
        }
    }
    // The blanks after the statement are taken too: the next call starts at what follows, and a file
    // that ends in a line break gives no empty batch at its end.
    while (ended) {
        splitter.SkipBlanks(block.get(), count, used);
        if (used < count || position >= fileLength || stopped())
            break;
        if (!readOn())
            return false;
    }
    const std::size_t unused = count - used;
    return unused == 0 || file.Seek(position - static_cast<std::int64_t>(unused));
}
