#pragma once

// The base of what can be made ready for drawing ahead of time: textures and running effects.

class engAbstractResource {
 public:
  engAbstractResource() = default;
  engAbstractResource(const engAbstractResource&) = delete;
  engAbstractResource& operator=(const engAbstractResource&) = delete;
  virtual ~engAbstractResource() = default;

  virtual bool Valid() const { return valid; }
  virtual bool Precache() { return false; }
  virtual void Uncache() {}
  virtual bool IsCached() const { return cached; }

 protected:
  bool cached = false;
  bool valid = false;
};
