// The comfort settings as a player meets them: the settings screen's popup steps each
// choice and keeps it; reduced motion switches screens at once; the dark theme turns what
// is drawn; the accessible description names the popup's controls with their choices.
#include "GameFixture.h"

#include <algorithm>

#include "ui/RecordingCanvas.h"
#include "ui/Text.h"

namespace {

TEST_F(GameFixture, ComfortPopupStepsEachChoiceAndTheGameFollows) {
  Start();
  Frames(30);
  ASSERT_TRUE(Tap("title/settings"));
  Seconds(1);
  ASSERT_TRUE(Tap("setting/comfort"));
  Seconds(1);
  auto& comfort = game->Controller().comfort;
  ASSERT_TRUE(Tap("comfort/content/panel/theme/value"));  // as the system -> light
  ASSERT_TRUE(Tap("comfort/content/panel/theme/value"));  // -> dark
  ASSERT_TRUE(Tap("comfort/content/panel/motion/value"));
  ASSERT_TRUE(Tap("comfort/content/panel/motion/value"));  // reduced
  ASSERT_TRUE(Tap("comfort/content/panel/textSize/value"));  // large
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("comfort/content/panel/music/value"));  // 100 75 50 25 -> off
  EXPECT_EQ(comfort, (ComfortSettings{ComfortSettings::kThemeDark, ComfortSettings::kMotionReduced,
                                      ComfortSettings::kTextLarge, 100, 100, 0}));
  Frames(2);
  EXPECT_FLOAT_EQ(ui::Text::SizeScale(), ComfortSettings::kTextScales[1]);

  // The popup's buttons are named with their rows and choices.
  std::vector<std::string> labels;
  for (const ui::AccessibleItem& item : game->DescribeAccessible().items)
    if (item.role == ui::Role::Button) labels.push_back(item.label);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Theme: Dark"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Music: Off"), labels.end());

  // Back closes the popup first; then the screen goes back to the title, at once.
  game->BackKey();
  Seconds(1);
  EXPECT_EQ(Screen(), "setting");
  game->BackKey();
  Frames(2);
  EXPECT_EQ(Screen(), "title");
  const ui::Node* title = game->FindVisible("title/play");
  ASSERT_NE(title, nullptr);
  const float x = title->WorldRect().x;
  Frames(10);
  EXPECT_EQ(title->WorldRect().x, x) << "no slide under reduced motion";

  // Dark: the title's paper is drawn dark, and back to light when chosen again.
  auto drawnColours = [&] {
    ui::RecordingCanvas canvas;
    game->Render(canvas);
    std::string out;
    for (const ui::DrawCall& call : canvas.Calls()) out += call.color.ToHex();
    return out;
  };
  const std::string dark = drawnColours();
  comfort.theme = ComfortSettings::kThemeLight;
  Frames(1);
  EXPECT_NE(drawnColours(), dark);
  comfort.theme = ComfortSettings::kThemeSystem;
  game->SetSystemPreferences(true, false);
  Frames(1);
  EXPECT_EQ(drawnColours(), dark) << "following a dark system";
  comfort = {};
  Frames(1);
  ui::Text::SetSizeScale(1);
}

}  // namespace
