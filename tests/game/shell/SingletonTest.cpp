// Singleton: registration, duplicates and the accessor's search and creation.
#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/shell/Singleton.h"

TEST(Singleton, Placeholder) { SUCCEED(); }
