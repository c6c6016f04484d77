#include "engine/base/object.h"

#include <vector>

#include "engine/base/immortal.h"

namespace engine {
namespace {

struct Pool : std::vector<Object*> {};

}  // namespace

void Object::release() {
  if (--references == 0) delete this;
}

void Object::autorelease() { immortal<Pool>().push_back(this); }

void drainAutoreleasePool() {
  // By index, because a destructor may add to the pool.
  Pool& pool = immortal<Pool>();
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i]->release();
  pool.clear();
}

}  // namespace engine
