#include "base/files.h"

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

TEST(Files, AReplacedFileKeepsItsModeAndItsLinkAndAFailedOneLeavesNoDraft) {
  const TemporaryDirectory directory;
  const std::string file = directory.path() + "/file", link = directory.path() + "/link";
  write_file(file, "old");
  ::chmod(file.c_str(), 0640);
  std::filesystem::create_symlink("file", link);
  replace_file(link, "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file(file), "new");
  struct stat status;
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  const std::string in_the_way = directory.path() + "/directory";
  std::filesystem::create_directory(in_the_way);
  EXPECT_THROW(replace_file(in_the_way, "lost"), std::system_error);
  EXPECT_THAT(list_directory(directory.path()), ElementsAre("directory", "file", "link"));
}

}  // namespace
}  // namespace hostlayer::test
