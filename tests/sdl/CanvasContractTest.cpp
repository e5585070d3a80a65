// The SDL canvas held to the drawing contract every canvas keeps, drawing through the
// renderer (a window) and straight into the surface (headless runs).
#include "CanvasContractCases.h"
#include "SdlTestSupport.h"

namespace {

class SdlCanvasContract : public SdlTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Modes, SdlCanvasContract, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Straight" : "Renderer"; });

TEST_P(SdlCanvasContract, EveryCaseOfTheTableShows) {
  SoftwareTarget t(720, 1280, GetParam());
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  for (const auto& c : canvas_contract::Cases()) {
    SCOPED_TRACE(c["name"].get<std::string>());
    t.canvas->BeginFrame();
    canvas_contract::Play(*t.canvas, c["ops"]);
    t.canvas->EndFrame();
    canvas_contract::CheckProbes(c, [&](int x, int y) { return t.Pixel(x, y); });
  }
}

TEST_P(SdlCanvasContract, TextsMeasureAsTheTableAsks) {
  SoftwareTarget t(720, 1280, GetParam());
  canvas_contract::CheckMeasures(*t.canvas);
}

}  // namespace
