/*
 * Compresses one file into a gzip file made of several members. Each batch reads up to one 1 MB
 * block per thread, deflates every block into a complete gzip member on its own thread, and writes
 * the members in block order, so the output unpacks to the input in order. GzipFile opens the
 * source and a temporary target through the folder descriptor, runs CompressInto, and puts the
 * target in place only on kGzipDone. The stop check is read once before each batch.
 */
#include "engine/backup/GzipFile.h"

#include "platform/AtomicFile.h"
#include "platform/FolderBelow.h"
#include "platform/WholeWrite.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <new>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr unsigned kMaxThreads = 8;

struct Block {
    std::unique_ptr<unsigned char[]> input;
    std::size_t inputSize = 0;
    std::unique_ptr<unsigned char[]> output;
    std::size_t outputCapacity = 0;
    std::size_t outputSize = 0;
    bool ok = false;
};

// One complete gzip member of the block's input.
void CompressBlock(Block& block, int level) {
    z_stream stream{};
    block.ok = false;
    // windowBits 15 + 16 makes deflate write a gzip header and trailer instead of a zlib wrapper.
    // The output buffer holds a whole member, so one Z_FINISH call must reach Z_STREAM_END; any
    // other outcome leaves ok false.
    if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    stream.next_in = block.input.get();
    stream.avail_in = static_cast<uInt>(block.inputSize);
    stream.next_out = block.output.get();
    stream.avail_out = static_cast<uInt>(block.outputCapacity);
    block.ok = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    block.outputSize = block.outputCapacity - stream.avail_out;
    deflateEnd(&stream);
}

// Fills the buffer as far as the file goes; -1 on a read error.
std::int64_t ReadBlock(int fd, unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // A short count is returned only at end of file, because EINTR retries and a partial read
        // keeps looping. Callers therefore take fewer than size bytes as the end.
        ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool AllocateBlocks(std::vector<Block>& blocks, unsigned count) {
    // compressBound bounds zlib-format output; the extra 64 bytes cover the larger gzip header and
    // trailer.
    const std::size_t bound = compressBound(kBlockSize) + 64;
    blocks.resize(count);
    for (Block& block : blocks) {
        block.input.reset(new (std::nothrow) unsigned char[kBlockSize]);
        block.output.reset(new (std::nothrow) unsigned char[bound]);
        block.outputCapacity = bound;
        if (!block.input || !block.output)
            return false;
    }
    return true;
}

// Compresses the batch, one thread per block beyond the first.
bool CompressBatch(std::vector<Block>& blocks, std::size_t used, int level) {
    std::vector<std::thread> threads;
    // The calling thread compresses block 0 itself, so a batch of n blocks starts n - 1 threads,
    // and all of them are joined before any ok flag is read.
    for (std::size_t i = 1; i < used; ++i)
        threads.emplace_back(CompressBlock, std::ref(blocks[i]), level);
    CompressBlock(blocks[0], level);
    for (auto& t : threads)
        t.join();
    return std::all_of(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(used),
                       [](const Block& b) { return b.ok; });
}

// Copies the source into the gzip file as a series of members; an empty source gives one empty
// member. A failed read or write leaves its errno in systemError.
int CompressInto(int source, int target, int level, const platform::StopCheck& stop, int& systemError) {
    // hardware_concurrency may return 0, which the clamp turns into 1. The thread count is also
    // the number of blocks in each batch.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<Block> blocks;
    if (!AllocateBlocks(blocks, threads))
        return kGzipNoBuffer;
    bool first = true;
    for (;;) {
        if (stop && stop())
            return kGzipStopped;
        std::size_t used = 0;
        bool end = false;
        while (used < blocks.size() && !end) {
            std::int64_t n = ReadBlock(source, blocks[used].input.get(), kBlockSize);
            if (n < 0) {
                systemError = errno;
                return kGzipIncomplete;
            }
            // Only a short read marks the end. A file of exactly 2 MB fills two blocks with end
            // still false; the next batch reads 0 bytes, so used stays 0 (first is false by then)
            // and the loop returns kGzipDone.
            end = static_cast<std::size_t>(n) < kBlockSize;
            blocks[used].inputSize = static_cast<std::size_t>(n);
            // Empty blocks are dropped, except block 0 of the first batch, so an empty source
            // still yields one empty gzip member.
            if (n > 0 || (first && used == 0))
                ++used;
        }
        first = false;
        if (used == 0)
            return kGzipDone;
        if (!CompressBatch(blocks, used, level))
            return kGzipIncomplete;
        for (std::size_t i = 0; i < used; ++i)
            if (!platform::WriteWhole(target, blocks[i].output.get(), blocks[i].outputSize)) {
                systemError = errno;
                return kGzipIncomplete;
            }
        if (end)
            return kGzipDone;
    }
}

} // namespace

int GzipFile(int folder, std::string& path, int level, const platform::StopCheck& stop, int* systemError) {
    int unused = 0;
    int& error = systemError ? *systemError : unused;
    error = 0;
    if (path.empty())
        return kGzipEmptyPath;
    if (level < 1 || level > 9)
        return kGzipBadLevel;
    // A path without '/' makes rfind return npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    const int source = platform::OpenRegularFileAt(folder, name, O_RDONLY);
    if (source < 0)
        return kGzipCannotRead;
    const std::string gzipPath = path + ".gz";
    std::string temporary;
    const int target = platform::CreateAsideFile(folder, gzipPath, temporary);
    if (target < 0) {
        error = errno;
        ::close(source);
        return kGzipCannotWrite;
    }
    int result = CompressInto(source, target, level, stop, error);
    ::close(source);
    // A failed close replaces only a success; an earlier failure keeps its own code and errno.
    if (::close(target) != 0 && result == kGzipDone) {
        error = errno;
        result = kGzipIncomplete;
    }
    if (result != kGzipDone) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return result;
    }
    if (!platform::PutAsideFileInPlace(folder, temporary, name + ".gz")) {
        error = errno;
        return kGzipIncomplete;
    }
    path = gzipPath;
    return kGzipDone;
}
