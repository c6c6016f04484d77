#pragma once

// The parsed layout files by name. Start-up loads each once, and every layout of that name builds from
// the same document.

#include <map>
#include <memory>
#include <string>

class engXml;

class MOXLayoutManager {
 public:
  static MOXLayoutManager* GetInstance();

  // Reads "Layouts/<name>.xml". Null, with the cache unchanged, when the text does not parse; a missing
  // file gives a document without a root.
  std::shared_ptr<engXml> LoadXml(const std::string& name);
  // Null for a name that was never loaded.
  std::shared_ptr<engXml> GetXmlByName(const std::string& name) const;

 private:
  MOXLayoutManager() = default;

  std::map<std::string, std::shared_ptr<engXml>> documents;
};
