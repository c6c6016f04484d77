// The fuzz targets over their seeds and over seeded changes of them. That needs no libFuzzer, and so no
// second build.

#include <cstdio>

#include "fuzz/fuzz_targets.h"
#include "fuzz/mutator.h"
#include "soak/soak.h"
#include "support/engine_test.h"

namespace {

class Fuzz : public EngineTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Fuzz, SeedsAndTheirMutationsDoNoHarm) {
  const auto target = FuzzTarget::Create(GetParam(), *this);
  const std::vector<std::string> seeds = target->MakeSeeds();
  std::vector<std::string> inputs = seeds;
  Dice dice(soak::Seed());
  for (int i = soak::IsFull() ? 2000 : 8; i > 0; --i) {
    inputs.push_back((dice.OneIn(4) ? MutateBytes : MutateValues)(dice.Pick(seeds), dice));
  }
  for (const std::string& input : inputs)
    ASSERT_NO_THROW(target->Run(input)) << ::testing::PrintToString(input);
}

INSTANTIATE_TEST_SUITE_P(Outside, Fuzz, ::testing::ValuesIn(FuzzTarget::Names()),
                         [](const auto& test) { return test.param; });

}  // namespace
