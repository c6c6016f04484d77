#pragma once

// The base of every dialog: a layer that owns one layout, hands it the touches while the dialog is
// enabled, and slides in the way all dialogs do.

#include <initializer_list>
#include <string>

#include "engine/scene/node.h"
#include "frontend/scene/layers_stack_child.h"

class MOXLayout;

class GenericDialog : public engine::Layer, public LayersStackChild {
 public:
  bool init() override;
  void Disable() override;

  MOXLayout* GetLayout() const { return layout; }

 protected:
  // Renders the named layout without the `excluded` elements, adds it as `layout`, and fits the items that
  // dialogs share to the window: "PIC_FADE" covers it, "GROUP_CENTER" goes to its centre, "GROUP_TOP",
  // "GROUP_LEFT" and "GROUP_RIGHT" to its edges.
  void BuildLayout(const char* name, std::initializer_list<std::string> excluded = {});
  // For a dialog that grows with the window: stretches "PIC_BG" and spreads what is in "GROUP_CONTENT".
  void WidenContent();

  // "GROUP_RIGHT" slides in from the right, and "GROUP_CONTENT" half a duration later. "PIC_FADE" dims
  // what is behind meanwhile, or is hidden without `fade`.
  void AppearanceAnim(float delay, float duration, bool fade);
  // The entrance at its usual pace.
  void Appear(bool fade = true) { AppearanceAnim(0, 0.25f, fade); }

  virtual bool OnTouchBeganInner(const engine::Touch& touch);
  virtual void OnTouchMovedInner(const engine::Touch& touch);
  virtual void OnTouchEndedInner(const engine::Touch& touch);
  // The fingers that are down will not be heard from again, so nothing may stay pressed.
  virtual void DropTouches();

  MOXLayout* layout = nullptr;
};
