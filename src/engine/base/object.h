#pragma once

// Reference counting for what lives on the game thread: nodes and textures. A new object's first
// reference belongs to a pool that is drained at the end of the frame, so it survives only if something,
// usually its parent, has taken a reference of its own by then.

#include <utility>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void retain() { ++references; }
  void release();
  // Gives up one reference at the end of the frame.
  void autorelease();
  int referenceCount() const { return references; }

 protected:
  virtual ~Object() = default;

 private:
  int references = 1;
};

void drainAutoreleasePool();

// A pointer that holds a reference.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : object(object) {
    if (object) object->retain();
  }
  Ref(const Ref& other) : Ref(other.object) {}
  Ref(Ref&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object, other.object);
    return *this;
  }
  ~Ref() {
    if (object) object->release();
  }

  T* get() const { return object; }
  T* operator->() const { return object; }
  operator T*() const { return object; }

 private:
  T* object = nullptr;
};

}  // namespace engine
