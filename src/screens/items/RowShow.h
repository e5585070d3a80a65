#pragma once
// The menu lists' row show animation: a row rises from 150 below its place, grows from
// 0.8 to its full size and fades in (when it has a CanvasGroup) over 400 milliseconds,
// after delay seconds (row i of a list after 0.2 + 0.05 x i).
#include <functional>

namespace ui {
class Node;
class Tweener;
}  // namespace ui

namespace items {

constexpr float kRowShowMs = 400;
// The view tree's y grows downwards: the row starts at +150.
constexpr float kRowShowDrop = 150;
constexpr float kRowShowScale = 0.8f;

// onShown runs when the row has arrived.
void ShowRow(ui::Tweener& tweener, ui::Node& row, float delay, std::function<void()> onShown = {});

}  // namespace items
