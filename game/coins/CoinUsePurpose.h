// Why the get-more-coins popup was opened: which hint is waiting for coins.
#pragma once

#include <cstdint>

enum class CoinUsePurpose : int32_t {
    REVEAL_LETTER = 0,
    REMOVE_LETTERS = 1,
    NOT_SPECIFIED = 2,
};
