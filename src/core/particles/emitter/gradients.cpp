/*
 * Samples gradient keys into the fixed table that Get reads. MakeGradient scales times so that the
 * last key falls on the table's end, then has Fill draw a linear ramp between each pair of
 * neighbouring keys.
 */
#include "core/particles/emitter/gradients.h"

#include <cstdint>
#include <span>

#include "core/base/numbers.h"

namespace particles {
namespace {

// Calls store(entry, value) for the part of `first`..`last` that lies inside the table.
template <typename Store>
void Ramp(int first, int last, int from, int to, Store store) {
  // The differences are taken in 64 bits, as two far ends of int could overflow. Both are negated,
  // so the signs cancel: 0 to 100 over entries 0 to 50 gives -100 / -50 = 2.
  const auto fall = static_cast<float>(int64_t{from} - to);
  const float step = first == last ? 0 : fall / static_cast<float>(int64_t{first} - last);
  float value = static_cast<float>(from);
  if (first < 0) value -= step * static_cast<float>(first);
  for (int entry = std::max(first, 0); entry <= last; ++entry) {
    store(entry, FloorToInt(value));
    value += step;
  }
}

void Fill(std::span<unsigned char> table, int first, int last, unsigned char from, unsigned char to) {
  // Rounding may end a ramp to 0 just below it, which as a byte would be opaque.
  Ramp(first, last, from, to, [&](int entry, int value) { table[entry] = std::clamp(value, 0, 255); });
}

void Fill(std::span<TBaseColor3<int>> table, int first, int last, TBaseColor3<int> from,
          TBaseColor3<int> to) {
  for (const auto channel : {&TBaseColor3<int>::r, &TBaseColor3<int>::g, &TBaseColor3<int>::b}) {
    Ramp(first, last, from.*channel, to.*channel,
         [&](int entry, int value) { table[entry].*channel = value; });
  }
}

}  // namespace

template <typename T>
void Gradient<T>::MakeGradient() {
  if (keys.empty()) return;
  const float end = keys.back().time;
  // Written this way the test also catches NaN, and it keeps the division below from having a zero
  // divisor.
  if (keys.size() == 1 || !(end > 0)) {
    table.fill(keys.back().value);
    return;
  }
  const float entriesPerTime = kGradientEntries / end;
  for (size_t k = 0; k + 1 < keys.size(); ++k) {
    // Keys at 0, 0.5 and 1 give ramps over 0 to 250 and 250 to 499; the last would reach 500, one
    // past the table.
    const int first = FloorToInt(entriesPerTime * keys[k].time);
    const int last = std::min(FloorToInt(entriesPerTime * keys[k + 1].time), kLastGradientEntry);
    Fill(table, first, last, keys[k].value, keys[k + 1].value);
  }
}

template class Gradient<TBaseColor3<int>>;
template class Gradient<unsigned char>;

}  // namespace particles
