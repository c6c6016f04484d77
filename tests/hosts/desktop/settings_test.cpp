/*
 * Sets up the three sources of server settings, an option, environment variables and a file, and
 * checks which one ReadServerSettings takes and when it refuses one. The fixture points the
 * configuration folder at the test's writable path, where WriteSettings then puts the file.
 */
#include "hosts/desktop/settings.h"

#include <sys/stat.h>

#include <cstdlib>

#include "engine/files/files.h"
#include "hosts/desktop/start_error.h"
#include "support/engine_test.h"

namespace {

class DesktopSettings : public EngineTest {
 protected:
  DesktopSettings() {
    setenv("XDG_CONFIG_HOME", engine::files::writablePath().c_str(), 1);
    // Values inherited from the shell would outrank the file's and break the expectations.
    unsetenv("TUMBLEHARVEST_SERVER");
    unsetenv("TUMBLEHARVEST_SIGNING_KEY");
  }

  void WriteSettings(const std::string& text, mode_t mode) {
    const std::string folder = engine::files::writablePath() + "tumbleharvest";
    engine::files::createDirectory(folder);
    ASSERT_TRUE(engine::files::write(folder + "/settings.conf", text));
    // Set after writing, since the umask can narrow a new file's mode.
    chmod((folder + "/settings.conf").c_str(), mode);
  }
};

TEST_F(DesktopSettings, TheOptionBeatsTheEnvironmentWhichBeatsTheFile) {
  EXPECT_EQ(ReadServerSettings("").address, "");

  // Spaces, the carriage return and the commented-out address must not affect the values.
  WriteSettings("server = https://file.example \r\n# server=https://old.example\nsigning_key=filekey", 0600);
  EXPECT_EQ(ReadServerSettings("").address, "https://file.example");
  EXPECT_EQ(ReadServerSettings("").signingKey, "filekey");

  setenv("TUMBLEHARVEST_SERVER", "http://environment.example", 1);
  setenv("TUMBLEHARVEST_SIGNING_KEY", "environmentkey", 1);
  // This read must come first: it takes the key out of the environment, as the next check shows.
  EXPECT_EQ(ReadServerSettings("").signingKey, "environmentkey");
  EXPECT_EQ(std::getenv("TUMBLEHARVEST_SIGNING_KEY"), nullptr);
  EXPECT_EQ(ReadServerSettings("").address, "http://environment.example");
  EXPECT_EQ(ReadServerSettings("http://option.example").address, "http://option.example");

  // A bad scheme throws, without falling back to the file's valid address.
  setenv("TUMBLEHARVEST_SERVER", "ftp://environment.example", 1);
  EXPECT_THROW(ReadServerSettings(""), StartError);
}

TEST_F(DesktopSettings, AKeyThatOthersCanReadIsNotUsed) {
  // Mode 0640 adds group reading, which costs the key but not the address.
  WriteSettings("server=https://file.example\nsigning_key=filekey\n", 0640);
  const ServerSettings settings = ReadServerSettings("");
  EXPECT_EQ(settings.address, "https://file.example");
  EXPECT_EQ(settings.signingKey, "");
  EXPECT_EQ(CountLogged("chmod 600"), 1);
  EXPECT_EQ(CountLogged("filekey"), 0);
}

}  // namespace
