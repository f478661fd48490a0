// Suggests levels from the keyword data: for each English keyword shared by several emoji,
// the word those emoji share in every other language and four pictures that carry it best.
// The output is raw material for a human to curate, never content as it stands.
#pragma once

#include "Curation.h"
#include "EmojiData.h"

#include <ostream>

namespace levelgen {

void WriteCandidates(const EmojiData& data, const Blocklist& blocklist, std::ostream& out);

}  // namespace levelgen
