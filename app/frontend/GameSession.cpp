// The shared part of the composition root: the game on its services, one frame at a time.
#include "frontend/GameSession.h"

#include <filesystem>

#include "board/AsyncTask.h"
#include "core/CatalogLoader.h"
#include "core/OwnWordLists.h"
#include "platform/RegularFile.h"
#include "platform/Texts.h"
#include "frontend/HeadlessClock.h"
#include "frontend/StopSignals.h"
#include "platform/Log.h"

// The game is built from the members, not the parameters: services has already been moved from by
// the time the body runs. The services hear Started only once a game exists on them.
GameSession::GameSession(const catalog::Catalog& content, std::unique_ptr<PlatformServices> services,
                         ui::TextMeasurer* measurer)
    : content_(content), measurer_(measurer), services_(std::move(services)) {
  game_ = std::make_unique<Game>(content_, services_->services, services_->gameOptions);
  game_->SetTextMeasurer(measurer_);
  services_->Started();
}

GameSession::~GameSession() { Drop(); }

// The game holds on to the services' interfaces, so they must outlive it. Shutdown comes between
// the two, which the members' own destruction order would not give.
void GameSession::Drop() {
  game_.reset();
  AsyncTask::Shutdown();
  services_.reset();
}

bool GameSession::Restart() {
  // Taken before Drop, while the services still exist. The desktop's version also moves a
  // temporary data folder's path into the returned function, so that destroying the old services
  // does not delete the data the new ones are to read.
  PlatformServices::Reopen reopen = services_->Reopener();
  if (!reopen) return false;
  // gameOptions belongs to the services and goes with them, so the dpi is carried across by hand.
  const float dpi = services_->gameOptions.dpi;
  Drop();
  services_ = reopen(content_);
  if (!services_) return false;
  services_->gameOptions.dpi = dpi;
  game_ = std::make_unique<Game>(content_, services_->services, services_->gameOptions);
  game_->SetTextMeasurer(measurer_);
  services_->Started();
  return true;
}

void GameSession::ImportWordListFile(const std::string& path, const std::string& name, const std::string& language) {
  const std::filesystem::path p(path);
  RegularFileRead read = ReadRegularFile(path, OwnWordLists::kMaxFileBytes);
  // An import without a name takes the file's name without its extension, "animals.txt" giving
  // "animals"; a refusal shows the full file name.
  if (read.text)
    game_->ImportWordList(*read.text, name.empty() ? p.stem().string() : name, language);
  else
    game_->RefuseWordListFile(p.filename().string(), read.problem,
                              tr::Text(read.tooLarge  ? "import.tooLarge"
                                       : read.missing ? "import.fileMissing"
                                                      : "import.fileUnreadable"));
}

void GameSession::Frame(double dt) {
  if (HeadlessClock* clock = services_->headlessClock) {
    // Work started on another thread (a board) is done by the next frame, however fast
    // the machine: the same script gives the same run.
    AsyncTask::WaitAll();
    // The clock moves before Update and Step, so both see this frame's time.
    clock->Advance(dt);
  }
  services_->Update(dt);
  // A stop signal ends the game as a quit does: the shutdown saves.
  if (const auto sig = stop_signals::Received(); sig && !game_->QuitRequested()) {
    Log::Info("[GameSession] Signal {} received; the game saves and ends.", *sig);
    // The step is skipped for this frame. The test above keeps a game that is already quitting
    // from being asked again.
    game_->RequestQuit();
    return;
  }
  game_->Step(dt);
  // Done after Step has returned, because Rebuild destroys the game that was stepping. Without a
  // rebuildReady_ the new game is built at once.
  if (game_->RestartRequested() && (!rebuildReady_ || rebuildReady_(*game_))) Rebuild();
}

void GameSession::Rebuild() {
  Log::Info("[GameSession] The game is built again in the language chosen.");
  game_.reset();  // it saves as it goes
  AsyncTask::Shutdown();
  // The services live on, so unlike Restart this neither reopens them nor calls Started again.
  game_ = std::make_unique<Game>(content_, services_->services, services_->gameOptions);
  game_->SetTextMeasurer(measurer_);
  // The last digest came from the old game; dropping it makes the new game's first frame count as
  // changed.
  change_.Invalidate();
}

void GameSession::Render(ui::Canvas& canvas) { game_->Render(canvas); }

bool GameSession::FrameChanged() {
  const ui::Vec2 view = game_->ReferenceSize();
  return change_.Changed({0, 0, view.x, view.y}, [this](ui::Canvas& canvas) { game_->Render(canvas); });
}

std::optional<catalog::Catalog> LoadContent(const std::string& contentFolder, std::vector<std::string>* faults,
                                            const std::string& language) {
  CatalogLoadResult loaded = LoadCatalog(contentFolder, language);
  if (loaded.ok()) return std::move(loaded.catalog);
  if (faults)
    for (const ContentFault& f : loaded.faults) faults->push_back(ToString(f));
  return std::nullopt;
}
