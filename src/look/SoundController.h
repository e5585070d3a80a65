#pragma once
// The game's one sound front: named one-shot sounds and looping music, played through the
// platform's sound player, behind the player's sound switch. Each one-shot source owns the
// player channel of its position, so playing it again restarts it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ISoundPlayer;

// How SoundController::PlayMusic treats the loop.
struct MusicOptions {
  bool isPlayingOverWrite = false;  // leaves the loop as it is (neither started nor restarted)
  bool isSoundToggle = true;        // the sound switch: off stops the loop
};

class SoundController {
 public:
  // An audio source: known by its name, carrying one clip of the sound player.
  struct AudioSource {
    std::string name;
    std::string clip;
  };

  // The sources of content/sounds/manifest.json: {"sounds": {name: {"file", "loop"}}};
  // looping clips are the music sources. The player knows a clip by its manifest name.
  struct Manifest {
    std::vector<AudioSource> sounds;
    std::vector<AudioSource> music;
    std::vector<std::string> faults;  // "<file>: <name>: <reason>", also logged
    bool ok() const { return faults.empty(); }
  };
  static Manifest ParseManifest(std::string_view jsonText, const std::string& fileName = "manifest.json");
  // A missing or unreadable file is a fault; the game then runs silent.
  static Manifest LoadManifest(const std::string& path);

  // player may be null (no audio service): then nothing is ever played.
  SoundController(ISoundPlayer* player, std::vector<AudioSource> sounds, std::vector<AudioSource> music);
  SoundController(ISoundPlayer* player, const Manifest& manifest)
      : SoundController(player, manifest.sounds, manifest.music) {}
  ~SoundController();
  SoundController(const SoundController&) = delete;
  SoundController& operator=(const SoundController&) = delete;

  static SoundController& Instance();
  static bool Exists();

  // When the game begins to run: the master volumes go to the sound player.
  void Start();

  void PlaySound(const std::string& clipName);
  void PlaySound(const std::string& clipName, int count);
  void PlaySound(int index, int count);
  // An avatar's voice clip: played as PlaySound does, at the voices' volume.
  void PlayVoice(const std::string& clipName);
  // Only a name played before is known; any other is ignored.
  void StopSound(const std::string& clipName);
  void StopSound(int index);
  void PlayMusic(const std::string& clipName, MusicOptions options = {});
  void PlayMusic(int index, MusicOptions options = {});
  void SoundPause(bool pause);
  // The player's volumes, 0 to 1, each the sound player's master volume of its kind:
  // effects, the avatars' voices (PlayVoice) and music.
  void SetVolumes(float effects, float voices, float music);
  float voicesVolume = 1.0f;
  // A voice clip as the player's language speaks it: "<clip>.<language>" when the sound
  // folder has it, else the clip itself (the English voice).
  std::string InLanguage(const std::string& clipName, const std::string& language);

  // Off until the game controller hands over the saved switch at start-up.
  bool soundToggle = false;
  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
  std::vector<AudioSource> SoundAudioSources;
  std::vector<AudioSource> MusicAudioSources;
  // Name -> index, filled on first use of each name.
  std::map<std::string, int> listSoundAudios;
  std::map<std::string, int> listMusicAudios;

 private:
  // -1 when no source has that name.
  static int FindSource(const std::vector<AudioSource>& sources, std::map<std::string, int>& cache,
                        const std::string& name);
  bool IsSound(int index) const { return index >= 0 && index < static_cast<int>(SoundAudioSources.size()); }
  bool IsMusic(int index) const { return index >= 0 && index < static_cast<int>(MusicAudioSources.size()); }

  static SoundController* instance_;
  ISoundPlayer* player_;
};
