#pragma once

// Forms of attributes that an emitter and its layers share in the emitter file.

#include "core/xml/eng_xml_node.h"

namespace particles {

// A flag is an integer of one byte.
inline bool ReadFlag(const engXmlNode& node, const char* name, bool* flag) {
  signed char byte = 0;
  if (!node.Get(name, &byte)) return false;
  *flag = byte != 0;
  return true;
}

// The older form of a colour: an attribute a channel, each of them optional.
inline void ReadChannels(const engXmlNode& node, TBaseColor3<int>* color) {
  node.Get("r", &color->r);
  node.Get("g", &color->g);
  node.Get("b", &color->b);
}

// Leaves out a value that is 0, false or empty.
template <typename T>
void WriteIfSet(engXmlNode& node, const char* name, const T& value) {
  if (value != T{}) node.Set(name, value);
}

}  // namespace particles
