// The program "fuzzer", for the target that TH_FUZZ_TARGET names. Before libFuzzer reads its arguments, the
// target's seeds are written to corpus/ and its dictionary to dictionary.txt, in the current folder.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/mutator.h"
#include "support/rig.h"

// Supplied by libFuzzer: its own byte-level mutation, which works in place and returns the new
// size.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t longest);

namespace {

// Borrowed from the static owner in LLVMFuzzerInitialize, which libFuzzer calls before the other
// hooks.
FuzzTarget* target = nullptr;

void WriteSeedsAndDictionary() {
  const std::vector<std::string> seeds = target->MakeSeeds();
  std::filesystem::create_directory("corpus");
  for (size_t i = 0; i < seeds.size(); ++i) std::ofstream(engine::format("corpus/seed-%zu", i)) << seeds[i];

  std::ofstream dictionary("dictionary.txt");
  for (const std::string& word : DictionaryOf(seeds)) {
    dictionary << '"';
    // Writing each byte in hex spares any escaping of quotes and control characters: true becomes
    // \x74\x72\x75\x65.
    for (const unsigned char byte : word) dictionary << engine::format("\\x%02x", byte);
    dictionary << "\"\n";
  }
}

}  // namespace

#pragma GCC visibility push(default)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("TH_FUZZ_TARGET");
  if (!name) {
    for (const std::string& known : FuzzTarget::Names()) std::puts(known.c_str());
    std::exit(EXIT_SUCCESS);
  }
  // Declared before the target, so that it is destroyed after it; the target is created with a
  // reference to it.
  static Rig rig;
  static const auto owned = FuzzTarget::Create(name, rig);
  target = owned.get();
  if (!target) {
    std::fprintf(stderr, "No target is called %s; without TH_FUZZ_TARGET they are listed.\n", name);
    std::exit(EXIT_FAILURE);
  }
  WriteSeedsAndDictionary();
  return 0;
}

// A std::runtime_error from a broken promise is not caught here, so it ends the process and
// libFuzzer keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->Run({data, data + size});
  return 0;
}

// Half of the changes are libFuzzer's own, the others keep to whole values. The result is cut to
// longest, the room that the buffer has.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t longest, unsigned seed) {
  Dice dice(seed);
  if (dice.OneIn(2)) return LLVMFuzzerMutate(data, size, longest);
  const std::string changed = MutateValues({data, data + size}, dice).substr(0, longest);
  std::memcpy(data, changed.data(), changed.size());
  return changed.size();
}

#pragma GCC visibility pop
