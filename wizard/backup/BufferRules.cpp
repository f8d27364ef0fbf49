/*
 * Turns the buffer page's control state into SBufferOptions, or into nothing when the typed size
 * is refused.
 */
#include "wizard/backup/BufferRules.h"

#include "model/TaskCodes.h"
#include "wizard/backup/FileNameFormatRules.h"

std::optional<SBufferOptions> BufferOptionsOf(const BufferChoice& choice) {
    SBufferOptions options;
    // Without the buffer, the options stay default-constructed, and the other controls are
    // ignored.
    if (!choice.useBuffer)
        return options;
    // "Store" is tested before "Store all", so it wins if both are set.
    if (choice.store) {
        const auto size = CountInRange(choice.size, 1, 10000);
        // An empty size box is refused here, separately from the range test. For example, "0",
        // "10001" or "abc" also give no options.
        if (!size || choice.size.empty())
            return std::nullopt;
        options.BUFFER_MODE = BufferMode::Batches;
        options.BUFFER_SIZE = *size;
        return options;
    }
    options.BUFFER_MODE = choice.storeAll ? BufferMode::WholeTable : BufferMode::EveryStatement;
    return options;
}
