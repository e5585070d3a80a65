#pragma once
// Common base of the controls: the interactable switch and the normal / highlighted /
// pressed / disabled looks, shown as a colour tint or a scale of the target graphic.
#include "ui/Color.h"
#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {

enum class Transition { None, ColorTint, Scale };

class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Selectable();

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  // The node whose Image (else Text) takes the tint, or which takes the scale; empty = own node.
  NodeHandle targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float normalScale = 1;
  float highlightedScale = 1;
  float pressedScale = 0.95f;
  float disabledScale = 1;

  // The own switch and every canvas group above.
  bool IsInteractable() const;
  State CurrentState() const;
  bool IsPressed() const { return pressed_; }

  unsigned PointerKinds() const override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnEnable() override { ApplyState(); }
  void OnDisable() override;
  // Follows interactable changes made by anyone (a canvas group far above).
  void Update(float) override { ApplyState(); }
  void OnCloned(const NodeRemap& remap) override;

 protected:
  void ApplyState();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  bool applied_ = false;
  State appliedState_ = State::Normal;
  const void* appliedTarget_ = nullptr;
};

}  // namespace ui
