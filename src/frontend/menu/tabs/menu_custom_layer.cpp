/*
 * Fills the list with a single photo row, and has that row refresh itself when a photo arrives.
 */
#include "frontend/menu/tabs/menu_custom_layer.h"

#include "data/puzzle_pack.h"
#include "frontend/menu/rows/preview_line_node.h"

MenuCustomLayer::MenuCustomLayer() : TabList({.rowGap = 20}) {}

void MenuCustomLayer::AddRows() {
  auto* row = engine::create<PreviewLineNode>();
  row->Init(GetRowWidth(), PreviewLineNode::kHeight, CUSTOM_PACK_UID, ePreviewLineMode::Custom, 0);
  AddRow(row, true);
}

void MenuCustomLayer::Reinit() {
  // The cast holds because AddRows puts no other kind of row in this list.
  for (MenuRow* row : GetListedRows()) static_cast<PreviewLineNode*>(row)->UpdatePhotos();
}
