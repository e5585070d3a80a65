// Where the programs find their content: installed beside the program, else the build's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/ContentFolder.h"

TEST(ContentFolder, AnInstalledProgramReadsItsPrefixElseTheBuildsFolder) {
  TempFolder prefix;
  const std::string program = prefix.Path() + "/bin/wordsearch";
  // Nothing installed there: the build's own folder.
  EXPECT_EQ(content_folder::FindFrom(program), WORDSEARCH_CONTENT_DIR);
  EXPECT_EQ(content_folder::FindFrom(""), WORDSEARCH_CONTENT_DIR);
  std::filesystem::create_directories(prefix.Path() + "/share/wordsearch");
  std::ofstream(prefix.Path() + "/share/wordsearch/catalog.json") << "{}";
#if WORDSEARCH_CONTENT_DIR_FIXED
  EXPECT_EQ(content_folder::FindFrom(program), WORDSEARCH_CONTENT_DIR);  // the build fixed it
#else
  EXPECT_EQ(content_folder::FindFrom(program), prefix.Path() + "/share/wordsearch");
#endif
}
