#pragma once

// The daily tab: a row of daily puzzles for each of the last six months that has any, the newest first.

#include <string>

#include "frontend/menu/tabs/tab_list.h"

class PreviewLineNode;

class MenuDailyLayer : public TabList {
 public:
  MenuDailyLayer();

  // `month` counts from 0 and `year` from 1900.
  static std::string GetMonthName(int month, int year);

  // A month's row has been built, or has lost a picture.
  void LineInited(PreviewLineNode* row, bool immediate);

 private:
  void AddRows() override;
  void UpdateEmptyNote();

  engine::Node* emptyNote = nullptr;
};
