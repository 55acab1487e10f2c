// The release signing tool run as its publisher runs it: it signs only
// versions the client takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "simulator/release_signing.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace norvak {
namespace {

// The exit code stays -1 when the tool could not be started or was ended by a signal, so it cannot
// be mistaken for one of the codes expected below.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Arguments passed as they are, without a shell: a version may hold a line
// break or a space.
ToolRun SignRelease(const std::vector<std::string>& arguments, const std::string& folder) {
  std::vector<std::string> all = {SIGN_RELEASE_EXE};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, which must not change or go away before the
  // spawn. The list has to end with a null pointer.
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string out = folder + "/out.txt";
  const std::string err = folder + "/err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 are redirected in the child only. Truncating matters because the runs
  // share one folder: a short output would otherwise keep the tail of an earlier one.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ToolRun run;
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // Waiting for the child to end comes before reading the files, which may be incomplete until
    // then.
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

TEST(SignReleaseTest, SignsOnlyVersionsTheClientTakes) {
  const char* artifacts = std::getenv("NORVAK_ARTIFACTS");
  const std::string folder = std::string(artifacts ? artifacts : "/tmp") + "/sign-release";
  // With -p an existing folder from an earlier run is no error.
  std::system(("mkdir -p '" + folder + "'").c_str());
  const std::string key = folder + "/test-key.pem";
  const std::string program = folder + "/program.exe";
  WriteAll(key, sim::kTestReleaseKeyPem);
  WriteAll(program, "a program");

  for (const char* version : {"2.4", "2.10.1", "3"}) {
    SCOPED_TRACE(version);
    ToolRun run = SignRelease({key, version, program}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With exceptions turned off, text that is not JSON gives a discarded value, and the check for
    // an object below reports it together with the output.
    auto members = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(members.is_object()) << run.out;
    EXPECT_EQ(members.value("Version", ""), version);
    EXPECT_EQ(members.value("Signature", "").size(), 128u);
  }

  // Each would be signed, then refused by every client.
  for (const char* version : {"2.4\nsha256 abc", "v2.4", "2.4 ", "", "2.4-beta", "..\\2.4", "2..4",
                              "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16"}) {
    // The first of these versions would add a sha256 line of its own to the signed statement,
    // which is made of lines.
    SCOPED_TRACE(version);
    ToolRun run = SignRelease({key, version, program}, folder);
    EXPECT_EQ(run.exitCode, 2);
    // The exit code alone is not enough: a signature printed before the refusal could still be
    // published.
    EXPECT_EQ(run.out, "") << "nothing signed";
    EXPECT_NE(run.err.find("is not a version the client takes"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace norvak
