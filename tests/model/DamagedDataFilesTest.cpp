/*
 * Checks that every loader refuses each damaged form of its own valid data file, returning 0 and
 * leaving its in-memory state as it was. For each loader case the valid file is saved and read
 * back, and its plain XML text is recovered with the kind's key. Each entry of kDamages then
 * builds a replacement from those bytes or that text. The file is swapped in, the sentinel is set
 * and the load runs. The state string afterwards must equal the one captured before any damage.
 */
#include "LoaderCases.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

// A named way to damage a file; make also gets the kind's key so that damages built from the text
// can be scrambled back into a correctly framed file.
struct Damage {
    const char* name;
    // The damaged file from the valid file's bytes and its XML text; nullopt removes the file.
    std::function<std::optional<std::string>(const std::string& bytes, const std::string& text,
                                             std::uint8_t key)>
        make;
};

// Only the first occurrence of from is replaced, and the text comes back unchanged when from is
// absent.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The damages built from raw bytes hit the signature and framing, while those built with
// DataFileBytes keep a correct frame and damage only the XML, the key or the root.
const Damage kDamages[] = {
    {"missing file", [](auto&, auto&, auto) { return std::nullopt; }},
    {"empty file", [](auto&, auto&, auto) { return std::string(); }},
    {"one byte", [](auto& b, auto&, auto) { return b.substr(0, 1); }},
    {"two bytes", [](auto& b, auto&, auto) { return b.substr(0, 2); }},
    {"three bytes", [](auto& b, auto&, auto) { return b.substr(0, 3); }},
    {"signature only", [](auto& b, auto&, auto) { return b.substr(0, 4); }},
    {"other signature", [](auto& b, auto&, auto) { return "\xC8" + b.substr(1); }},
    {"garbage after the signature",
     [](auto& b, auto&, auto) { return b.substr(0, 4) + std::string("\x13\x99\x00\xFE garbage \x7F", 14); }},
    {"cut in half", [](auto& b, auto&, auto) { return b.substr(0, b.size() / 2); }},
    {"cut before the root's end tag", [](auto& b, auto&, auto) { return b.substr(0, b.size() - 10); }},
    {"cut after the declaration",
     [](auto&, auto& t, auto k) { return testsupport::DataFileBytes(t.substr(0, t.find('\n') + 1), k); }},
    {"end tag missing inside",
     [](auto&, auto& t, auto k) { return testsupport::DataFileBytes(Replace(t, "</VERSION>", ""), k); }},
    {"stray less-than sign in a text",
     [](auto&, auto& t, auto k) { return testsupport::DataFileBytes(Replace(t, "4.1", "4<1"), k); }},
    {"scrambled with another kind's key",
     [](auto&, auto& t, auto k) {
         // XORing with 0x20 flips one bit, so the key here always differs from the kind's own.
         return testsupport::DataFileBytes(t, static_cast<std::uint8_t>(k ^ 0x20));
     }},
    {"not scrambled", [](auto&, auto& t, auto) { return testsupport::DataFileBytes(t, 0); }},
    {"another kind's root",
     [](auto&, auto& t, auto k) {
         // Replace changes only the first match, so the first call renames the root's opening tag
         // and the second renames its closing tag.
         return testsupport::DataFileBytes(
             Replace(Replace(t, "VANTOREL_DVN_", "OTHER_"), "VANTOREL_DVN_", "OTHER_"), k);
     }},
    {"declaration only",
     [](auto&, auto&, auto k) { return testsupport::DataFileBytes("<?xml version=\"1.0\"?>\n", k); }},
};

} // namespace

// Every loader, every damage: the result is 0 and the memory is as it was before the load.
TEST(DamagedDataFiles, NoLoaderTakesADamagedFile) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    for (const LoaderCase& loader : AllLoaderCases()) {
        loader.saveValid();
        std::string valid = testsupport::ReadWholeFile(loader.path);
        // With more than four bytes, the one-to-four-byte prefixes are all strict truncations of
        // the file.
        ASSERT_GT(valid.size(), 4u) << loader.name;
        std::string text = testsupport::DataFileText(valid, loader.kind.key);

        // The valid file is loaded first so that each refusal below can only come from the damage;
        // the sentinel is then set again because that load overwrote it.
        loader.setSentinel();
        ASSERT_EQ(loader.load(), 1) << loader.name << ": the valid file loads";
        loader.setSentinel();
        std::string sentinel = loader.state();
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(loader.name + ": " + damage.name);
            std::optional<std::string> bytes = damage.make(valid, text, loader.kind.key);
            // Removing the file before writing means the missing-file case, whose make returns
            // nullopt, leaves no file behind.
            std::filesystem::remove(loader.path);
            if (bytes)
                testsupport::WriteWholeFile(loader.path, *bytes);
            loader.setSentinel();
            EXPECT_EQ(loader.load(), 0);
            EXPECT_EQ(loader.state(), sentinel);
        }
    }
    // The loaders write these globals, so they are reset to defaults before later tests run.
    SetSystemOptions(SSystemOptions());
    g_ServerList.clear();
}
