// Names of the advertisement kinds, as the logs write them.
#include "platform/IAdPresenter.h"

const char* Name(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Offerwall: return "offerwall";
  }
  return "";
}
