// The recording canvas held to the drawing contract every canvas keeps: what it records
// (rectangles, clips intersected, opacities multiplied) paints what the table expects.
#include <gtest/gtest.h>

#include "CanvasContractCases.h"
#include "ui/RecordingCanvas.h"

namespace {

TEST(CanvasContract, TheRecordingCanvasRecordsWhatTheTableShows) {
  for (const auto& c : canvas_contract::Cases()) {
    SCOPED_TRACE(c["name"].get<std::string>());
    ui::RecordingCanvas canvas;
    canvas_contract::Play(canvas, c["ops"]);
    EXPECT_TRUE(canvas.Balanced());
    // Where a text may ink, the model answers ink.
    canvas_contract::CheckProbes(
        c,
        [&](int x, int y) {
          return canvas_contract::ModelPixel(canvas.Calls(), {x + 0.5f, y + 0.5f}).value_or(ui::Color::Black());
        },
        true);
  }
}

TEST(CanvasContract, TheRecordingCanvasMeasuresAsTheTableAsks) {
  ui::RecordingCanvas canvas;
  canvas_contract::CheckMeasures(canvas);
}

}  // namespace
