#pragma once

#include <gtest/gtest.h>

#include <iostream>

#include "engine/platform/ScratchFolder.h"

namespace eng::test {

// A fresh folder per test, removed afterwards; ctest runs tests in parallel processes. A
// test that failed keeps its folder, so the files its messages point to are still there.
class TempDir : public ScratchFolder {
  public:
    TempDir() : ScratchFolder("rollway-test") {}
    ~TempDir() {
        if (!::testing::Test::HasFailure()) return;
        keep();
        std::cerr << "kept the failed test's folder " << path().string() << "\n";
    }
};

}  // namespace eng::test
