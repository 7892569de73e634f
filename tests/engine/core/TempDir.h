#pragma once

#include "engine/platform/ScratchFolder.h"

namespace eng::test {

// A fresh folder per test, removed afterwards; ctest runs tests in parallel processes.
class TempDir : public ScratchFolder {
  public:
    TempDir() : ScratchFolder("rollway-test") {}
};

}  // namespace eng::test
