/*
 * Reads the file byte by byte, sending each digit to the value of the current line and moving on
 * at each line feed, and stops after the fourth line. Fields are written only after the read
 * finished without error, so a read error leaves every field as it was.
 */
#include "engine/LoadIniSettings.h"

#include "model/Globals.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr const char* kIniFileName = "dvnpro.ini";
constexpr std::size_t kValueCount = 4;

// A line's value: its digits read as one decimal number, held at the largest 32-bit value.
struct IniValue {
    bool bHasDigits = false;
    std::int64_t nValue = 0;

    void AddDigit(char digit) {
        bHasDigits = true;
        // Clamped after each digit, so nValue never exceeds the 32-bit maximum before the next
        // multiply and cannot overflow: "99999999999" ends at 2147483647.
        nValue = nValue * 10 + (digit - '0');
        if (nValue > std::numeric_limits<std::int32_t>::max())
            nValue = std::numeric_limits<std::int32_t>::max();
    }
};

} // namespace

bool LoadIniSettings(SIniSettings* settings) {
    if (!settings)
        return false;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
        std::fopen((g_strProgramFolder + kIniFileName).c_str(), "rb"), &std::fclose);
    if (!file)
        return false;

    std::array<IniValue, kValueCount> values;
    std::size_t line = 0;
    // Other bytes, such as a carriage return, a minus sign or a decimal point, are skipped, so
    // "-1.5" reads as 15.
    for (int byte; line < kValueCount && (byte = std::fgetc(file.get())) != EOF;) {
        if (byte >= '0' && byte <= '9')
            values[line].AddDigit(static_cast<char>(byte));
        else if (byte == '\n')
            ++line;
    }
    if (std::ferror(file.get()))
        return false; // not readable (a folder, an I/O error): the record keeps what it held

    std::int32_t* fields[kValueCount] = {&settings->nDelay, &settings->nReserved, &settings->nReadBufferKB,
                                         &settings->nGzipBufferKB};
    for (std::size_t i = 0; i < kValueCount; ++i)
        if (values[i].bHasDigits)
            *fields[i] = static_cast<std::int32_t>(values[i].nValue);
    return true;
}
