/*
 * Puts the text on the SDL clipboard and reports Copied, or logs SDL's error and reports
 * NotShared; the subject is dropped.
 */
#include "platform/sdl/SdlShare.h"

#include <SDL.h>

#include "platform/Log.h"

ShareResult SdlShare::ShareText(const std::string& text, const std::string& /*subject*/) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("[SdlShare] The clipboard did not take the text: {}", SDL_GetError());
    return ShareResult::NotShared;
  }
  Log::Info("[SdlShare] Copied to the clipboard");
  return ShareResult::Copied;
}
