// Many corrupted variants of a valid file for every loader, from a fixed seed: no loader may crash
// (the sanitizers watch), and a load that fails must leave the memory exactly as it was.
#include "LoaderCases.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kVariantsPerLoader = 400;

// One random change of the bytes: flip, overwrite, insert, delete, duplicate or cut.
void Mutate(std::string& bytes, std::mt19937& random) {
    auto pick = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    auto anyByte = [&] { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); };
    // Characters that matter to XML, so that mutations of the text reach past the first parse error.
    static const std::string special = "<>/&;=\"'!?[]-\t\r\n 0123456789x";
    switch (pick(7)) {
    case 0:
        if (!bytes.empty())
            bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
        break;
    case 1:
        if (!bytes.empty())
            bytes[pick(bytes.size())] = special[pick(special.size())];
        break;
    case 2:
        bytes.insert(pick(bytes.size() + 1), 1, pick(2) ? anyByte() : special[pick(special.size())]);
        break;
    case 3:
        if (!bytes.empty()) {
            std::size_t at = pick(bytes.size());
            bytes.erase(at, 1 + pick(std::min<std::size_t>(40, bytes.size() - at)));
        }
        break;
    case 4:
        if (!bytes.empty()) {
            std::size_t at = pick(bytes.size());
            std::string part = bytes.substr(at, 1 + pick(200));
            bytes.insert(pick(bytes.size() + 1), part);
        }
        break;
    case 5:
        bytes.resize(pick(bytes.size() + 1));
        break;
    default:
        if (!bytes.empty())
            bytes[pick(bytes.size())] = anyByte();
        break;
    }
}

} // namespace

TEST(DataFileFuzz, CorruptedVariantsNeverCrashAndFailedLoadsChangeNothing) {
    testsupport::TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    std::mt19937 random(20250102);
    for (const LoaderCase& loader : AllLoaderCases()) {
        SCOPED_TRACE(loader.name);
        loader.saveValid();
        const std::string validText =
            testsupport::DataFileText(testsupport::ReadWholeFile(loader.path), loader.kind.key);
        loader.setSentinel();
        const std::string sentinel = loader.state();
        int loaded = 0;
        int refused = 0;
        for (int i = 0; i < kVariantsPerLoader; ++i) {
            // Mutating the plain text reaches the parser and the element readers; mutating the
            // scrambled bytes also breaks the signature and the key.
            bool inText = i % 3 != 0;
            std::string bytes = inText ? validText : testsupport::DataFileBytes(validText, loader.kind.key);
            int changes = 1 + static_cast<int>(random() % 4);
            for (int c = 0; c < changes; ++c)
                Mutate(bytes, random);
            testsupport::WriteWholeFile(loader.path,
                                        inText ? testsupport::DataFileBytes(bytes, loader.kind.key) : bytes);
            loader.setSentinel();
            if (loader.load() == 1) {
                ++loaded;
            } else {
                ++refused;
                ASSERT_EQ(loader.state(), sentinel) << "variant " << i;
            }
        }
        // Both outcomes occur, so the variants reach past the frame into the documents.
        EXPECT_GT(loaded, 0);
        EXPECT_GT(refused, 0);
    }
    SetSystemOptions(SSystemOptions());
    g_ServerList.clear();
}
