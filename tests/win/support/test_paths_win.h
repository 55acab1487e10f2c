#pragma once
// Where Windows tests find things. Paths arrive from ctest as Unix paths;
// Wine maps the Unix root to drive Z:, and Win32 accepts forward slashes.
#include <string>

namespace norvak::test {

// A Unix path as a Windows path ("Z:/..."); other paths unchanged.
std::wstring WindowsPathOf(const std::string& unixPath);

// The environment variable as UTF-8; empty when unset.
std::string EnvironmentText(const char* name);

// build/<preset>/artifacts/<subFolder>, created on demand, as a Windows path.
std::wstring ArtifactsFolder(const std::wstring& subFolder);

// A file built next to the test program (for example "NorvakClient.exe"
// lives in build/<preset>/src/app): the path below the build tree.
std::wstring BuildTreeFile(const std::string& relativePath);

// The simulator's origin ("http://127.0.0.1:PORT") for tests declared with
// SIMULATOR; empty otherwise.
std::string SimulatorOrigin();

}  // namespace norvak::test
