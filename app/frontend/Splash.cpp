// The start-up scene before the game loads.
#include "frontend/Splash.h"

#include "platform/Language.h"
#include "platform/MessageCatalog.h"
#include "platform/RegularFile.h"
#include "platform/Texts.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "screens/parts/ChangeScene.h"

// Shows a small stage of its own while a timed scene change runs beside it. The constructor builds
// the nodes and starts the change, then each Step advances the change and the stage by the same
// time. The change's loader loads nothing: it sets loadMain, which Done reports, and the caller
// moves on to the game.
struct Splash::Impl {
  ui::Stage stage;
  bool loadMain = false;
  // The loader captures this, so an Impl must stay at one address; Splash keeps it on the heap.
  ChangeScene change{SceneLoader{[this](const std::string&) { loadMain = true; }, nullptr}};
};

std::string Splash::TitleIn(const std::string& contentFolder, const std::vector<std::string>& languages) {
  const std::string code = language::Choose("", languages);
  if (code != language::kEnglish) {
    RegularFileRead read = ReadRegularFile(contentFolder + "/locale/" + code + ".po", 1 << 20);
    if (read.text) {
      const MessageCatalog texts = MessageCatalog::FromTranslation(ParsePo(*read.text));
      if (const std::string* name = texts.Find("app.name")) return *name;
    }
  }
  // Reached for English itself, for an unreadable catalog and for one without this key. The
  // English texts must hold it, as the pointer is not checked.
  return *tr::English().Find("app.name");
}

Splash::Splash(std::string title) : impl_(std::make_unique<Impl>()) {
  if (title.empty()) title = tr::Text("app.name");
  ui::Node& screen = impl_->stage.Root().CreateChild("splash");
  screen.Stretch();
  screen.Add<ui::Image>("bg/menu");
  ui::Node& titleNode = screen.CreateChild("title");
  titleNode.Place({0.5f, 0.5f}, {0, -60}, {660, 140});
  auto& text = titleNode.Add<ui::Text>(std::move(title));
  text.font = "display";
  text.fontSize = 88;
  text.bold = true;
  text.color = ui::Color{0.2f, 0.24f, 0.36f, 1};
  text.hAlign = ui::HAlign::Center;
  text.vAlign = ui::VAlign::Middle;
  ui::Node& spinner = screen.CreateChild("spinner");
  spinner.Place({0.5f, 0.5f}, {0, 110}, {96, 96});
  spinner.Add<ui::Image>("spinner");
  ui::TweenOptions spin;
  // Linear keeps the turning speed even, with no slowing where one loop meets the next.
  spin.ease = ui::Ease::Linear;
  spin.loops = -1;
  impl_->stage.Tweens().RotateTo(spinner, 360, 900, spin);

  impl_->change.sceneName = "Main";
  impl_->change.waitTime = 0.6f;
  impl_->change.Start();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Splash::~Splash() = default;

void Splash::Step(double dt) {
  impl_->change.Update(static_cast<float>(dt));
  impl_->stage.Update(static_cast<float>(dt));
}

void Splash::Render(ui::Canvas& canvas) { impl_->stage.Render(canvas); }

bool Splash::Done() const { return impl_->loadMain; }
