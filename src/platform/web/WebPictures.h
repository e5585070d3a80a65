#pragma once
// Picture names to pictures uploaded to the page once, as the desktop's textures: an
// emoji drawn by the browser ("emoji:<utf8>"), a registered painting or alias, or a
// placeholder that logs one warning per name. Painted pictures are kept by the page for
// the next visit, which takes them back instead of painting them again. A frame may paint
// only for a time budget, so one frame never holds the page for long.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ui/PictureArt.h"

class WebPictures {
 public:
  static constexpr std::string_view kEmojiPrefix = "emoji:";

  struct Picture {
    int id = -1;  // -1: nothing to draw
    int width = 0;
    int height = 0;
    ui::Edges borders;
    bool placeholder = false;
  };

  WebPictures();

  ui::PictureRegistry& Registry() { return registry_; }
  // The colour emoji of a UTF-8 text as the browser draws it, 128 pixels high, for the
  // painted art; empty when it cannot.
  static ui::Pixmap EmojiPixels(std::string_view utf8);

  // The picture, painted and uploaded on first use. Within a frame with a painting
  // budget, a picture not painted yet once the budget is spent is left for a later frame:
  // an empty picture (id -1) comes back and the frame counts as missing pictures.
  const Picture& Get(std::string_view name);
  // Starts a frame that paints for about budgetMs at most (at least one picture, so every
  // frame gets further); EndFrame ends it. Outside such a frame every picture is painted.
  void BeginFrame(double budgetMs);
  void EndFrame() { budgetMs_ = -1; }
  // Whether the frame left a picture it showed for a later one.
  bool Missed() const { return missed_; }
  size_t UploadCount() const { return uploads_; }
  // Pictures the page kept from an earlier visit and showed without painting.
  size_t KeptCount() const { return kept_; }
  // Script time spent painting and uploading pictures so far.
  double PaintMs() const { return paintMs_; }
  // Script time of each picture painted so far, by name.
  const std::map<std::string, double, std::less<>>& PaintMsByName() const { return paintMsByName_; }

 private:
  Picture Make(std::string_view name, int depth);
  // The page's kept picture of that name, or none (id -1).
  Picture Kept(std::string_view name);
  // keepAs: the name the page keeps the picture under for the next visit (empty: not kept).
  Picture Upload(ui::Pixmap pm, std::string_view keepAs = {});
  Picture Placeholder(std::string_view name, std::string_view why);

  ui::PictureRegistry registry_;
  std::map<std::string, Picture, std::less<>> pictures_;
  std::set<std::string, std::less<>> warned_;
  int nextId_ = 0;
  size_t uploads_ = 0;
  size_t kept_ = 0;
  double paintMs_ = 0;
  double budgetMs_ = -1;  // -1: no budget
  double frameMs_ = 0;
  bool missed_ = false;
  std::map<std::string, double, std::less<>> paintMsByName_;
};
