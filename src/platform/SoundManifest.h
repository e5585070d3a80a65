#pragma once
// The sound folder's manifest.json: {"sounds": {"<name>": {"file": "<name>.ogg",
// "loop": bool}}}, read by every sound player.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SoundManifest {
  struct Clip {
    std::string file;  // a bare file name in the sound folder
    bool loop = false;
  };
  std::map<std::string, Clip> clips;
  std::vector<std::string> faults;  // "<name>: <reason>"

  // Entries with a faulty or unsafe file name are left out and listed in faults.
  // nullopt when the text is not a JSON object with "sounds".
  static std::optional<SoundManifest> Parse(std::string_view jsonText);
};
