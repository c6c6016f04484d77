/*
 * Checks reading, writing and removing files, and reading zip archives, on a real file system. The
 * tests prepare files, links or a damaged archive below the writable path, make one call and then
 * look at what is left on disk as well as at the result. A failure is expected to show as an empty
 * or false result with the earlier contents intact, and for writes also as an error with the path
 * it concerns.
 */
#include "engine/files/files.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

#include "engine/files/zip_archive.h"
#include "support/engine_test.h"
#include "support/full_disk.h"
#include "support/zip_writer.h"

namespace {

using engine::ZipArchive;
using ::testing::ElementsAre;
namespace files = engine::files;

using Files = EngineTest;

TEST_F(Files, AssetsAreFoundFromAnyWorkingDirectory) {
  const std::string root = files::writablePath() + "program/";
  ASSERT_TRUE(files::createDirectory(root + "assets/data"));
  // The length 3 keeps the zero byte in the string; reading must not stop at it either.
  ASSERT_TRUE(files::write(root + "assets/data/a.txt", std::string("a\0b", 3)));
  files::setPackageRoot(root);
  files::addSearchPath("./assets");
  // From here on a relative path tried against the working directory would miss the assets but
  // find etc/passwd, which the lookups below must not do.
  std::filesystem::current_path("/");

  EXPECT_EQ(files::read("data/a.txt"), std::string("a\0b", 3));
  EXPECT_THAT(files::listFiles("data"), ElementsAre("a.txt"));
  EXPECT_EQ(files::fullPath("etc/passwd"), "");
  // A folder is no file: reading it gives an empty string, and fileExists denies it.
  EXPECT_EQ(files::read("data"), "");
  EXPECT_FALSE(files::fileExists("data"));
  EXPECT_TRUE(files::removeDirectory(root));
  EXPECT_FALSE(files::directoryExists("data"));
}

TEST_F(Files, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
  const std::string path = files::writablePath() + "save.txt";
  ASSERT_TRUE(files::write(path, "old"));
  {
    // The limit holds for this block, so the checks after it run with normal writing. 1000 bytes
    // do not fit into 100, and EFBIG is the system's error for a file growing past a size limit.
    const FullDisk disk(100);
    EXPECT_FALSE(files::write(path, std::string(1000, 'n')));
  }
  EXPECT_EQ(files::read(path), "old");
  // No half-written temporary file may stay beside the old one.
  EXPECT_THAT(files::listFiles(files::writablePath()), ElementsAre("save.txt"));
  EXPECT_EQ(files::lastWriteFailure().error, EFBIG);
  EXPECT_EQ(files::lastWriteFailure().path, path);

  // What could not be written is the folder when the file could not even be begun there, else the file.
  files::WriteFailure failure;
  EXPECT_FALSE(files::write(files::writablePath() + "no/folder.txt", "new", &failure));
  EXPECT_EQ(failure.error, ENOENT);
  EXPECT_EQ(failure.path, files::writablePath() + "no/");
  ASSERT_TRUE(files::createDirectory(files::writablePath() + "taken"));
  EXPECT_FALSE(files::write(files::writablePath() + "taken", "new", &failure));
  EXPECT_EQ(failure.error, EISDIR);
  EXPECT_EQ(failure.path, files::writablePath() + "taken");
  EXPECT_EQ(failure.words(), "Is a directory");
}

TEST_F(Files, NothingIsWrittenThroughALink) {
  const std::string victim = AddAsset("victim", "untouched");
  const std::string path = files::writablePath() + "1.jpg";
  std::filesystem::create_symlink(victim, path);
  // The temporary name is a link too, since a write that goes through that name first could follow
  // it just as well as the final one.
  std::filesystem::create_symlink(victim, path + ".tmp");
  EXPECT_TRUE(files::write(path, "picture"));
  EXPECT_EQ(files::read(victim), "untouched");
}

TEST_F(Files, RemovingAFolderThatIsALinkRemovesOnlyTheLink) {
  const std::string kept = AddAsset("elsewhere/keep.txt", "kept");
  const std::filesystem::path elsewhere = std::filesystem::path(kept).parent_path();
  // With a slash or "/." at the end the system resolves the link and means the folder behind it,
  // so the path has to be trimmed before the link can be removed as such.
  for (const char* given : {"link", "link/", "link//", "link/."}) {
    const std::string link = files::writablePath() + "link";
    std::filesystem::create_directory_symlink(elsewhere, link);
    EXPECT_TRUE(files::removeDirectory(files::writablePath() + given)) << given;
    // symlink_status looks at the link itself; a plain exists would follow it. The link must be
    // gone here, or creating it in the next round would throw.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << given;
    EXPECT_EQ(files::read(kept), "kept") << given;
  }
  // Nor through a link inside the folder.
  ASSERT_TRUE(files::createDirectory(files::writablePath() + "folder"));
  std::filesystem::create_directory_symlink(elsewhere, files::writablePath() + "folder/link");
  EXPECT_TRUE(files::removeDirectory(files::writablePath() + "folder/"));
  EXPECT_FALSE(files::directoryExists(files::writablePath() + "folder"));
  EXPECT_EQ(files::read(kept), "kept");
}

TEST_F(Files, AZipGivesItsEntriesButNoneThatIsCorruptOrInflatesTooFar) {
  std::string bytes = MakeZip({{"1.jpg", "first"},
                               {"damaged.jpg", "to be damaged"},
                               {"bomb.jpg", std::string(ZipArchive::kLargestEntry + 1, '\0')}});
  // Changing one letter keeps all lengths, so the checksum alone can tell the damage. The search
  // works because the text lies uncompressed in the archive.
  bytes[bytes.find("to be damaged")] = 'T';
  const auto archive = ZipArchive::open(AddAsset("pack.zip", bytes));
  ASSERT_TRUE(archive);

  // Opening does not check the contents: the bad entries are listed, and fail when they are read.
  EXPECT_THAT(archive->entryNames(), ElementsAre("1.jpg", "damaged.jpg", "bomb.jpg"));
  EXPECT_TRUE(archive->contains("1.jpg"));
  EXPECT_FALSE(archive->contains("2.jpg"));
  EXPECT_EQ(archive->read("1.jpg"), "first");
  for (const char* name : {"2.jpg", "damaged.jpg", "bomb.jpg"})
    EXPECT_EQ(archive->read(name), std::nullopt) << name;
  // A zip keeps its directory at the end, so the first 100 bytes have none.
  EXPECT_FALSE(ZipArchive::open(AddAsset("cut.zip", bytes.substr(0, 100))));
  EXPECT_FALSE(ZipArchive::open("missing.zip"));
  // Three failed reads and two failed opens; asking contains for an absent name logs nothing.
  EXPECT_EQ(LogLines().size(), 5u);
}

}  // namespace
