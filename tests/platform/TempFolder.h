#pragma once
// A fresh folder for one platform test, removed with everything in it.
#include "TempDir.h"

class TempFolder : public TempDir {
 public:
  TempFolder() : TempDir("wordsearch-platform") {}
};
