#pragma once

// The language table. "Lang/strings.csv" has a column a language and a line a text; this holds the column
// of the current language, by row key: the row's number in three digits, "007".

#include <map>
#include <string>
#include <string_view>
#include <vector>

class LangManager {
 public:
  static LangManager* GetInstance();
  static std::string RowKey(int row);

  // Makes the code the current one, or "en" when the game lacks that language. Loads nothing.
  void SetLangByCode(std::string_view code);
  // Reads the current language's column. A row that it lacks keeps the text it had.
  void Load();

  // Empty for a key that the table lacks.
  std::string GetWord(const std::string& key) const;
  // A host whose device is handled otherwise words some rows in its own way: from now on, in every
  // language, `row` reads as `hostRow`.
  void UseHostRow(int row, int hostRow);
  // A language's display name; empty for an unknown code.
  std::string GetLangRepr(std::string_view code) const;
  // The code after the current one, going round; empty when the current one is not listed.
  std::string GetNextLang(std::string_view unused = {}) const;

  static inline std::string currentLang;
  // In the order in which the settings show them.
  const std::vector<std::string> languages{"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                                           "el", "cs", "hu", "ro", "no", "da", "pt"};

 private:
  LangManager() = default;

  std::map<std::string, std::string> words;
  std::map<std::string, std::string> hostRows;
};
