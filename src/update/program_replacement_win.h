#pragma once
// Hands over from the running program to the downloaded one: starts the new
// program and leaves a hidden script behind that deletes the old file once
// the old program has ended.
#include <optional>
#include <string>

#include "update/self_delete_script.h"

namespace norvak {

// This process's program file.
std::wstring RunningProgramPath();

// Starts the program in its own folder without waiting; false when it could
// not be started.
bool StartProgram(const std::wstring& programPath);

// Writes the deleting script for `programPath` under the user's temporary
// folder, with a name no other file had (a fixed shared path could be
// planted or raced), and starts it hidden without waiting. The script's path
// when it was started; empty also when a path cannot be named in the
// script's code page, not even by its short form.
std::optional<std::wstring> StartSelfDeleteScript(const std::wstring& programPath, int tries = kSelfDeleteTries);

}  // namespace norvak
