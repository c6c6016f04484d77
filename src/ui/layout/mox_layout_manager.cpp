/*
 * Reads a layout's text from disk, parses it and keeps the document under its name, so that later
 * lookups share it and touch no file.
 */
#include "ui/layout/mox_layout_manager.h"

#include "core/xml/eng_xml.h"
#include "engine/base/log.h"
#include "engine/files/files.h"

MOXLayoutManager* MOXLayoutManager::GetInstance() {
  static MOXLayoutManager* const instance = new MOXLayoutManager;
  return instance;
}

std::shared_ptr<engXml> MOXLayoutManager::LoadXml(const std::string& name) {
  const std::string text = engine::files::read("Layouts/" + name + ".xml");
  auto document = std::make_shared<engXml>();
  if (!text.empty() && !document->Parse(text)) {
    engine::log("Invalid xml %s", name.c_str());
    return nullptr;
  }
  // Loading a name again replaces the map's entry; holders of the earlier document keep it alive
  // through their own pointers.
  return documents[name] = document;
}

std::shared_ptr<engXml> MOXLayoutManager::GetXmlByName(const std::string& name) const {
  const auto found = documents.find(name);
  return found != documents.end() ? found->second : nullptr;
}
