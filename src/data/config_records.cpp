/*
 * Picks the texts of configuration records in the current language, tests a badge's time span, and
 * builds the paths and addresses of pictures for the screen size.
 */
#include "data/config_records.h"

#include "data/config_loader.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "ui/lang_manager.h"

using engine::format;
using engine::Sprite;

namespace {

// A language without a translation gives an empty string, with no other language in its place.
std::string InCurrentLanguage(const Translations& texts) {
  const auto text = texts.find(LangManager::currentLang);
  return text == texts.end() ? "" : text->second;
}

}  // namespace

std::string CategoryItem::GetNameForLang() const { return InCurrentLanguage(names); }

std::string CustomRow::GetName() const { return InCurrentLanguage(names); }

// Both ends are left out: from 100 to 200 the badge shows at 101 to 199.
bool BadgeItem::InBadgeTime(int64_t t) const { return fromTs < t && t < toTs; }

Sprite* BackgroundItem::GetSprite() const {
  return Sprite::fromFile(SizedForScreen(format("gfx/Bg/%d.jpg", id)));
}

Sprite* BackgroundItem::GetThumb() const {
  return Sprite::fromFile(SizedForScreen(format("gfx/Bg/%d_thumb.jpg", id)));
}

std::string PromoItem::GetDescriptionForLang() const { return InCurrentLanguage(descriptions); }

std::vector<std::string> PromoItem::GetPictureAddress() const {
  if (pic.empty()) return {};
  return ConfigLoader::GetInstance()->GetContentAddresses("promos/" + SizedForScreen(pic));
}
